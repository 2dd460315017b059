#include "PreviewTabBar.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QStyleOptionTab>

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
    const QScopedValueRollback guard(m_changing, true);
    addTab(caption);
}

bool PreviewTabBar::setCaption(int index, const QString &caption)
{
    if (!contains(index))
        return false;
    const QScopedValueRollback guard(m_changing, true);
    m_tabSizes[index] = QSize();
    setTabText(index, caption);
    return true;
}

bool PreviewTabBar::deleteTab(int index)
{
    if (!contains(index))
        return false;
    const QScopedValueRollback guard(m_changing, true);
    removeTab(index);
    return true;
}

void PreviewTabBar::select(int index)
{
    const QScopedValueRollback guard(m_changing, true);
    setCurrentIndex(index);
}

QSize PreviewTabBar::tabSizeHint(int index) const
{
    if (index < 0 || index >= m_tabSizes.size())
        return QTabBar::tabSizeHint(index);
    if (!m_tabSizes[index].isValid())
        m_tabSizes[index] = QTabBar::tabSizeHint(index);
    return m_tabSizes[index];
}

void PreviewTabBar::initStyleOption(QStyleOptionTab *option, int tabIndex) const
{
    // QTabBar fills the options of every tab on each repaint and measures
    // each caption to elide it; a tab wholly out of view is only skipped.
    const QRect place = tabRect(tabIndex);
    if (place.right() < 0 || place.left() > width()) {
        option->initFrom(this);
        option->rect = place;
        option->shape = shape();
        return;
    }
    QTabBar::initStyleOption(option, tabIndex);
}

void PreviewTabBar::tabInserted(int index)
{
    m_tabSizes.insert(index, QSize());
    QTabBar::tabInserted(index);
}

void PreviewTabBar::tabRemoved(int index)
{
    m_tabSizes.remove(index);
    QTabBar::tabRemoved(index);
}

void PreviewTabBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_tabSizes.fill(QSize());
    QTabBar::changeEvent(event);
}

} // namespace forms
