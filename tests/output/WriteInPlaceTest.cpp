/*
 * Runs output::writeInPlace on files held in memory that fail on request, and checks that the new
 * content arrives, the old content comes back, or the message says what is left. A Disk keeps the
 * bytes, the limits and a log of the calls, while a MemoryFile is one open handle on it with its
 * own position. The Disk has to outlive its handle, because the tests read the outcome from it
 * afterwards. Each case sets up one disk for the target and one for the backup, which is touched
 * only if writeInPlace asks for a backup file.
 */
#include "output/SaveFile.h"
#include "output/WriteInPlace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// Serves both as a disk without limits and as a memory threshold that no old content exceeds.
constexpr std::size_t Unlimited = std::numeric_limits<std::size_t>::max();

// A file's bytes and the disk under them, with the ways it can fail.
struct Disk
{
    std::string content;
    // The file cannot grow past this length (a file size limit, a full disk).
    std::size_t room = Unlimited;
    // Bytes the disk still takes before every write fails (a failing disk).
    std::size_t writable = Unlimited;
    // The n-th call of these fails; 0: none does.
    int failingTruncate = 0;
    // The counters go up before they are compared, so 1 means the very first call fails.
    int failingSync = 0;
    bool readFails = false;
    // For a backup file: none can be made.
    bool refused = false;

    int truncates = 0;
    int syncs = 0;
    // The calls made, in order: "read", "write", "rewind", "truncate 10", "sync".
    std::vector<std::string> calls = {};
    // These outlive the MemoryFile and tell what became of it: made by its constructor, kept by
    // keep(), removed by its destructor.
    bool made = false;
    bool kept = false;
    bool removed = false;
};

class MemoryFile final : public output::BackupFile
{
public:
    explicit MemoryFile(Disk &disk) : m_disk(disk) { m_disk.made = true; }
    // A file that nobody asked to keep counts as deleted once its handle is gone.
    ~MemoryFile() override { m_disk.removed = !m_disk.kept; }

    // Returns 0 at the end of the content and no value on a failure, so a caller can tell the two
    // apart.
    std::optional<std::size_t> read(char *data, std::size_t size) override
    {
        m_disk.calls.push_back("read");
        if (m_disk.readFails)
            return std::nullopt;
        // Small steps, so that reading the old content takes several calls.
        const std::size_t count = std::min({size, m_disk.content.size() - m_at, std::size_t(3)});
        std::copy_n(m_disk.content.data() + m_at, count, data);
        m_at += count;
        return count;
    }

    // Writes as much as fits and returns that count, which may be short or 0. With room for 12
    // bytes, a first write of 16 returns 12 and the next one returns 0.
    std::size_t write(std::string_view bytes) override
    {
        m_disk.calls.push_back("write");
        // The sizes are unsigned: without the comparison, a position past the limit would wrap
        // round to a huge amount of room.
        const std::size_t room = m_disk.room > m_at ? m_disk.room - m_at : 0;
        const std::size_t count = std::min({bytes.size(), room, m_disk.writable});
        // The content grows but never shrinks here. Writing "abc" over "0123456789" leaves
        // "abc3456789" until truncate cuts it.
        if (m_at + count > m_disk.content.size())
            m_disk.content.resize(m_at + count);
        m_disk.content.replace(m_at, count, bytes.substr(0, count));
        m_at += count;
        // This allowance is used up for good. Neither rewind nor truncate gives any of it back, so
        // a disk that failed while saving also fails while the old content is put back.
        m_disk.writable -= count;
        return count;
    }

    bool rewind() override
    {
        m_disk.calls.push_back("rewind");
        m_at = 0;
        return true;
    }

    // A failing call leaves the content as it was. The position does not move in either case.
    bool truncate(std::uint64_t length) override
    {
        m_disk.calls.push_back("truncate " + std::to_string(length));
        if (++m_disk.truncates == m_disk.failingTruncate)
            return false;
        m_disk.content.resize(length);
        return true;
    }

    bool sync() override
    {
        m_disk.calls.push_back("sync");
        return ++m_disk.syncs != m_disk.failingSync;
    }

    // The path is fixed, so that DamagedWithCopy can spell it out.
    std::string keep() override
    {
        m_disk.kept = true;
        return "/tmp/.script.txt.old.AbC123";
    }

private:
    Disk &m_disk;
    std::size_t m_at = 0;
};

const std::string Unchanged = "Stream write error. В файле осталось прежнее содержимое";
const std::string Damaged = "Stream write error. Файл испорчен: прежнее содержимое вернуть не удалось";
const std::string DamagedWithCopy = Damaged + ", его копия сохранена в «/tmp/.script.txt.old.AbC123»";

// None means no backup file was ever made, Removed that one was made and dropped again, Kept that
// it was left for the user.
enum class Backup { None, Removed, Kept };

