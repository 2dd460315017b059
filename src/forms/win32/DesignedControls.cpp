#include "DesignedControls.h"

#include "Text.h"

#include <commctrl.h>

namespace forms {

namespace {

using editing::ControlKind;

struct NativeControl
{
    const wchar_t *windowClass;
    DWORD style; // beyond WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS
    DWORD exStyle;
};

NativeControl native(ControlKind kind)
{
    switch (kind) {
    case ControlKind::TabStrip:
        return {WC_TABCONTROLW, WS_TABSTOP, 0};
    case ControlKind::Button:
        return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0};
    case ControlKind::Label:
        return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
    case ControlKind::SpinBox:
    case ControlKind::LineEditor:
        return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::GroupFrame:
        return {L"BUTTON", BS_GROUPBOX, 0};
    case ControlKind::ScriptEditor:
        return {L"EDIT",
                WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN,
                WS_EX_CLIENTEDGE};
    }
    return {L"STATIC", 0, 0};
}

// What a control's caption takes in font.
editing::Size captionSize(HWND control, HFONT font)
{
    const std::wstring caption = windowText(control);
    const HDC context = GetDC(control);
    const HGDIOBJ before = SelectObject(context, font);
    SIZE size{};
    GetTextExtentPoint32W(context, caption.c_str(), static_cast<int>(caption.size()), &size);
    SelectObject(context, before);
    ReleaseDC(control, context);
    return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

} // namespace

DesignedControls createControls(HWND parent, const editing::DesignedWindow &window, int firstId)
{
    DesignedControls made{&window, {}};
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    int id = firstId;
    for (const editing::DesignedControl &designed : window.controls) {
        const NativeControl control = native(designed.kind);
        const std::wstring caption = wide(designed.caption);
        // Child windows join the bottom of the z-order.
        const HWND handle = CreateWindowExW(control.exStyle, control.windowClass, caption.c_str(),
                                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | control.style, 0, 0, 0, 0,
                                            parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance,
                                            nullptr);
        if (!handle)
            throwLastError("CreateWindowExW");
        made.controls.push_back(handle);
    }
    return made;
}

void DesignedControls::layOut(int dpi, HFONT font) const
{
    for (std::size_t index = 0; index < controls.size(); ++index) {
        const editing::DesignedControl &designed = window->controls[index];
        editing::Rect place = editing::scaledPlace(designed, dpi);
        if (designed.kind == editing::ControlKind::Label)
            place = editing::grownToCaption(place, captionSize(controls[index], font));
        SetWindowPos(controls[index], nullptr, place.left, place.top, place.width, place.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(controls[index], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

} // namespace forms
