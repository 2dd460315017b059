#pragma once

#include <string>
#include <string_view>
#include <vector>

// The MMB script lines that drive the plugin object "PlugIn". Every command
// assigns the script variables its plugin command reads, hands them to the
// plugin with PluginSet and runs the command with PluginRun.
//
// Texts are UTF-8 and go into the lines exactly as given: nothing is trimmed,
// escaped or reformatted, so the index text is the spin box's text as typed.
namespace script {

using Lines = std::vector<std::string>;

Lines AddTab(std::string_view tabText);
Lines ChangeTab(std::string_view tabText, std::string_view indexText);
Lines DelTab(std::string_view indexText);
Lines SelTab(std::string_view indexText);

} // namespace script
