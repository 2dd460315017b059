#include "Dpi.h"

#include "editing/DesignedWindows.h"

#include <string>

namespace forms {

namespace {

// A function of a system library that older Windows may lack. A library
// that is not loaded yet is loaded from the system folder alone: shcore.dll
// is not on Windows 7, where a file of that name elsewhere must not stand in.
template<typename Function>
Function lookUp(const wchar_t *library, const char *name)
{
    HMODULE module = GetModuleHandleW(library);
    if (!module) {
        std::wstring path(MAX_PATH, L'\0');
        const UINT length = GetSystemDirectoryW(path.data(), MAX_PATH);
        if (length == 0 || length >= MAX_PATH)
            return nullptr;
        path.resize(length);
        module = LoadLibraryW((path + L"\\" + library).c_str());
    }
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
