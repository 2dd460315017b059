#include "SaveFile.h"
#include "SaveFilePosix.h"
#include "WriteInPlace.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace output {

namespace {

// Longer chains of symbolic links are reported as the system would.
constexpr int MostLinksFollowed = 40;

// Another program may put something else under the name between our look at
// it and our open; each time that happens the save starts again, this often.
constexpr int MostTries = 8;

// What the save of one look at the target came to.
enum class Try { Saved, TargetChanged };

std::string reason(int error)
{
    return std::strerror(error);
}

[[noreturn]] void cannotCreate(const std::string &path, int error)
{
    throw SaveError(cannotCreateMessage(path, reason(error)));
}

[[noreturn]] void cannotCreate(const std::string &path, const char *why)
{
    throw SaveError(cannotCreateMessage(path, why));
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file descriptor as a File.
template<typename Interface>
class Descriptor : public Interface
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    std::optional<std::size_t> read(char *data, std::size_t size) override
    {
        for (;;) {
            const ssize_t count = ::read(m_fd, data, size);
            if (count >= 0)
                return static_cast<std::size_t>(count);
            if (errno != EINTR)
                return std::nullopt;
        }
    }

    std::size_t write(std::string_view bytes) override
    {
        // A full disk or a file size limit shows as a short count first and
        // an error only on the next call.
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t count = ::write(m_fd, bytes.data() + done, bytes.size() - done);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            done += static_cast<std::size_t>(count);
        }
        return done;
    }

    bool rewind() override { return ::lseek(m_fd, 0, SEEK_SET) == 0; }

    bool truncate(std::uint64_t length) override
    {
        int result;
        while ((result = ::ftruncate(m_fd, static_cast<off_t>(length))) != 0 && errno == EINTR) {
        }
        return result == 0;
    }

    bool sync() override { return ::fsync(m_fd) == 0; }

    // Some file systems report a failed write only when the file is closed.
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

    int fd() const { return m_fd; }

private:
    int m_fd;
};

using OpenFile = Descriptor<File>;

// A new file from a mkstemp() pattern; nothing when it cannot be made.
std::optional<int> createUnique(std::string &pattern)
{
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    return fd < 0 ? std::nullopt : std::optional(fd);
}

class Backup final : public Descriptor<BackupFile>
{
public:
    Backup(int fd, std::string path) : Descriptor(fd), m_path(std::move(path)) {}
    ~Backup() override
    {
        if (!m_kept)
            ::unlink(m_path.c_str());
    }

    std::string keep() override
    {
        m_kept = true;
        return m_path;
    }

private:
    std::string m_path;
    bool m_kept = false;
};

// Beside the file if its folder allows, else in the temporary folder.
std::unique_ptr<BackupFile> makeBackup(const std::string &target)
{
    const char *temporaryFolder = std::getenv("TMPDIR");
    const std::string folders[] = {folderOf(target),
                                   temporaryFolder && *temporaryFolder ? temporaryFolder : "/tmp"};
    for (const std::string &folder : folders) {
        std::string path = folder + "/." + nameOf(target) + ".old.XXXXXX";
        if (const std::optional<int> fd = createUnique(path))
            return std::make_unique<Backup>(*fd, path);
    }
    return nullptr;
}

// The file that path names once symbolic links are followed, so that the
// file is saved and every link to it stays as it is. A link that leads
// nowhere yields the name the file is to be created under.
std::string followLinks(std::string path)
{
    for (int followed = 0; followed < MostLinksFollowed; ++followed) {
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        std::string link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<std::size_t>(length) >= link.size())
            return path;
        link.resize(static_cast<std::size_t>(length));
        path = link.front() == '/' ? link : folderOf(path) + "/" + link;
    }
    return path;
}

bool inGroup(gid_t group)
{
    if (group == ::getegid())
        return true;
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    return count > 0 && std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
}

