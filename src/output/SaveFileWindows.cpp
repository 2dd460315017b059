// The system calls of a save on Windows; the save itself is in SaveFile.cpp.
#include "SaveFileWindows.h"

#include "Platform.h"
#include "SaveFile.h"
#include "SystemLibrary.h"
#include "WindowsText.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace output {

namespace {

// Paths of MAX_PATH characters and more only open in the \\?\ form, which the
// file calls take as it is: full, with backslashes. Shorter ones stay as they
// are, so that the system's own clean-up of a name ("a." is "a") still holds.
std::wstring longPathForm(const std::wstring &full)
{
    if (full.size() < MAX_PATH || full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\"))
        return full;
    if (full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

[[noreturn]] void refused(DWORD error)
{
    throw Refused(systemMessage(error));
}

std::wstring folderOf(const std::wstring &path)
{
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? L"." : path.substr(0, separator + 1);
}

// A file handle as an OpenFile.
class Handle final : public OpenFile
{
public:
    explicit Handle(HANDLE file) : m_file(file) {}
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle() override { close(); }

    std::optional<std::size_t> read(char *data, std::size_t size) override
    {
        DWORD count = 0;
        if (!ReadFile(m_file, data, static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30)), &count, nullptr))
            return std::nullopt;
        return count;
    }

    std::size_t write(std::string_view bytes) override
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            DWORD count = 0;
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
            if (!WriteFile(m_file, bytes.data() + done, chunk, &count, nullptr) || count == 0)
                break;
            done += count;
        }
        return done;
    }

    bool rewind() override { return SetFilePointerEx(m_file, LARGE_INTEGER{}, nullptr, FILE_BEGIN); }

    bool truncate(std::uint64_t length) override
    {
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(length);
        return SetFilePointerEx(m_file, at, nullptr, FILE_BEGIN) && SetEndOfFile(m_file);
    }

    bool sync() override { return FlushFileBuffers(m_file); }

    bool close() override
    {
        if (m_file == INVALID_HANDLE_VALUE)
            return true;
        return CloseHandle(std::exchange(m_file, INVALID_HANDLE_VALUE));
    }

private:
    HANDLE m_file;
};

// Read and written by this program alone while it saves.
HANDLE openAlone(const std::wstring &path, DWORD disposition)
{
    return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// A new, empty file in folder with a name of its own; nothing when the folder
// takes none.
std::optional<std::wstring> createUniqueName(const std::wstring &folder)
{
    wchar_t name[MAX_PATH + 1];
    if (!GetTempFileNameW(folder.c_str(), L"qnm", 0, name))
        return std::nullopt;
    return std::wstring(name);
}

// The file the open handle reads, with symbolic links followed, so that the
// file is saved and every link to it stays as it is. XP has neither file
// links nor the call: there the path names the file itself.
std::wstring finalPath(HANDLE file, const std::wstring &path)
{
    const auto finalPathOf = systemFunction<DWORD(WINAPI *)(HANDLE, wchar_t *, DWORD, DWORD)>(
        L"kernel32.dll", "GetFinalPathNameByHandleW");
    if (!finalPathOf)
        return path;
    std::wstring final(MAX_PATH + 1, L'\0');
    DWORD length = finalPathOf(file, final.data(), static_cast<DWORD>(final.size()), 0);
    if (length >= final.size()) {
        final.resize(length + 1);
        length = finalPathOf(file, final.data(), static_cast<DWORD>(final.size()), 0);
    }
    if (length == 0 || length >= final.size())
        return path;
    final.resize(length);
    return final;
}

// Attributes that a file made anew would not have.
constexpr DWORD OwnAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ENCRYPTED |
                                FILE_ATTRIBUTE_COMPRESSED | FILE_ATTRIBUTE_SPARSE_FILE;

TargetFacts factsOf(HANDLE file)
{
    TargetFacts facts;
    facts.exists = true;
    facts.regularFile = GetFileType(file) == FILE_TYPE_DISK;
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(file, &information)) {
        facts.links = information.nNumberOfLinks;
        // Here this tells whether the new file would pass for the old one in
        // what the file system shows of it. A file on Windows has no group,
        // and ReplaceFileW gives the new file the old one's permissions (its
        // DACL); its owner is whoever saves, which is not compared. What it
        // may not carry over everywhere are these attributes (Wine carries
        // over none): a file that has any of them is written in place.
        facts.newFileKeepsOwnership = !(information.dwFileAttributes & OwnAttributes);
    }
    // A forecast: the replacement finds out, and falls back to writing in
    // place.
    facts.folderTakesNewFile = true;
    return facts;
}

