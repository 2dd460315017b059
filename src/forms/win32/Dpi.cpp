#include "Dpi.h"

#include "editing/DesignedWindows.h"
#include "output/SystemLibrary.h"

namespace forms {

int systemDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : editing::DesignedDpi;
}

int dpiOf(HWND window)
{
    // Windows 10 1607 and later.
    const auto forWindow = output::systemFunction<UINT(WINAPI *)(HWND)>(L"user32.dll", "GetDpiForWindow");
    if (forWindow) {
        if (const UINT dpi = forWindow(window))
            return static_cast<int>(dpi);
    }
    // Windows 8.1: the monitor's scale (MDT_EFFECTIVE_DPI is 0).
    const auto forMonitor =
        output::systemFunction<HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *)>(L"shcore.dll", "GetDpiForMonitor");
    if (forMonitor) {
        UINT x = 0, y = 0;
        if (SUCCEEDED(forMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), 0, &x, &y)) && y > 0)
            return static_cast<int>(y);
    }
    // Windows 7, Vista and XP: one scale for every screen.
    return systemDpi();
}

RECT frameForDpi(RECT client, DWORD style, DWORD exStyle, int dpi)
{
    // Windows 10 1607 and later; before, the frame is the system's scale's.
    const auto forDpi = output::systemFunction<BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT)>(
        L"user32.dll", "AdjustWindowRectExForDpi");
    if (!forDpi || !forDpi(&client, style, FALSE, exStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&client, style, FALSE, exStyle);
    return client;
}

} // namespace forms
