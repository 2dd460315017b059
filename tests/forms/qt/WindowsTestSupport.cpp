/*
 * Opens the main window for a test, works its controls with simulated clicks and keys, and turns
 * expected script lines into Qt strings. Boxes are answered from a timer, because a modal box runs
 * its own event loop while the test's code waits. With OpenWindows, open() has to succeed before
 * click() is used, and close() comes last.
 */
#include "WindowsTestSupport.h"

#include "QuenmarForm.h"
#include "addtab.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

BoxAnswerer::BoxAnswerer()
{
    connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::answer);
    m_timer.start(5);
}

void BoxAnswerer::answer()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    // Noted before the click, which may end the box's life.
    boxes.append({box->windowTitle(), box->text(), box->icon(), box->buttons().size(), box->windowModality()});
    QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
}

void typeText(QWidget *widget, const QString &text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text.at(at);
        if (character.unicode() < 0x80) {
            QTest::keyClick(widget, character.toLatin1());
            continue;
        }
        // A character outside the BMP comes as one key with two UTF-16 units.
        const qsizetype length = character.isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(at, length), Qt::NoModifier);
        // Steps over the second unit of a surrogate pair; the loop itself adds the other one.
        at += length - 1;
    }
}

QStringList lineList(const expected::Lines &lines)
{
    QStringList list;
    for (const std::string &line : lines)
        list << QString::fromStdString(line);
    return list;
}

QString scriptText(const expected::Lines &lines)
{
    return QString::fromStdString(expected::text(lines, "\n"));
}

void clickInto(QWidget *target, QPoint position)
{
    // With the default null position, Qt Test clicks the middle of the control.
    QTest::mouseClick(target, Qt::LeftButton, {}, position);
}

QString BoxAnswerer::unexpected() const
{
    return boxes.isEmpty() ? QString() : QStringLiteral("unexpected box: ") + boxes.first().text.left(200);
}

std::unique_ptr<TForm1> startMainWindow()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

void addTabThroughDialog(TForm1 *form, const QString &text)
{
    auto *dialog = control<TForm2>(form, "Form2");
    clickInto(control<QWidget>(form, "Button1"));
    auto *field = control<QLineEdit>(dialog, "Edit1");
    field->selectAll();
    typeText(field, text);
    clickInto(control<QWidget>(dialog, "Button1"));
}

bool OpenWindows::open()
{
    // Made before the window, so that a box at startup is answered and close() works even after a
    // failed start.
    m_boxes = std::make_unique<BoxAnswerer>();
    m_form = startMainWindow();
    if (!m_form)
        return false;
    m_dialog = control<TForm2>(m_form.get(), "Form2");
    m_tabs = control<QTabBar>(m_form.get(), "TabControl1");
    m_index = control<QAbstractSpinBox>(m_form.get(), "SpinEdit1");
    m_memo = control<QPlainTextEdit>(m_form.get(), "Memo1");
    m_text = control<QLineEdit>(m_dialog, "Edit1");
    return true;
}

QString OpenWindows::close()
{
    // The answerer outlives the window, so a box that comes up during closing is still answered
    // and reported.
    m_form.reset();
    const QString unexpected = m_boxes->unexpected();
    m_boxes.reset();
    return unexpected;
}

void OpenWindows::click(const char *name) const
{
    clickInto(control<QWidget>(m_form.get(), name));
}
