#include "QuenmarForm.h"

#include "Application.h"
#include "DesignedControls.h"
#include "Dpi.h"
#include "ErrorDisplay.h"
#include "IndexSpinBox.h"
#include "PreviewTabBar.h"
#include "ScriptBuffer.h"
#include "SaveDialog.h"
#include "ScriptFile.h"
#include "Text.h"
#include "WindowFrame.h"
#include "addtab.h"
#include "editing/DesignedWindows.h"

#include <commctrl.h>

#include <utility>

namespace {

using Window = forms::ActivationFeed::Window;

const editing::DesignedWindow &Designed = editing::MainWindow;

// The ids follow the designed order, as createControls gives them.
constexpr bool idsFollowTheDesign()
{
    using Id = TForm1::Id;
    const std::pair<std::string_view, int> ids[] = {
        {"TabControl1", Id::TabControl1}, {"Button1", Id::Button1}, {"Button2", Id::Button2},
        {"Memo1", Id::Memo1},             {"GroupBox1", Id::GroupBox1}, {"Button3", Id::Button3},
        {"Button4", Id::Button4},         {"SpinEdit1", Id::SpinEdit1}, {"Button5", Id::Button5},
        {"Button6", Id::Button6},         {"Button7", Id::Button7}, {"Button8", Id::Button8},
        {"Label1", Id::Label1},
    };
    for (const auto &[name, id] : ids) {
        if (editing::indexOf(editing::MainWindow, name) != static_cast<std::size_t>(id - Id::TabControl1))
            return false;
    }
    return Id::SpinEdit1Arrows - Id::TabControl1 == static_cast<int>(editing::MainWindow.controls.size());
}
static_assert(idsFollowTheDesign());

// A tool window with a sizeable frame; it sizes itself to its controls, so
// the frame only shows that it could.
constexpr DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr DWORD ExStyle = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT;

} // namespace

TForm1::TForm1()
{
    // Made at the system's scale; the screen it is on may have another.
    const int dpi = forms::systemDpi();
    const std::wstring caption = forms::wide(Designed.caption);
    create(L"TForm1", ExStyle, Style, caption.c_str(), forms::designedFrame(Designed, Style, ExStyle, dpi),
           forms::Application::instance().handle());
    createControls();
    scaleTo(forms::ownScale(handle(), Designed, Style, ExStyle, dpi));
    showAndMakeDialog();
}

void TForm1::createControls()
{
    m_controls = forms::createControls(handle(), Designed, Id::TabControl1);
    const forms::DesignedControls &made = m_controls;
    // The handlers the designed table names: the tab strip and the spin box
    // tell the user's choice and a change of the text themselves; a button's
    // click comes as WM_COMMAND (onCommand).
    TabControl1 = std::make_unique<forms::PreviewTabBar>(made["TabControl1"], [this] {
        run(m_controls.handlerFor(Id::TabControl1, editing::ControlEvent::Choice));
    });
    Button1 = made["Button1"];
    Button2 = made["Button2"];
    Memo1 = made["Memo1"];
    GroupBox1 = made["GroupBox1"];
    Button3 = made["Button3"];
    Button4 = made["Button4"];
    SpinEdit1 = std::make_unique<forms::IndexSpinBox>(made["SpinEdit1"], Id::SpinEdit1Arrows, [this] {
        run(m_controls.handlerFor(Id::SpinEdit1, editing::ControlEvent::Change));
    });
    Button5 = made["Button5"];
    Button6 = made["Button6"];
    Button7 = made["Button7"];
    Button8 = made["Button8"];
    Label1 = made["Label1"];
    // The script and the index have no length limit of their own.
    SendMessageW(Memo1, EM_SETLIMITTEXT, 0, 0);
    forms::leaveTabAndEscToWindow(Memo1);
    SendMessageW(SpinEdit1->edit(), EM_SETLIMITTEXT, 0, 0);
    m_focus = forms::FocusMemory(TabControl1->handle());
}

