/*
 * Keeps one zero-sized window as owner of the task-bar button and runs the program's message loop
 * around it. Posted messages come back through the loop to HandleMessage, which lets focus changes
 * and queued boxes wait until the activation that caused them has returned. Modal boxes and
 * minimizing both open an interruption on the shared m_activation and must close it again, so
 * their begin and end calls have to stay paired. Much of the state is window handles read from
 * m_activation, which can be null or hidden, hence the tests before they are used.
 */
#include "Application.h"

#include "ErrorDisplay.h"
#include "Text.h"
#include "editing/Application.h"
#include "editing/DesignedWindows.h"

#include <commctrl.h>

namespace forms {

namespace {

Application *theApplication = nullptr;

// Posted to the application's window when it became active: the focus goes
// on to the window of the two that had it.
constexpr UINT GiveFocusBack = WM_APP + 1;
// Posted for each box that an activation asked for.
constexpr UINT ShowDeferredBox = WM_APP + 3;

// GetModuleFileNameW returns the buffer's size when the path was cut, so only a smaller result is
// complete. A path of 300 characters first returns 260 in a buffer of 260, which doubles to 520
// and then yields 300. A failing call returns 0 and gives an empty path.
std::wstring modulePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

UniqueFont windowFont(int dpi)
{
    // A negative height asks for the letters' height without the leading.
    UniqueFont font(CreateFontW(-editing::fontHeight(dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                L"MS Sans Serif"));
    if (!font)
        throwLastError("CreateFontW");
    return font;
}

} // namespace

Application::Application()
    : m_title(wide(editing::applicationTitle(utf8(modulePath()))))
{
    theApplication = this;
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);

