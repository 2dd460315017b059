// What a screen reader is told about the windows of Quenmar.exe, running as a
// program of its own: it asks oleacc for each control's accessible object,
// as any assistive tool does, and reads the name.
#include "WindowsTestSupport.h"
#include "editing/DesignedWindows.h"

#include <oleacc.h>

#include <string>

namespace {

struct Com
{
    Com() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~Com() { CoUninitialize(); }
};

// The name of a window's own accessible object, as oleacc gives it to any
// client; empty when it has none.
std::wstring accessibleName(HWND window)
{
    // Not IID_IAccessible: the import library has it as a function of
    // oleacc.dll's, not as the data it is.
    IAccessible *object = nullptr;
    const HRESULT found =
        AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void **>(&object));
    if (FAILED(found) || !object)
        return L"<no accessible object>";
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT result = object->get_accName(self, &name);
    std::wstring text = result == S_OK && name ? std::wstring(name, SysStringLen(name)) : std::wstring();
    SysFreeString(name);
    object->Release();
    return text;
}

// The editors are named by the captions that label them, as the core's table
// says, whatever text they hold; every other control keeps the name Windows
// gives it, a button its caption.
TEST(Accessibility, ControlsAreNamedAsTheTableSays)
{
    const Com com;
    StartedProgram program(SW_SHOWNORMAL);
    ASSERT_TRUE(program.mainWindow && program.dialog);
    const struct
    {
        HWND window;
        const editing::DesignedWindow &designed;
        int firstId;
    } windows[] = {{program.mainWindow, editing::MainWindow, TForm1::Id::TabControl1},
                   {program.dialog, editing::TabTextDialog, TForm2::Id::Edit1}};
    int editors = 0;
    for (const auto &[window, designed, firstId] : windows) {
        for (std::size_t index = 0; index < designed.controls.size(); ++index) {
            const editing::DesignedControl &control = designed.controls[index];
            const HWND handle = GetDlgItem(window, firstId + static_cast<int>(index));
            const std::string_view name = editing::accessibleName(designed, control);
            if (!name.empty()) {
                EXPECT_EQ(accessibleName(handle), forms::wide(name)) << designed.name << "." << control.name;
                ++editors;
            } else if (control.kind == editing::ControlKind::Button) {
                EXPECT_EQ(accessibleName(handle), textOf(handle)) << designed.name << "." << control.name;
            }
        }
    }
    EXPECT_EQ(editors, 3);
}

// The names are for screen readers only: what shows is what was designed.
TEST(Accessibility, TheNamesDoNotShow)
{
    StartedProgram program(SW_SHOWNORMAL);
    ASSERT_TRUE(program.mainWindow && program.dialog);
    const struct
    {
        HWND window;
        std::size_t shown; // the designed controls, and the spin box's arrows
    } windows[] = {{program.mainWindow, editing::MainWindow.controls.size() + 1},
                   {program.dialog, editing::TabTextDialog.controls.size()}};
    for (const auto &[window, shown] : windows) {
        std::size_t visible = 0;
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            visible += (GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0;
        EXPECT_EQ(visible, shown);
    }
}

} // namespace
