/*
 * Builds the script lines for the four tab commands as fresh strings. A command puts its
 * assignments first, then the PluginSet lines that name the assigned variables, then one
 * PluginRun, because a line can only hand over what an earlier line has set. The functions keep no
 * state.
 */
#include "ScriptVocabulary.h"

namespace script {

namespace {

// The names in these lines must match the variables that the assignment helpers below write:
// TextAdd$, index and sel.
constexpr std::string_view HandOverText = R"(PluginSet("PlugIn","TextAdd$"))";
constexpr std::string_view HandOverIndex = R"(PluginSet("PlugIn","index"))";
constexpr std::string_view HandOverSelection = R"(PluginSet("PlugIn","sel"))";
constexpr std::string_view RunAddTab = R"(PluginRun("PlugIn","AddTab"))";
constexpr std::string_view RunChangeTab = R"(PluginRun("PlugIn","ChangeTab"))";
constexpr std::string_view RunDelTab = R"(PluginRun("PlugIn","DelTab"))";
constexpr std::string_view RunSelTab = R"(PluginRun("PlugIn","SelTab"))";

std::string joined(std::string_view opening, std::string_view value, std::string_view closing = {})
{
    std::string line;
    line.reserve(opening.size() + value.size() + closing.size());
    line.append(opening).append(value).append(closing);
    return line;
}

// Only the text is quoted: AddTab("A") starts with TextAdd$='A', while an index of 2 gives the
// bare index=2.
std::string textAssignment(std::string_view tabText) { return joined("TextAdd$='", tabText, "'"); }
std::string indexAssignment(std::string_view indexText) { return joined("index=", indexText); }
std::string selectionAssignment(std::string_view indexText) { return joined("sel=", indexText); }

} // namespace

Lines AddTab(std::string_view tabText)
{
    return {textAssignment(tabText), std::string(HandOverText), std::string(RunAddTab)};
}

Lines ChangeTab(std::string_view tabText, std::string_view indexText)
{
    // The text is assigned first but handed over last: the plugin reads the
    // index before the text.
    return {textAssignment(tabText), indexAssignment(indexText), std::string(HandOverIndex),
            std::string(HandOverText), std::string(RunChangeTab)};
}

Lines DelTab(std::string_view indexText)
{
    return {indexAssignment(indexText), std::string(HandOverIndex), std::string(RunDelTab)};
}

// The selection travels in sel, not in index, so SelTab("2") starts with sel=2.
Lines SelTab(std::string_view indexText)
{
    return {selectionAssignment(indexText), std::string(HandOverSelection), std::string(RunSelTab)};
}

} // namespace script
