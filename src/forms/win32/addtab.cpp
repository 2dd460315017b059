#include "addtab.h"

#include "Application.h"
#include "DesignedControls.h"
#include "Text.h"
#include "editing/TabEditor.h"

namespace {

using forms::DesignedControl;
using Window = forms::WindowActivation::Window;

constexpr DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD ExStyle = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT;

// In tab order. The field lies inside the frame, whose caption labels it.
constexpr DesignedControl Controls[] = {
    {TForm2::Id::Edit1, L"EDIT", L"name", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 8, 16, 161, 21},
    {TForm2::Id::GroupBox1, L"BUTTON", L"Текст вкладки", BS_GROUPBOX, 0, 0, 0, 185, 49},
    {TForm2::Id::Button1, L"BUTTON", L"Добавить", WS_TABSTOP | BS_PUSHBUTTON, 0, 112, 56, 75, 25},
    {TForm2::Id::Button2, L"BUTTON", L"Отмена", WS_TABSTOP | BS_PUSHBUTTON, 0, 32, 56, 75, 25},
};

} // namespace

TForm2::TForm2(editing::TabEditor &editor, HWND owner)
    : m_editor(editor)
{
    // Placed where it was designed, not centred.
    create(L"TForm2", ExStyle, Style, L"Добавить", forms::frameForClient(248, 204, 187, 81, Style, ExStyle), owner);
    forms::createControls(handle(), Controls, forms::Application::instance().font());
    Edit1 = GetDlgItem(handle(), Id::Edit1);
    GroupBox1 = GetDlgItem(handle(), Id::GroupBox1);
    Button1 = GetDlgItem(handle(), Id::Button1);
    Button2 = GetDlgItem(handle(), Id::Button2);
    // A tab text has no length limit of its own.
    SendMessageW(Edit1, EM_SETLIMITTEXT, 0, 0);
    m_focus = forms::FocusMemory(Edit1, Edit1);
}

void TForm2::showDialog()
{
    ShowWindow(handle(), SW_SHOW);
    SetForegroundWindow(handle());
    SetActiveWindow(handle());
}

void TForm2::closeDialog()
{
    forms::WindowActivation &activation = forms::Application::instance().activation();
    ShowWindow(handle(), SW_HIDE);
    // The focus passes into the main window at once, so that what was
    // confirmed is applied before the close returns.
    SetActiveWindow(activation.mainWindow());
    activation.hidden(Window::Dialog);
}

std::wstring TForm2::text() const
{
    return forms::windowText(Edit1);
}

void TForm2::FormActivate()
{
    const std::wstring caption = forms::wide(m_editor.dialogCaption());
    SetWindowTextW(handle(), caption.c_str());
    SetWindowTextW(Button1, caption.c_str());
}

void TForm2::Button1Click()
{
    forms::runHandler([this] { m_editor.ConfirmText(); });
}

void TForm2::Button2Click()
{
    forms::runHandler([this] { m_editor.CancelText(); });
}

void TForm2::onActivate(WPARAM state)
{
    if (LOWORD(state) == WA_INACTIVE) {
        m_focus.deactivated(handle());
        return;
    }
    m_focus.activated();
    if (!HIWORD(state))
        forms::Application::instance().activation().activated(Window::Dialog);
}

LRESULT TForm2::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            if (LOWORD(wParam) == Id::Button1)
                Button1Click();
            else if (LOWORD(wParam) == Id::Button2)
                Button2Click();
        }
        return 0;
    case WM_ACTIVATE:
        onActivate(wParam);
        return 0;
    case WM_MOUSEACTIVATE:
        if (forms::Application::instance().activation().pressed(Window::Dialog))
            return MA_ACTIVATEANDEAT;
        break;
    case WM_CLOSE:
        // The title-bar close: hidden like the buttons do it, with neither
        // shared integer touched.
        closeDialog();
        return 0;
    }
    return DefWindowProcW(handle(), message, wParam, lParam);
}
