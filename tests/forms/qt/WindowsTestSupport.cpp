#include "WindowsTestSupport.h"

#include "QuenmarForm.h"
#include "addtab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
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
        at += length - 1;
    }
}

void clickInto(QWidget *target, QPoint position)
{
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
