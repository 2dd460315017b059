/*
 * Saves a script over many kinds of target and compares three things with what is expected: the
 * message the save returns (empty when it worked), the bytes left behind and the names in the
 * folder. The fixture gives each test a temporary folder, and the tests walk tables whose rows
 * describe a target and its outcome. Most saves run in the test's own process; those that need
 * another user or a file size limit go through saveInChild. The failing saves share one table and
 * one checking method, run once against a size limit and once against a small disk.
 */
#include "SaveFiles.h"
#include "output/SaveFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using saving::becomeNobody;
using saving::contentOf;
using saving::Names;
using saving::namesIn;
using saving::Nobody;
using saving::saveInChild;
using saving::writeFile;

const std::string Saved = "TextAdd$='name'\r\nPluginSet(\"PlugIn\",\"TextAdd$\")\r\nPluginRun(\"PlugIn\",\"AddTab\")\r\n";
const std::string Old = "the old script, longer than the new one\r\n";
// Expected where an existing file was opened and written in place but the write failed: the second
// sentence tells the user that the file still holds its former content. Creating or replacing a
// file reports the bare first part.
const std::string Unchanged = "Stream write error. В файле осталось прежнее содержимое";

// Does not follow a symbolic link, so a link is reported as a link. If the call fails the test
// goes on with a zeroed status, whose mode matches no file type.
struct stat lstatOf(const fs::path &path)
{
    struct stat status = {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

std::string save(const fs::path &path, const std::string &bytes = Saved)
{
    return saving::save(path, bytes);
}

class SaveFile : public ::testing::Test
{
protected:
    fs::path smallDisk(const std::string &name, std::size_t size) { return m_temporary.smallDisk(name, size); }

