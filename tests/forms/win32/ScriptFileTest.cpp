// Saving the script on Windows, without the windows: the bytes in the ANSI
// code page (1251 here, as on a Russian Windows) and how an existing file is
// replaced.
#include "ScriptFile.h"
#include "output/SaveFile.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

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

std::string bytesOf(const fs::path &file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class Folder final
{
public:
    Folder()
        : path(fs::temp_directory_path() / ("quenmar-file-" + std::to_string(GetTickCount64())))
    {
        fs::create_directories(path);
    }
    ~Folder()
    {
        std::error_code ignored;
        for (const auto &entry : fs::directory_iterator(path, ignored))
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(path, ignored);
    }
    std::size_t count() const { return std::distance(fs::directory_iterator(path), fs::directory_iterator()); }

    fs::path path;
};

// Saving keeps what makes a file itself: its attributes, its other names; and
// leaves nothing beside it.
TEST(ScriptFile, SavingKeepsTheIdentityOfFilesThatNeedIt)
{
    Folder folder;
    const fs::path hidden = folder.path / L"hidden.txt";
    std::ofstream(hidden, std::ios::binary) << "old, longer than the new bytes\r\n";
    SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    forms::saveScript(hidden.wstring(), L"new\r\n");
    EXPECT_EQ(bytesOf(hidden), "new\r\n");
    EXPECT_TRUE(GetFileAttributesW(hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN);

    const fs::path first = folder.path / L"first.txt";
    const fs::path second = folder.path / L"second.txt";
    std::ofstream(first, std::ios::binary) << "old\r\n";
    ASSERT_TRUE(CreateHardLinkW(second.c_str(), first.c_str(), nullptr));
    forms::saveScript(first.wstring(), L"Вкладка\r\n");
    EXPECT_EQ(bytesOf(second), "\xC2\xEA\xEB\xE0\xE4\xEA\xE0\r\n");

    const fs::path plain = folder.path / L"plain.txt";
    std::ofstream(plain, std::ios::binary) << "old\r\n";
    forms::saveScript(plain.wstring(), L"new\r\n");
    EXPECT_EQ(bytesOf(plain), "new\r\n");
    // Nothing is left beside them: no temporary file.
    EXPECT_EQ(folder.count(), 4u);
}

} // namespace
