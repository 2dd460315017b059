// The floor for Quenmar.exe's start-up: a Win32 window with the same controls
// as its main window, made the same way (common controls 6, the same font,
// the same static runtime), and nothing behind them.
//
//   bare_window.exe WIDTH HEIGHT TITLE

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>

namespace {

// One row per child window; the loop in wWinMain passes these fields straight to CreateWindowExW,
// with left and top relative to the parent's client area.
struct Control
{
    const wchar_t *windowClass;
    const wchar_t *text;
    // Holds only what differs between controls: WS_CHILD, WS_VISIBLE and WS_CLIPSIBLINGS are added
    // at creation.
    DWORD style;
    DWORD exStyle;
    int left, top, width, height;
};

constexpr DWORD Button = WS_TABSTOP | BS_PUSHBUTTON;

// Tab moves through the controls in creation order, so reordering rows changes keyboard
// navigation. The up-down sits flush against the "0" field: 447 + 104 = 551.
constexpr Control Controls[] = {
    {WC_TABCONTROLW, L"", WS_TABSTOP, 0, 0, 0, 593, 33},
    {L"BUTTON", L"Добавить...", Button, 0, 8, 42, 75, 25},
    {L"BUTTON", L"Удалить...", Button, 0, 171, 42, 75, 25},
    {L"EDIT", L"", WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
     WS_EX_CLIENTEDGE, 15, 98, 561, 129},
    {L"BUTTON", L"MMB script", BS_GROUPBOX, 0, 7, 82, 577, 153},
    {L"BUTTON", L"Скопировать", Button, 0, 8, 242, 75, 25},
    {L"BUTTON", L"Сохранить как", Button, 0, 88, 242, 89, 25},
    {L"EDIT", L"0", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 447, 42, 104, 22},
    {UPDOWN_CLASSW, nullptr, 0, 0, 551, 42, 17, 22},
    {L"BUTTON", L"Очистить", Button, 0, 184, 242, 75, 25},
    {L"BUTTON", L"Изменить", Button, 0, 90, 42, 75, 25},
    {L"BUTTON", L"Выделить", Button, 0, 252, 42, 75, 25},
    {L"BUTTON", L"О программе", Button, 0, 500, 242, 80, 25},
    {L"STATIC", L"Индекс вкладки:", SS_LEFT, 0, 358, 50, 86, 13},
};

// Closing takes the default path: DefWindowProcW answers WM_CLOSE by destroying the window, and
// the resulting WM_DESTROY posts the WM_QUIT that ends the loop in wWinMain.
LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    // The program name counts too, so 4 means exactly three arguments.
    if (__argc != 4)
        return 2;
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    // A negative height asks for 11 units of character height, not cell height.
    const HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A class brush given as a system colour must be the colour index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassExW(&windowClass);

    // Width and height include the caption and frame. Without WS_VISIBLE the window stays hidden
    // until ShowWindow, after its children exist.
    const HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT, L"BareWindow", __wargv[3],
                                        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0,
                                        _wtoi(__wargv[1]), _wtoi(__wargv[2]), nullptr, nullptr, instance, nullptr);
    for (const Control &control : Controls) {
        const HWND made = CreateWindowExW(control.exStyle, control.windowClass, control.text,
                                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | control.style, control.left,
                                          control.top, control.width, control.height, window, nullptr, instance,
                                          nullptr);
        // The controls borrow this one font and do not own it, so it has to outlive them all.
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(window, SW_SHOWNORMAL);

    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on error; testing for > 0 stops on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A message handled here as dialog navigation has already been processed, so dispatching
        // it again would be wrong.
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(font);
    return 0;
}
