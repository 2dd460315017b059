#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The front end holds text as UTF-16, as Windows does; the core takes UTF-8.
// These are the one crossing between the two.
namespace forms {

std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view text);

// A window's whole text (a control's caption or an editor's contents).
std::wstring windowText(HWND window);

} // namespace forms
