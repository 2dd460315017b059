#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The bytes of a saved script. Inside the program texts are UTF-8; a saved
// script is 8-bit text in the ANSI code page that MMB reads (Windows-1251 on
// Russian Windows), so every character must have a byte there. Writing "?"
// for one that has none would corrupt the script without a word, so such a
// text is refused instead, naming the first character that does not fit.
namespace script {

// The first character of a text that a code page cannot hold, as UTF-8 (a
// whole character: an emoji, not half of it), and its line counted from 1.
struct Unencodable
{
    std::string character;
    std::size_t line = 0;
};

// Finds the first character that encodable refuses. Bytes that are not UTF-8
// count as unencodable characters of their own.
std::optional<Unencodable> firstUnencodable(std::string_view utf8, const std::function<bool(char32_t)> &encodable);

// What the user reads when a script cannot be saved in codePageName.
std::string unencodableMessage(const Unencodable &found, std::string_view codePageName);

// Windows-1251.
bool inWindows1251(char32_t character);

// The saved bytes of a buffer held as UTF-16 with "\n" between lines: its
// text in Windows-1251 with each "\n" written as CR LF, nothing added; or
// nothing when a character has no byte there. One pass, sized once: a
// script of a million lines is saved in well under a second.
std::optional<std::string> savedWindows1251(std::u16string_view text);

} // namespace script
