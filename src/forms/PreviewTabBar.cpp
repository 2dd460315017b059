/*
 * A tab bar that emits chosen only when the current tab changes outside its own methods: each of
 * those that alter tabs holds m_changing while it works, which mutes the currentChanged handler.
 */
#include "PreviewTabBar.h"

#include <QScopedValueRollback>

namespace forms {

PreviewTabBar::PreviewTabBar(QWidget *parent)
    : QTabBar(parent)
{
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    setDrawBase(true);
    connect(this, &QTabBar::currentChanged, this, [this] {
        if (!m_changing)
            emit chosen();
    });
}

void PreviewTabBar::appendTab(const QString &caption)
{
    // The first tab added becomes current at once, which would otherwise emit chosen.
    const QScopedValueRollback guard(m_changing, true);
    addTab(caption);
}

bool PreviewTabBar::setCaption(int index, const QString &caption)
{
    if (!contains(index))
        return false;
    const QScopedValueRollback guard(m_changing, true);
    setTabText(index, caption);
    return true;
}

bool PreviewTabBar::deleteTab(int index)
{
    if (!contains(index))
        return false;
    // Removing the current tab makes another one current, which is no choice of the user's.
    const QScopedValueRollback guard(m_changing, true);
    removeTab(index);
    return true;
}

void PreviewTabBar::select(int index)
{
    const QScopedValueRollback guard(m_changing, true);
    setCurrentIndex(index);
}

} // namespace forms
