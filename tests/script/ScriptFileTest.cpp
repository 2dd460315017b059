/*
 * Checks how a script's text becomes Windows-1251 bytes with CR LF line ends, and how a character
 * without a byte there is refused and reported. The encoder takes UTF-16, while the search for the
 * first bad character takes UTF-8 and counts lines. Outside Windows, the encoder and the predicate
 * inWindows1251 are also held against iconv for the 16-bit characters from 0x80 up.
 */
#include "script/ScriptFile.h"

#include <gtest/gtest.h>

#include <map>

#ifndef _WIN32
#include <iconv.h>
#endif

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
    // One bad character refuses the whole text, even after a good line. U+00FF is among them
    // because byte 0xFF belongs to "я", and the last two are halves of surrogate pairs.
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

    // 0xD0 begins a two-byte UTF-8 character whose second byte is missing, so the stray byte
    // itself is reported.
    const auto broken = script::firstUnencodable("ab\xd0", script::inWindows1251);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->character, "\xd0");

    EXPECT_EQ(script::firstUnencodable("все на месте\n", script::inWindows1251), std::nullopt);
}

#ifndef _WIN32
// The C library's own table of Windows-1251, made apart from this program's:
// the character of each byte from 0x80 on that it decodes.
std::map<char16_t, unsigned char> referenceWindows1251()
{
    std::map<char16_t, unsigned char> bytes;
    const iconv_t decoder = ::iconv_open("UTF-16LE", "CP1251");
    // Without the encoding the map stays empty, and the size check in the test reports it.
    if (decoder == iconv_t(-1))
        return bytes;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        char in = static_cast<char>(byte);
        unsigned char out[4] = {};
        char *from = &in;
        char *to = reinterpret_cast<char *>(out);
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        // Two of the four output bytes left means exactly one UTF-16 unit came out, low byte
        // first. Byte 0xC0 gives 0x10 and 0x04, which join to U+0410.
        if (::iconv(decoder, &from, &inLeft, &to, &outLeft) == 0 && outLeft == 2)
            bytes.emplace(static_cast<char16_t>(out[0] | out[1] << 8), static_cast<unsigned char>(byte));
    }
    ::iconv_close(decoder);
    return bytes;
}

// Every character of the upper half gets its own byte, and nothing else
// beyond ASCII gets one.
TEST(ScriptFile, UpperHalfIsTheCLibrarysWindows1251)
{
    const std::map<char16_t, unsigned char> reference = referenceWindows1251();
    // All but 0x98, which has no character.
    ASSERT_EQ(reference.size(), 127u) << "iconv has no CP1251 here";
    // The counter is wider than 16 bits; a char16_t would wrap to 0 after 0xFFFF and the loop
    // would never end.
    for (char32_t character = 0x80; character <= 0xFFFF; ++character) {
        if (character >= 0xD800 && character <= 0xDFFF)
            continue;
        const auto found = reference.find(static_cast<char16_t>(character));
        const std::optional<std::string> expected =
            found == reference.end() ? std::nullopt : std::optional(std::string(1, static_cast<char>(found->second)));
        EXPECT_EQ(script::savedWindows1251(std::u16string(1, static_cast<char16_t>(character))), expected)
            << "U+" << std::hex << std::uppercase << static_cast<unsigned>(character);
        // The predicate must agree with the encoder, or a save could be refused with no character
        // to name.
        EXPECT_EQ(script::inWindows1251(character), expected.has_value())
            << "U+" << std::hex << std::uppercase << static_cast<unsigned>(character);
    }
}
#endif

} // namespace
