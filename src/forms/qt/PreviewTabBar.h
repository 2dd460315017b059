#pragma once

#include <QTabBar>

class QStyleOptionTab;

namespace forms {

// The preview tab strip. QTabBar reports every change of its current tab,
// including those the program makes by adding, renaming, removing or
// selecting tabs; this strip tells only the user's own choice of a tab
// (a click, the keyboard, or Alt with a tab's "&" letter) through chosen().
class PreviewTabBar final : public QTabBar
{
    Q_OBJECT

public:
    explicit PreviewTabBar(QWidget *parent = nullptr);

    void appendTab(const QString &caption);
    // False, changing nothing, when no tab has that index.
    bool setCaption(int index, const QString &caption);
    bool deleteTab(int index);
    // An index that names no tab is ignored.
    void select(int index);

signals:
    void chosen();

protected:
    QSize tabSizeHint(int index) const override;
    void initStyleOption(QStyleOptionTab *option, int tabIndex) const override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void changeEvent(QEvent *event) override;

private:
    bool contains(int index) const { return index >= 0 && index < count(); }

    bool m_changing = false;
    // QTabBar measures every caption on every change of the strip.
    mutable QList<QSize> m_tabSizes;
};

} // namespace forms
