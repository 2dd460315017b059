#pragma once

#include "Application.h"
#include "QuenmarForm.h"
#include "ScriptLines.h"
#include "Text.h"
#include "addtab.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The real windows, run as the program runs them, and a user who works them
// from a thread of their own with real input (SendInput): mouse clicks and
// key presses that go through the system's input queue, activation and the
// dialog manager included, while the test's thread runs the event loop.
//
// The user reads what the windows show the way a screen reader would, with
// messages to the windows, and waits for what an action brings.

// Waits until condition holds, for at most timeout milliseconds.
bool waitUntil(const std::function<bool()> &condition, int timeout = 5000);

// A lock for data that the program's thread and the user's share, usable
// with std::lock_guard. The C++ library the programs are built with (GCC's
// -win32 flavour) has no std::mutex.
class CriticalSection final
{
public:
    CriticalSection() { InitializeCriticalSection(&m_section); }
    ~CriticalSection() { DeleteCriticalSection(&m_section); }
    CriticalSection(const CriticalSection &) = delete;
    CriticalSection &operator=(const CriticalSection &) = delete;

    void lock() { EnterCriticalSection(&m_section); }
    void unlock() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

// A message box of the program's, as the user sees it.
struct MessageBoxSeen
{
    HWND window = nullptr;
    HWND owner = nullptr;
    std::wstring caption;
    std::wstring text;
    HICON icon = nullptr;
};

class User final
{
public:
    explicit User(DWORD programThread);

    void click(HWND control);
    void clickAt(POINT screen);
    // The left button held down at a point, and let go there.
    void pressButtonAt(POINT screen);
    void releaseButtonAt(POINT screen);
    void press(WORD key);
    void pressWith(WORD modifier, WORD key);
    // Types characters as such, whatever the keyboard layout.
    void type(std::wstring_view text);
    // Waits until the program has taken in all the input so far: whatever
    // it does with it has been done, or is a modal box or dialog that shows.
    // For checks that something did not happen.
    void waitUntilHandled();

    HWND focus() const;
    HWND activeWindow() const;

    // The message box that shows, or nothing within the timeout.
    std::optional<MessageBoxSeen> waitForMessageBox(int timeout = 5000) const;
    std::optional<MessageBoxSeen> messageBox() const;
    // Presses the box's OK button and waits until it has gone.
    void pressOk(const MessageBoxSeen &box);

    // Closes whatever the program shows modally, then the main window.
    void closeProgram(HWND mainWindow);

private:
    void send(INPUT *inputs, UINT count);
    void settle();

    DWORD m_programThread;
};

// The X server's window manager that manages Wine's windows, if any (the
// tests run once in Wine's own desktop, once under openbox: QUENMAR_WM).
bool underWindowManager();
// Input on the X server itself (XTest, through xdotool), where the window
// manager takes part as it does for a user; returns once xdotool has ended.
// Input sent inside Wine (SendInput) never reaches the window manager, so
// under one the user's clicks go this way. Keys still go to Wine's focus
// through SendInput: through the X server they would go where the window
// manager put the focus, and its own bindings (Alt+F4, Alt+Space) would
// take them.
void onXServer(std::wstring_view xdotoolArguments);
// The middle of a window's title bar, on the screen.
POINT titleBar(HWND window);

class Program final
{
public:

    HWND mainWindow() const { return form.handle(); }
    HWND dialog() const { return form.dialog().handle(); }
    HWND control(int id) const { return GetDlgItem(mainWindow(), id); }
    HWND dialogControl(int id) const { return GetDlgItem(dialog(), id); }
    std::wstring script() const;

    // Runs the event loop here while the user acts there; returns when the
    // user is done and the program has ended.
    void run(const std::function<void(User &)> &actions);

    forms::Application application;
    TForm1 form;
};

// Quenmar.exe (QUENMAR_EXE) started as a program of its own with a show
// request, as a shortcut starts it; found by its windows once it waits for
// input, and closed by its main window's close at the end.
class StartedProgram final
{
public:
    explicit StartedProgram(WORD showCommand);
    ~StartedProgram();
    StartedProgram(const StartedProgram &) = delete;
    StartedProgram &operator=(const StartedProgram &) = delete;

    HWND focus() const;

    HWND mainWindow = nullptr;
    HWND dialog = nullptr;
    HWND application = nullptr;

private:
    PROCESS_INFORMATION m_process{};
};

// What a window shows (its caption, or an editor's text), read from any
// thread or process.
std::wstring textOf(HWND window);
// What text takes in a control's own font.
SIZE textExtent(HWND control, std::wstring_view text);
std::wstring classOf(HWND window);

// Puts text on the clipboard, as another program would.
void copyToClipboard(std::wstring_view text);

// The preview strip, read from any thread.
int tabCount(HWND tabs);
int selectedTab(HWND tabs);
std::wstring tabCaption(HWND tabs, int index);
// A point inside the tab at index, on the screen.
POINT tabPoint(HWND tabs, int index);

// Expected script lines as the script area holds them, each with its CR LF.
std::wstring script(const expected::Lines &lines);

// Adds a tab through the dialog as a user does: "Добавить...", the text, the
// dialog's "Добавить".
void addTab(User &user, const Program &program, std::wstring_view text);

// A folder of its own for a test, removed with what is in it afterwards.
class Folder final
{
public:
    Folder();
    ~Folder();
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    std::filesystem::path file(std::wstring_view name) const { return m_path / name; }
    // The names in it, sorted.
    std::vector<std::wstring> names() const;

private:
    std::filesystem::path m_path;
};

std::string bytesOf(const std::filesystem::path &file);
void write(const std::filesystem::path &file, std::string_view bytes);
