/*
 * Computes and applies window frames from designed sizes, the scale and the screen. Designed
 * client sizes are scaled first and then widened by the borders that the style and scale call for.
 * ownScale builds on this once a window exists, replacing its frame if its screen's scale differs
 * from the one it was made at. The remaining functions work on the actual frame of an existing
 * window.
 */
#include "WindowFrame.h"

#include "Dpi.h"

namespace forms {

namespace {

editing::Point place(const RECT &screen, LONG width, LONG height, editing::ShareAbove above)
{
    // RECT holds edges while the placement takes a corner and a size: edges 1920 to 3840 become
    // left 1920, width 1920.
    return editing::placeOnScreen(
        {static_cast<int>(screen.left), static_cast<int>(screen.top), static_cast<int>(screen.right - screen.left),
         static_cast<int>(screen.bottom - screen.top)},
        {static_cast<int>(width), static_cast<int>(height)}, above);
}

} // namespace

RECT designedFrame(const editing::DesignedWindow &window, DWORD style, DWORD exStyle, int dpi)
{
    const SIZE size = frameSizeAt(window, style, exStyle, dpi);
    const int left = editing::scaled(window.left, dpi), top = editing::scaled(window.top, dpi);
    RECT frame{left, top, left + size.cx, top + size.cy};
    if (window.place == editing::PlaceRule::CentredOnScreen) {
        const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        const editing::Point topLeft =
            place(screen, frame.right - frame.left, frame.bottom - frame.top, editing::ShareAbove::Half);
        // Shifting by the difference keeps the size: a frame at left 100 that belongs at 300 moves
        // by 200.
        OffsetRect(&frame, topLeft.x - frame.left, topLeft.y - frame.top);
    }
    return frame;
}

int ownScale(HWND window, const editing::DesignedWindow &designed, DWORD style, DWORD exStyle, int dpi)
{
    const int own = dpiOf(window);
    // The frame is worked out afresh from the design rather than stretched from the current one,
    // so no rounding error carries over. The caller still has to lay out the contents at the
    // returned scale.
    if (own != dpi)
        moveFrame(window, designedFrame(designed, style, exStyle, own));
    return own;
}

SIZE frameSizeAt(const editing::DesignedWindow &window, DWORD style, DWORD exStyle, int dpi)
{
    const editing::Size client = editing::scaledClient(window, dpi);
    // Only the client area is designed; borders and caption are added for the given dpi, so they
    // are not scaled along with it.
    const RECT frame = frameForDpi({0, 0, client.width, client.height}, style, exStyle, dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void fitClient(HWND window, editing::Size client)
{
    RECT frame{}, inside{};
    GetWindowRect(window, &frame);
    GetClientRect(window, &inside);
    // The difference between frame and client is the border share, which is kept: a frame 416 wide
    // around a client of 400 becomes 516 for a client of 500.
    const int width = frame.right - frame.left + client.width - (inside.right - inside.left);
    const int height = frame.bottom - frame.top + client.height - (inside.bottom - inside.top);
    // A window that already fits is left alone, which spares it needless size messages.
    if (width != frame.right - frame.left || height != frame.bottom - frame.top)
        SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void moveFrame(HWND window, const RECT &frame)
{
    SetWindowPos(window, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void placeFramed(HWND window, const RECT &screen, editing::ShareAbove above)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    const editing::Point topLeft = place(screen, frame.right - frame.left, frame.bottom - frame.top, above);
    // SWP_NOSIZE makes the zero width and height ignored; the window also keeps its stacking order
    // and is not activated.
    SetWindowPos(window, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace forms