    // No size, so it never shows but as the task-bar button.
    const int left = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int top = GetSystemMetrics(SM_CYSCREEN) / 2;
    create(L"TApplication", 0, WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, m_title.c_str(),
           RECT{left, top, left, top}, nullptr);
    // The window was created without WS_VISIBLE; it is shown here without taking the activation.
    SetWindowPos(handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// Works out the title itself instead of asking instance(), since there may be no Application when
// starting fails.
void showStartUpFailure(const std::exception &error)
{
    std::wstring title = L"Quenmar";
    std::wstring text = L"The program cannot start.";
    try {
        title = wide(editing::applicationTitle(utf8(modulePath())));
        text = wide(editing::errorText(std::string("The program cannot start: ") + error.what()));
    } catch (const std::exception &) {
        // The plain words above say enough.
    }
    MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

Application::~Application()
{
    theApplication = nullptr;
}

HFONT Application::font(int dpi)
{
    // The map keeps ownership, so callers must not delete the font. If windowFont throws, the
    // entry stays empty and the next call for that scale tries again.
    UniqueFont &font = m_fonts[dpi];
    if (!font)
        font = windowFont(dpi);
    return font.get();
}

Application &Application::instance()
{
    // Valid only while an Application exists: the pointer is not tested.
    return *theApplication;
}

Application::ModalScope::ModalScope(Application &application)
    : m_application(application)
{
    const HWND active = GetActiveWindow();
    const ActivationFeed &activation = application.m_activation;
    m_owner = active == activation.dialog() ? activation.dialog() : activation.mainWindow();
    // A box over the save dialog is the dialog's, which gets the focus back.
    if (active && active != application.handle() && active != activation.mainWindow() && IsWindowEnabled(active) &&
        GetWindowThreadProcessId(active, nullptr) == GetCurrentThreadId())
        m_owner = active;
    m_application.m_activation.interruptionBegins();
    // The owner is left out because the modal call disables it itself. Windows already disabled
    // are not recorded, so an inner scope that ends does not enable what an outer one still holds
    // disabled.
    for (const HWND window : {application.handle(), activation.mainWindow(), activation.dialog()}) {
        if (window && window != m_owner && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            m_disabled.push_back(window);
        }
    }
}

Application::ModalScope::~ModalScope()
{
    for (const HWND window : m_disabled)
        EnableWindow(window, TRUE);
    m_application.m_activation.interruptionEnds();
}

void Application::minimize()
{
    // A second pass would begin another interruption and clear the list of windows to bring back.
    if (IsIconic(handle()))
        return;
    m_activation.interruptionBegins();
    m_activeBeforeMinimize = m_activation.active();
    m_hiddenByMinimize.clear();
    // The active window last, so that no other one is activated in between.
    for (const HWND window : {m_activation.dialog(), m_activation.mainWindow()}) {
        // IsWindowVisible is false for a null handle, so a window that does not exist never enters
        // the list.
        if (window != m_activeBeforeMinimize && IsWindowVisible(window))
            m_hiddenByMinimize.push_back(window);
    }
    if (m_activeBeforeMinimize && IsWindowVisible(m_activeBeforeMinimize))
        m_hiddenByMinimize.push_back(m_activeBeforeMinimize);
    for (const HWND window : m_hiddenByMinimize)
        ShowWindow(window, SW_HIDE);
    ShowWindow(handle(), SW_MINIMIZE);
}

void Application::restore()
{
    // Without a minimize before it, interruptionEnds below would have no matching begin.
    if (!IsIconic(handle()))
        return;
    ShowWindow(handle(), SW_RESTORE);
    // SW_SHOWNA shows without activating; the window that was active is activated once all are
    // back, still inside the interruption.
    for (const HWND window : m_hiddenByMinimize)
        ShowWindow(window, SW_SHOWNA);
    m_hiddenByMinimize.clear();
    if (m_activeBeforeMinimize)
        SetActiveWindow(m_activeBeforeMinimize);
    m_activation.interruptionEnds();
}

void Application::showLater(std::wstring text, std::wstring caption, UINT icon)
{
    m_deferredBoxes.push_back({std::move(text), std::move(caption), icon});
    m_activation.boxDeferred();
    PostMessageW(handle(), ShowDeferredBox, 0, 0);
}

void Application::showDeferredBox()
{
    if (m_deferredBoxes.empty())
        return;
    // Taken off the queue before it shows, because the box's own modal loop can dispatch another
    // ShowDeferredBox and change the vector.
    const Box box = std::move(m_deferredBoxes.front());
    m_deferredBoxes.erase(m_deferredBoxes.begin());
    showMessage(box.text, box.caption, box.icon);
}

void Application::giveFocusBack()
{
    const HWND window = m_activation.active();
    // Tested again here because the activation may have moved on since the message was posted.
    if (GetActiveWindow() == handle() && window && IsWindowVisible(window) && IsWindowEnabled(window))
        SetActiveWindow(window);
}

LRESULT Application::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SYSCOMMAND:
        // Windows uses the low four bits itself: 0xF023 still means 0xF020, SC_MINIMIZE.
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            minimize();
            return 0;
        case SC_RESTORE:
            restore();
            return 0;
        case SC_CLOSE:
            // Closing from the task bar becomes the main window's decision. The default handling
            // would destroy this window, and the windows it owns with it.
            PostMessageW(m_activation.mainWindow(), WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    case WM_ACTIVATE:
        // A nonzero high word means the window is minimized, when there is no focus to pass on.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            PostMessageW(handle(), GiveFocusBack, 0, 0);
        return 0;
    case GiveFocusBack:
        giveFocusBack();
        return 0;
    case ShowDeferredBox:
        showDeferredBox();
        return 0;
    }
    return DefWindowProcW(handle(), message, wParam, lParam);
}

bool Application::isDialogMessage(MSG &message) const
{
    for (const HWND window : {m_activation.mainWindow(), m_activation.dialog()}) {
        if (window && (message.hwnd == window || IsChild(window, message.hwnd)))
            return IsDialogMessageW(window, &message);
    }
    return false;
}

int Application::run(int showCommand)
{
    if (showCommand == SW_SHOWMAXIMIZED)
        ShowWindow(m_activation.mainWindow(), SW_SHOWMAXIMIZED);
    else if (showCommand == SW_SHOWMINNOACTIVE)
        minimize();

    MSG message{};
    // GetMessageW returns 0 for WM_QUIT and -1 on failure; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_SYSCHAR &&
            SendMessageW(GetAncestor(message.hwnd, GA_ROOT), MnemonicMessage, message.wParam, 0))
            continue;
        // IsDialogMessageW has already translated and dispatched a message it took, so going on
        // would deliver it twice.
        if (isDialogMessage(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace forms
