// Saving a file with Win32 calls, in the way the core's saveMethod picks.
#include "SaveFileWindows.h"

#include "SaveFile.h"
#include "SystemLibrary.h"
#include "WriteInPlace.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <memory>
#include <optional>
#include <utility>

namespace output {

namespace {

// Messages are UTF-8, as every text the core hands on.
std::string utf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    std::string bytes(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
    return bytes;
}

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

std::string reason(DWORD error)
{
    wchar_t *buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    const std::wstring text(buffer ? buffer : L"", length);
    LocalFree(buffer);
    return utf8(text);
}

[[noreturn]] void cannotCreate(const std::string &path, DWORD error)
{
    throw SaveError(cannotCreateMessage(path, reason(error)));
}

std::wstring folderOf(const std::wstring &path)
{
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? L"." : path.substr(0, separator + 1);
}

// A file handle as a File.
template<typename Interface>
class Handle : public Interface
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

    bool close()
    {
        if (m_file == INVALID_HANDLE_VALUE)
            return true;
        return CloseHandle(std::exchange(m_file, INVALID_HANDLE_VALUE));
    }

    HANDLE handle() const { return m_file; }

private:
    HANDLE m_file;
};

using OpenFile = Handle<File>;

// Read and written by this program alone while it saves.
HANDLE openAlone(const std::wstring &path, DWORD disposition)
{
    return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// A new, empty file in folder with a name of its own; nothing when the folder
// takes none.
std::optional<std::wstring> createUnique(const std::wstring &folder)
{
    wchar_t name[MAX_PATH + 1];
    if (!GetTempFileNameW(folder.c_str(), L"qnm", 0, name))
        return std::nullopt;
    return std::wstring(name);
}

class Backup final : public Handle<BackupFile>
{
public:
    Backup(HANDLE file, std::wstring path) : Handle(file), m_path(std::move(path)) {}
    ~Backup() override
    {
        // Windows removes no file that is still open.
        close();
        if (!m_kept)
            DeleteFileW(m_path.c_str());
    }

    std::string keep() override
    {
        m_kept = true;
        return utf8(m_path);
    }

private:
    std::wstring m_path;
    bool m_kept = false;
};

// Beside the file if its folder allows, else in the temporary folder.
std::unique_ptr<BackupFile> makeBackup(const std::wstring &target)
{
    wchar_t temporaryFolder[MAX_PATH + 1] = L"";
    GetTempPathW(MAX_PATH + 1, temporaryFolder);
    for (const std::wstring &folder : {folderOf(target), std::wstring(temporaryFolder)}) {
        const std::optional<std::wstring> path = createUnique(folder);
        if (!path)
            continue;
        const HANDLE file = openAlone(*path, TRUNCATE_EXISTING);
        if (file != INVALID_HANDLE_VALUE)
            return std::make_unique<Backup>(file, *path);
        DeleteFileW(path->c_str());
    }
    return nullptr;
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
    // A forecast: replace() finds out, and falls back to writing in place.
    facts.folderTakesNewFile = true;
    return facts;
}

void create(const std::string &path, const std::wstring &target, std::string_view bytes)
{
    const HANDLE handle = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                      nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        cannotCreate(path, GetLastError());
    OpenFile file(handle);
    if (file.write(bytes) != bytes.size() || !file.sync() || !file.close()) {
        file.close();
        DeleteFileW(target.c_str());
        throw SaveError(StreamWriteError);
    }
}

// False, with nothing changed, where the folder takes no new file.
bool replace(const std::string &path, const std::wstring &target, OpenFile &old, std::string_view bytes)
{
    const std::wstring folder = folderOf(target);
    const std::optional<std::wstring> temporary = createUnique(folder);
    if (!temporary)
        return false;
    const HANDLE handle = openAlone(*temporary, TRUNCATE_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) {
        DeleteFileW(temporary->c_str());
        return false;
    }
    OpenFile file(handle);
    if (file.write(bytes) != bytes.size() || !file.sync() || !file.close()) {
        file.close();
        DeleteFileW(temporary->c_str());
        throw SaveError(StreamWriteError);
    }
    // Where ReplaceFileW moves the old file before it moves the new one in.
    // Without a name of ours it would make one up, and a failure between
    // the two moves would leave the old file where nobody knows.
    const std::optional<std::wstring> backup = createUnique(folder);
    if (!backup) {
        DeleteFileW(temporary->c_str());
        return false;
    }
    // The old file was held open alone until now, so nobody wrote it
    // meanwhile; replacing it needs it closed.
    old.close();
    if (ReplaceFileW(target.c_str(), temporary->c_str(), backup->c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr))
        DeleteFileW(backup->c_str());
    else
        finishFailedReplace(path, target, *temporary, *backup, GetLastError());
    return true;
}

} // namespace

void finishFailedReplace(const std::string &path, const std::wstring &target, const std::wstring &replacement,
                         const std::wstring &backup, DWORD error)
{
    const std::string failure = cannotCreateMessage(path, reason(error));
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

void saveFile(const FileName &given, std::string_view bytes)
{
    // The name goes to the file calls as it came, even where it is no valid
    // UTF-16; only the messages show it converted.
    const std::wstring name = longPathForm(given);
    const std::string path = utf8(given);
    // Opened as writing it will need, for reading too to keep its old bytes:
    // what keeps the file from being written is told before anything is.
    const HANDLE handle = openAlone(name, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            cannotCreate(path, error);
        create(path, name, bytes);
        return;
    }
    OpenFile file(handle);
    const TargetFacts facts = factsOf(handle);
    const std::wstring target = finalPath(handle, name);

    switch (saveMethod(facts)) {
    case SaveMethod::Create:
        break;
    case SaveMethod::Replace:
        if (replace(path, target, file, bytes))
            return;
        break;
    case SaveMethod::WriteInPlace:
        break;
    }
    if (facts.regularFile)
        writeInPlace(file, bytes, [&] { return makeBackup(target); });
    // A device takes the bytes as they come and has no old content to keep.
    else if (file.write(bytes) != bytes.size())
        throw SaveError(StreamWriteError);
}

} // namespace output
