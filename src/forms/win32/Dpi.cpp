#include "Dpi.h"

#include "editing/DesignedWindows.h"

namespace forms {

namespace {

template<typename Function>
Function lookUp(const wchar_t *library, const char *name)
{
    const HMODULE module = GetModuleHandleW(library) ? GetModuleHandleW(library) : LoadLibraryW(library);
    return module ? reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, name))) : nullptr;
}

} // namespace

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
    static const auto forWindow = lookUp<UINT(WINAPI *)(HWND)>(L"user32.dll", "GetDpiForWindow");
    if (forWindow) {
        if (const UINT dpi = forWindow(window))
            return static_cast<int>(dpi);
    }
    // Windows 8.1: the monitor's scale (MDT_EFFECTIVE_DPI is 0).
    static const auto forMonitor =
        lookUp<HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *)>(L"shcore.dll", "GetDpiForMonitor");
    if (forMonitor) {
        UINT x = 0, y = 0;
        if (SUCCEEDED(forMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), 0, &x, &y)) && y > 0)
            return static_cast<int>(y);
    }
    // Windows 7: one scale for every screen.
    return systemDpi();
}

RECT frameForDpi(RECT client, DWORD style, DWORD exStyle, int dpi)
{
    static const auto forDpi =
        lookUp<BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT)>(L"user32.dll", "AdjustWindowRectExForDpi");
    if (!forDpi || !forDpi(&client, style, FALSE, exStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&client, style, FALSE, exStyle);
    return client;
}

} // namespace forms
