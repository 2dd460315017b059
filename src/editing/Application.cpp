/*
 * Makes a window title from an executable's path and finishes error messages with a full stop. The
 * title keeps its first character as written and lowers the rest. Text is handled as UTF-8 bytes,
 * without a locale.
 */
#include "Application.h"

namespace editing {

namespace {

// Lower case for the letters a file name is likely to hold: Latin and Cyrillic.
// UTF-8 in, UTF-8 out; anything else stays as it is.
std::string lowered(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 'A' && byte <= 'Z') {
            result.push_back(static_cast<char>(byte - 'A' + 'a'));
            continue;
        }
        // Lead bytes 0xD0 and 0xD1 cover U+0400 to U+047F. The character is decoded and encoded
        // anew because lowering can change the lead byte: Я (D0 AF, U+042F) becomes U+044F, D1 8F.
        if ((byte == 0xD0 || byte == 0xD1) && at + 1 < text.size()) {
            const char32_t character = ((byte & 0x1F) << 6) | (static_cast<unsigned char>(text[at + 1]) & 0x3F);
            char32_t lower = character;
            if (character >= 0x0410 && character <= 0x042F) // А to Я
                lower = character + 0x20;
            else if (character >= 0x0400 && character <= 0x040F) // Ѐ to Џ, Ё among them
                lower = character + 0x50;
            result.push_back(static_cast<char>(0xC0 | (lower >> 6)));
            result.push_back(static_cast<char>(0x80 | (lower & 0x3F)));
            ++at;
            continue;
        }
        result.push_back(static_cast<char>(byte));
    }
    return result;
}

std::size_t firstCharacterLength(std::string_view text)
{
    if (text.empty())
        return 0;
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

} // namespace

std::string applicationTitle(std::string_view executablePath)
{
    std::string_view name = executablePath;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    // Without a dot, find gives npos and the whole name stays.
    name = name.substr(0, name.find('.'));
    const std::size_t first = firstCharacterLength(name);
    return std::string(name.substr(0, first)) + lowered(name.substr(first));
}

std::string errorText(std::string_view message)
{
    std::string text(message);
    // Unsigned, so that the last byte of a Cyrillic letter compares above the full stop; a signed
    // char would be negative there.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text.push_back('.');
    return text;
}

} // namespace editing
