#pragma once

#include <windows.h>

namespace forms {

// What a dialog box does for its controls, for a window that is no dialog
// box: when the window is deactivated it remembers which of its controls had
// the focus, and when it is activated again it gives the focus back there.
class FocusMemory final
{
public:
    // first: the control that gets the focus the first time. selectsAll: a
    // single-line editor that selects its whole text when the focus comes
    // back to it, as when it is entered by keyboard.
    FocusMemory(HWND first, HWND selectsAll = nullptr)
        : m_control(first)
        , m_selectsAll(selectsAll)
    {
    }

    void deactivated(HWND window)
    {
        const HWND focus = GetFocus();
        if (focus && IsChild(window, focus))
            m_control = focus;
    }

    void activated()
    {
        SetFocus(m_control);
        if (m_control == m_selectsAll)
            SendMessageW(m_control, EM_SETSEL, 0, -1);
    }

private:
    HWND m_control;
    HWND m_selectsAll;
};

} // namespace forms
