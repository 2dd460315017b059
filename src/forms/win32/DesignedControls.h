#pragma once

#include <windows.h>

#include <span>

namespace forms {

// One control of a window as designed: where it lies in the client area (in
// pixels at 96 dots per inch) and what it shows at start.
struct DesignedControl
{
    int id;
    const wchar_t *windowClass;
    const wchar_t *text;
    DWORD style; // beyond WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS
    DWORD exStyle;
    int left, top, width, height;
};

// Creates the controls in the order given, which is also their tab order,
// with the window's font. Throws when one cannot be made.
void createControls(HWND parent, std::span<const DesignedControl> controls, HFONT font);

// The frame of a window whose client area has the designed size.
RECT frameForClient(int left, int top, int clientWidth, int clientHeight, DWORD style, DWORD exStyle);

} // namespace forms
