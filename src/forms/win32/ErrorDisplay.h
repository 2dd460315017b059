#pragma once

#include <windows.h>

#include <exception>
#include <string_view>

namespace forms {

// The program's own message box: one OK button, owned by the active window,
// all the program's windows disabled while it shows; asked for by an
// activation, it shows once the activation message has returned. A carriage return alone
// separates lines, as it does in the texts the program shows.
void showMessage(std::wstring_view text, std::wstring_view caption, UINT icon = 0);

// The one place that shows a failed handler's error: the application title as
// caption, the stop icon, one OK button. The program then goes on.
void showError(std::string_view message);

// Runs one event handler. No exception may unwind through a window
// procedure, so whatever a handler throws ends in the error display instead.
template<typename Handler>
void runHandler(Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        showError(error.what());
    }
}

} // namespace forms
