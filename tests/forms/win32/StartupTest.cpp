// Quenmar.exe started as a program of its own, with the show request a
// shortcut or another program passes.
#include "WindowsTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <string>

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

class Started final
{
public:
    explicit Started(WORD showCommand)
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
                [](HWND window, LPARAM self) {
                    auto &started = *reinterpret_cast<Started *>(self);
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

    // Closing the main window ends the program, cleanly.
    ~Started()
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

    HWND focus() const
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(m_process.dwThreadId, &info);
        return info.hwndFocus;
    }

    HWND mainWindow = nullptr;
    HWND dialog = nullptr;
    HWND application = nullptr;

private:
    PROCESS_INFORMATION m_process{};
};

TEST(Startup, ShowsTheMainWindowCentredWithNothingInIt)
{
    Started program(SW_SHOWNORMAL);
    ASSERT_TRUE(program.mainWindow && program.dialog && program.application);
    EXPECT_EQ(textOf(program.mainWindow), L"Vorlith Builder 1.0");
    EXPECT_TRUE(IsWindowVisible(program.mainWindow));
    EXPECT_FALSE(IsZoomed(program.mainWindow) || IsIconic(program.mainWindow));
    EXPECT_FALSE(IsWindowVisible(program.dialog));

    RECT client{}, frame{};
    GetClientRect(program.mainWindow, &client);
    GetWindowRect(program.mainWindow, &frame);
    EXPECT_EQ(client.right, 593);
    EXPECT_EQ(client.bottom, 267);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    EXPECT_EQ(frame.left, std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2));
    EXPECT_EQ(frame.top, std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2));

    EXPECT_EQ(program.focus(), GetDlgItem(program.mainWindow, TForm1::Id::TabControl1));
    EXPECT_EQ(textOf(GetDlgItem(program.mainWindow, TForm1::Id::SpinEdit1)), L"0");
    EXPECT_EQ(textOf(GetDlgItem(program.mainWindow, TForm1::Id::Memo1)), L"");
    EXPECT_EQ(SendMessageW(GetDlgItem(program.mainWindow, TForm1::Id::TabControl1), TCM_GETITEMCOUNT, 0, 0), 0);

    // One task-bar button, the application's, captioned with its title: both
    // windows are tool windows that it owns.
    EXPECT_EQ(textOf(program.application), L"Quenmar");
    EXPECT_FALSE(GetWindowLongPtrW(program.application, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    for (const HWND window : {program.mainWindow, program.dialog}) {
        EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        EXPECT_FALSE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
        EXPECT_EQ(GetWindow(window, GW_OWNER), program.application);
    }
}

TEST(Startup, HonoursAShowRequestToMaximize)
{
    Started program(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(program.mainWindow);
    EXPECT_TRUE(waitUntil([&] { return IsZoomed(program.mainWindow) != FALSE; }));
}

// A shortcut set to run minimized starts the program on its task-bar button;
// restoring brings the main window back.
TEST(Startup, HonoursAShowRequestToStartMinimized)
{
    Started program(SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(program.mainWindow && program.application);
    EXPECT_TRUE(waitUntil([&] { return IsIconic(program.application) && !IsWindowVisible(program.mainWindow); }));
    PostMessageW(program.application, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(waitUntil([&] { return !IsIconic(program.application) && IsWindowVisible(program.mainWindow); }));
    EXPECT_FALSE(IsWindowVisible(program.dialog));
}

TEST(Startup, OtherShowRequestsLeaveTheWindowAsItIs)
{
    Started program(SW_SHOWMINIMIZED);
    ASSERT_TRUE(program.mainWindow);
    EXPECT_TRUE(IsWindowVisible(program.mainWindow));
    EXPECT_FALSE(IsZoomed(program.mainWindow) || IsIconic(program.mainWindow) || IsIconic(program.application));
}

} // namespace
