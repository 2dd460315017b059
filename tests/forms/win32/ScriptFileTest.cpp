// Saving the script on Windows, without the windows: the bytes in the ANSI
// code page (1251 here, as on a Russian Windows) and how an existing file is
// replaced.
#include "ScriptFile.h"
#include "WindowsTestSupport.h"
#include "output/SaveFile.h"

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

} // namespace