class WindowsPlatform final : public Platform
{
public:
    // The name goes to the file calls as it came, even where it is no valid
    // UTF-16; only the messages show it converted.
    std::optional<Found> find(const FileName &path) override
    {
        Found found;
        found.target = longPathForm(path);
        // Opened as writing it will need, for reading too to keep its old
        // bytes: what keeps the file from being written is told before
        // anything is.
        const HANDLE handle = openAlone(found.target, OPEN_EXISTING);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error != ERROR_FILE_NOT_FOUND)
                refused(error);
            return found;
        }
        found.file = std::make_unique<Handle>(handle);
        found.facts = factsOf(handle);
        found.target = finalPath(handle, found.target);
        return found;
    }

    std::unique_ptr<OpenFile> create(const FileName &target) override
    {
        const HANDLE handle = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE)
            return std::make_unique<Handle>(handle);
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS)
            return nullptr;
        refused(error);
    }

    std::optional<NewFile> createUnique(const FileName &folder, const FileName &, Role) override
    {
        const std::optional<std::wstring> name = createUniqueName(folder);
        if (!name)
            return std::nullopt;
        const HANDLE file = openAlone(*name, TRUNCATE_EXISTING);
        if (file == INVALID_HANDLE_VALUE) {
            DeleteFileW(name->c_str());
            return std::nullopt;
        }
        return NewFile{*name, std::make_unique<Handle>(file)};
    }

    FileName folderOf(const FileName &target) override { return output::folderOf(target); }

    FileName temporaryFolder() override
    {
        wchar_t folder[MAX_PATH + 1] = L"";
        GetTempPathW(MAX_PATH + 1, folder);
        return folder;
    }

    // ReplaceFileW gives the new file the old one's permissions.
    bool takeOwnership(OpenFile &, OpenFile &) override { return true; }

    bool putInPlace(const std::string &shownPath, NewFile &replacement, const FileName &target,
                    OpenFile &old) override
    {
        // Where ReplaceFileW moves the old file before it moves the new one
        // in. Without a name of ours it would make one up, and a failure
        // between the two moves would leave the old file where nobody knows.
        const std::optional<std::wstring> backup = createUniqueName(folderOf(target));
        if (!backup)
            return false;
        // The old file was held open alone until now, so nobody wrote it
        // meanwhile; replacing it needs it closed.
        old.close();
        if (ReplaceFileW(target.c_str(), replacement.name.c_str(), backup->c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS,
                         nullptr, nullptr))
            DeleteFileW(backup->c_str());
        else
            finishFailedReplace(shownPath, target, replacement.name, *backup, GetLastError());
        return true;
    }

    // MoveFileEx and ReplaceFileW write the folder through.
    bool syncFolder(const FileName &) override { return true; }

    void remove(const FileName &name) override { DeleteFileW(name.c_str()); }

    std::string shown(const FileName &name) override { return utf8(name); }
};

} // namespace

void finishFailedReplace(const std::string &path, const std::wstring &target, const std::wstring &replacement,
                         const std::wstring &backup, DWORD error)
{
    const std::string failure = cannotCreateMessage(path, systemMessage(error));
    // Only this failure comes after the old file was moved to the backup
    // name; after any other both files still have their own names.
    if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        DeleteFileW(replacement.c_str());
        DeleteFileW(backup.c_str());
        throw SaveError(failure);
    }
    // The target's name is free: what ReplaceFileW did not do is done here.
    if (MoveFileExW(replacement.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(backup.c_str());
        return;
    }
    if (MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(replacement.c_str());
        throw SaveError(withOldContentKept(failure));
    }
    throw SaveError(withContentMovedAside(failure, utf8(backup), utf8(replacement)));
}

void saveFile(const FileName &path, std::string_view bytes)
{
    WindowsPlatform platform;
    saveFile(platform, path, bytes);
}

} // namespace output