TEST(WriteInPlace, NewContentOrTheOldOneBackOrSaysWhatIsLeft)
{
    const std::string old = "0123456789";
    const std::string longer = "abcdefghijklmnop";
    struct Case
    {
        const char *name;
        std::string bytes;
        std::function<void(Disk &file, Disk &backup)> setUp;
        // Old content up to this size stays in memory.
        std::size_t inMemory;
        // What the target holds afterwards, whether or not the save succeeded.
        std::string content;
        std::string message;
        Backup backup;
    } const cases[] = {
        {"shorter content", "abc", [](Disk &, Disk &) {}, Unlimited, "abc", "", Backup::None},
        {"longer content", longer, [](Disk &, Disk &) {}, Unlimited, longer, "", Backup::None},
        {"empty content", "", [](Disk &, Disk &) {}, Unlimited, "", "", Backup::None},
        {"no room part-way", longer, [](Disk &file, Disk &) { file.room = 12; }, Unlimited, old, Unchanged,
         Backup::None},
        // Nothing written, nothing to put back: putting back would fail here.
        {"not one byte written", longer, [](Disk &file, Disk &) { file.writable = 0; }, Unlimited, old, Unchanged,
         Backup::None},
        {"truncating fails", "abc", [](Disk &file, Disk &) { file.failingTruncate = 1; }, Unlimited, old, Unchanged,
         Backup::None},
        {"syncing fails", "abc", [](Disk &file, Disk &) { file.failingSync = 1; }, Unlimited, old, Unchanged,
         Backup::None},
        {"old content unreadable", "abc", [](Disk &file, Disk &) { file.readFails = true; }, Unlimited, old,
         "Stream read error. В файле осталось прежнее содержимое", Backup::None},
        {"putting back fails: a copy is kept", longer, [](Disk &file, Disk &) { file.writable = 4; }, Unlimited,
         "abcd456789", DamagedWithCopy, Backup::Kept},
        {"putting back fails and no copy can be made", longer,
         [](Disk &file, Disk &backup) {
             // The target takes "abcd" and then nothing more, so the old content cannot return.
             // The backup file can be made but takes no bytes, so it is removed and the message
             // names no copy.
             file.writable = 4;
             backup.writable = 0;
         },
         Unlimited, "abcd456789", Damaged, Backup::Removed},
        {"large old content: saved", longer, [](Disk &, Disk &) {}, 4, longer, "", Backup::Removed},
        {"large old content: put back from the copy", longer, [](Disk &file, Disk &) { file.room = 12; }, 4, old,
         Unchanged, Backup::Removed},
        {"large old content: putting back fails", longer, [](Disk &file, Disk &) { file.writable = 4; }, 4,
         "abcd456789", DamagedWithCopy, Backup::Kept},
        {"large old content: no backup file", longer, [](Disk &, Disk &backup) { backup.refused = true; }, 4, old,
         Unchanged, Backup::None},
        {"large old content: no room for the copy", longer, [](Disk &, Disk &backup) { backup.room = 5; }, 4, old,
         Unchanged, Backup::Removed},
        {"large old content: copy cannot sync", longer, [](Disk &, Disk &backup) { backup.failingSync = 1; }, 4,
         old, Unchanged, Backup::Removed},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        Disk disk{old};
        Disk backupDisk;
        row.setUp(disk, backupDisk);
        MemoryFile file(disk);
        std::string message;
        // Success leaves the message empty, which is what the successful rows expect. An exception
        // of another type is not caught here and fails the test.
        try {
            // A null pointer from the callback stands for a backup file that cannot be made.
            // Merely constructing the MemoryFile marks the backup disk as made.
            output::writeInPlace(
                file, row.bytes, [&] { return backupDisk.refused ? nullptr : std::make_unique<MemoryFile>(backupDisk); }, row.inMemory);
        } catch (const output::SaveError &error) {
            message = error.what();
        }
        EXPECT_EQ(disk.content, row.content);
        EXPECT_EQ(message, row.message);
        const Backup backup = !backupDisk.made ? Backup::None : backupDisk.kept ? Backup::Kept : Backup::Removed;
        EXPECT_EQ(backup, row.backup);
        // A copy offered to the user is worth something only if it holds the whole old content.
        if (backup == Backup::Kept) {
            EXPECT_EQ(backupDisk.content, old);
        }
    }
}

// The old bytes put back are on the disk before the save says so: the file is
// cut to their length and synced after the last of them is written.
TEST(WriteInPlace, OldContentPutBackIsSynced)
{
    const std::string old = "0123456789";
    struct Case
    {
        const char *name;
        // The old content has 10 bytes, so a threshold of 4 sends it to a backup file.
        std::size_t inMemory;
    } const cases[] = {{"old content in memory", Unlimited}, {"old content in a backup file", 4}};
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        Disk disk{old};
        // The 16 new bytes stop at 12, yet the 10 old ones still fit, so putting them back
        // succeeds.
        disk.room = 12;
        Disk backupDisk;
        MemoryFile file(disk);
        EXPECT_THROW(output::writeInPlace(
                         file, "abcdefghijklmnop",
                         [&] { return std::make_unique<MemoryFile>(backupDisk); }, row.inMemory),
                     output::SaveError);
        ASSERT_EQ(disk.content, old);
        // Taking at most as many calls as were logged keeps the start of the range from falling
        // before the first one.
        const std::vector<std::string> last(disk.calls.end() - std::min<std::size_t>(disk.calls.size(), 3),
                                            disk.calls.end());
        // The failed save left 12 bytes, so the cut to 10 removes the two that the old content
        // does not cover.
        EXPECT_EQ(last, (std::vector<std::string>{"write", "truncate 10", "sync"})) << testing::PrintToString(disk.calls);
    }
}

} // namespace
