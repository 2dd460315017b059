/*
 * Conversion from UTF-8, error reporting and window text reading, with buffers sized by asking
 * Windows first.
 */
#include "Text.h"

#include <stdexcept>

namespace forms {

std::wstring wide(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    std::wstring text(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0), L'\0');
    if (text.empty() ||
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), static_cast<int>(text.size())) == 0)
        throwLastError("MultiByteToWideChar");
    return text;
}

void throwLastError(std::string_view call)
{
    // Read before anything else, since later calls may overwrite the thread's last error.
    const DWORD error = GetLastError();
    const std::string reason = systemMessage(error);
    throw std::runtime_error(std::string(call) + " failed: " + (reason.empty() ? "error " + std::to_string(error) : reason));
}

std::wstring windowText(HWND window)
{
    // The extra place is for the terminating null, which GetWindowTextW writes but does not count;
    // the resize drops it.
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    return text;
}

} // namespace forms
