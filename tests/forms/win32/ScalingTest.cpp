// The windows at the scale of the screen they are on. At 96, 120, 144 and 192
// dots per inch every place, every size and the font grow by the same rule,
// and every caption stays whole.
//
// A process reads the system's scale as it starts, so each scale is tried in
// a process of its own: this program again, started with the scale set, runs
// the one test that is left out otherwise. It carries Quenmar.exe's manifest,
// so it is as aware of the scale as the program is.
#include "Dpi.h"
#include "WindowsTestSupport.h"
#include "editing/DesignedWindows.h"
#include "output/SystemLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>

namespace editing {

void PrintTo(const Rect &rect, std::ostream *out)
{
    *out << rect.width << "x" << rect.height << " at " << rect.left << "," << rect.top;
}

void PrintTo(const Size &size, std::ostream *out)
{
    *out << size.width << "x" << size.height;
}

} // namespace editing

namespace {

namespace fs = std::filesystem;
using editing::ControlKind;
using editing::DesignedWindow;

constexpr int Scales[] = {96, 120, 144, 192};

// The system's scale, which Wine reads from the user's settings when a
// process starts (Windows when the user logs on); put back at the end.
class SystemScale final
{
public:
    explicit SystemScale(int dpi)
    {
        DWORD size = sizeof m_old;
        m_hadOne = RegGetValueW(HKEY_CURRENT_USER, Key, Value, RRF_RT_REG_DWORD, nullptr, &m_old, &size) ==
                   ERROR_SUCCESS;
        set(static_cast<DWORD>(dpi));
    }

    ~SystemScale()
    {
        if (m_hadOne)
            set(m_old);
        else
            withKey([](HKEY key) { RegDeleteValueW(key, Value); });
    }

    SystemScale(const SystemScale &) = delete;
    SystemScale &operator=(const SystemScale &) = delete;

private:
    static constexpr const wchar_t *Key = L"Control Panel\\Desktop";
    static constexpr const wchar_t *Value = L"LogPixels";

    // With the calls that XP has too: the tests also run as on XP.
    static void withKey(const std::function<void(HKEY)> &use)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, Key, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
        use(key);
        RegCloseKey(key);
    }

    static void set(DWORD dpi)
    {
        withKey([&](HKEY key) {
            ASSERT_EQ(RegSetValueExW(key, Value, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&dpi), sizeof dpi),
                      ERROR_SUCCESS);
        });
    }

    DWORD m_old = 0;
    bool m_hadOne = false;
};

