#pragma once

#include <windows.h>

// The scale a window is shown at. Quenmar is aware of each monitor's scale
// (its manifest says so), so Windows draws nothing stretched and the windows
// lay themselves out in real pixels; the functions that tell a window's own
// scale only came with Windows 8.1 and 10, and are looked up when run.
namespace forms {

// WM_DPICHANGED, which the headers for XP leave out: Windows 8.1 and later
// tell a window that is aware of each screen's scale that its screen's
// changed, with the place it is suggested to take.
constexpr UINT DpiChanged = 0x02E0;

// WM_GETDPISCALEDSIZE, which the headers for Windows 7 leave out: before
// WM_DPICHANGED, Windows 10 (1703 and later) asks a window that is aware of
// each screen's scale (version 2) for its frame's size at the new scale.
constexpr UINT GetDpiScaledSize = 0x02E4;

// The scale of the screen a window lies on, in dots per inch.
int dpiOf(HWND window);

// The system's scale: the primary screen's when the user logged on, which
// windows are made at before they know their own.
int systemDpi();

// The frame of a window with the given client area at dpi dots per inch.
RECT frameForDpi(RECT client, DWORD style, DWORD exStyle, int dpi);

} // namespace forms
