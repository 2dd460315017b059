#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

// Owners of the handles the front end makes, so that each is freed once.
namespace forms {

struct GdiObjectDeleter
{
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;

struct FileCloser
{
    void operator()(HANDLE file) const
    {
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }
};
// A file handle; CreateFileW's INVALID_HANDLE_VALUE is kept out by the maker.
using UniqueFile = std::unique_ptr<void, FileCloser>;

} // namespace forms
