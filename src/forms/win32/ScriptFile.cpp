/*
 * Turns the script's UTF-16 text into ANSI bytes and hands them to the core for writing. The whole
 * text is converted in one go, and only when a character was lost is it searched again, one
 * character at a time through the same conversion, to find the culprit for the message. Failures
 * leave as output::SaveError.
 */
#include "ScriptFile.h"

#include "Text.h"
#include "output/SaveFile.h"
#include "script/ScriptFile.h"

#include <windows.h>

namespace forms {

namespace {

std::string codePageName(UINT codePage)
{
    return codePage == CP_UTF8 ? "UTF-8" : "Windows-" + std::to_string(codePage);
}

// The ANSI bytes of text; usedDefault tells whether a character had none.
std::string toAnsi(std::wstring_view text, bool &usedDefault)
{
    usedDefault = false;
    // The conversion call fails on a zero length, which the check below would report as an error.
    if (text.empty())
        return {};
    // UTF-8 holds every character, and takes neither the flag nor the question.
    const bool anyCharacter = GetACP() == CP_UTF8;
    // Without this flag Windows may silently substitute a similar character, and usedDefault would
    // stay false.
    const DWORD flags = anyCharacter ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL defaultUsed = FALSE;
    BOOL *askDefault = anyCharacter ? nullptr : &defaultUsed;
    const int length = static_cast<int>(text.size());
    // The first call only measures; the second must fill exactly that many bytes.
    const int size = WideCharToMultiByte(CP_ACP, flags, text.data(), length, nullptr, 0, nullptr, askDefault);
    std::string bytes(size, '\0');
    // Nothing converted is a failure, never an empty file.
    if (size == 0 || WideCharToMultiByte(CP_ACP, flags, text.data(), length, bytes.data(), size, nullptr,
                                         askDefault) != size) {
        const std::string reason = systemMessage(GetLastError());
        throw output::SaveError("The script cannot be converted to " + codePageName(GetACP()) + ": " + reason);
    }
    usedDefault = defaultUsed;
    return bytes;
}

bool encodable(char32_t character)
{
    std::wstring units;
    // Above 0xFFFF a character needs a surrogate pair: U+1F600 leaves 0xF600, whose upper bits
    // give 0xD83D and lower ten 0xDE00.
    if (character >= 0x10000) {
        character -= 0x10000;
        units = {static_cast<wchar_t>(0xD800 + (character >> 10)), static_cast<wchar_t>(0xDC00 + (character & 0x3FF))};
    } else {
        units = {static_cast<wchar_t>(character)};
    }
    bool usedDefault = false;
    toAnsi(units, usedDefault);
    return !usedDefault;
}

std::wstring fullPath(const std::wstring &path)
{
    // This size counts the terminating null, while the second call returns the length without it,
    // so the resize trims it off.
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::wstring full(size, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
    return full;
}

} // namespace

std::string encodeScript(std::wstring_view text)
{
    bool usedDefault = false;
    std::string bytes = toAnsi(text, usedDefault);
    if (usedDefault) {
        // If the search finds nothing, the message falls back to "?" and 1.
        const auto found = script::firstUnencodable(utf8(text), encodable);
        throw output::SaveError(
            script::unencodableMessage(found.value_or(script::Unencodable{"?", 1}), codePageName(GetACP())));
    }
    return bytes;
}

void saveScript(const std::wstring &path, std::wstring_view text)
{
    // Encoding comes first, so text that cannot be encoded throws before the target file is
    // touched.
    const std::string bytes = encodeScript(text);
    output::saveFile(fullPath(path), bytes);
}

} // namespace forms
