#pragma once

#include "editing/Placement.h"

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <string_view>

namespace forms {

// The spin box: a single-line editor with an up-down control beside it that
// holds its value as free text. The editor keeps whatever the user leaves in
// it ("", "-", "+007"); a number is read only when one is needed.
//
// Typing takes digits, signs, the locale's decimal separator and control keys
// other than Enter; any other key is dropped with a beep. Pasting is not
// filtered. The arrows and the Up and Down keys add or subtract one, a text
// that is not an integer counting as 0, with no bounds; a held arrow repeats
// as editing::FirstRepeat and NextRepeats say.
class IndexSpinBox final
{
public:
    // Takes over edit and makes the arrows beside it, which layOut puts in
    // place. changed runs once for each real change of the text: typing, the
    // arrows or code.
    IndexSpinBox(HWND edit, int arrowsId, std::function<void()> changed);
    ~IndexSpinBox();
    IndexSpinBox(const IndexSpinBox &) = delete;
    IndexSpinBox &operator=(const IndexSpinBox &) = delete;

    // Puts the box at place, in its window's client area: the edit and, at
    // its right-hand end, the arrows sized for dpi dots per inch.
    void layOut(const editing::Rect &place, int dpi);

    HWND edit() const { return m_edit; }

    std::wstring text() const;
    // Writing the text it already has changes nothing and raises nothing.
    void setText(std::wstring_view text);

    // What the window passes on: the editor's EN_CHANGE and the arrows'
    // UDN_DELTAPOS (whose result the window returns).
    void editChanged();
    LRESULT arrowPressed(const NMUPDOWN &notification);

private:
    static LRESULT CALLBACK editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR self);
    static LRESULT CALLBACK arrowsProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR self);
    void step(int direction);
    void stopRepeating();
    bool pointerOnHeldArrow() const;

    HWND m_edit = nullptr;
    HWND m_arrows = nullptr;
    std::function<void()> m_changed;
    std::wstring m_text;
    wchar_t m_decimalSeparator = L'.';
    // A mouse press on an arrow: the direction it steps in while held.
    bool m_pressing = false;
    int m_heldDirection = 0;
};

} // namespace forms
