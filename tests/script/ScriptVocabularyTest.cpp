/*
 * Checks the exact script lines, and their order, that each tab command produces. The commands run
 * while the table of cases is built, and the parameterized test only compares the two lists in
 * each case. The cases show that texts and indexes pass through as typed, with quotes, blanks,
 * signs and leading zeros left alone, and that an empty value still gives its line.
 */
#include "script/ScriptVocabulary.h"

#include <gtest/gtest.h>

namespace {

struct SequenceCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char *name;
    script::Lines actual;
    script::Lines expected;
};

class ScriptSequence : public testing::TestWithParam<SequenceCase>
{
};

TEST_P(ScriptSequence, GivesItsLinesInOrder)
{
    EXPECT_EQ(GetParam().actual, GetParam().expected);
}

// The fixed pieces are spelled out here on purpose, character by character,
// rather than shared with the code under test.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptSequence,
    testing::Values(
        SequenceCase{"AddDialogDefault", script::AddTab("name"),
                     {"TextAdd$='name'", "PluginSet(\"PlugIn\",\"TextAdd$\")", "PluginRun(\"PlugIn\",\"AddTab\")"}},
        SequenceCase{"AddKeepsQuotesAndBlanks", script::AddTab(" it's \"x\" "),
                     {"TextAdd$=' it's \"x\" '", "PluginSet(\"PlugIn\",\"TextAdd$\")", "PluginRun(\"PlugIn\",\"AddTab\")"}},
        SequenceCase{"AddCyrillic", script::AddTab("Вкладка"),
                     {"TextAdd$='Вкладка'", "PluginSet(\"PlugIn\",\"TextAdd$\")", "PluginRun(\"PlugIn\",\"AddTab\")"}},
        SequenceCase{"AddEmpty", script::AddTab(""),
                     {"TextAdd$=''", "PluginSet(\"PlugIn\",\"TextAdd$\")", "PluginRun(\"PlugIn\",\"AddTab\")"}},
        SequenceCase{"ChangeHandsOverIndexBeforeText", script::ChangeTab("Новое", "+007"),
                     {"TextAdd$='Новое'", "index=+007", "PluginSet(\"PlugIn\",\"index\")",
                      "PluginSet(\"PlugIn\",\"TextAdd$\")", "PluginRun(\"PlugIn\",\"ChangeTab\")"}},
        SequenceCase{"DeleteKeepsIndexAsTyped", script::DelTab("02"),
                     {"index=02", "PluginSet(\"PlugIn\",\"index\")", "PluginRun(\"PlugIn\",\"DelTab\")"}},
        SequenceCase{"DeleteHexIndex", script::DelTab(" $1F"),
                     {"index= $1F", "PluginSet(\"PlugIn\",\"index\")", "PluginRun(\"PlugIn\",\"DelTab\")"}},
        SequenceCase{"SelectEmptyIndex", script::SelTab(""),
                     {"sel=", "PluginSet(\"PlugIn\",\"sel\")", "PluginRun(\"PlugIn\",\"SelTab\")"}},
        SequenceCase{"SelectNegative", script::SelTab("-1"),
                     {"sel=-1", "PluginSet(\"PlugIn\",\"sel\")", "PluginRun(\"PlugIn\",\"SelTab\")"}}),
    [](const testing::TestParamInfo<SequenceCase> &info) { return std::string(info.param.name); });

TEST(ScriptVocabulary, TakesLongTextsWhole)
{
    // About a million characters, enough to expose a fixed buffer or a length limit.
    const std::string text(1 << 20, 'x');
    const auto lines = script::AddTab(text);
    // Stops the test here if lines are missing, since the checks below index into the list.
    ASSERT_EQ(lines.size(), 3u);
    // The 11 extra characters are the 10 of TextAdd$=' in front and the closing quote.
    EXPECT_EQ(lines[0].size(), text.size() + 11);
    // The text starts at offset 10, right after the opening quote, and must be unaltered.
    EXPECT_EQ(lines[0].substr(10, text.size()), text);
}

} // namespace
