#pragma once

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace editing {
class TabEditor;
}

// The tab text dialog: asks for the text of a new tab or the new text of an
// existing one. It is modeless and only records what the user confirmed; the
// main window applies it when the focus passes back into it.
class TForm2 final : public QWidget
{
    Q_OBJECT

public:
    TForm2(editing::TabEditor &editor, QWidget *mainWindow);

    // Shows the dialog (or brings it to the front) and activates it.
    void showDialog();
    // Hides the dialog; its text, place and captions stay for next time.
    void closeDialog();
    QString text() const;

    // Runs each time the dialog becomes the program's active window.
    void FormActivate();

signals:
    // The dialog was closed, by a button or by its title bar.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void Button1Click();
    void Button2Click();

    editing::TabEditor &m_editor;
    QLineEdit *Edit1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    bool m_shownBefore = false;
};
