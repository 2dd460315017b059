#include "script/ScriptFile.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptFile, EncodesWindows1251WithCrLf)
{
    struct Case
    {
        std::u16string text;
        std::string bytes;
    } const cases[] = {
        {u"", ""},
        {u"TextAdd$='name'", "TextAdd$='name'"},
        {u"Вкладка №1", "\xc2\xea\xeb\xe0\xe4\xea\xe0\x20\xb9\x31"},
        {u"АЯаяЁё", "\xc0\xdf\xe0\xff\xa8\xb8"},
        {u"a\u00a0b", "a\xa0" "b"},
        {u"€‚„…–—«»™", "\x88\x82\x84\x85\x96\x97\xab\xbb\x99"},
        {u"ЂџЎўІіЇїҐґЄєЅѕЈј", "\x80\x9f\xa1\xa2\xb2\xb3\xaf\xbf\xa5\xb4\xaa\xba\xbd\xbe\xa3\xbc"},
        {u"\x01\x7f\t", "\x01\x7f\t"},
        {u"a\nb\n", "a\r\nb\r\n"},
        {u"\n\nб", "\r\n\r\n\xe1"},
    };
    for (const auto &[text, bytes] : cases)
        EXPECT_EQ(script::savedWindows1251(text), bytes) << bytes;
}

TEST(ScriptFile, RefusesWhatWindows1251CannotHold)
{
    for (const std::u16string text : {u"Ω", u"😀", u"é", u"\u0098", u"\xff", u"\xd800", u"\xdc00"})
        EXPECT_EQ(script::savedWindows1251(u"ok\n" + text), std::nullopt);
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

} // namespace
