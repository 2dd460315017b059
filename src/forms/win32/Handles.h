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

} // namespace forms
