#pragma once

#include <string>

// Steps of a save where tests play another program that changes the target
// or its folder at the worst moment. Unset in the program.
namespace output::seam {

// After the target was looked at, before it is opened or created.
inline void (*beforeOpen)(const std::string &target) = nullptr;
// After the target's folder got a new name or file, before it is synced.
inline void (*beforeFolderSync)(const std::string &target) = nullptr;

} // namespace output::seam
