#pragma once

#include <windows.h>

#include <string>

namespace output {

// Ends a save whose ReplaceFileW(target, replacement, backup) failed with
// error, without losing the user's file: returns once target holds the new
// file; otherwise throws SaveError saying what target holds now. Messages
// name path, the target as the user gave it.
void finishFailedReplace(const std::string &path, const std::wstring &target, const std::wstring &replacement,
                         const std::wstring &backup, DWORD error);

} // namespace output
