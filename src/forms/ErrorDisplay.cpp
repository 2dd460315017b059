/*
 * Shows application-modal message boxes; an error first passes through errorText, then showMessage
 * with the critical icon.
 */
#include "ErrorDisplay.h"

#include <QApplication>

namespace forms {

void showMessage(const QString &text, const QString &caption, QMessageBox::Icon icon)
{
    QString lines = text;
    // CRLF goes first, or each pair would become two line breaks.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QMessageBox box(icon, caption, lines, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

QString errorText(const QString &message)
{
    // Characters sorting above "." gain one: "failed" becomes "failed.", but "failed!" stays.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void showError(const QString &message)
{
    showMessage(errorText(message), QCoreApplication::applicationName(), QMessageBox::Critical);
}

} // namespace forms
