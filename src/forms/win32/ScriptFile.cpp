#include "ScriptFile.h"

#include "Handles.h"
#include "Text.h"
#include "script/ScriptFile.h"

#include <cwctype>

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
    if (text.empty())
        return {};
    // UTF-8 holds every character, and takes neither the flag nor the question.
    const bool anyCharacter = GetACP() == CP_UTF8;
    const DWORD flags = anyCharacter ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL defaultUsed = FALSE;
    BOOL *askDefault = anyCharacter ? nullptr : &defaultUsed;
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_ACP, flags, text.data(), length, nullptr, 0, nullptr, askDefault);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_ACP, flags, text.data(), length, bytes.data(), size, nullptr, askDefault);
    usedDefault = defaultUsed;
    return bytes;
}

bool encodable(char32_t character)
{
    std::wstring units;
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
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::wstring full(size, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
    return full;
}

// The system's text for an error, without what would spoil the sentence it
// ends: trailing blanks, line breaks and full stops.
std::wstring reason(DWORD error)
{
    wchar_t *buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::wstring text(buffer ? buffer : L"", length);
    LocalFree(buffer);
    while (!text.empty() && (std::iswspace(text.back()) || text.back() == L'.'))
        text.pop_back();
    return text;
}

SaveError cannotCreate(const std::wstring &path, DWORD error)
{
    return SaveError("Cannot create file \"" + utf8(fullPath(path)) + "\". " + utf8(reason(error)));
}

SaveError writeError()
{
    return SaveError("Stream write error");
}

UniqueFile openFile(const std::wstring &path, DWORD disposition)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    return UniqueFile(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

bool writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool rewrite(HANDLE file, std::string_view bytes)
{
    return SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN) && writeAll(file, bytes) &&
           SetEndOfFile(file) && FlushFileBuffers(file);
}

std::string readAll(HANDLE file)
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size))
        throw writeError();
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 30));
        if (!ReadFile(file, bytes.data() + done, chunk, &read, nullptr) || read == 0)
            throw writeError();
        done += read;
    }
    return bytes;
}

void writeInPlace(HANDLE file, const TargetFacts &target, std::string_view bytes)
{
    const std::string old = target.existed ? readAll(file) : std::string();
    if (rewrite(file, bytes))
        return;
    if (target.existed)
        rewrite(file, old);
    throw writeError();
}

// False when no temporary file can be made beside path.
bool replace(const std::wstring &path, UniqueFile &target, std::string_view bytes)
{
    const std::wstring full = fullPath(path);
    const std::wstring folder = full.substr(0, full.find_last_of(L"\\/") + 1);
    wchar_t temporary[MAX_PATH + 1];
    if (!GetTempFileNameW(folder.c_str(), L"qnm", 0, temporary))
        return false;
    UniqueFile file = openFile(temporary, TRUNCATE_EXISTING);
    const bool written = file && writeAll(file.get(), bytes) && FlushFileBuffers(file.get());
    file.reset();
    if (!written) {
        DeleteFileW(temporary);
        throw writeError();
    }
    target.reset();
    if (!MoveFileExW(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary);
        throw cannotCreate(path, error);
    }
    return true;
}

} // namespace

std::string encodeScript(std::wstring_view text)
{
    bool usedDefault = false;
    std::string bytes = toAnsi(text, usedDefault);
    if (usedDefault) {
        const auto found = script::firstUnencodable(utf8(text), encodable);
        throw SaveError(script::unencodableMessage(found.value_or(script::Unencodable{"?", 1}), codePageName(GetACP())));
    }
    return bytes;
}

SaveMethod saveMethod(const TargetFacts &target)
{
    constexpr DWORD Identity = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    if (!target.existed || target.links > 1 || (target.attributes & Identity))
        return SaveMethod::InPlace;
    return SaveMethod::Replace;
}

void saveScript(const std::wstring &path, std::wstring_view text)
{
    const std::string bytes = encodeScript(text);

    // Opened as the file to write would be, for reading and writing without
    // sharing: whatever keeps it from being written is told before anything
    // is, and nobody else writes it meanwhile.
    UniqueFile target = openFile(path, OPEN_ALWAYS);
    if (!target)
        throw cannotCreate(path, GetLastError());
    TargetFacts facts;
    facts.existed = GetLastError() == ERROR_ALREADY_EXISTS;
    facts.attributes = GetFileAttributesW(path.c_str());
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(target.get(), &information))
        facts.links = information.nNumberOfLinks;

    if (saveMethod(facts) == SaveMethod::Replace && replace(path, target, bytes))
        return;
    writeInPlace(target.get(), facts, bytes);
}

} // namespace forms
