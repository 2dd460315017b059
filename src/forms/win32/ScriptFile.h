#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace forms {

// A save that did not happen; the message is for the user.
class SaveError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The bytes of a saved script: the editor's text in the system's ANSI code
// page, nothing added. A character the code page cannot hold throws
// SaveError naming it and its line, rather than being saved as "?".
std::string encodeScript(std::wstring_view text);

// How a save puts the new bytes in place of an existing file.
enum class SaveMethod {
    // A temporary file beside it, moved over it once every byte is on disk:
    // a failed save leaves the old file as it was.
    Replace,
    // Into the file itself, with its old bytes written back if writing fails:
    // for a new file, and for one whose identity a replacement would lose (a
    // link, a file with several names, hidden or system attributes).
    InPlace,
};

struct TargetFacts
{
    bool existed = false;
    DWORD attributes = 0; // of the name itself, not of what a link points to
    DWORD links = 1;
};

SaveMethod saveMethod(const TargetFacts &target);

// Writes the script to path. Fails with "Cannot create file "<full path>".
// <the system's reason>" when the file cannot be opened for writing, and with
// "Stream write error" when writing fails; either way the old file stays.
void saveScript(const std::wstring &path, std::wstring_view text);

} // namespace forms
