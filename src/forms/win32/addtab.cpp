#include "addtab.h"

#include "ActivationFeed.h"
#include "Application.h"
#include "DesignedControls.h"
#include "Dpi.h"
#include "ErrorDisplay.h"
#include "Text.h"
#include "WindowFrame.h"
#include "editing/DesignedWindows.h"
#include "editing/TabEditor.h"

namespace {

using Window = forms::ActivationFeed::Window;

const editing::DesignedWindow &Designed = editing::TabTextDialog;

static_assert(editing::indexOf(editing::TabTextDialog, "Button1") == TForm2::Id::Button1 - TForm2::Id::Edit1 &&
              editing::indexOf(editing::TabTextDialog, "Button2") == TForm2::Id::Button2 - TForm2::Id::Edit1);

constexpr DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD ExStyle = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT;

} // namespace

TForm2::TForm2(editing::TabEditor &editor, forms::ActivationFeed &activation, HWND owner)
    : m_editor(editor)
    , m_activation(activation)
{
    // Made at the system's scale; the screen it is on may have another.
    const int dpi = forms::systemDpi();
    const std::wstring caption = forms::wide(Designed.caption);
    create(L"TForm2", ExStyle, Style, caption.c_str(), forms::designedFrame(Designed, Style, ExStyle, dpi), owner);
    m_controls = forms::createControls(handle(), Designed, Id::Edit1);
    const forms::DesignedControls &made = m_controls;
    Edit1 = made["Edit1"];
    GroupBox1 = made["GroupBox1"];
    Button1 = made["Button1"];
    Button2 = made["Button2"];
    // A tab text has no length limit of its own.
    SendMessageW(Edit1, EM_SETLIMITTEXT, 0, 0);
    m_focus = forms::FocusMemory(Edit1, Edit1);
    scaleTo(forms::ownScale(handle(), Designed, Style, ExStyle, dpi));
}

// Lays the dialog out at dpi dots per inch: its controls, their font and
// its client area.
void TForm2::scaleTo(int dpi)
{
    forms::fitClient(handle(), m_controls.layOut(dpi, forms::Application::instance().font(dpi)).client);
}

// Moved to a screen of another scale: the dialog takes the frame Windows
// suggests and lays itself out again.
void TForm2::onDpiChanged(int dpi, const RECT &suggested)
{
    forms::moveFrame(handle(), suggested);
    forms::runHandler([&] { scaleTo(dpi); });
}

void TForm2::showDialog()
{
    ShowWindow(handle(), SW_SHOW);
    SetForegroundWindow(handle());
    SetActiveWindow(handle());
}

void TForm2::closeDialog()
{
    ShowWindow(handle(), SW_HIDE);
    m_activation.dialogHidden();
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

void TForm2::run(editing::Handler handler)
{
    editing::HandlerMembers::runOnTabTextDialog(*this, handler);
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
        m_activation.activated(Window::Dialog);
}

LRESULT TForm2::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        run(m_controls.handlerFor(LOWORD(wParam), forms::commandEvent(HIWORD(wParam))));
        return 0;
    case WM_ACTIVATE:
        onActivate(wParam);
        return 0;
    case WM_MOUSEACTIVATE:
        if (m_activation.pressed(Window::Dialog))
            return MA_ACTIVATEANDEAT;
        break;
    case forms::DpiChanged:
        onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case forms::GetDpiScaledSize:
        *reinterpret_cast<SIZE *>(lParam) = forms::frameSizeAt(Designed, Style, ExStyle, static_cast<int>(wParam));
        return TRUE;
    case WM_CLOSE:
        // The title-bar close: hidden like the buttons do it, with neither
        // shared integer touched.
        closeDialog();
        return 0;
    }
    return DefWindowProcW(handle(), message, wParam, lParam);
}
