#pragma once

#include <windows.h>

#include <string>

namespace output {

// Ends a save whose ReplaceFileW(target, replacement, backup) failed with
// error, without losing the user's file: returns once target holds the new
// file; otherwise throws SaveError saying what target holds now. Messages
// name path, the target as the user gave it.
// saveFile with the file named as the file calls take it: name need not be
// valid UTF-16, and may be in the \\?\ form; path is what messages call it.
void saveFile(const std::wstring &name, const std::string &path, std::string_view bytes);

void finishFailedReplace(const std::string &path, const std::wstring &target, const std::wstring &replacement,
                         const std::wstring &backup, DWORD error);

} // namespace output
