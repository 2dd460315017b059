#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Windows speaks UTF-16; the core's texts are UTF-8. The one crossing for the
// core's Windows calls and the Win32 front end alike.
namespace output {

// A UTF-16 text in UTF-8; one that is no valid UTF-16 shows U+FFFD where it
// breaks. Throws std::runtime_error rather than give an empty text for one
// that is not empty.
std::string utf8(std::wstring_view text);

// The system's text for an error code, as FormatMessage gives it, without
// the line break and full stop that end it.
std::string systemMessage(DWORD error);

} // namespace output
