#pragma once

#include "Text.h"

#include <windows.h>

namespace forms {

// A window whose messages go to a member function, HandleMessage, of the
// object that made it. The static window procedure finds the object in
// GWLP_USERDATA, which WM_NCCREATE fills from CreateWindowExW's last argument.
template<typename Derived>
class BaseWindow
{
public:
    HWND handle() const { return m_handle; }
    operator HWND() const { return m_handle; }

    BaseWindow(const BaseWindow &) = delete;
    BaseWindow &operator=(const BaseWindow &) = delete;

protected:
    BaseWindow() = default;
    ~BaseWindow()
    {
        if (!m_handle)
            return;
        // The object is going: what the window still hears while it is
        // destroyed goes to the default procedure.
        SetWindowLongPtrW(m_handle, GWLP_USERDATA, 0);
        DestroyWindow(m_handle);
    }

    // Registers the class on first use: button-face background, arrow
    // cursor and the program's icon. Throws when the window cannot be made.
    void create(const wchar_t *className, DWORD exStyle, DWORD style, const wchar_t *caption, RECT frame, HWND owner)
    {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW windowClass{};
        if (!GetClassInfoExW(instance, className, &windowClass)) {
            windowClass.cbSize = sizeof windowClass;
            windowClass.lpfnWndProc = &BaseWindow::windowProcedure;
            windowClass.hInstance = instance;
            windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            windowClass.hIcon = LoadIconW(instance, L"MAINICON");
            windowClass.lpszClassName = className;
            if (!RegisterClassExW(&windowClass))
                forms::throwLastError("RegisterClassExW");
        }
        if (!CreateWindowExW(exStyle, className, caption, style, frame.left, frame.top, frame.right - frame.left,
                             frame.bottom - frame.top, owner, nullptr, instance, this))
            forms::throwLastError("CreateWindowExW");
    }

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        Derived *self = nullptr;
        if (message == WM_NCCREATE) {
            auto *base = static_cast<BaseWindow *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
            base->m_handle = window;
            self = static_cast<Derived *>(base);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        } else {
            self = reinterpret_cast<Derived *>(GetWindowLongPtrW(window, GWLP_USERDATA));
        }
        if (!self)
            return DefWindowProcW(window, message, wParam, lParam);
        return self->HandleMessage(message, wParam, lParam);
    }

    HWND m_handle = nullptr;
};

} // namespace forms
