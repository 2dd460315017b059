#include "WindowFrame.h"

namespace forms {

namespace {

editing::Point place(const RECT &screen, LONG width, LONG height, editing::ShareAbove above)
{
    return editing::placeOnScreen(
        {static_cast<int>(screen.left), static_cast<int>(screen.top), static_cast<int>(screen.right - screen.left),
         static_cast<int>(screen.bottom - screen.top)},
        {static_cast<int>(width), static_cast<int>(height)}, above);
}

} // namespace

RECT frameForClient(int left, int top, int clientWidth, int clientHeight, DWORD style, DWORD exStyle)
{
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    OffsetRect(&frame, left - frame.left, top - frame.top);
    return frame;
}

RECT designedFrame(const editing::DesignedWindow &window, DWORD style, DWORD exStyle)
{
    RECT frame = frameForClient(window.left, window.top, window.clientWidth, window.clientHeight, style, exStyle);
    if (window.place == editing::PlaceRule::CentredOnScreen) {
        const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        const editing::Point topLeft =
            place(screen, frame.right - frame.left, frame.bottom - frame.top, editing::ShareAbove::Half);
        OffsetRect(&frame, topLeft.x - frame.left, topLeft.y - frame.top);
    }
    return frame;
}

void placeFramed(HWND window, const RECT &screen, editing::ShareAbove above)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    const editing::Point topLeft = place(screen, frame.right - frame.left, frame.bottom - frame.top, above);
    SetWindowPos(window, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace forms
