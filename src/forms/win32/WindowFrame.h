#pragma once

#include "editing/DesignedWindows.h"
#include "editing/Placement.h"

#include <windows.h>

namespace forms {

// The frame a designed window first shows in at dpi dots per inch: centred
// on the primary screen, or at its designed place.
RECT designedFrame(const editing::DesignedWindow &window, DWORD style, DWORD exStyle, int dpi);

// The scale of the screen that a window made at dpi dots per inch lies on.
// On a screen of another scale the window takes its designed frame there.
int ownScale(HWND window, const editing::DesignedWindow &designed, DWORD style, DWORD exStyle, int dpi);

// The size of a designed window's frame at dpi dots per inch.
SIZE frameSizeAt(const editing::DesignedWindow &window, DWORD style, DWORD exStyle, int dpi);

// Sizes a window's frame so that its client area is exactly client; its
// top-left corner stays.
void fitClient(HWND window, editing::Size client);

// Gives a window the frame rectangle frame.
void moveFrame(HWND window, const RECT &frame);

// Moves a shown window, by its frame, as editing::placeOnScreen says.
void placeFramed(HWND window, const RECT &screen, editing::ShareAbove above);

} // namespace forms
