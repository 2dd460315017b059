#include "DesignedControls.h"

#include "Dpi.h"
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
SIZE textExtent(HWND control, HFONT font)
{
    const std::wstring caption = windowText(control);
    const HDC context = GetDC(control);
    const HGDIOBJ before = SelectObject(context, font);
    SIZE size{};
    GetTextExtentPoint32W(context, caption.c_str(), static_cast<int>(caption.size()), &size);
    SelectObject(context, before);
    ReleaseDC(control, context);
    return size;
}

// What a control needs to show its caption whole: a button draws it inside
// its edge and focus frame, 3 pixels at 96 dots per inch on each side.
editing::Size captionSize(ControlKind kind, HWND control, HFONT font, int dpi)
{
    if (kind != ControlKind::Button && kind != ControlKind::Label)
        return {};
    const SIZE text = textExtent(control, font);
    const int border = kind == ControlKind::Button ? 2 * editing::scaled(3, dpi) : 0;
    return {static_cast<int>(text.cx) + border, static_cast<int>(text.cy) + border};
}

} // namespace

DesignedControls createControls(HWND parent, const editing::DesignedWindow &window, int firstId)
{
    DesignedControls made{&window, firstId, {}};
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    int id = firstId;
    for (const editing::DesignedControl &designed : window.controls) {
        // An editor's name for screen readers: as Windows names an editor
        // by the label just before it in the z-order, a hidden label there
        // carries the name the table gives it.
        if (const std::string_view name = editing::accessibleName(window, designed); !name.empty()) {
            if (!CreateWindowExW(0, L"STATIC", wide(name).c_str(), WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
                                 parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(-1)), instance, nullptr))
                throwLastError("CreateWindowExW");
        }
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

editing::ControlEvent commandEvent(UINT code)
{
    return code == BN_CLICKED ? editing::ControlEvent::Click : editing::ControlEvent::None;
}

editing::Layout DesignedControls::layOut(int dpi, HFONT font) const
{
    // The captions are measured at the system's scale only: "MS Sans Serif"
    // is a bitmap face, whose letters keep the sizes made for the system's
    // scale (on Windows too), so on a screen of another scale they tell
    // nothing of that scale's font, and the controls take their scaled places.
    std::vector<editing::Size> captions;
    if (dpi == systemDpi()) {
        for (std::size_t index = 0; index < controls.size(); ++index)
            captions.push_back(captionSize(window->controls[index].kind, controls[index], font, dpi));
    }
    const editing::Layout layout = editing::fittedToCaptions(*window, dpi, captions);
    for (std::size_t index = 0; index < controls.size(); ++index) {
        const editing::Rect &place = layout.places[index];
        SetWindowPos(controls[index], nullptr, place.left, place.top, place.width, place.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(controls[index], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    return layout;
}

} // namespace forms