// Runs the test called name in a new process of this program, its output
// going where this one's goes; returns how the process ended.
DWORD runInANewProcess(const std::wstring &name, int dpi, const wchar_t *absent = L"")
{
    SetEnvironmentVariableW(L"QUENMAR_ABSENT", absent);
    std::wstring self(MAX_PATH, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    std::wstring commandLine = L"\"" + self + L"\" --gtest_also_run_disabled_tests --gtest_filter=" + name;
    SetEnvironmentVariableW(L"QUENMAR_DPI", std::to_wstring(dpi).c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        ADD_FAILURE() << "cannot start the test program again: error " << GetLastError();
        return 1;
    }
    DWORD exitCode = 1;
    if (WaitForSingleObject(process.hProcess, 120000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the test at " << dpi << " dots per inch did not end";
        TerminateProcess(process.hProcess, 1);
    }
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

editing::Size clientSize(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// A control's place in its window's client area.
RECT placeIn(HWND window, HWND control)
{
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&place), 2);
    return place;
}

editing::Rect asRect(const RECT &place)
{
    return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

// What the control's caption takes in the control's own font.
SIZE textExtent(HWND control)
{
    return textExtent(control, textOf(control));
}

// Whether a caption of the given extent shows whole in control: a button
// draws it inside its edge and focus frame (3 pixels at 96 dots per inch), a
// frame from a little way in, an editor inside its border.
void expectCaptionFits(const editing::DesignedControl &designed, HWND control, int dpi)
{
    const SIZE text = textExtent(control);
    RECT client{};
    GetClientRect(control, &client);
    SCOPED_TRACE(testing::Message() << designed.name << " \"" << forms::utf8(textOf(control)) << "\" at " << dpi);
    switch (designed.kind) {
    case ControlKind::Button:
        EXPECT_LE(text.cx + 2 * editing::scaled(3, dpi), client.right);
        EXPECT_LE(text.cy + 2 * editing::scaled(3, dpi), client.bottom);
        break;
    case ControlKind::Label:
        EXPECT_LE(text.cx, client.right);
        EXPECT_LE(text.cy, client.bottom);
        break;
    case ControlKind::GroupFrame:
        EXPECT_LE(text.cx + 2 * editing::scaled(8, dpi), client.right);
        break;
    case ControlKind::LineEditor:
    case ControlKind::SpinBox:
        EXPECT_LE(text.cx, client.right);
        EXPECT_LE(text.cy, client.bottom);
        break;
    case ControlKind::TabStrip:
    case ControlKind::ScriptEditor:
        break;
    }
}

// At the system's scale every caption is measured; at another, the font's
// letters keep the system's sizes ("MS Sans Serif" is a bitmap face whose
// sizes are made for it), so only the places are, and no control grows to
// its caption there.
enum class Captions { Fit, Unchecked };

// The window's client area and every control where the designed table puts
// them at dpi, the spin box with its arrows. A label may have grown to its
// caption, but not into the control after it; every caption is whole.
void expectLaidOut(HWND window, const DesignedWindow &designed, int firstId, int dpi, Captions captions)
{
    EXPECT_EQ(clientSize(window), editing::scaledClient(designed, dpi)) << designed.name << " at " << dpi;
    for (std::size_t index = 0; index < designed.controls.size(); ++index) {
        const editing::DesignedControl &control = designed.controls[index];
        const HWND handle = GetDlgItem(window, firstId + static_cast<int>(index));
        RECT place = placeIn(window, handle);
        if (control.kind == ControlKind::SpinBox) {
            const RECT arrows = placeIn(window, GetDlgItem(window, TForm1::Id::SpinEdit1Arrows));
            EXPECT_EQ(arrows.left, place.right) << "edit and arrows side by side at " << dpi;
            UnionRect(&place, &place, &arrows);
        }
        const editing::Rect expected = editing::scaledPlace(control, dpi);
        if (control.kind == ControlKind::Label && captions == Captions::Fit) {
            const SIZE caption = textExtent(handle);
            // It grows to the right and down, never shrinking below its place.
            const editing::Rect grown{expected.left, expected.top, std::max<int>(expected.width, caption.cx),
                                      std::max<int>(expected.height, caption.cy)};
            EXPECT_EQ(asRect(place), grown) << control.name << " at " << dpi;
            const RECT next = placeIn(window, GetDlgItem(window, TForm1::Id::SpinEdit1));
            EXPECT_LE(place.right, next.left) << control.name << " grew into the spin box at " << dpi;
        } else {
            EXPECT_EQ(asRect(place), expected) << control.name << " at " << dpi;
        }
        if (captions == Captions::Fit)
            expectCaptionFits(control, handle, dpi);
    }
}

TEST(Scaling, TheWindowsGrowWithTheScreensScale)
{
    Folder folder;
    const fs::path ran = folder.file(L"ran");
    SetEnvironmentVariableW(L"QUENMAR_RAN", ran.c_str());
    for (const int dpi : Scales) {
        SystemScale scale(dpi);
        DeleteFileW(ran.c_str());
        EXPECT_EQ(runInANewProcess(L"Scaling.DISABLED_AtTheSystemScale", dpi), 0u) << "at " << dpi;
        EXPECT_EQ(bytesOf(ran), std::to_string(dpi)) << "the test at " << dpi << " did not run to its end";
    }
}

// Where Windows lacks the functions that tell a window's own scale (7, Vista
// and XP have none, 8 and 8.1 not the newest), the windows take the system's
// scale, and where it lacks AdjustWindowRectExForDpi (before 10), their
// frames are the system's. Each way is tried by itself, at a scale other
// than the designed one.
TEST(Scaling, WithoutTheNewerFunctionsTheWindowsTakeTheSystemsScale)
{
    Folder folder;
    const fs::path ran = folder.file(L"ran");
    SetEnvironmentVariableW(L"QUENMAR_RAN", ran.c_str());
    constexpr int Dpi = 144;
    SystemScale scale(Dpi);
    for (const wchar_t *absent :
         {L"GetDpiForWindow,GetDpiForMonitor", L"GetDpiForWindow", L"AdjustWindowRectExForDpi"}) {
        SCOPED_TRACE(forms::utf8(absent));
        DeleteFileW(ran.c_str());
        EXPECT_EQ(runInANewProcess(L"Scaling.DISABLED_AtTheSystemScale", Dpi, absent), 0u);
        EXPECT_EQ(bytesOf(ran), std::to_string(Dpi)) << "the test did not run to its end";
    }
}

// Left out but when run by the tests above, in a process started at the
// scale QUENMAR_DPI names, with the functions QUENMAR_ABSENT names (by
// commas) looked up as absent.
TEST(Scaling, DISABLED_AtTheSystemScale)
{
    const char *scale = std::getenv("QUENMAR_DPI");
    const char *ran = std::getenv("QUENMAR_RAN");
    ASSERT_TRUE(scale && ran) << "run by Scaling.TheWindowsGrowWithTheScreensScale";
    const int dpi = std::atoi(scale);
    std::vector<std::string> names;
    std::istringstream absent(std::getenv("QUENMAR_ABSENT") ? std::getenv("QUENMAR_ABSENT") : "");
    for (std::string name; std::getline(absent, name, ',');)
        names.push_back(name);
    const output::AbsentForTest absentForTest(names);

    Program program;
    ASSERT_EQ(forms::dpiOf(program.mainWindow()), dpi) << "the system's scale did not reach the program";
    expectLaidOut(program.mainWindow(), editing::MainWindow, TForm1::Id::TabControl1, dpi, Captions::Fit);
    expectLaidOut(program.dialog(), editing::TabTextDialog, TForm2::Id::Edit1, dpi, Captions::Fit);
    RECT dialogFrame{};
    GetWindowRect(program.dialog(), &dialogFrame);
    EXPECT_EQ(dialogFrame.left, editing::scaled(editing::TabTextDialog.left, dpi));
    EXPECT_EQ(dialogFrame.top, editing::scaled(editing::TabTextDialog.top, dpi));

    // Quenmar.exe, aware of the scale by its own manifest.
    {
        StartedProgram started(SW_SHOWNORMAL);
        ASSERT_TRUE(started.mainWindow);
        EXPECT_EQ(clientSize(started.mainWindow), editing::scaledClient(editing::MainWindow, dpi));
    }

    // Moved to a screen of another scale and back, a window answers the
    // size of its frame there, takes the frame Windows then suggests and
    // lays itself out again. Wine has one scale for every screen, so the
    // test tells the windows what Windows would.
    const int other = dpi == 96 ? 144 : 96;
    const struct
    {
        HWND window;
        const DesignedWindow &designed;
        int firstId;
    } windows[] = {{program.mainWindow(), editing::MainWindow, TForm1::Id::TabControl1},
                   {program.dialog(), editing::TabTextDialog, TForm2::Id::Edit1}};
    const struct
    {
        int from, to;
        Captions captions;
    } moves[] = {{dpi, other, Captions::Unchecked}, {other, dpi, Captions::Fit}};
    for (const auto &[window, designed, firstId] : windows) {
        for (const auto &move : moves) {
            SCOPED_TRACE(testing::Message() << designed.name << " from " << move.from << " to " << move.to);
            RECT frame{};
            GetWindowRect(window, &frame);
            SIZE size{};
            // Wine draws every frame at the system's scale, so a frame's size
            // at another is only what Windows would make it.
            if (move.from == dpi) {
                ASSERT_TRUE(SendMessageW(window, forms::GetDpiScaledSize, dpi, reinterpret_cast<LPARAM>(&size)));
                EXPECT_EQ(size.cx, frame.right - frame.left) << "the frame's size at the scale it has";
                EXPECT_EQ(size.cy, frame.bottom - frame.top) << "the frame's size at the scale it has";
            }
            ASSERT_TRUE(SendMessageW(window, forms::GetDpiScaledSize, move.to, reinterpret_cast<LPARAM>(&size)));
            RECT suggested{40, 30, 40 + size.cx, 30 + size.cy};
            SendMessageW(window, forms::DpiChanged, MAKEWPARAM(move.to, move.to), reinterpret_cast<LPARAM>(&suggested));
            GetWindowRect(window, &frame);
            EXPECT_EQ(frame.left, 40);
            EXPECT_EQ(frame.top, 30);
            expectLaidOut(window, designed, firstId, move.to, move.captions);
        }
    }
    write(ran, std::to_string(dpi));
}

} // namespace