TargetFacts factsOf(const std::string &target, const struct stat &status)
{
    TargetFacts facts;
    facts.exists = true;
    facts.regularFile = S_ISREG(status.st_mode);
    facts.links = status.st_nlink;
    facts.folderTakesNewFile = ::faccessat(AT_FDCWD, folderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    // Only root gives a file away; anyone may pass his own file to a group
    // he is in.
    facts.newFileKeepsOwnership = ::geteuid() == 0 || (status.st_uid == ::geteuid() && inGroup(status.st_gid));
    return facts;
}

bool sameFile(const struct stat &one, const struct stat &other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino &&
           (one.st_mode & S_IFMT) == (other.st_mode & S_IFMT);
}

void aboutToOpen(const std::string &target)
{
    if (seam::beforeOpen)
        seam::beforeOpen(target);
}

// A new name, or a name given a new file, lasts a power cut only once its
// folder is on the disk too.
bool syncFolder(const std::string &target)
{
    if (seam::beforeFolderSync)
        seam::beforeFolderSync(target);
    const int fd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder the user may write but not read cannot be opened to be synced;
    // the whole disk is, rather than refusing every save there.
    if (fd < 0 && (errno == EACCES || errno == EPERM)) {
        ::sync();
        return true;
    }
    if (fd < 0)
        return false;
    OpenFile folder(fd);
    return folder.sync() && folder.close();
}

Try create(const std::string &path, const std::string &target, std::string_view bytes)
{
    aboutToOpen(target);
    // O_EXCL follows no link: a name taken since the look is looked at again.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST)
        return Try::TargetChanged;
    if (fd < 0)
        cannotCreate(path, errno);
    OpenFile file(fd);
    if (file.write(bytes) != bytes.size() || !file.sync() || !file.close() || !syncFolder(target)) {
        ::unlink(target.c_str());
        throw SaveError(StreamWriteError);
    }
    return Try::Saved;
}

// False, with nothing changed, where the folder turns out not to take the new
// file or its owner: the checks before were only a forecast.
bool replace(const std::string &target, const struct stat &old, std::string_view bytes)
{
    std::string temporary = folderOf(target) + "/." + nameOf(target) + ".XXXXXX";
    const std::optional<int> fd = createUnique(temporary);
    if (!fd)
        return false;
    OpenFile file(*fd);
    auto giveUp = [&] {
        ::unlink(temporary.c_str());
        return false;
    };
    // Owner first: changing it clears the set-user-ID and set-group-ID bits.
    if (::fchown(file.fd(), old.st_uid, old.st_gid) != 0 || ::fchmod(file.fd(), old.st_mode & 07777) != 0)
        return giveUp();
    if (file.write(bytes) != bytes.size() || !file.sync() || !file.close()) {
        giveUp();
        throw SaveError(StreamWriteError);
    }
    // A file that is a mount point of its own, for one, cannot be renamed over.
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return giveUp();
    // The old file is gone now: a failure here can only be reported.
    if (!syncFolder(target))
        throw SaveError(StreamWriteError);
    return true;
}

// Opens the file that is there for writing, as the way it is saved will
// need: a regular file also for reading, to keep its old bytes. Failing here
// leaves it alone, also where it would have been replaced: a file the user
// may not write stays unwritten. Nothing when the name no longer holds the
// file that was looked at: that file's method must not be used on another.
// status is the look at the target, and becomes the facts of the open file.
std::unique_ptr<OpenFile> openExisting(const std::string &path, const std::string &target, struct stat &status)
{
    const struct stat looked = status;
    // Only a chain of links too long to follow is still a link here.
    if (S_ISLNK(looked.st_mode))
        cannotCreate(path, ELOOP);
    const bool regularFile = S_ISREG(looked.st_mode);
    // Without O_NONBLOCK, opening a FIFO that nobody reads would hang the
    // program instead of failing.
    const int flags = regularFile ? O_RDWR : O_WRONLY | O_NONBLOCK;
    aboutToOpen(target);
    const int fd = ::open(target.c_str(), flags | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && (errno == ELOOP || errno == ENOENT))
        return nullptr;
    if (fd < 0)
        cannotCreate(path, errno);
    auto file = std::make_unique<OpenFile>(fd);
    if (::fstat(fd, &status) != 0)
        cannotCreate(path, errno);
    if (!sameFile(status, looked))
        return nullptr;
    if (!regularFile) {
        const int flagsNow = ::fcntl(fd, F_GETFL);
        if (flagsNow == -1 || ::fcntl(fd, F_SETFL, flagsNow & ~O_NONBLOCK) == -1)
            cannotCreate(path, errno);
    }
    return file;
}

Try trySave(const std::string &path, std::string_view bytes)
{
    const std::string target = followLinks(path);
    struct stat status = {};
    if (::lstat(target.c_str(), &status) != 0) {
        if (errno != ENOENT)
            cannotCreate(path, errno);
        return create(path, target, bytes);
    }
    const std::unique_ptr<OpenFile> file = openExisting(path, target, status);
    if (!file)
        return Try::TargetChanged;
    const TargetFacts facts = factsOf(target, status);

    // Something is there, so it is replaced or written in place.
    if (saveMethod(facts) == SaveMethod::Replace && replace(target, status, bytes))
        return Try::Saved;
    if (facts.regularFile)
        writeInPlace(*file, bytes, [&] { return makeBackup(target); });
    // A device or a FIFO takes the bytes as they come and has no old content
    // to keep.
    else if (file->write(bytes) != bytes.size())
        throw SaveError(StreamWriteError);
    return Try::Saved;
}

} // namespace

void saveFile(const FileName &path, std::string_view bytes)
{
    for (int tries = 0; tries < MostTries; ++tries) {
        if (trySave(path, bytes) == Try::Saved)
            return;
    }
    cannotCreate(path, "It kept changing while it was being opened");
}

} // namespace output
