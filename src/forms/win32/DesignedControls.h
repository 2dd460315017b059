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
    int firstId = 0;
    std::vector<HWND> controls;

    HWND operator[](std::string_view name) const { return controls.at(editing::indexOf(*window, name)); }

    // The handler the designed table binds to event of the control whose id
    // is id; None for any other.
    editing::Handler handlerFor(int id, editing::ControlEvent event) const
    {
        return id < firstId ? editing::Handler::None
                            : editing::handlerFor(*window, static_cast<std::size_t>(id - firstId), event);
    }

    // Moves every control to its place at dpi dots per inch, grown where its
    // caption does not fit (editing::fittedToCaptions), and gives it font,
    // which is made for that scale. Returns the places and the client size.
    editing::Layout layOut(int dpi, HFONT font) const;
};

// The designed event of a control's WM_COMMAND notification: a button's
// BN_CLICKED is a click; None for any other. The tab strip and the spin box
// tell their choice and change themselves.
editing::ControlEvent commandEvent(UINT code);

// Makes the window's controls as children of parent, each showing its
// caption; layOut gives them their places and font.
// They are made in the table's order, which is the keyboard's: the dialog
// manager visits a window's children in the order they were made, and the
// first made lies on top, so an editor lies on top of the frame around it.
// An editor the table names for screen readers has a hidden label with that
// name just before it.
DesignedControls createControls(HWND parent, const editing::DesignedWindow &window, int firstId);

} // namespace forms
