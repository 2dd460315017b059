#include "ErrorDisplay.h"

#include "Application.h"
#include "Text.h"
#include "editing/Application.h"

#include <string>

namespace forms {

void showMessage(std::wstring_view text, std::wstring_view caption, UINT icon)
{
    // An activation runs inside the window system's activation messages,
    // where a modal loop must not start: under Wine with a window manager
    // such a box never closes. It shows from the event loop instead.
    Application &application = Application::instance();
    if (application.activation().running()) {
        application.showLater(std::wstring(text), std::wstring(caption), icon);
        return;
    }
    const std::wstring body(text);
    const std::wstring title(caption);
    application.modal(
        [&](HWND owner) { return MessageBoxW(owner, body.c_str(), title.c_str(), MB_OK | MB_APPLMODAL | icon); });
}

void showError(std::string_view message)
{
    showMessage(wide(editing::errorText(message)), Application::instance().title(), MB_ICONSTOP);
}

} // namespace forms
