#pragma once

#include <string>
#include <string_view>

namespace forms {

// The bytes of a saved script: the editor's text in the system's ANSI code
// page, nothing added. A character the code page cannot hold throws
// output::SaveError naming it and its line, rather than being saved as "?".
std::string encodeScript(std::wstring_view text);

// Saves the script to path (the core's saveFile, with the file's full path in
// its messages): "Cannot create file "<full path>". <the system's reason>"
// when the file cannot be opened for writing, "Stream write error" when
// writing fails; either way the old content stays.
void saveScript(const std::wstring &path, std::wstring_view text);

} // namespace forms
