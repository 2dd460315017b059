#pragma once

#include "editing/DesignedWindows.h"
#include "editing/TabEditor.h"

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace forms {
class ActivationFeed;
}

// The tab text dialog: asks for the text of a new tab or the new text of an
// existing one. It is modeless and only records what the user confirmed; the
// main window applies it when the focus passes back into it.
class TForm2 final : public QWidget
{
    Q_OBJECT

public:
    TForm2(editing::TabEditor &editor, forms::ActivationFeed &activation, QWidget *mainWindow);

    // Shows the dialog (or brings it to the front) and activates it.
    void showDialog();
    // Hides the dialog and tells the activation feed, which passes the focus
    // to the main window; its text, place and captions stay for next time.
    void closeDialog();
    QString text() const;

    // Runs each time the dialog becomes the program's active window.
    void FormActivate();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // It runs the handlers below by their names.
    friend class editing::HandlerMembers;

    void Button1Click();
    void Button2Click();
    // Runs the member function the designed table names.
    void run(editing::Handler handler);

    editing::TabEditor &m_editor;
    forms::ActivationFeed &m_activation;
    QLineEdit *Edit1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    bool m_shownBefore = false;
};
