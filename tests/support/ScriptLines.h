#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines each command appends to the script, spelt out by hand rather than
// taken from the script vocabulary, so that tests hold the program against
// what an MMB project expects and not against itself.
namespace expected {

using Lines = std::vector<std::string>;

inline Lines addTab(std::string_view text)
{
    return {"TextAdd$='" + std::string(text) + "'", R"(PluginSet("PlugIn","TextAdd$"))", R"(PluginRun("PlugIn","AddTab"))"};
}

inline Lines changeTab(std::string_view text, std::string_view index)
{
    return {"TextAdd$='" + std::string(text) + "'", "index=" + std::string(index), R"(PluginSet("PlugIn","index"))",
            R"(PluginSet("PlugIn","TextAdd$"))", R"(PluginRun("PlugIn","ChangeTab"))"};
}

inline Lines delTab(std::string_view index)
{
    return {"index=" + std::string(index), R"(PluginSet("PlugIn","index"))", R"(PluginRun("PlugIn","DelTab"))"};
}

inline Lines selTab(std::string_view index)
{
    return {"sel=" + std::string(index), R"(PluginSet("PlugIn","sel"))", R"(PluginRun("PlugIn","SelTab"))"};
}

// The lines as one text, each ended by lineEnd.
inline std::string text(const Lines &lines, std::string_view lineEnd)
{
    std::string joined;
    for (const std::string &line : lines)
        joined.append(line).append(lineEnd);
    return joined;
}

} // namespace expected
