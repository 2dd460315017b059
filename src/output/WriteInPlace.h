#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Writing a regular file in place without risking its content: the old bytes
// are read first, and put back if any step of writing the new ones fails.
// The platform gives the open file and, for a large file, somewhere to keep a
// copy; the steps and their order are the same on every platform.
namespace output {

// An open file, read and written from where the last call stopped.
class File
{
public:
    virtual ~File() = default;
    // Reads up to size bytes: how many were read, 0 at the end, nothing on a
    // failure.
    virtual std::optional<std::size_t> read(char *data, std::size_t size) = 0;
    // Writes bytes and tells how many were written; fewer than all is a
    // failure.
    virtual std::size_t write(std::string_view bytes) = 0;
    // Goes back to the first byte.
    virtual bool rewind() = 0;
    virtual bool truncate(std::uint64_t length) = 0;
    // Puts what was written on the disk.
    virtual bool sync() = 0;
};

// A new file that holds a copy of the old content. It is removed when it is
// dropped, unless it is kept.
class BackupFile : public File
{
public:
    // Leaves the file where it is and tells where that is.
    virtual std::string keep() = 0;
};

// A new backup file, or nullptr when none can be made.
using MakeBackup = std::function<std::unique_ptr<BackupFile>()>;

// Old content up to this size is kept in memory; a larger one in a backup file.
inline constexpr std::size_t OldContentInMemory = 16 * 1024 * 1024;

// Makes bytes the whole content of file, open for reading and writing at its
// start. Throws SaveError if the old content cannot be read or kept (nothing
// is written then) or if a step fails; the message then says what the file
// holds now.
void writeInPlace(File &file, std::string_view bytes, const MakeBackup &makeBackup,
                  std::size_t inMemory = OldContentInMemory);

} // namespace output
