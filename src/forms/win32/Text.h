#pragma once

#include "output/WindowsText.h"

#include <windows.h>

#include <string>
#include <string_view>

// The front end holds text as UTF-16, as Windows does; the core takes UTF-8.
// These are the one crossing between the two.
namespace forms {

// Throws rather than give an empty text for one that is not empty, as utf8
// does.
std::wstring wide(std::string_view utf8);
using output::utf8;

using output::systemMessage;
// Throws std::runtime_error "<call> failed: <the system's reason>" for the
// call that has just failed.
[[noreturn]] void throwLastError(std::string_view call);

// A window's whole text (a control's caption or an editor's contents).
std::wstring windowText(HWND window);

} // namespace forms
