// The script's bytes on Windows, without the windows: the ANSI code page
// (1251 here, as on a Russian Windows). Saving them is tested with the core,
// in tests/output.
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

} // namespace
