#include "ErrorDisplay.h"

#include "Application.h"
#include "Text.h"
#include "editing/Application.h"

#include <string>

namespace forms {

void showMessage(std::wstring_view text, std::wstring_view caption, UINT icon)
{
    const std::wstring body(text);
    const std::wstring title(caption);
    Application::instance().modal(
        [&](HWND owner) { return MessageBoxW(owner, body.c_str(), title.c_str(), MB_OK | MB_APPLMODAL | icon); });
}

void showError(std::string_view message)
{
    showMessage(wide(editing::errorText(message)), Application::instance().title(), MB_ICONSTOP);
}

} // namespace forms
