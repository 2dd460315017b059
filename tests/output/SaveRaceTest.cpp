// Another program changes the target of a save between the look at it and
// the open, or its folder before it is synced: the save never uses one
// file's method on another, and a folder it cannot sync is a failed save.
#include "SaveFiles.h"
#include "output/SaveFile.h"
#include "output/SaveFilePosix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string Saved = "TextAdd$='name'\r\n";

using saving::contentOf;
using saving::writeFile;

std::string save(const fs::path &path)
{
    return saving::save(path, Saved);
}

// The hooks are plain function pointers; the test's step goes through this.
std::function<void(const std::string &)> step;

class SaveRace : public ::testing::Test
{
protected:
    void SetUp() override { fs::create_directory(folder); }

    void TearDown() override
    {
        output::seam::beforeOpen = nullptr;
        output::seam::beforeFolderSync = nullptr;
        step = nullptr;
        if (m_reader >= 0)
            ::close(m_reader);
    }

    // Reads a FIFO without waiting, so that a writer can open it.
    void readFifo(const fs::path &fifo) { m_reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK); }
    std::string readBack()
    {
        std::string bytes(256, '\0');
        const ssize_t count = ::read(m_reader, bytes.data(), bytes.size());
        bytes.resize(count > 0 ? std::size_t(count) : 0);
        return bytes;
    }

    saving::TemporaryFolder m_temporary;
    const fs::path m_root = m_temporary.path();
    const fs::path folder = m_root / "folder";
    int m_reader = -1;
};

TEST_F(SaveRace, TargetSwappedBetweenTheLookAndTheOpen)
{
    const fs::path target = folder / "script.txt";
    const fs::path elsewhere = m_root / "elsewhere.txt";
    struct Swap
    {
        const char *name;
        bool existsAtTheLook;
        // Puts something else under the name once.
        std::function<void()> swap;
        std::function<void()> check;
    } const swaps[] = {
        // Renaming a new file over the name would lose the link.
        {"file becomes a link", true,
         [&] {
             fs::create_symlink(elsewhere, folder / "link");
             fs::rename(folder / "link", target);
         },
         [&] {
             EXPECT_TRUE(fs::is_symlink(target));
             EXPECT_EQ(contentOf(elsewhere), Saved);
         }},
        {"file becomes a FIFO", true,
         [&] {
             fs::remove(target);
             ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0);
             readFifo(target);
         },
         [&] {
             EXPECT_TRUE(fs::is_fifo(target));
             EXPECT_EQ(readBack(), Saved);
         }},
        {"file goes", true, [&] { fs::remove(target); },
         [&] { EXPECT_EQ(contentOf(target), Saved); }},
        {"free name becomes a link", false, [&] { fs::create_symlink(elsewhere, target); },
         [&] {
             EXPECT_TRUE(fs::is_symlink(target));
             EXPECT_EQ(contentOf(elsewhere), Saved);
         }},
        {"free name becomes a FIFO", false,
         [&] {
             ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0);
             readFifo(target);
         },
         [&] {
             EXPECT_TRUE(fs::is_fifo(target));
             EXPECT_EQ(readBack(), Saved);
         }},
    };
    for (const Swap &row : swaps) {
        SCOPED_TRACE(row.name);
        fs::remove_all(folder);
        fs::create_directory(folder);
        writeFile(elsewhere, "elsewhere's own\r\n");
        if (row.existsAtTheLook)
            writeFile(target, "old\r\n");
        int opens = 0;
        step = [&](const std::string &opened) {
            if (opens++ == 0) {
                EXPECT_EQ(opened, target.string());
                row.swap();
            }
        };
        output::seam::beforeOpen = [](const std::string &opened) { step(opened); };

        EXPECT_EQ(save(target), "");
        EXPECT_EQ(opens, 2) << "looked again once";
        row.check();
        if (m_reader >= 0)
            ::close(std::exchange(m_reader, -1));
    }
}

TEST_F(SaveRace, TargetThatKeepsChangingIsReportedInBoundedTime)
{
    const fs::path target = folder / "script.txt";
    writeFile(target, "old\r\n");
    int opens = 0;
    // A new file under the name before each open: made beside it first, so
    // that it never takes the inode of the one looked at.
    step = [&](const std::string &) {
        writeFile(folder / "next", std::to_string(++opens));
        fs::rename(folder / "next", target);
    };
    output::seam::beforeOpen = [](const std::string &opened) { step(opened); };

    EXPECT_EQ(save(target), "Cannot create file \"" + target.string() + "\". It kept changing while it was being opened");
    EXPECT_GT(opens, 1);
    EXPECT_EQ(contentOf(target), std::to_string(opens)) << "nothing written";
}

// The folder is synced once it holds the new file under its name; when it
// cannot be, the save is reported as failed.
TEST_F(SaveRace, FolderIsSyncedAfterTheNewNameOrItFails)
{
    const fs::path target = folder / "script.txt";
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "replaced file" : "new file");
        fs::remove_all(folder);
        fs::create_directory(folder);
        if (exists)
            writeFile(target, "old\r\n");
        std::string atTheSync;
        step = [&](const std::string &synced) {
            EXPECT_EQ(synced, target.string());
            atTheSync = contentOf(target);
        };
        output::seam::beforeFolderSync = [](const std::string &synced) { step(synced); };
        EXPECT_EQ(save(target), "");
        EXPECT_EQ(atTheSync, Saved);

        // The folder moved away: there is nothing left to sync.
        step = [&](const std::string &) { fs::rename(folder, m_root / "moved"); };
        EXPECT_EQ(save(target), "Stream write error");
        fs::remove_all(folder);
        fs::rename(m_root / "moved", folder);
    }
}

} // namespace