    saving::TemporaryFolder m_temporary;
    // Initialised from m_temporary, so it has to stay declared after it: members are initialised
    // in the order of their declaration.
    const fs::path m_folder = m_temporary.path();
};

TEST_F(SaveFile, KeepsTheFileTheUserChose)
{
    // The mask can only be read by setting one, so it is set to 0 and put back at once. A new
    // file's expected mode depends on it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // One row of the table: make prepares the folder, the path it returns is saved to, and check
    // looks at what the folder holds then.
    struct Target
    {
        const char *name;
        // Makes the target in folder; returns what the user chose.
        std::function<fs::path(const fs::path &folder)> make;
        // A "%s" in it stands for the chosen path, which is known only after make has run.
        std::string message;
        std::function<void(const fs::path &folder)> check;
    } const targets[] = {
        {"new file", [](const fs::path &folder) { return folder / "new.txt"; }, "",
         [&](const fs::path &folder) {
             EXPECT_EQ(contentOf(folder / "new.txt"), Saved);
             // st_mode holds the file type as well as the permissions, hence S_IFREG. With a mask
             // of 022 the permissions come to 0666 & ~022 = 0644.
             EXPECT_EQ(lstatOf(folder / "new.txt").st_mode, S_IFREG | (0666 & ~mask));
             // The whole listing is compared, so a temporary file left behind by the save fails
             // the test too.
             EXPECT_EQ(namesIn(folder), Names{"new.txt"});
         }},
        {"regular file, mode 0600",
         [](const fs::path &folder) {
             writeFile(folder / "script.txt", Old, 0600);
             return folder / "script.txt";
         },
         "",
         [](const fs::path &folder) {
             EXPECT_EQ(contentOf(folder / "script.txt"), Saved);
             // The old file's own mode has to survive: a file made afresh under a mask of 022
             // would be 0644 and open the script to other readers.
             EXPECT_EQ(lstatOf(folder / "script.txt").st_mode, S_IFREG | 0600);
             EXPECT_EQ(namesIn(folder), Names{"script.txt"});
         }},
        {"hard-linked file",
         [](const fs::path &folder) {
             writeFile(folder / "a.txt", Old);
             fs::create_hard_link(folder / "a.txt", folder / "b.txt");
             return folder / "a.txt";
         },
         "",
         [](const fs::path &folder) {
             EXPECT_EQ(contentOf(folder / "a.txt"), Saved);
             EXPECT_EQ(contentOf(folder / "b.txt"), Saved);
             // Both names must still lead to one file. Had a new file been renamed over a.txt,
             // b.txt would keep the old bytes and the inodes would differ.
             EXPECT_EQ(lstatOf(folder / "a.txt").st_ino, lstatOf(folder / "b.txt").st_ino);
             EXPECT_EQ(lstatOf(folder / "a.txt").st_nlink, 2u);
             EXPECT_EQ(namesIn(folder), (Names{"a.txt", "b.txt"}));
         }},
        // Too large to keep in memory while it is written over.
        {"large hard-linked file",
         [](const fs::path &folder) {
             // 17 MiB shrink to a script of under a hundred bytes, so a file that is written over
             // but not cut to its new length shows here.
             writeFile(folder / "a.txt", std::string(17 * 1024 * 1024, 'o'));
             fs::create_hard_link(folder / "a.txt", folder / "b.txt");
             return folder / "a.txt";
         },
         "",
         [](const fs::path &folder) {
             // Compared inside EXPECT_TRUE, so that a failure does not print megabytes of content.
             EXPECT_TRUE(contentOf(folder / "b.txt") == Saved);
             EXPECT_EQ(namesIn(folder), (Names{"a.txt", "b.txt"}));
         }},
        {"symbolic link to a file",
         [](const fs::path &folder) {
             writeFile(folder / "target.txt", Old);
             fs::create_symlink(folder / "target.txt", folder / "link.txt");
             return folder / "link.txt";
         },
         "",
         [](const fs::path &folder) {
             // The link must still be one: read_symlink throws if a regular file has taken its
             // place.
             EXPECT_EQ(fs::read_symlink(folder / "link.txt"), folder / "target.txt");
             EXPECT_EQ(contentOf(folder / "target.txt"), Saved);
             EXPECT_EQ(namesIn(folder), (Names{"link.txt", "target.txt"}));
         }},
        {"chain of relative links",
         [](const fs::path &folder) {
             fs::create_directory(folder / "sub");
             writeFile(folder / "sub/target.txt", Old);
             fs::create_symlink("sub/second", folder / "first");
             // A relative target counts from the folder the link is in, so this one means
             // sub/target.txt. Resolving it against the folder of the first link would miss the
             // file.
             fs::create_symlink("target.txt", folder / "sub/second");
             return folder / "first";
         },
         "",
         [](const fs::path &folder) {
             EXPECT_EQ(fs::read_symlink(folder / "first"), "sub/second");
             EXPECT_EQ(fs::read_symlink(folder / "sub/second"), "target.txt");
             EXPECT_EQ(contentOf(folder / "sub/target.txt"), Saved);
             EXPECT_EQ(namesIn(folder / "sub"), (Names{"second", "target.txt"}));
         }},
        {"link to a file not there yet",
         [](const fs::path &folder) {
             // The link dangles until the save, which has to create made.txt through it and leave
             // the link alone.
             fs::create_symlink("made.txt", folder / "link.txt");
             return folder / "link.txt";
         },
         "",
         [](const fs::path &folder) {
             EXPECT_EQ(fs::read_symlink(folder / "link.txt"), "made.txt");
             EXPECT_EQ(contentOf(folder / "made.txt"), Saved);
         }},
        {"folder that does not exist", [](const fs::path &folder) { return folder / "missing/script.txt"; },
         "Cannot create file \"%s\". No such file or directory",
         [](const fs::path &folder) { EXPECT_TRUE(namesIn(folder).empty()); }},
        {"folder",
         [](const fs::path &folder) {
             fs::create_directory(folder / "folder.txt");
             return folder / "folder.txt";
         },
         "Cannot create file \"%s\". Is a directory",
         [](const fs::path &folder) { EXPECT_TRUE(fs::is_empty(folder / "folder.txt")); }},
        // Nobody reads it: opening must fail, not wait.
        {"FIFO",
         [](const fs::path &folder) {
             // Opening a FIFO for writing without waiting, while it has no reader, fails with
             // ENXIO, whose text is the one expected below.
             EXPECT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
             return folder / "fifo";
         },
         "Cannot create file \"%s\". No such device or address",
         [](const fs::path &folder) { EXPECT_TRUE(S_ISFIFO(lstatOf(folder / "fifo").st_mode)); }},
    };
    for (const Target &target : targets) {
        SCOPED_TRACE(target.name);
        // Each row gets a folder of its own, since the checks list everything in it.
        const fs::path folder = m_folder / target.name;
        fs::create_directory(folder);
        const fs::path chosen = target.make(folder);
        std::string expected = target.message;
        // The two characters of "%s" give way to the full path; an empty message, for a save that
        // works, has none and stays as it is.
        if (const std::size_t at = expected.find("%s"); at != std::string::npos)
            expected.replace(at, 2, chosen.string());
        EXPECT_EQ(save(chosen), expected);
        target.check(folder);
    }
}

TEST_F(SaveFile, CharacterDeviceStaysADevice)
{
    // The numbers are those Linux gives /dev/null, which swallows what is written, and /dev/full,
    // where each write fails as on a full disk.
    struct Device
    {
        const char *name;
        dev_t number;
        std::string message;
    } const devices[] = {
        {"null", ::makedev(1, 3), ""},
        {"full", ::makedev(1, 7), "Stream write error"},
    };
    for (const Device &device : devices) {
        SCOPED_TRACE(device.name);
        const fs::path path = m_folder / device.name;
        // Making a device node takes a privilege that ordinary users and many containers lack. The
        // skip ends the whole test, not just this row.
        if (::mknod(path.c_str(), S_IFCHR | 0666, device.number) != 0)
            GTEST_SKIP() << "mknod is not allowed here: " << std::strerror(errno);
        EXPECT_EQ(save(path), device.message);
        const struct stat status = lstatOf(path);
        // A save that renamed a new file over the path would leave a regular file here, with the
        // device gone.
        EXPECT_TRUE(S_ISCHR(status.st_mode));
        EXPECT_EQ(status.st_rdev, device.number);
    }
    EXPECT_EQ(namesIn(m_folder), (Names{"full", "null"}));
}

// Saving as a user who may write some files but not the folders they are in,
// nor files of others.
TEST_F(SaveFile, AsAnotherUser)
{
    // Root passes over permission bits, so for root the saves are made as Nobody. Any other user
    // is limited enough already, and the chown calls below then name the owner the files already
    // have.
    const bool root = ::geteuid() == 0;
    const uid_t user = root ? Nobody : ::geteuid();
    const gid_t group = root ? Nobody : ::getegid();
    // The other user needs the search permission here to reach the three folders below.
    ASSERT_EQ(::chmod(m_folder.c_str(), 0755), 0);
    const fs::path locked = m_folder / "locked";
    const fs::path open = m_folder / "open";
    const fs::path unlisted = m_folder / "unlisted";
    fs::create_directory(locked);
    fs::create_directory(open);
    fs::create_directory(unlisted);
    writeFile(locked / "writable.txt", Old, 0644);
    ASSERT_EQ(::chown((locked / "writable.txt").c_str(), user, group), 0);
    writeFile(unlisted / "mine.txt", Old, 0644);
    ASSERT_EQ(::chown((unlisted / "mine.txt").c_str(), user, group), 0);
    // Only root can leave files that belong to somebody other than the saving user; without root
    // both would be the user's own.
    if (root) {
        writeFile(open / "theirs.txt", Old, 0644);
        writeFile(open / "shared.txt", Old, 0666);
    }
    // The folders are closed only now that their files exist: without root, the test itself could
    // add nothing to a folder of mode 0555.
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    // Writable by all, readable by none: it cannot be opened to be synced.
    ASSERT_EQ(::chmod(unlisted.c_str(), 0333), 0);

    struct Case
    {
        fs::path path;
        std::string message;
        std::string content;
        // The row needs a file owned by somebody else, so it is passed over unless root has made
        // one.
        bool othersFile;
    } const cases[] = {
        {locked / "writable.txt", "", Saved, false},
        {locked / "new.txt", "Cannot create file \"" + (locked / "new.txt").string() + "\". Permission denied",
         "<missing>", false},
        {open / "theirs.txt", "Cannot create file \"" + (open / "theirs.txt").string() + "\". Permission denied",
         Old, true},
        // Others may write it: it is written, and stays theirs.
        {open / "shared.txt", "", Saved, true},
        {unlisted / "new.txt", "", Saved, false},
        {unlisted / "mine.txt", "", Saved, false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.path);
        if (row.othersFile && !root)
            continue;
        EXPECT_EQ(root ? saveInChild(row.path, Saved, becomeNobody) : save(row.path), row.message);
        EXPECT_EQ(contentOf(row.path), row.content);
    }
    // The refused new.txt must leave nothing behind. The unlisted folder gets no such check, as
    // its mode 0333 keeps an ordinary user from listing it.
    EXPECT_EQ(namesIn(locked), Names{"writable.txt"});
    EXPECT_EQ(lstatOf(locked / "writable.txt").st_uid, user);
    if (root) {
        EXPECT_EQ(namesIn(open), (Names{"shared.txt", "theirs.txt"}));
        // The open folder would let Nobody replace the file, but the replacement would belong to
        // Nobody. Root as owner shows that the file itself was written.
        EXPECT_EQ(lstatOf(open / "shared.txt").st_uid, 0u);
    }
}

// Root saves over another user's program file that runs as its owner and
// group: the new file is given both, and keeps the bits that say so.
TEST_F(SaveFile, KeepsTheSetIdBitsOfAnotherUsersFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file away";
    const fs::path path = m_folder / "tool.sh";
    writeFile(path, Old, 0755);
    ASSERT_EQ(::chown(path.c_str(), Nobody, Nobody), 0);
    // Comes after chown, because a change of owner can clear the set-ID bits. 06755 is set-user-ID
    // (04000) and set-group-ID (02000) on top of 0755.
    ASSERT_EQ(::chmod(path.c_str(), 06755), 0);
    const ino_t before = lstatOf(path).st_ino;

    EXPECT_EQ(save(path), "");
    EXPECT_EQ(contentOf(path), Saved);
    const struct stat status = lstatOf(path);
    // Writing in place would keep the owner without any effort, so the checks below say something
    // only if a new file, with a new inode, took the old one's place.
    EXPECT_NE(status.st_ino, before) << "not replaced: the test no longer shows the order of owner and mode";
    EXPECT_EQ(status.st_uid, Nobody);
    EXPECT_EQ(status.st_gid, Nobody);
    EXPECT_EQ(status.st_mode, S_IFREG | 06755) << "mode " << std::oct << (status.st_mode & 07777);
}

// A write that fails part-way, on each way of saving: the old content is
// there afterwards, and nothing else.
class FailingSave : public SaveFile
{
protected:
    struct Way
    {
        const char *name;
        // 0: no file there before.
        std::size_t oldSize;
        // A second name for the file makes the save write in place, since a replacement would part
        // the two names.
        bool hardLinked;
        // Passes the file size limit on each way: 100 KiB against 64 KiB, or 30 MiB against 20
        // MiB, under which a 17 MiB backup still fits.
        std::size_t newSize;
        std::string message;
        // The file size limit, or the size of the file system, that the new
        // content passes and the old one does not.
        std::size_t fileSizeLimit;
        // On the last way the old content and its backup take 2 * 17 = 34 of 40 MiB. The remaining
        // 6 let the file grow to about 23 MiB, so the write of 30 fails part-way with the backup
        // complete.
        std::size_t diskSize;
    };

