#pragma once

#include "Text.h"

#include <QMessageBox>
#include <QString>

#include <exception>

namespace forms {

// The program's own message box: application-modal, one OK button. A carriage
// return alone separates lines, as it does in the texts the program shows.
void showMessage(const QString &text, const QString &caption, QMessageBox::Icon icon = QMessageBox::NoIcon);

// The one place that shows a failed handler's error: the application title as
// caption, the stop icon, one OK button. The program then goes on.
void showError(const QString &message);

// Runs one event handler. Qt's event loop must never see an exception, so
// whatever a handler throws ends in the error display instead.
template<typename Handler>
void runHandler(Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        showError(qt(error.what()));
    }
}

} // namespace forms
