#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The front end holds text as UTF-16, as Windows does; the core takes UTF-8.
// These are the one crossing between the two.
namespace forms {

// Both throw rather than give an empty text for one that is not empty.
std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view text);

// The system's text for an error code, as FormatMessage gives it, without
// the line break and full stop that end it.
std::string systemMessage(DWORD error);
// Throws std::runtime_error "<call> failed: <the system's reason>" for the
// call that has just failed.
[[noreturn]] void throwLastError(std::string_view call);

// A window's whole text (a control's caption or an editor's contents).
std::wstring windowText(HWND window);

} // namespace forms
