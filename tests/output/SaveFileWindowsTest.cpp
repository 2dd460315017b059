// Saving on Windows: what makes a file itself is kept, and a replacement
// that fails half-way leaves the file whole and says where it is.
#include "SaveFiles.h"
#include "output/SaveFile.h"
#include "output/SaveFileWindows.h"
#include "output/SystemLibrary.h"
#include "output/WindowsText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>

namespace {

using saving::contentOf;
using saving::Names;
using saving::namesIn;
using saving::save;
using saving::TemporaryFolder;
using saving::writeFile;

// Saving keeps what makes a file itself: its attributes, its other names; and
// leaves nothing beside it.
TEST(SaveFile, KeepsTheIdentityOfFilesThatNeedIt)
{
    TemporaryFolder folder;
    const auto hidden = folder.path() / L"hidden.txt";
    writeFile(hidden, "old, longer than the new bytes\r\n");
    SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(save(hidden, "new\r\n"), "");
    EXPECT_EQ(contentOf(hidden), "new\r\n");
    EXPECT_TRUE(GetFileAttributesW(hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN);

    const auto first = folder.path() / L"first.txt";
    const auto second = folder.path() / L"second.txt";
    writeFile(first, "old\r\n");
    ASSERT_TRUE(CreateHardLinkW(second.c_str(), first.c_str(), nullptr));
    EXPECT_EQ(save(first, "new\r\n"), "");
    EXPECT_EQ(contentOf(second), "new\r\n");

    const auto plain = folder.path() / L"plain.txt";
    writeFile(plain, "old\r\n");
    EXPECT_EQ(save(plain, "new\r\n"), "");
    EXPECT_EQ(contentOf(plain), "new\r\n");
    // Nothing is left beside them: no temporary file, no backup.
    EXPECT_EQ(namesIn(folder.path()), (Names{L"first.txt", L"hidden.txt", L"plain.txt", L"second.txt"}));
}

// Without GetFinalPathNameByHandleW, as on XP, which has no file links
// either: the file is replaced under the name it was given.
TEST(SaveFile, WithoutTheFinalPathTheGivenNameIsReplaced)
{
    const output::AbsentForTest absent({"GetFinalPathNameByHandleW"});
    TemporaryFolder folder;
    const auto plain = folder.path() / L"plain.txt";
    writeFile(plain, "old, longer than the new bytes\r\n");
    EXPECT_EQ(save(plain, "new\r\n"), "");
    EXPECT_EQ(contentOf(plain), "new\r\n");
    EXPECT_EQ(namesIn(folder.path()), Names{L"plain.txt"});
}

// What ReplaceFileW leaves when it fails, as its documentation tells it, and
// what the save makes of it. (Wine's ReplaceFileW cannot be brought to fail
// half-way from outside, so the test lays out what it would leave.)
struct FailedReplace
{
    const char *name;
    DWORD error;
    // Held open elsewhere without sharing, so that they cannot be moved.
    bool newFileHeld;
    bool backupHeld;
    // What the target holds afterwards, nullptr for nothing.
    const char *target;
    enum { Saved, Failed, OldContentKept, ContentMovedAside } outcome;
    Names names;
};

TEST(SaveFile, AFailedReplacementLeavesTheFileWholeAndSaysWhereItIs)
{
    const Names targetOnly{L"script.txt"};
    const FailedReplace rows[] = {
        {"the old file cannot be moved", ERROR_UNABLE_TO_REMOVE_REPLACED, false, false, "old", FailedReplace::Failed,
         targetOnly},
        {"the new file cannot be moved", ERROR_UNABLE_TO_MOVE_REPLACEMENT, false, false, "old", FailedReplace::Failed,
         targetOnly},
        {"any other failure", ERROR_ACCESS_DENIED, false, false, "old", FailedReplace::Failed, targetOnly},
        {"old file moved aside, new one moved in here", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, false, false, "new",
         FailedReplace::Saved, targetOnly},
        {"old file moved aside, new one held: the old one comes back", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true, false,
         "old", FailedReplace::OldContentKept, {L"new.tmp", L"script.txt"}},
        {"old file moved aside, neither can move", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true, true, nullptr,
         FailedReplace::ContentMovedAside, {L"backup.tmp", L"new.tmp"}},
    };
    for (const FailedReplace &row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryFolder folder;
        const auto target = folder.path() / L"script.txt";
        const auto replacement = folder.path() / L"new.tmp";
        const auto backup = folder.path() / L"backup.tmp";
        writeFile(target, "old");
        writeFile(replacement, "new");
        // Before that failure ReplaceFileW moved the old file to the backup
        // name; before the others it changed nothing, and the backup name is
        // the empty file the save made for it.
        if (row.error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
            ASSERT_TRUE(MoveFileExW(target.c_str(), backup.c_str(), MOVEFILE_REPLACE_EXISTING));
        else
            writeFile(backup, "");
        auto hold = [](bool held, const std::filesystem::path &file) {
            return held ? CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)
                        : INVALID_HANDLE_VALUE;
        };
        const HANDLE heldNewFile = hold(row.newFileHeld, replacement);
        const HANDLE heldBackup = hold(row.backupHeld, backup);

        const std::string path = output::utf8(target.wstring());
        std::optional<std::string> message;
        try {
            output::finishFailedReplace(path, target.wstring(), replacement.wstring(), backup.wstring(), row.error);
        } catch (const output::SaveError &error) {
            message = error.what();
        }
        for (const HANDLE held : {heldNewFile, heldBackup}) {
            if (held != INVALID_HANDLE_VALUE)
                CloseHandle(held);
        }

        EXPECT_EQ(namesIn(folder.path()), row.names);
        if (row.target) {
            EXPECT_EQ(contentOf(target), row.target);
        }
        if (row.outcome == FailedReplace::Saved) {
            EXPECT_FALSE(message) << *message;
            continue;
        }
        ASSERT_TRUE(message) << "reported as saved";
        const std::string failure = "Cannot create file \"" + path + "\". ";
        EXPECT_TRUE(message->starts_with(failure)) << *message;
        switch (row.outcome) {
        case FailedReplace::Failed:
            EXPECT_EQ(message->find("содержимое"), std::string::npos) << *message;
            break;
        case FailedReplace::OldContentKept:
            EXPECT_TRUE(message->ends_with(". В файле осталось прежнее содержимое")) << *message;
            break;
        case FailedReplace::ContentMovedAside:
            EXPECT_TRUE(message->ends_with(". Файла больше нет: прежнее содержимое — в «" +
                                           output::utf8(backup.wstring()) + "», новое — в «" +
                                           output::utf8(replacement.wstring()) + "»"))
                << *message;
            EXPECT_EQ(contentOf(backup), "old");
            EXPECT_EQ(contentOf(replacement), "new");
            break;
        default:
            break;
        }
    }
}

} // namespace
