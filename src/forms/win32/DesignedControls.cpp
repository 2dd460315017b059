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

} // namespace

DesignedControls createControls(HWND parent, const editing::DesignedWindow &window, HFONT font, int firstId)
{
    DesignedControls made{window, {}};
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    int id = firstId;
    for (const editing::DesignedControl &designed : window.controls) {
        const NativeControl control = native(designed.kind);
        const std::wstring caption = wide(designed.caption);
        // Child windows join the bottom of the z-order.
        const HWND handle = CreateWindowExW(control.exStyle, control.windowClass, caption.c_str(),
                                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | control.style, designed.left,
                                            designed.top, designed.width, designed.height, parent,
                                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
        if (!handle)
            throwLastError("CreateWindowExW");
        SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        made.controls.push_back(handle);
    }
    return made;
}

} // namespace forms
