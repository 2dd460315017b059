#include "DesignedControls.h"

#include "Text.h"

namespace forms {

void createControls(HWND parent, std::span<const DesignedControl> controls, HFONT font)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const DesignedControl &control : controls) {
        // Child windows join the bottom of the z-order, so the dialog manager
        // visits them in the order they were made.
        const HWND made = CreateWindowExW(control.exStyle, control.windowClass, control.text,
                                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | control.style, control.left,
                                          control.top, control.width, control.height, parent,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance, nullptr);
        if (!made)
            throwLastError("CreateWindowExW");
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

RECT frameForClient(int left, int top, int clientWidth, int clientHeight, DWORD style, DWORD exStyle)
{
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    OffsetRect(&frame, left - frame.left, top - frame.top);
    return frame;
}

} // namespace forms
