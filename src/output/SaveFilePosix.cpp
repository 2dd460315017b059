// The system calls of a save on POSIX systems; the save itself is in
// SaveFile.cpp.
#include "Platform.h"
#include "SaveFile.h"
#include "SaveFilePosix.h"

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

[[noreturn]] void refused(int error)
{
    throw Refused(std::strerror(error));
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

// A file descriptor as an OpenFile.
class Descriptor final : public OpenFile
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor() override { close(); }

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

    bool close() override { return m_fd < 0 || ::close(std::exchange(m_fd, -1)) == 0; }

    int fd() const { return m_fd; }

private:
    int m_fd;
};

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

// Opens the file that is there for writing, as the way it is saved will
// need: a regular file also for reading, to keep its old bytes. Failing here
// leaves it alone, also where it would have been replaced: a file the user
// may not write stays unwritten. Nothing when the name no longer holds the
// file that was looked at: that file's method must not be used on another.
// status is the look at the target, and becomes the facts of the open file.
std::unique_ptr<Descriptor> openExisting(const std::string &target, struct stat &status)
{
    const struct stat looked = status;
    // Only a chain of links too long to follow is still a link here.
    if (S_ISLNK(looked.st_mode))
        refused(ELOOP);
    const bool regularFile = S_ISREG(looked.st_mode);
    // Without O_NONBLOCK, opening a FIFO that nobody reads would hang the
    // program instead of failing.
    const int flags = regularFile ? O_RDWR : O_WRONLY | O_NONBLOCK;
    aboutToOpen(target);
    const int fd = ::open(target.c_str(), flags | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && (errno == ELOOP || errno == ENOENT))
        return nullptr;
    if (fd < 0)
        refused(errno);
    auto file = std::make_unique<Descriptor>(fd);
    if (::fstat(fd, &status) != 0)
        refused(errno);
    if (!sameFile(status, looked))
        return nullptr;
    if (!regularFile) {
        const int flagsNow = ::fcntl(fd, F_GETFL);
        if (flagsNow == -1 || ::fcntl(fd, F_SETFL, flagsNow & ~O_NONBLOCK) == -1)
            refused(errno);
    }
    return file;
}

class PosixPlatform final : public Platform
{
public:
    std::optional<Found> find(const FileName &path) override
    {
        Found found;
        found.target = followLinks(path);
        struct stat status = {};
        if (::lstat(found.target.c_str(), &status) != 0) {
            if (errno != ENOENT)
                refused(errno);
            return found;
        }
        found.file = openExisting(found.target, status);
        if (!found.file)
            return std::nullopt;
        found.facts = factsOf(found.target, status);
        return found;
    }

    std::unique_ptr<OpenFile> create(const FileName &target) override
    {
        aboutToOpen(target);
        // O_EXCL follows no link: a name taken since the look is looked at
        // again.
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            return nullptr;
        if (fd < 0)
            refused(errno);
        return std::make_unique<Descriptor>(fd);
    }

    std::optional<NewFile> createUnique(const FileName &folder, const FileName &target, Role role) override
    {
        std::string pattern =
            folder + "/." + nameOf(target) + (role == Role::Backup ? ".old.XXXXXX" : ".XXXXXX");
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0)
            return std::nullopt;
        return NewFile{pattern, std::make_unique<Descriptor>(fd)};
    }

    FileName folderOf(const FileName &target) override { return output::folderOf(target); }

    FileName temporaryFolder() override
    {
        const char *folder = std::getenv("TMPDIR");
        return folder && *folder ? folder : "/tmp";
    }

    bool takeOwnership(OpenFile &replacement, OpenFile &old) override
    {
        struct stat status;
        const int fd = static_cast<Descriptor &>(replacement).fd();
        // Owner first: changing it clears the set-user-ID and set-group-ID
        // bits.
        return ::fstat(static_cast<Descriptor &>(old).fd(), &status) == 0 &&
               ::fchown(fd, status.st_uid, status.st_gid) == 0 && ::fchmod(fd, status.st_mode & 07777) == 0;
    }

    bool putInPlace(const std::string &, NewFile &replacement, const FileName &target, OpenFile &) override
    {
        // A file that is a mount point of its own, for one, cannot be renamed
        // over.
        return ::rename(replacement.name.c_str(), target.c_str()) == 0;
    }

    bool syncFolder(const FileName &target) override
    {
        if (seam::beforeFolderSync)
            seam::beforeFolderSync(target);
        const int fd = ::open(output::folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A folder the user may write but not read cannot be opened to be
        // synced; the whole disk is, rather than refusing every save there.
        if (fd < 0 && (errno == EACCES || errno == EPERM)) {
            ::sync();
            return true;
        }
        if (fd < 0)
            return false;
        Descriptor folder(fd);
        return folder.sync() && folder.close();
    }

    void remove(const FileName &name) override { ::unlink(name.c_str()); }

    std::string shown(const FileName &name) override { return name; }
};

} // namespace

void saveFile(const FileName &path, std::string_view bytes)
{
    PosixPlatform platform;
    saveFile(platform, path, bytes);
}

} // namespace output
