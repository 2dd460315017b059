// Quenmar.exe started as a program of its own, with the show request a
// shortcut or another program passes.
#include "WindowsTestSupport.h"

#include <algorithm>

namespace {

TEST(Startup, ShowsTheMainWindowCentredWithNothingInIt)
{
    StartedProgram program(SW_SHOWNORMAL);
    // The handles are used by every check below, so a missing one ends the test here instead of
    // failing each of them on a null window.
    ASSERT_TRUE(program.mainWindow && program.dialog && program.application);
    EXPECT_EQ(textOf(program.mainWindow), L"Vorlith Builder 1.0");
    EXPECT_TRUE(IsWindowVisible(program.mainWindow));
    EXPECT_FALSE(IsZoomed(program.mainWindow) || IsIconic(program.mainWindow));
    EXPECT_FALSE(IsWindowVisible(program.dialog));

    RECT client{}, frame{};
    GetClientRect(program.mainWindow, &client);
    GetWindowRect(program.mainWindow, &frame);
    // A client rectangle starts at 0,0, so right and bottom are the width and height themselves.
    // The frame is in screen coordinates and needs the subtraction.
    EXPECT_EQ(client.right, 593);
    EXPECT_EQ(client.bottom, 267);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Centring goes by the outer frame, not the client area. A frame 600 wide on a screen of 1024
    // starts at 212; one of 1100 would give -38, which the max turns into 0, keeping the left edge
    // on the screen.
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
        // WS_EX_APPWINDOW would force a task-bar button even for an owned window.
        EXPECT_FALSE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
        EXPECT_EQ(GetWindow(window, GW_OWNER), program.application);
    }
}

TEST(Startup, HonoursAShowRequestToMaximize)
{
    StartedProgram program(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(program.mainWindow);
    EXPECT_TRUE(waitUntil([&] { return IsZoomed(program.mainWindow) != FALSE; }));
}

// A shortcut set to run minimized starts the program on its task-bar button;
// restoring brings the main window back.
TEST(Startup, HonoursAShowRequestToStartMinimized)
{
    StartedProgram program(SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(program.mainWindow && program.application);
    // Minimized means the application window is iconic while the main window is hidden, not iconic
    // itself.
    EXPECT_TRUE(waitUntil([&] { return IsIconic(program.application) && !IsWindowVisible(program.mainWindow); }));
    // Posting returns before the program has handled the message, so the result is polled for.
    PostMessageW(program.application, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(waitUntil([&] { return !IsIconic(program.application) && IsWindowVisible(program.mainWindow); }));
    EXPECT_FALSE(IsWindowVisible(program.dialog));
}

// SW_SHOWMINIMIZED stands for these requests: unlike SW_SHOWMINNOACTIVE, it leaves both the main
// window and the application window unminimized.
TEST(Startup, OtherShowRequestsLeaveTheWindowAsItIs)
{
    StartedProgram program(SW_SHOWMINIMIZED);
    ASSERT_TRUE(program.mainWindow);
    EXPECT_TRUE(IsWindowVisible(program.mainWindow));
    EXPECT_FALSE(IsZoomed(program.mainWindow) || IsIconic(program.mainWindow) || IsIconic(program.application));
}

} // namespace
