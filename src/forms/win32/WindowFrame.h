#pragma once

#include "editing/DesignedWindows.h"
#include "editing/Placement.h"

#include <windows.h>

namespace forms {

// The frame of a window whose client area has the given size, its top-left
// corner at left, top.
RECT frameForClient(int left, int top, int clientWidth, int clientHeight, DWORD style, DWORD exStyle);

// The frame a designed window first shows in: centred on the primary screen,
// or at its designed place.
RECT designedFrame(const editing::DesignedWindow &window, DWORD style, DWORD exStyle);

// Moves a shown window, by its frame, as editing::placeOnScreen says.
void placeFramed(HWND window, const RECT &screen, editing::ShareAbove above);

} // namespace forms
