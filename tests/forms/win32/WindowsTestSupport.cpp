#include "WindowsTestSupport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

bool waitUntil(const std::function<bool()> &condition, int timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Sleep(10);
    }
    return true;
}

namespace {

// A key that nothing in the program uses, pressed after the input whose
// effect is to be waited for. The program's thread takes input in the order
// it came, so when it takes this key it is done with what came before.
constexpr WORD MarkerKey = VK_F24;
// The same through the X server, whose keyboard map has Pause but no F24.
constexpr WORD XMarkerKey = VK_PAUSE;
std::atomic<unsigned> markersTaken{0};

// Sees each message the program's thread takes from its queue, in any of
// its loops (a message box's too), before it is handled. The marker is
// counted and handled as nothing.
LRESULT CALLBACK takeMarker(int code, WPARAM removal, LPARAM lParam)
{
    auto &message = *reinterpret_cast<MSG *>(lParam);
    const bool key = message.message == WM_KEYDOWN || message.message == WM_KEYUP ||
                     message.message == WM_SYSKEYDOWN || message.message == WM_SYSKEYUP;
    if (code == HC_ACTION && removal == PM_REMOVE && key && (message.wParam == MarkerKey || message.wParam == XMarkerKey)) {
        if (message.message == WM_KEYUP || message.message == WM_SYSKEYUP)
            ++markersTaken;
        message.message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, removal, lParam);
}

// The mouse at a point of the screen, with what the left button does there.
INPUT mouseAt(POINT screen, DWORD flags)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = (screen.x * 65536 + width / 2) / width;
    input.mi.dy = (screen.y * 65536 + height / 2) / height;
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

// The X window of a window of thread's that Wine has shown on the X server.
std::uintptr_t xWindowOf(DWORD thread)
{
    std::uintptr_t found = 0;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM found) WINAPI -> BOOL {
            const auto x = reinterpret_cast<std::uintptr_t>(GetPropW(window, L"__wine_x11_whole_window"));
            if (!x || !IsWindowVisible(window))
                return TRUE;
            *reinterpret_cast<std::uintptr_t *>(found) = x;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// "x y" for xdotool.
std::wstring position(POINT screen)
{
    return std::to_wstring(screen.x) + L" " + std::to_wstring(screen.y);
}

// A hung window makes the reading fail instead of the test hang.
LRESULT sendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result);
    return static_cast<LRESULT>(result);
}

} // namespace

