#pragma once

#include <string>
#include <vector>

// The one way to a function of a Windows system library that not every
// Windows the program runs on has (the 32-bit program starts on XP SP3, the
// 64-bit one on 7): looked up when asked for, with the caller taking the old
// way when the answer is none. A library not yet loaded is loaded from the
// system folder alone, so that a file of its name elsewhere (beside the
// program, in the current folder) never stands in for it.
namespace output {

void *systemFunction(const wchar_t *library, const char *name);

template<typename Function>
Function systemFunction(const wchar_t *library, const char *name)
{
    return reinterpret_cast<Function>(systemFunction(library, name));
}

// For tests: while one lives, the functions it names are looked up as
// absent, as on a Windows that lacks them, so that the old way is taken on
// any Windows (Wine has every function whatever version it reports). Made on
// the thread that runs the program, before the windows; one at a time.
class AbsentForTest final
{
public:
    explicit AbsentForTest(std::vector<std::string> names);
    ~AbsentForTest();
    AbsentForTest(const AbsentForTest &) = delete;
    AbsentForTest &operator=(const AbsentForTest &) = delete;
};

} // namespace output
