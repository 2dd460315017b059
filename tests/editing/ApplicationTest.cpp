/*
 * Checks two text functions against tables of inputs and expected results: the title made from a
 * program's path, and an error message as it is shown.
 */
#include "editing/Application.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *given;
    const char *expected;
};

TEST(ApplicationTitle, ComesFromTheExecutablesName)
{
    // The name runs from the last slash or backslash to the first dot, and capitals after its
    // first letter become small. The first letter stays as it is, so quenmar gets no capital.
    const Case cases[] = {
        {"/usr/bin/quenmar", "quenmar"},
        {"/opt/Quenmar", "Quenmar"},
        {"C:\\Tools\\QUENMAR.EXE", "Quenmar"},
        {"C:/Tools/Quenmar.exe", "Quenmar"},
        {"/tmp/vorlith.builder.exe", "vorlith"},
        {"/tmp/КВЕНМАР.exe", "Квенмар"},
        {"/tmp/ЁЛКА", "Ёлка"},
        // Every capital before А as well, Ѐ to Џ.
        {"/tmp/ЯЀЁЂЃЄЅІЇЈЉЊЋЌЍЎЏ.exe", "Яѐёђѓєѕіїјљњћќѝўџ"},
        {"quenmar", "quenmar"},
    };
    for (const auto &[path, title] : cases)
        EXPECT_EQ(editing::applicationTitle(path), title) << path;
}

TEST(ErrorText, EndsWithAFullStopAfterACharacterAboveIt)
{
    // The last character's code decides: / is 0x2F, just above the full stop's 0x2E, and gets one;
    // - is 0x2D and gets none. An empty message stays empty.
    const Case cases[] = {
        {"Stream write error", "Stream write error."},
        {"'x' is not a valid integer value", "'x' is not a valid integer value."},
        {"Failed to delete tab at index 7", "Failed to delete tab at index 7."},
        {"Ошибка", "Ошибка."},
        {"Done.", "Done."},
        {"Cannot create file \"a\"", "Cannot create file \"a\""},
        {"it's '", "it's '"},
        {"(x)", "(x)"},
        {"a-", "a-"},
        {"a/", "a/."},
        {"", ""},
    };
    for (const auto &[message, shown] : cases)
        EXPECT_EQ(editing::errorText(message), shown) << message;
}

} // namespace
