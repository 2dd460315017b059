#pragma once

#include "editing/DesignedWindows.h"

#include <windows.h>

#include <string_view>
#include <vector>

namespace forms {

// A window's controls as made from its designed table, in the table's order;
// each control's id is firstId plus its place in the table.
class DesignedControls final
{
public:
    const editing::DesignedWindow *window = nullptr;
    std::vector<HWND> controls;

    HWND operator[](std::string_view name) const { return controls.at(editing::indexOf(*window, name)); }

    // Moves every control to its place at dpi dots per inch and gives it
    // font, which is made for that scale.
    void layOut(int dpi, HFONT font) const;
};

// Makes the window's controls as children of parent, each showing its
// caption; layOut gives them their places and font.
// They are made in the table's order, which is the keyboard's: the dialog
// manager visits a window's children in the order they were made, and the
// first made lies on top, so an editor lies on top of the frame around it.
DesignedControls createControls(HWND parent, const editing::DesignedWindow &window, int firstId);

} // namespace forms
