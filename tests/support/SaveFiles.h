#pragma once

// What the save tests share: a file's bytes, a folder of the test's own, a
// save and its message; on POSIX systems also a save as another user and a
// small file system that fills up.
#include "output/SaveFile.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace saving {

namespace fs = std::filesystem;

// "<missing>" when there is no such file.
inline std::string contentOf(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "<missing>";
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

inline void writeFile(const fs::path &path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

using Names = std::set<fs::path>;

inline Names namesIn(const fs::path &folder)
{
    Names names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

// The message of a failed save; empty when it saved.
inline std::string save(const fs::path &path, std::string_view bytes)
{
    try {
        output::saveFile(path.native(), bytes);
    } catch (const output::SaveError &error) {
        return error.what();
    }
    return {};
}

// A new folder in the temporary one, removed with all it holds.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
#ifdef _WIN32
        const auto process = GetCurrentProcessId();
#else
        const auto process = ::getpid();
#endif
        for (int number = 0; m_path.empty(); ++number) {
            const fs::path path =
                fs::temp_directory_path() / ("quenmar-save-" + std::to_string(process) + "-" + std::to_string(number));
            if (fs::create_directory(path))
                m_path = path;
        }
    }
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    ~TemporaryFolder()
    {
#ifndef _WIN32
        for (const fs::path &mount : m_mounts)
            ::umount2(mount.c_str(), MNT_DETACH);
        // Folders the tests locked must open again to be removed.
        for (const auto &entry : fs::recursive_directory_iterator(m_path)) {
            if (entry.is_directory() && !entry.is_symlink())
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        }
#endif
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }

    const fs::path &path() const { return m_path; }

#ifndef _WIN32
    // A small file system of its own in the folder, which fills up. Empty
    // when none can be mounted here (it needs root and mount rights).
    fs::path smallDisk(const std::string &name, std::size_t size)
    {
        const fs::path disk = m_path / name;
        fs::create_directory(disk);
        const std::string options = "size=" + std::to_string(size);
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, options.c_str()) != 0)
            return {};
        m_mounts.push_back(disk);
        return disk;
    }
#endif

private:
    fs::path m_path;
    std::vector<fs::path> m_mounts;
};

#ifndef _WIN32
inline void writeFile(const fs::path &path, std::string_view bytes, mode_t mode)
{
    writeFile(path, bytes);
    if (::chmod(path.c_str(), mode) != 0)
        throw std::runtime_error("cannot chmod " + path.string());
}

inline constexpr uid_t Nobody = 65534;

// Gives up root for the user and group nobody.
inline bool becomeNobody()
{
    return ::setgroups(0, nullptr) == 0 && ::setresgid(Nobody, Nobody, Nobody) == 0 &&
           ::setresuid(Nobody, Nobody, Nobody) == 0;
}

// save() in a child process that first runs limit, which takes rights away
// from it (another user, a file size limit). A child that cannot be limited
// or cannot answer says so in the message.
inline std::string saveInChild(const fs::path &path, std::string_view bytes, const std::function<bool()> &limit)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return "<no pipe>";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const std::string message = limit() ? save(path, bytes) : "<cannot limit the child>";
        const bool told = ::write(pipe[1], message.data(), message.size()) == ssize_t(message.size());
        ::_exit(told ? 0 : 1);
    }
    ::close(pipe[1]);
    std::string message;
    char chunk[512];
    for (ssize_t count; (count = ::read(pipe[0], chunk, sizeof chunk)) > 0;)
        message.append(chunk, std::size_t(count));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        message += "<child status " + std::to_string(status) + ">";
    return message;
}
#endif

} // namespace saving
