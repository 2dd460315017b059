// The one way to a system function that an older Windows may lack.
#include "output/SystemLibrary.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

std::wstring systemFolder()
{
    // The buffer starts out empty, so a call that fails and writes nothing gives an empty string.
    wchar_t folder[MAX_PATH] = L"";
    GetSystemDirectoryW(folder, MAX_PATH);
    return folder;
}

std::wstring fileOf(HMODULE module)
{
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(module, path, MAX_PATH);
    return path;
}

TEST(SystemLibrary, FindsWhatTheSystemHasAndNothingElse)
{
    using Function = DWORD(WINAPI *)();
    // The expected address is looked up by hand in the already loaded kernel32.dll. Taking both
    // sides as void pointers compares the bare addresses, with no function type involved.
    EXPECT_EQ(output::systemFunction<void *>(L"kernel32.dll", "GetTickCount"),
              reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTickCount")));
    // A library that lacks the function and a library that does not exist both end in a null
    // pointer.
    EXPECT_EQ(output::systemFunction<Function>(L"kernel32.dll", "QuenmarNoSuchFunction"), nullptr);
    EXPECT_EQ(output::systemFunction<Function>(L"quenmar-no-such-library.dll", "GetTickCount"), nullptr);
}

// A library the program has not loaded yet comes from the system folder.
TEST(SystemLibrary, LoadsALibraryFromTheSystemFolder)
{
    // If the library were already loaded, the path checked below would say nothing about where the
    // lookup loads from.
    ASSERT_EQ(GetModuleHandleW(L"version.dll"), nullptr) << "loaded before the test";
    ASSERT_NE(output::systemFunction<void *>(L"version.dll", "GetFileVersionInfoSizeW"), nullptr);
    const std::wstring file = fileOf(GetModuleHandleW(L"version.dll"));
    // The closing backslash keeps a sibling folder whose name merely begins the same from
    // matching.
    const std::wstring folder = systemFolder() + L"\\";
    // Only the first folder.size() characters are compared, which makes this a prefix test. Case
    // is ignored, as Windows paths may differ in it.
    EXPECT_EQ(CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, file.c_str(), static_cast<int>(folder.size()),
                             folder.c_str(), static_cast<int>(folder.size())),
              CSTR_EQUAL)
        << "loaded from elsewhere";
}

// Only the functions a test names pass for absent, and only while it lasts.
TEST(SystemLibrary, ATestMakesAFunctionAbsent)
{
    using Function = DWORD(WINAPI *)();
    const auto tickCount = output::systemFunction<Function>(L"kernel32.dll", "GetTickCount");
    ASSERT_NE(tickCount, nullptr);
    {
        // GetCurrentThreadId is left out of the list, so it must still be found while the other
        // two are hidden.
        const output::AbsentForTest absent({"GetTickCount", "GetVersion"});
        EXPECT_EQ(output::systemFunction<Function>(L"kernel32.dll", "GetTickCount"), nullptr);
        EXPECT_EQ(output::systemFunction<Function>(L"kernel32.dll", "GetVersion"), nullptr);
        EXPECT_NE(output::systemFunction<Function>(L"kernel32.dll", "GetCurrentThreadId"), nullptr);
    }
    EXPECT_EQ(output::systemFunction<Function>(L"kernel32.dll", "GetTickCount"), tickCount);
}

} // namespace