std::wstring textOf(HWND window)
{
    const auto length = sendWithin(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(length + 1, L'\0');
    text.resize(sendWithin(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    return text;
}

SIZE textExtent(HWND control, std::wstring_view text)
{
    const HDC context = GetDC(control);
    const HGDIOBJ before = SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(context, text.data(), static_cast<int>(text.size()), &extent);
    SelectObject(context, before);
    ReleaseDC(control, context);
    return extent;
}

std::wstring classOf(HWND window)
{
    wchar_t name[256] = L"";
    GetClassNameW(window, name, 256);
    return name;
}

void copyToClipboard(std::wstring_view text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    auto *characters = static_cast<wchar_t *>(GlobalLock(memory));
    text.copy(characters, text.size());
    characters[text.size()] = L'\0';
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

int tabCount(HWND tabs)
{
    return TabCtrl_GetItemCount(tabs);
}

int selectedTab(HWND tabs)
{
    return TabCtrl_GetCurSel(tabs);
}

std::wstring tabCaption(HWND tabs, int index)
{
    wchar_t caption[1024] = L"";
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = 1024;
    TabCtrl_GetItem(tabs, index, &item);
    return caption;
}

POINT tabPoint(HWND tabs, int index)
{
    RECT place{};
    TabCtrl_GetItemRect(tabs, index, &place);
    POINT point{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    ClientToScreen(tabs, &point);
    return point;
}

std::wstring script(const expected::Lines &lines)
{
    return forms::wide(expected::text(lines, "\r\n"));
}

bool underWindowManager()
{
    const char *wm = std::getenv("QUENMAR_WM");
    return wm && *wm && std::string_view(wm) != "none";
}

void onXServer(std::wstring_view xdotoolArguments)
{
    // Wine starts a Linux program as it starts a Windows one, but hands back
    // no handles of it (what it writes there is not to be closed) and so no
    // way to wait: the shell leaves a file behind when xdotool is done.
    static std::atomic<unsigned> runs{0};
    const std::wstring done =
        L"/tmp/quenmar-xdotool-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++runs);
    std::wstring commandLine =
        L"Z:\\bin\\sh -c \"/usr/bin/xdotool " + std::wstring(xdotoolArguments) + L"; : >" + done + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process))
        << "cannot run xdotool: error " << GetLastError();
    std::wstring doneHere = L"Z:" + done;
    std::replace(doneHere.begin(), doneHere.end(), L'/', L'\\');
    EXPECT_TRUE(waitUntil([&] { return GetFileAttributesW(doneHere.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000))
        << "xdotool " << forms::utf8(xdotoolArguments) << " did not end";
    DeleteFileW(doneHere.c_str());
}

POINT titleBar(HWND window)
{
    RECT frame{}, client{};
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    POINT clientTop{0, 0};
    ClientToScreen(window, &clientTop);
    return {(frame.left + frame.right) / 2, (frame.top + clientTop.y) / 2};
}

// User

User::User(DWORD programThread)
    : m_programThread(programThread)
{
}

void User::send(INPUT *inputs, UINT count)
{
    SendInput(count, inputs, sizeof(INPUT));
    // Real hands are not that fast; the program's queue sees each step.
    Sleep(20);
}

void User::clickAt(POINT screen)
{
    if (underWindowManager()) {
        onXServer(L"mousemove " + position(screen) + L" click 1");
        settle();
        return;
    }
    INPUT move = mouseAt(screen, 0);
    send(&move, 1);
    pressButtonAt(screen);
    releaseButtonAt(screen);
}

void User::click(HWND control)
{
    RECT place{};
    GetWindowRect(control, &place);
    clickAt({(place.left + place.right) / 2, (place.top + place.bottom) / 2});
}

void User::pressButtonAt(POINT screen)
{
    if (underWindowManager())
        return onXServer(L"mousemove " + position(screen) + L" mousedown 1");
    INPUT down = mouseAt(screen, MOUSEEVENTF_LEFTDOWN);
    send(&down, 1);
}

void User::releaseButtonAt(POINT screen)
{
    if (underWindowManager())
        return onXServer(L"mousemove " + position(screen) + L" mouseup 1");
    INPUT up = mouseAt(screen, MOUSEEVENTF_LEFTUP);
    send(&up, 1);
}

void User::press(WORD key)
{
    INPUT inputs[2]{};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = key;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    send(inputs, 1);
    send(inputs + 1, 1);
}

void User::pressWith(WORD modifier, WORD key)
{
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = modifier;
    send(&down, 1);
    press(key);
    INPUT up = down;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    send(&up, 1);
}

void User::type(std::wstring_view text)
{
    for (const wchar_t character : text) {
        INPUT inputs[2]{};
        inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
        inputs[0].ki.wScan = inputs[1].ki.wScan = character;
        inputs[0].ki.dwFlags = KEYEVENTF_UNICODE;
        inputs[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        send(inputs, 2);
    }
}

void User::waitUntilHandled()
{
    const unsigned taken = markersTaken;
    // Under a window manager the marker goes through the X server first,
    // behind the input that it has still to hand to Wine, to one of the
    // program's windows. Wine drops it while the focus is on no window of
    // its own (between two windows); then the X server's input has been
    // taken, and the marker inside Wine tells when the program is done.
    if (underWindowManager()) {
        onXServer(L"key --window " + std::to_wstring(xWindowOf(m_programThread)) + L" Pause");
        if (waitUntil([&] { return markersTaken != taken; }, 2000))
            return;
    }
    press(MarkerKey);
    EXPECT_TRUE(waitUntil([&] { return markersTaken != taken; })) << "the program takes no input";
}

void User::settle()
{
    // The X server hands input to Wine in its own time, and input sent
    // inside Wine (typed text) would overtake it: each step waits until
    // the program has taken the one before.
    if (underWindowManager())
        waitUntilHandled();
}

HWND User::focus() const
{
    GUITHREADINFO info{sizeof info};
    GetGUIThreadInfo(m_programThread, &info);
    return info.hwndFocus;
}

HWND User::activeWindow() const
{
    GUITHREADINFO info{sizeof info};
    GetGUIThreadInfo(m_programThread, &info);
    return info.hwndActive;
}

std::optional<MessageBoxSeen> User::messageBox() const
{
    std::vector<HWND> windows;
    EnumThreadWindows(
        m_programThread,
        [](HWND window, LPARAM found) WINAPI -> BOOL {
            if (IsWindowVisible(window) && classOf(window) == L"#32770" && GetDlgItem(window, 0xFFFF))
                reinterpret_cast<std::vector<HWND> *>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    if (windows.empty())
        return std::nullopt;
    MessageBoxSeen box;
    box.window = windows.front();
    box.owner = GetWindow(box.window, GW_OWNER);
    box.caption = textOf(box.window);
    box.text = textOf(GetDlgItem(box.window, 0xFFFF));
    if (const HWND icon = GetDlgItem(box.window, 0x440); icon && IsWindowVisible(icon))
        box.icon = reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0));
    return box;
}

std::optional<MessageBoxSeen> User::waitForMessageBox(int timeout) const
{
    std::optional<MessageBoxSeen> box;
    waitUntil([&] { return (box = messageBox()).has_value(); }, timeout);
    return box;
}

void User::pressOk(const MessageBoxSeen &box)
{
    click(GetDlgItem(box.window, IDOK));
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(box.window); })) << "the box stays";
}

void User::closeProgram(HWND mainWindow)
{
    // Whatever a failed test left open: message boxes, the save dialog.
    for (int round = 0; round < 50 && !IsWindowEnabled(mainWindow); ++round) {
        EnumThreadWindows(
            m_programThread,
            [](HWND window, LPARAM) WINAPI -> BOOL {
                if (IsWindowVisible(window) && classOf(window) == L"#32770")
                    PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
                return TRUE;
            },
            0);
        Sleep(100);
    }
    PostMessageW(mainWindow, WM_CLOSE, 0, 0);
}

// Program

std::wstring Program::script() const
{
    return textOf(control(TForm1::Id::Memo1));
}

namespace {

// The user's thread, a Win32 one: the C++ library the programs are built
// with (GCC's -win32 flavour) has no std::thread.
DWORD WINAPI runUser(void *work)
{
    (*static_cast<const std::function<void()> *>(work))();
    return 0;
}

} // namespace

void Program::run(const std::function<void(User &)> &actions)
{
    const DWORD programThread = GetCurrentThreadId();
    const HHOOK markers = SetWindowsHookExW(WH_GETMESSAGE, takeMarker, nullptr, programThread);
    const std::function<void()> work = [&] {
        User hands(programThread);
        // The program is up once its first activation has given the focus out.
        EXPECT_TRUE(waitUntil([&] { return hands.focus() != nullptr; })) << "the program never took the focus";
        actions(hands);
        hands.closeProgram(mainWindow());
    };
    const HANDLE user = CreateThread(nullptr, 0, runUser, const_cast<std::function<void()> *>(&work), 0, nullptr);
    ASSERT_NE(user, nullptr) << "CreateThread failed: " << GetLastError();
    application.run(SW_SHOWNORMAL);
    WaitForSingleObject(user, INFINITE);
    CloseHandle(user);
    UnhookWindowsHookEx(markers);
}

void addTab(User &user, const Program &program, std::wstring_view text)
{
    user.click(program.control(TForm1::Id::Button1));
    ASSERT_TRUE(waitUntil([&] { return user.activeWindow() == program.dialog(); })) << "no dialog";
    const HWND edit = program.dialogControl(TForm2::Id::Edit1);
    // The focus comes back to where it was when the dialog closed, which
    // after a click on a button is that button.
    if (user.focus() != edit) {
        user.click(edit);
        user.press(VK_HOME);
        user.pressWith(VK_SHIFT, VK_END);
    }
    // On a busy machine the dialog's activation may still be on its way:
    // typed before it, the text would land elsewhere or be selected over.
    ASSERT_TRUE(waitUntil([&] { return user.focus() == edit; }));
    user.waitUntilHandled();
    const int tabs = tabCount(program.control(TForm1::Id::TabControl1));
    user.type(text);
    ASSERT_TRUE(waitUntil([&] { return textOf(edit) == text; }));
    user.click(program.dialogControl(TForm2::Id::Button1));
    ASSERT_TRUE(waitUntil([&] { return tabCount(program.control(TForm1::Id::TabControl1)) == tabs + 1; }))
        << "the tab was not added";
}

// Files

Folder::Folder()
{
    static std::atomic<unsigned> made{0};
    m_path = std::filesystem::temp_directory_path() /
             ("quenmar-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
              std::to_string(++made));
    std::filesystem::create_directories(m_path);
}

Folder::~Folder()
{
    std::error_code ignored;
    // A read-only or hidden file is removed too.
    for (const auto &entry : std::filesystem::directory_iterator(m_path, ignored))
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<std::wstring> Folder::names() const
{
    std::vector<std::wstring> names;
    for (const auto &entry : std::filesystem::directory_iterator(m_path))
        names.push_back(entry.path().filename().wstring());
    std::sort(names.begin(), names.end());
    return names;
}

std::string bytesOf(const std::filesystem::path &file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void write(const std::filesystem::path &file, std::string_view bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

namespace {

std::wstring programPath()
{
    const char *path = std::getenv("QUENMAR_EXE");
    std::wstring wide = path ? std::wstring(path, path + std::char_traits<char>::length(path)) : L"Quenmar.exe";
    // A path from the build on Linux, seen through Wine's drive Z:.
    if (wide.starts_with(L"/")) {
        for (wchar_t &character : wide)
            character = character == L'/' ? L'\\' : character;
        wide = L"Z:" + wide;
    }
    return wide;
}

} // namespace

StartedProgram::StartedProgram(WORD showCommand)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showCommand;
    std::wstring commandLine = L"\"" + programPath() + L"\"";
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &m_process)) {
        ADD_FAILURE() << "cannot start Quenmar.exe: error " << GetLastError();
        return;
    }
    // Once the program waits for input its start-up is done, the show
    // request honoured included.
    EXPECT_EQ(WaitForInputIdle(m_process.hProcess, 10000), 0u) << "Quenmar.exe never waited for input";
    waitUntil([&] {
        EnumWindows(
            [](HWND window, LPARAM self) WINAPI -> BOOL {
                auto &started = *reinterpret_cast<StartedProgram *>(self);
                DWORD process = 0;
                GetWindowThreadProcessId(window, &process);
                if (process != started.m_process.dwProcessId)
                    return TRUE;
                const std::wstring name = classOf(window);
                if (name == L"TForm1")
                    started.mainWindow = window;
                else if (name == L"TForm2")
                    started.dialog = window;
                else if (name == L"TApplication")
                    started.application = window;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
        return mainWindow && dialog && application;
    });
}

StartedProgram::~StartedProgram()
{
    if (!m_process.hProcess)
        return;
    PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(m_process.hProcess, 10000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "Quenmar.exe did not end";
        TerminateProcess(m_process.hProcess, 1);
    }
    DWORD exitCode = 1;
    GetExitCodeProcess(m_process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
}

HWND StartedProgram::focus() const
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(m_process.dwThreadId, &info);
    return info.hwndFocus;
}