void TForm1::showAndMakeDialog()
{
    forms::Application &application = forms::Application::instance();
    forms::ActivationFeed &activation = application.activation();
    activation.setWindows(handle(), nullptr);
    activation.setHandlers([this] { FormActivate(); }, [this] { Form2->FormActivate(); });
    // The window shows while it is made, and its first activation runs
    // before the dialog exists.
    activation.mainShown();
    SetWindowPos(handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(handle());

    Form2 = std::make_unique<TForm2>(m_editor, activation, application.handle());
    activation.setWindows(handle(), Form2->handle());
}

// Lays the window out at dpi dots per inch: its controls, their font and
// its client area, which its frame then keeps.
void TForm1::scaleTo(int dpi)
{
    const editing::Layout layout = m_controls.layOut(dpi, forms::Application::instance().font(dpi));
    SpinEdit1->layOut(layout.places[editing::indexOf(Designed, "SpinEdit1")], dpi);
    m_frameSize = {};
    forms::fitClient(handle(), layout.client);
    RECT frame{};
    GetWindowRect(handle(), &frame);
    m_frameSize = {frame.right - frame.left, frame.bottom - frame.top};
}

TForm1::~TForm1()
{
    // The dialog must not hand anything to a main window that is going away.
    forms::ActivationFeed &activation = forms::Application::instance().activation();
    activation.stop();
    activation.setHandlers(nullptr, nullptr);
    Form2.reset();
    activation.setWindows(nullptr, nullptr);
}

// Event handlers: each runs one operation.

void TForm1::run(editing::Handler handler)
{
    editing::HandlerMembers::runOnMainWindow(*this, handler);
}

void TForm1::FormActivate()
{
    forms::runHandler([this] { m_editor.ApplyPending(); });
}

void TForm1::TabControl1Change()
{
    forms::runHandler([this] { m_editor.IndexFromTabs(); });
}

void TForm1::SpinEdit1Change()
{
    forms::runHandler([this] { m_editor.TabsFromIndex(); });
}

void TForm1::Button1Click()
{
    forms::runHandler([this] { m_editor.BeginAdd(); });
}

void TForm1::Button2Click()
{
    forms::runHandler([this] { m_editor.DeleteTab(); });
}

void TForm1::Button3Click()
{
    forms::runHandler([this] { CopyScript(); });
}

void TForm1::Button4Click()
{
    forms::runHandler([this] { SaveScriptAs(); });
}

void TForm1::Button5Click()
{
    forms::runHandler([this] { ClearScript(); });
}

void TForm1::Button6Click()
{
    forms::runHandler([this] { m_editor.BeginChange(); });
}

void TForm1::Button7Click()
{
    forms::runHandler([this] { m_editor.SelectTab(); });
}

void TForm1::Button8Click()
{
    forms::runHandler([this] { ShowAbout(); });
}

// The script output commands.

void TForm1::CopyScript()
{
    SendMessageW(Memo1, EM_SETSEL, 0, -1);
    SendMessageW(Memo1, WM_COPY, 0, 0);
}

void TForm1::SaveScriptAs()
{
    m_saveAs.run(SaveDialog1, [this](const output::FileName &path) {
        forms::saveScript(path, forms::windowText(Memo1));
    });
}

void TForm1::ClearScript()
{
    SetWindowTextW(Memo1, L"");
}

void TForm1::ShowAbout()
{
    forms::showMessage(forms::wide(editing::aboutText()), forms::wide(editing::AboutCaption));
}

// What the tab editing operations see of the windows.

void TForm1::appendTab(const std::string &caption)
{
    TabControl1->appendTab(forms::wide(caption));
}

bool TForm1::setTabCaption(int index, const std::string &caption)
{
    return TabControl1->setCaption(index, forms::wide(caption));
}

bool TForm1::deleteTab(int index)
{
    return TabControl1->deleteTab(index);
}

int TForm1::tabCount() const
{
    return TabControl1->count();
}

int TForm1::selectedTab() const
{
    return TabControl1->selected();
}

void TForm1::setSelectedTab(int index)
{
    TabControl1->select(index);
}

std::string TForm1::indexText() const
{
    return forms::utf8(SpinEdit1->text());
}

void TForm1::setIndexText(const std::string &text)
{
    SpinEdit1->setText(forms::wide(text));
}

void TForm1::showDialog()
{
    // The dialog's activation runs as it is shown, even when it is active
    // already, so its captions follow the mode at once.
    forms::Application::instance().activation().dialogShown();
    Form2->showDialog();
}

void TForm1::closeDialog()
{
    Form2->closeDialog();
}

std::string TForm1::dialogText() const
{
    return forms::utf8(Form2->text());
}

void TForm1::appendScriptLine(const std::string &line)
{
    forms::appendScriptLine(Memo1, forms::wide(line));
}

void TForm1::warn(const std::string &text, const std::string &caption)
{
    forms::showMessage(forms::wide(text), forms::wide(caption));
}

// Messages.

void TForm1::onCommand(int id, UINT code)
{
    // The spin box's editor tells the box, which tells its own changes.
    if (id == Id::SpinEdit1 && code == EN_CHANGE)
        SpinEdit1->editChanged();
    else
        run(m_controls.handlerFor(id, forms::commandEvent(code)));
}

LRESULT TForm1::onNotify(const NMHDR &notification)
{
    if (notification.idFrom == Id::SpinEdit1Arrows && notification.code == UDN_DELTAPOS)
        return SpinEdit1->arrowPressed(reinterpret_cast<const NMUPDOWN &>(notification));
    if (notification.idFrom == Id::TabControl1)
        TabControl1->notified(notification);
    return 0;
}

void TForm1::onActivate(WPARAM state)
{
    if (LOWORD(state) == WA_INACTIVE) {
        m_focus.deactivated(handle());
        return;
    }
    m_focus.activated();
    if (!HIWORD(state))
        forms::Application::instance().activation().activated(Window::Main);
}

// Moved to a screen of another scale: the window takes the frame Windows
// suggests and lays itself out again.
void TForm1::onDpiChanged(int dpi, const RECT &suggested)
{
    m_frameSize = {suggested.right - suggested.left, suggested.bottom - suggested.top};
    forms::moveFrame(handle(), suggested);
    forms::runHandler([&] { scaleTo(dpi); });
}

void TForm1::onClose()
{
    // Closing the main window ends the program at once: nothing is asked,
    // nothing saved, and the dialog goes with it.
    forms::Application::instance().activation().stop();
    ShowWindow(Form2->handle(), SW_HIDE);
    PostQuitMessage(0);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY:
        return onNotify(*reinterpret_cast<const NMHDR *>(lParam));
    case WM_ACTIVATE:
        onActivate(wParam);
        return 0;
    case WM_MOUSEACTIVATE:
        if (forms::Application::instance().activation().pressed(Window::Main))
            return MA_ACTIVATEANDEAT;
        break;
    case forms::MnemonicMessage:
        return TabControl1->mnemonicPressed(static_cast<wchar_t>(wParam));
    case forms::DpiChanged:
        onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case forms::GetDpiScaledSize:
        *reinterpret_cast<SIZE *>(lParam) = forms::frameSizeAt(Designed, Style, ExStyle, static_cast<int>(wParam));
        return TRUE;
    case WM_GETMINMAXINFO:
        // The window keeps the size of its controls.
        if (m_frameSize.cx > 0) {
            auto &limits = *reinterpret_cast<MINMAXINFO *>(lParam);
            limits.ptMinTrackSize = {m_frameSize.cx, m_frameSize.cy};
            limits.ptMaxTrackSize = {m_frameSize.cx, m_frameSize.cy};
        }
        return 0;
    case WM_CLOSE:
        onClose();
        return 0;
    }
    return DefWindowProcW(handle(), message, wParam, lParam);
}
