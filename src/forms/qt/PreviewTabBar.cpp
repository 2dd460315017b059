#include "PreviewTabBar.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QVariant>

#include <algorithm>

namespace forms {

PreviewTabBar::PreviewTabBar(QWidget *parent)
    : QTabBar(parent)
{
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    // The framed body stands in for QTabBar's base line.
    setDrawBase(false);
    connect(this, &QTabBar::currentChanged, this, [this] {
        if (!m_changing)
            choose();
    });
    // Clicking the tab that is current but not drawn selected changes nothing
    // for QTabBar; it is a choice all the same.
    connect(this, &QTabBar::tabBarClicked, this, [this](int index) {
        if (m_noSelection && index >= 0 && index == currentIndex())
            choose();
    });
}

void PreviewTabBar::choose()
{
    if (m_noSelection) {
        m_noSelection = false;
        update();
    }
    emit chosen();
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
    forgetSize(index);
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
    if (index == -1) {
        m_noSelection = count() > 0;
        update();
        return;
    }
    if (!contains(index))
        return;
    const QScopedValueRollback guard(m_changing, true);
    m_noSelection = false;
    setCurrentIndex(index);
    update();
}

bool PreviewTabBar::event(QEvent *event)
{
    // Alt with the "&" letter of the current tab selects nothing new for
    // QTabBar, and tells nobody; it is a choice here.
    if (event->type() == QEvent::Shortcut && m_noSelection) {
        const int before = currentIndex();
        const bool taken = QTabBar::event(event);
        if (taken && m_noSelection && currentIndex() == before)
            choose();
        return taken;
    }
    return QTabBar::event(event);
}

int PreviewTabBar::rowHeight() const
{
    if (count() > 0)
        return tabRect(0).height();
    // An empty strip keeps the row a tab would take.
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = shape();
    const int textHeight = fontMetrics().height() + style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, QSize(0, textHeight), this).height();
}

void PreviewTabBar::paintEvent(QPaintEvent *event)
{
    {
        // The body under the row, framed across the whole strip; the selected
        // tab, drawn next, opens the frame's top line where it stands.
        QStylePainter painter(this);
        QStyleOptionTabWidgetFrame body;
        body.initFrom(this);
        body.shape = shape();
        body.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        const int row = rowHeight();
        const int top = std::max(0, row - style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this));
        body.rect = QRect(0, top, width(), height() - top);
        body.tabBarSize = QSize(width(), row);
        body.tabBarRect = QRect(0, 0, width(), row);
        if (selected() >= 0)
            body.selectedTabRect = tabRect(selected());
        painter.drawPrimitive(QStyle::PE_FrameTabWidget, body);
    }
    QTabBar::paintEvent(event);
}

QSize PreviewTabBar::tabSizeHint(int index) const
{
    // A tab's size is kept in the tab's own data, which QTabBar moves with
    // the tab. A list beside the tabs would be indexed the old way while
    // QTabBar lays the tabs out inside removeTab and insertTab, before it
    // calls tabRemoved or tabInserted, and the tabs would take the widths of
    // their neighbours.
    if (const QVariant measured = tabData(index); measured.isValid())
        return measured.toSize();
    const QSize size = QTabBar::tabSizeHint(index);
    // Setting a tab's data lays nothing out and draws nothing.
    const_cast<PreviewTabBar *>(this)->setTabData(index, size);
    return size;
}

void PreviewTabBar::forgetSize(int index)
{
    setTabData(index, QVariant());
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
    if (m_noSelection) {
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        option->selectedPosition = QStyleOptionTab::NotAdjacent;
    }
}

void PreviewTabBar::tabInserted(int index)
{
    // QTabBar selects the first tab of an empty strip.
    if (count() == 1)
        m_noSelection = false;
    QTabBar::tabInserted(index);
}

void PreviewTabBar::tabRemoved(int index)
{
    if (count() == 0)
        m_noSelection = false;
    QTabBar::tabRemoved(index);
}

void PreviewTabBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        for (int index = 0; index < count(); ++index)
            forgetSize(index);
    }
    QTabBar::changeEvent(event);
}

} // namespace forms
