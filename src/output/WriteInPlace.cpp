#include "WriteInPlace.h"

#include "SaveFile.h"

namespace output {

namespace {

constexpr std::size_t Chunk = 64 * 1024;

// What the file holds after a failure, said after the platform's message.
std::string damaged(const std::optional<std::string> &copy)
{
    std::string message = std::string(StreamWriteError) + ". Файл испорчен: прежнее содержимое вернуть не удалось";
    if (copy)
        message += ", его копия сохранена в «" + *copy + "»";
    return message;
}

// The file's content from before the save: in memory, or past the limit in a
// backup file.
class OldContent
{
public:
    // Reads the rest of file. Throws SaveError if that fails.
    void take(File &file, const MakeBackup &makeBackup, std::size_t inMemory);
    // Makes the old content file's content again.
    bool restoreInto(File &file);
    // Where a copy of the old content stays on disk, if one can be made.
    std::optional<std::string> keep(const MakeBackup &makeBackup);

private:
    std::string m_bytes;
    std::unique_ptr<BackupFile> m_backup;
    std::uint64_t m_size = 0;
};

void OldContent::take(File &file, const MakeBackup &makeBackup, std::size_t inMemory)
{
    std::string chunk(Chunk, '\0');
    for (;;) {
        const std::optional<std::size_t> count = file.read(chunk.data(), chunk.size());
        if (!count)
            throw SaveError(withOldContentKept(StreamReadError));
        if (*count == 0)
            break;
        const std::string_view read(chunk.data(), *count);
        m_size += *count;
        if (!m_backup && m_bytes.size() + read.size() > inMemory) {
            m_backup = makeBackup();
            if (!m_backup || m_backup->write(m_bytes) != m_bytes.size())
                throw SaveError(withOldContentKept(StreamWriteError));
            m_bytes = std::string();
        }
        if (!m_backup)
            m_bytes += read;
        else if (m_backup->write(read) != read.size())
            throw SaveError(withOldContentKept(StreamWriteError));
    }
    // The copy is all there is of the old content while the file is written.
    if (m_backup && !m_backup->sync())
        throw SaveError(withOldContentKept(StreamWriteError));
}

bool OldContent::restoreInto(File &file)
{
    if (!file.rewind())
        return false;
    if (m_backup) {
        if (!m_backup->rewind())
            return false;
        std::string chunk(Chunk, '\0');
        for (;;) {
            const std::optional<std::size_t> count = m_backup->read(chunk.data(), chunk.size());
            if (!count)
                return false;
            if (*count == 0)
                break;
            if (file.write(std::string_view(chunk.data(), *count)) != *count)
                return false;
        }
    } else if (file.write(m_bytes) != m_bytes.size()) {
        return false;
    }
    return file.truncate(m_size) && file.sync();
}

std::optional<std::string> OldContent::keep(const MakeBackup &makeBackup)
{
    if (m_backup)
        return m_backup->keep();
    const std::unique_ptr<BackupFile> copy = makeBackup();
    if (!copy || copy->write(m_bytes) != m_bytes.size() || !copy->sync())
        return std::nullopt;
    return copy->keep();
}

} // namespace

void writeInPlace(File &file, std::string_view bytes, const MakeBackup &makeBackup, std::size_t inMemory)
{
    OldContent old;
    old.take(file, makeBackup, inMemory);

    bool changed = false;
    auto overwrite = [&] {
        if (!file.rewind())
            return false;
        const std::size_t written = file.write(bytes);
        changed = written > 0;
        if (written != bytes.size() || !file.truncate(bytes.size()))
            return false;
        changed = true;
        return file.sync();
    };
    if (overwrite())
        return;
    if (!changed)
        throw SaveError(withOldContentKept(StreamWriteError));
    if (old.restoreInto(file))
        throw SaveError(withOldContentKept(StreamWriteError));
    throw SaveError(damaged(old.keep(makeBackup)));
}

} // namespace output
