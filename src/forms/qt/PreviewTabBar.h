#pragma once

#include <QTabBar>

class QStyleOptionTab;

namespace forms {

// The preview tab strip: a row of tabs over a framed body. QTabBar reports
// every change of its current tab, including those the program makes by
// adding, renaming, removing or selecting tabs; this strip tells only the
// user's own choice of a tab (a click, the keyboard, or Alt with a tab's "&"
// letter) through chosen().
//
// It can also have no tab selected, which QTabBar cannot while it has tabs:
// the strip then keeps QTabBar's current tab but draws it as any other, and
// a click on it, too, is a choice.
class PreviewTabBar final : public QTabBar
{
    Q_OBJECT

public:
    explicit PreviewTabBar(QWidget *parent = nullptr);

    void appendTab(const QString &caption);
    // False, changing nothing, when no tab has that index.
    bool setCaption(int index, const QString &caption);
    bool deleteTab(int index);
    // -1 leaves no tab selected; an index that names no tab is ignored.
    void select(int index);
    // The selected tab, -1 for none.
    int selected() const { return m_noSelection ? -1 : currentIndex(); }

signals:
    void chosen();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    QSize tabSizeHint(int index) const override;
    void initStyleOption(QStyleOptionTab *option, int tabIndex) const override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void changeEvent(QEvent *event) override;

private:
    bool contains(int index) const { return index >= 0 && index < count(); }
    void choose();
    int rowHeight() const;
    // QTabBar measures every caption on every change of the strip; each
    // tab's size is measured once and kept until its caption or the font
    // changes.
    void forgetSize(int index);

    bool m_changing = false;
    bool m_noSelection = false;
};

} // namespace forms
