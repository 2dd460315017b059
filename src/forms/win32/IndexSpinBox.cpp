#include "IndexSpinBox.h"

#include "Text.h"
#include "editing/DesignedWindows.h"
#include "editing/IntegerText.h"

#include <cstdint>

namespace forms {

namespace {

constexpr UINT_PTR SubclassId = 1;
constexpr UINT_PTR RepeatTimer = 0x5155;
// At 96 dots per inch.
constexpr int ArrowsWidth = 17;

} // namespace

IndexSpinBox::IndexSpinBox(HWND edit, int arrowsId, std::function<void()> changed)
    : m_edit(edit)
    , m_changed(std::move(changed))
    , m_text(windowText(edit))
{
    // The user's own settings, as every Windows from XP on reads them.
    wchar_t separator[8] = L".";
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) > 0)
        m_decimalSeparator = separator[0];

    m_arrows = CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                               WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_HOTTRACK,
                               0, 0, 0, 0, GetParent(edit), reinterpret_cast<HMENU>(static_cast<INT_PTR>(arrowsId)),
                               GetModuleHandleW(nullptr), nullptr);
    if (!m_arrows)
        throwLastError("CreateWindowExW");
    // The arrows only ask; the text is ours. A range that is not upside down
    // makes the upper arrow the one that adds.
    SendMessageW(m_arrows, UDM_SETRANGE32, static_cast<WPARAM>(-1), 1);
    // Taking its buddy, the control would narrow the edit so that the two
    // overlap by the edit's border; layOut puts them side by side instead.
    SendMessageW(m_arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);

    SetWindowSubclass(m_edit, &IndexSpinBox::editProcedure, SubclassId, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(m_arrows, &IndexSpinBox::arrowsProcedure, SubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void IndexSpinBox::layOut(const editing::Rect &place, int dpi)
{
    // Edit and arrows side by side, the box as wide as place.
    const int arrows = editing::scaled(ArrowsWidth, dpi);
    SetWindowPos(m_edit, nullptr, place.left, place.top, place.width - arrows, place.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(m_arrows, m_edit, place.left + place.width - arrows, place.top, arrows, place.height,
                 SWP_NOACTIVATE);
}

IndexSpinBox::~IndexSpinBox()
{
    RemoveWindowSubclass(m_edit, &IndexSpinBox::editProcedure, SubclassId);
    RemoveWindowSubclass(m_arrows, &IndexSpinBox::arrowsProcedure, SubclassId);
}

std::wstring IndexSpinBox::text() const
{
    return windowText(m_edit);
}

void IndexSpinBox::setText(std::wstring_view text)
{
    if (text == m_text)
        return;
    SetWindowTextW(m_edit, std::wstring(text).c_str());
    // EN_CHANGE has normally told it already; this is for when it did not.
    editChanged();
}

void IndexSpinBox::editChanged()
{
    std::wstring now = text();
    if (now == m_text)
        return;
    m_text = std::move(now);
    if (m_changed)
        m_changed();
}

LRESULT IndexSpinBox::arrowPressed(const NMUPDOWN &notification)
{
    const int direction = notification.iDelta > 0 ? 1 : -1;
    // While an arrow is held, the control's own repeating is not ours: it
    // comes too soon and too often. Ours runs from the timer.
    if (m_heldDirection == 0) {
        step(direction);
        if (m_pressing)
            m_heldDirection = direction;
    }
    // The control never moves a position of its own.
    return TRUE;
}

void IndexSpinBox::step(int direction)
{
    setText(wide(editing::SteppedIntegerText(utf8(text()), direction)));
}

void IndexSpinBox::stopRepeating()
{
    KillTimer(m_arrows, RepeatTimer);
    m_heldDirection = 0;
}

bool IndexSpinBox::pointerOnHeldArrow() const
{
    POINT pointer;
    GetCursorPos(&pointer);
    ScreenToClient(m_arrows, &pointer);
    RECT area;
    GetClientRect(m_arrows, &area);
    if (!PtInRect(&area, pointer))
        return false;
    const bool upper = pointer.y < (area.bottom - area.top) / 2;
    return upper == (m_heldDirection > 0);
}

LRESULT CALLBACK IndexSpinBox::editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR self)
{
    auto &box = *reinterpret_cast<IndexSpinBox *>(self);
    switch (message) {
    case WM_GETDLGCODE:
        // Enter comes to the box, to be refused like any other key it does
        // not take, instead of going to the window.
        if (lParam && reinterpret_cast<const MSG *>(lParam)->message == WM_KEYDOWN && wParam == VK_RETURN)
            return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTMESSAGE;
        break;
    case WM_CHAR:
        if (!editing::TypedIntoIntegerText(static_cast<wchar_t>(wParam), box.m_decimalSeparator)) {
            MessageBeep(MB_OK);
            return 0;
        }
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK IndexSpinBox::arrowsProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                               DWORD_PTR self)
{
    auto &box = *reinterpret_cast<IndexSpinBox *>(self);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        box.stopRepeating();
        box.m_pressing = true;
        // The control draws the pressed arrow and asks for the first step.
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        box.m_pressing = false;
        if (box.m_heldDirection != 0)
            SetTimer(window, RepeatTimer, static_cast<UINT>(editing::FirstRepeat.count()), nullptr);
        return result;
    }
    case WM_TIMER:
        if (wParam == RepeatTimer) {
            SetTimer(window, RepeatTimer, static_cast<UINT>(editing::NextRepeats.count()), nullptr);
            if (box.pointerOnHeldArrow())
                box.step(box.m_heldDirection);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        box.stopRepeating();
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace forms
