#pragma once

#include "ScriptLines.h"

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class QAbstractSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QTabBar;
class QWidget;
class TForm1;
class TForm2;

// A message box as the user saw it.
struct ShownBox
{
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    qsizetype buttonCount;
    Qt::WindowModality modality;
};

// Answers every modal message box that comes up while it lives, by clicking
// its OK button, and keeps what each box showed. A box never hangs a test.
class BoxAnswerer final : public QObject
{
    Q_OBJECT

public:
    BoxAnswerer();
    QList<ShownBox> boxes;

    // What a test that expected no more boxes reports about the first one.
    QString unexpected() const;

private:
    void answer();
    QTimer m_timer;
};

// Finds a control of a window by its designed name.
template<typename Control>
Control *control(const QObject *window, const char *name)
{
    auto *found = window->findChild<Control *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Types text key by key, as a keyboard layout would: QTest::keyClicks takes
// only ASCII.
void typeText(QWidget *widget, const QString &text);

// Expected script lines as the script area holds them, and as its text
// (each line ended by "\n").
QStringList lineList(const expected::Lines &lines);
QString scriptText(const expected::Lines &lines);

// Clicks into a control with the left button.
void clickInto(QWidget *target, QPoint position = QPoint());

// The main window as the program starts it, shown; its dialog is hidden.
// Null when the window did not come up.
std::unique_ptr<TForm1> startMainWindow();

// Adds a tab the way a user does: "Добавить...", the text typed over the
// dialog's field, then the dialog's confirming button.
void addTabThroughDialog(TForm1 *form, const QString &text);

// The two windows as a test case meets them, with the controls it works and a
// box answerer that lives as long as they do.
struct OpenWindows
{
    // Starts the main window; false when it did not come up.
    bool open();
    // Closes the windows; what the first box nobody expected showed, or
    // nothing when there was none.
    QString close();

    // Clicks a main window control by its designed name; adds a tab through
    // the dialog.
    void click(const char *name) const;
    void addTab(const QString &text) const { addTabThroughDialog(m_form.get(), text); }

    std::unique_ptr<TForm1> m_form;
    TForm2 *m_dialog = nullptr;
    QTabBar *m_tabs = nullptr;
    QAbstractSpinBox *m_index = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QLineEdit *m_text = nullptr;
    std::unique_ptr<BoxAnswerer> m_boxes;
};
