/*
 * Stands in for the user: a 5 ms timer, served by a modal box's own event loop, finds and answers
 * that box, while keys and clicks go through Qt Test.
 */
#include "WindowsTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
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
    // Recorded before the click, which closes the box and may let its owner destroy it.
    boxes.append({box->windowTitle(), box->text(), box->icon(), box->buttons().size(), box->windowModality()});
    QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
}

void typeText(QWidget *widget, const QString &text)
{
    for (QChar character : text) {
        if (character.unicode() < 0x80)
            QTest::keyClick(widget, character.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

void clickInto(QWidget *target, QPoint position)
{
    QTest::mouseClick(target, Qt::LeftButton, {}, position);
}
