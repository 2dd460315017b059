/*
 * Turns script text into Windows-1251 bytes and finds what a code page cannot hold. Saving walks
 * UTF-16 units through byte1251, which maps one character to its byte, and gives up at the first
 * that has none without saying where. Naming that character is a separate walk over UTF-8: decode
 * cuts off one character at a time and the caller's predicate judges it. The functions share only
 * constant tables.
 */
#include "ScriptFile.h"

#include <algorithm>
#include <array>

namespace script {

namespace {

// Windows-1251 from 0x80 on; 0x98 has no character.
constexpr char32_t Unassigned = 0;
// The index is the byte minus 0x80: the euro sign U+20AC stands at index 8 and so becomes 0x88.
// Moving an entry changes the saved bytes.
constexpr std::array<char32_t, 64> Upper1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, Unassigned,
    0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490,
    0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406,
    0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};
// 0xC0 to 0xFF are А to я in order.
constexpr char32_t CapitalA = 0x0410;
constexpr char32_t SmallYa = 0x044F;

std::optional<unsigned char> byte1251(char32_t character)
{
    if (character < 0x80)
        return static_cast<unsigned char>(character);
    // The letters are contiguous in both sets, so А gives 0xC0 and я gives 0xC0 + 0x3F = 0xFF. Ё
    // lies outside this range and is found in the table, as 0xA8.
    if (character >= CapitalA && character <= SmallYa)
        return static_cast<unsigned char>(0xC0 + (character - CapitalA));
    for (std::size_t at = 0; at < Upper1251.size(); ++at) {
        if (Upper1251[at] == character && character != Unassigned)
            return static_cast<unsigned char>(0x80 + at);
    }
    return std::nullopt;
}

// One character of a UTF-8 text: its code point and its length in bytes. A
// byte that does not start a well-formed character is a character of one
// byte that no code page holds.
struct Decoded
{
    std::optional<char32_t> character;
    std::size_t length = 1;
};

Decoded decode(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t character = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        character = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        character = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        character = lead & 0x07;
    } else {
        return {};
    }
    // A sequence cut short by the end of the text is refused before its missing bytes are read.
    if (at + length > text.size())
        return {};
    for (std::size_t next = 1; next < length; ++next) {
        const auto continuation = static_cast<unsigned char>(text[at + next]);
        if ((continuation & 0xC0) != 0x80)
            return {};
        // Each continuation byte adds six low bits: Ё is D0 81, so 0x10 becomes 0x10 << 6 | 0x01 =
        // 0x401.
        character = (character << 6) | (continuation & 0x3F);
    }
    // Indexed by length. A form longer than the character needs is refused: C0 80 gives 0, which
    // is below 0x80.
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (character < Smallest[length] || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        return {};
    return {character, length};
}

} // namespace

std::optional<Unencodable> firstUnencodable(std::string_view utf8, const std::function<bool(char32_t)> &encodable)
{
    std::size_t line = 1;
    for (std::size_t at = 0; at < utf8.size();) {
        const Decoded decoded = decode(utf8, at);
        if (!decoded.character || !encodable(*decoded.character))
            return Unencodable{std::string(utf8.substr(at, decoded.length)), line};
        if (*decoded.character == U'\n')
            ++line;
        // The length is at least 1, so the walk moves on at every step.
        at += decoded.length;
    }
    return std::nullopt;
}

std::string unencodableMessage(const Unencodable &found, std::string_view codePageName)
{
    return "Символ «" + found.character + "» в строке " + std::to_string(found.line) + " нельзя сохранить в кодировке " +
           std::string(codePageName);
}

bool inWindows1251(char32_t character)
{
    return byte1251(character).has_value();
}

std::optional<std::string> savedWindows1251(std::u16string_view text)
{
    const auto lineBreaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n'));
    // Every accepted unit fills one byte and a line break two, so "a\nb" takes 3 + 1 = 4. The
    // writes through out have no bounds check and rely on this count.
    std::string bytes(text.size() + lineBreaks, '\0');
    char *out = bytes.data();
    for (const char16_t unit : text) {
        // Script text is mostly ASCII, which passes through as it is.
        if (unit < 0x80) {
            if (unit == u'\n')
                *out++ = '\r';
            *out++ = static_cast<char>(unit);
            continue;
        }
        // Half of a surrogate pair is no character Windows-1251 has.
        const auto byte = byte1251(unit);
        if (!byte)
            return std::nullopt;
        *out++ = static_cast<char>(*byte);
    }
    return bytes;
}

} // namespace script
