#pragma once

#include <windows.h>

// The scale a window is shown at. Quenmar is aware of each monitor's scale
// (its manifest says so), so Windows draws nothing stretched and the windows
// lay themselves out in real pixels; the functions that tell a window's own
// scale only came with Windows 8.1 and 10, and are looked up when run.
namespace forms {

// WM_GETDPISCALEDSIZE, which the headers for Windows 7 leave out: before
// WM_DPICHANGED, Windows 10 asks the frame's size at the new scale.
constexpr UINT GetDpiScaledSize = 0x02E4;

// The scale of the screen a window lies on, in dots per inch.
int dpiOf(HWND window);

// The scale of the primary screen, which windows are made on.
int systemDpi();

// The frame of a window with the given client area at dpi dots per inch.
RECT frameForDpi(RECT client, DWORD style, DWORD exStyle, int dpi);

} // namespace forms
