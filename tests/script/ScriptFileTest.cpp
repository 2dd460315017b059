#include "script/ScriptFile.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptFile, EncodesWindows1251)
{
    struct Case
    {
        std::string text;
        std::string bytes;
    } const cases[] = {
        {"", ""},
        {"TextAdd$='name'", "TextAdd$='name'"},
        {"Вкладка №1", "\xc2\xea\xeb\xe0\xe4\xea\xe0\x20\xb9\x31"},
        {"АЯаяЁё", "\xc0\xdf\xe0\xff\xa8\xb8"},
        {"a\u00a0b", "a\xa0" "b"},
        {"€‚„…–—«»™", "\x88\x82\x84\x85\x96\x97\xab\xbb\x99"},
        {"ЂџЎўІіЇїҐґЄєЅѕЈј", "\x80\x9f\xa1\xa2\xb2\xb3\xaf\xbf\xa5\xb4\xaa\xba\xbd\xbe\xa3\xbc"},
        {"\x01\x7f\t", "\x01\x7f\t"},
    };
    for (const auto &[text, bytes] : cases)
        EXPECT_EQ(script::toWindows1251(text), bytes) << text;
}

TEST(ScriptFile, RefusesWhatWindows1251CannotHold)
{
    for (const std::string text : {"Ω", "😀", "é", "\u0098", "\xff", "\xd0", "\xed\xa0\x80"})
        EXPECT_EQ(script::toWindows1251("ok " + text), std::nullopt) << text;
}

TEST(ScriptFile, NamesTheFirstUnencodableCharacterAndItsLine)
{
    const std::string text = "first\nвторая Ω\n😀 third";
    const auto found = script::firstUnencodable(text, script::inWindows1251);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->character, "Ω");
    EXPECT_EQ(found->line, 2u);
    EXPECT_EQ(script::unencodableMessage(*found, "Windows-1251"),
              "Символ «Ω» в строке 2 нельзя сохранить в кодировке Windows-1251");

    const auto emoji = script::firstUnencodable("a\nb\n\nc😀", script::inWindows1251);
    ASSERT_TRUE(emoji);
    EXPECT_EQ(emoji->character, "😀") << "the whole character, not a part of it";
    EXPECT_EQ(emoji->line, 4u);

    const auto broken = script::firstUnencodable("ab\xd0", script::inWindows1251);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->character, "\xd0");

    EXPECT_EQ(script::firstUnencodable("все на месте\n", script::inWindows1251), std::nullopt);
}

TEST(ScriptFile, WritesEachLineBreakAsCrLf)
{
    EXPECT_EQ(script::withCrLf(""), "");
    EXPECT_EQ(script::withCrLf("a\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(script::withCrLf("a\n\nb"), "a\r\n\r\nb");
    EXPECT_EQ(script::withCrLf("\n"), "\r\n");
}

} // namespace
