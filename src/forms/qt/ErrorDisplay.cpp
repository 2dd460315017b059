/*
 * Shows modal message boxes; showError words its text through editing::errorText, then calls
 * showMessage, which returns once the box closes.
 */
#include "ErrorDisplay.h"

#include "Text.h"
#include "editing/Application.h"

#include <QApplication>

namespace forms {

void showMessage(const QString &text, const QString &caption, QMessageBox::Icon icon)
{
    QString lines = text;
    // Pairs are replaced first; otherwise each would become two line breaks.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QMessageBox box(icon, caption, lines, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void showError(const QString &message)
{
    showMessage(qt(editing::errorText(utf8(message))), QCoreApplication::applicationName(), QMessageBox::Critical);
}

} // namespace forms
