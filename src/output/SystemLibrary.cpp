/*
 * Looks up a system function by name at run time, first checking a process-wide list of names that
 * tests can declare missing.
 */
#include "SystemLibrary.h"

#include <windows.h>

#include <algorithm>

namespace output {

namespace {

std::vector<std::string> &absentForTest()
{
    static std::vector<std::string> names;
    return names;
}

} // namespace

void *systemFunction(const wchar_t *library, const char *name)
{
    if (std::find(absentForTest().begin(), absentForTest().end(), name) != absentForTest().end())
        return nullptr;
    HMODULE module = GetModuleHandleW(library);
    if (!module) {
        std::wstring path(MAX_PATH, L'\0');
        // A length of MAX_PATH or more is the size needed, with no path written.
        const UINT length = GetSystemDirectoryW(path.data(), MAX_PATH);
        if (length == 0 || length >= MAX_PATH)
            return nullptr;
        // Without this cut, the leftover NULs would end the path before the library name.
        path.resize(length);
        module = LoadLibraryW((path + L"\\" + library).c_str());
    }
    return module ? reinterpret_cast<void *>(GetProcAddress(module, name)) : nullptr;
}

AbsentForTest::AbsentForTest(std::vector<std::string> names)
{
    absentForTest() = std::move(names);
}

AbsentForTest::~AbsentForTest()
{
    absentForTest().clear();
}

} // namespace output