    static constexpr std::size_t KiB = 1024;
    static constexpr std::size_t MiB = 1024 * KiB;
    // The last one keeps its old content in a backup file, beside it.
    inline static const Way ways[] = {
        {"create", 0, false, 100 * KiB, "Stream write error", 64 * KiB, 64 * KiB},
        {"replace", KiB, false, 100 * KiB, "Stream write error", 64 * KiB, 64 * KiB},
        {"write in place", KiB, true, 100 * KiB, Unchanged, 64 * KiB, 64 * KiB},
        {"write in place, old content in a file", 17 * MiB, true, 30 * MiB, Unchanged, 20 * MiB, 40 * MiB},
    };

    // Makes the way's target in folder, saves with save, checks.
    void run(const Way &way, const fs::path &folder,
             const std::function<std::string(const fs::path &, const std::string &)> &save)
    {
        SCOPED_TRACE(way.name);
        const fs::path path = folder / "script.txt";
        const std::string old(way.oldSize, 'o');
        if (way.oldSize > 0)
            writeFile(path, old);
        if (way.hardLinked)
            fs::create_hard_link(path, folder / "other name.txt");
        // Listed after the target is made and before the save, so the same list afterwards means
        // that no temporary or backup file remains. On the "create" way it is empty, and the
        // half-written file must be gone too.
        const Names before = namesIn(folder);

        // The new content is all 'n' and the old all 'o', so a mixture of the two cannot pass for
        // the old content.
        EXPECT_EQ(save(path, std::string(way.newSize, 'n')), way.message);
        EXPECT_EQ(namesIn(folder), before);
        if (way.oldSize > 0) {
            EXPECT_TRUE(contentOf(path) == old) << "the old content is not back";
        }
        if (way.hardLinked) {
            // Still 2: the old content came back into the same file, not into a new one under this
            // name.
            EXPECT_EQ(lstatOf(path).st_nlink, 2u);
        }
    }
};

TEST_F(FailingSave, FileSizeLimit)
{
    for (const Way &way : ways) {
        const fs::path folder = m_folder / way.name;
        fs::create_directory(folder);
        run(way, folder, [&](const fs::path &path, const std::string &bytes) {
            // The limit and the ignored signal hold for a whole process. Set in this one, 64 KiB
            // would stop the test from writing the 17 MiB file of the last way.
            return saveInChild(path, bytes, [&] {
                // Past the limit a write fails instead of killing the process.
                std::signal(SIGXFSZ, SIG_IGN);
                // Only the soft limit, the first value, is lowered; it is the one that writes are
                // held to.
                const rlimit size{way.fileSizeLimit, RLIM_INFINITY};
                return ::setrlimit(RLIMIT_FSIZE, &size) == 0;
            });
        });
    }
}

TEST_F(FailingSave, FullDisk)
{
    for (const Way &way : ways) {
        // Each way has its own disk, as the sizes differ and leftovers of one would change how
        // much room the next finds.
        const fs::path disk = smallDisk(way.name, way.diskSize);
        if (disk.empty())
            GTEST_SKIP() << "cannot mount a small tmpfs here (needs root and mount rights): " << std::strerror(errno);
        // Needs no child: the shortage is confined to the mounted disk and leaves the process as
        // it was.
        run(way, disk, [](const fs::path &path, const std::string &bytes) { return save(path, bytes); });
    }
}

#ifdef __linux__
// A file of the kernel's, in a folder that takes no new file. Who may open it
// for writing (root) is refused the write itself and keeps the old bytes;
// anyone else is refused at once. Either way the message says which.
TEST_F(SaveFile, KernelFileRefusesTheSaveAndStaysAsItWas)
{
    const std::string before = contentOf("/proc/version");
    // The file's mode grants nobody writing, but root is usually let through, so the outcome is
    // asked of the system and not derived from the user ID.
    const bool opensForWriting = ::access("/proc/version", W_OK) == 0;
    EXPECT_EQ(save("/proc/version"),
              opensForWriting ? Unchanged : "Cannot create file \"/proc/version\". Permission denied");
    EXPECT_EQ(contentOf("/proc/version"), before);
}
#endif

} // namespace
