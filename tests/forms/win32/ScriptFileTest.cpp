// Saving the script on Windows, without the windows: the bytes in the ANSI
// code page (1251 here, as on a Russian Windows) and how an existing file is
// replaced.
#include "output/SaveFileWindows.h"
#include "ScriptFile.h"
#include "WindowsTestSupport.h"
#include "output/SaveFile.h"
#include "output/SystemLibrary.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

struct EncodingRow
{
    const wchar_t *text;
    const char *bytes; // nullptr: refused with message
    const char *message;
};

TEST(ScriptFile, BytesAreTheAnsiCodePageOrTheFirstCharacterItLacks)
{
    ASSERT_EQ(GetACP(), 1251u) << "run in a Russian locale";
    const EncodingRow rows[] = {
        {L"", "", nullptr},
        {L"TextAdd$='Вкладка'\r\n", "TextAdd$='\xC2\xEA\xEB\xE0\xE4\xEA\xE0'\r\n", nullptr},
        {L"ёЁ №€", "\xB8\xA8 \xB9\x88", nullptr},
        // No "best fit": é is not written as e.
        {L"café", nullptr, "Символ «é» в строке 1 нельзя сохранить в кодировке Windows-1251"},
        {L"a\r\nb\r\n\U0001F600", nullptr, "Символ «😀» в строке 3 нельзя сохранить в кодировке Windows-1251"},
    };
    for (const EncodingRow &row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.text)));
        if (row.bytes) {
            EXPECT_EQ(forms::encodeScript(row.text), row.bytes);
            continue;
        }
        try {
            forms::encodeScript(row.text);
            ADD_FAILURE() << "not refused";
        } catch (const output::SaveError &error) {
            EXPECT_EQ(std::string(error.what()), row.message);
        }
    }
}

// Saving keeps what makes a file itself: its attributes, its other names; and
// leaves nothing beside it.
TEST(ScriptFile, SavingKeepsTheIdentityOfFilesThatNeedIt)
{
    Folder folder;
    const auto hidden = folder.file(L"hidden.txt");
    write(hidden, "old, longer than the new bytes\r\n");
    SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    forms::saveScript(hidden.wstring(), L"new\r\n");
    EXPECT_EQ(bytesOf(hidden), "new\r\n");
    EXPECT_TRUE(GetFileAttributesW(hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN);

    const auto first = folder.file(L"first.txt");
    const auto second = folder.file(L"second.txt");
    write(first, "old\r\n");
    ASSERT_TRUE(CreateHardLinkW(second.c_str(), first.c_str(), nullptr));
    forms::saveScript(first.wstring(), L"Вкладка\r\n");
    EXPECT_EQ(bytesOf(second), "\xC2\xEA\xEB\xE0\xE4\xEA\xE0\r\n");

    const auto plain = folder.file(L"plain.txt");
    write(plain, "old\r\n");
    forms::saveScript(plain.wstring(), L"new\r\n");
    EXPECT_EQ(bytesOf(plain), "new\r\n");
    // Nothing is left beside them: no temporary file, no backup.
    EXPECT_EQ(folder.names(), (std::vector<std::wstring>{L"first.txt", L"hidden.txt", L"plain.txt", L"second.txt"}));
}

// Without GetFinalPathNameByHandleW, as on XP, which has no file links
// either: the file is replaced under the name it was given.
TEST(ScriptFile, WithoutTheFinalPathTheGivenNameIsReplaced)
{
    const output::AbsentForTest absent({"GetFinalPathNameByHandleW"});
    Folder folder;
    const auto plain = folder.file(L"plain.txt");
    write(plain, "old, longer than the new bytes\r\n");
    forms::saveScript(plain.wstring(), L"Вкладка\r\n");
    EXPECT_EQ(bytesOf(plain), "\xC2\xEA\xEB\xE0\xE4\xEA\xE0\r\n");
    EXPECT_EQ(folder.names(), std::vector<std::wstring>{L"plain.txt"});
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
    std::vector<std::wstring> names;
};

TEST(ScriptFile, AFailedReplacementLeavesTheFileWholeAndSaysWhereItIs)
{
    const std::vector<std::wstring> targetOnly{L"script.txt"};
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
        Folder folder;
        const auto target = folder.file(L"script.txt");
        const auto replacement = folder.file(L"new.tmp");
        const auto backup = folder.file(L"backup.tmp");
        write(target, "old");
        write(replacement, "new");
        // Before that failure ReplaceFileW moved the old file to the backup
        // name; before the others it changed nothing, and the backup name is
        // the empty file the save made for it.
        if (row.error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
            ASSERT_TRUE(MoveFileExW(target.c_str(), backup.c_str(), MOVEFILE_REPLACE_EXISTING));
        else
            write(backup, "");
        auto hold = [](bool held, const std::filesystem::path &file) {
            return held ? CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)
                        : INVALID_HANDLE_VALUE;
        };
        const HANDLE heldNewFile = hold(row.newFileHeld, replacement);
        const HANDLE heldBackup = hold(row.backupHeld, backup);

        const std::string path = forms::utf8(target.wstring());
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

        EXPECT_EQ(folder.names(), row.names);
        if (row.target) {
            EXPECT_EQ(bytesOf(target), row.target);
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
                                           forms::utf8(backup.wstring()) + "», новое — в «" +
                                           forms::utf8(replacement.wstring()) + "»"))
                << *message;
            EXPECT_EQ(bytesOf(backup), "old");
            EXPECT_EQ(bytesOf(replacement), "new");
            break;
        default:
            break;
        }
    }
}

} // namespace
