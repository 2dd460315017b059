#include "QuenmarForm.h"

#include "Application.h"
#include "DesignedControls.h"
#include "IndexSpinBox.h"
#include "ScriptBuffer.h"
#include "ScriptFile.h"
#include "Text.h"
#include "addtab.h"
#include "editing/Application.h"

#include <cderr.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace {

using forms::DesignedControl;
using Window = forms::WindowActivation::Window;

// A tool window with a sizeable frame; it sizes itself to its controls, so
// the frame only shows that it could.
constexpr DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr DWORD ExStyle = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT;
constexpr int ClientWidth = 593;
constexpr int ClientHeight = 267;

constexpr DWORD Button = WS_TABSTOP | BS_PUSHBUTTON;

// In characters, without the terminating zero: a path in the \\?\ form.
constexpr DWORD LongestPath = 32767;

// In tab order, the stored one; Label1 takes no focus. The script lies on top
// of the frame, inside its border, so the frame's caption labels it.
constexpr DesignedControl Controls[] = {
    {TForm1::Id::TabControl1, WC_TABCONTROLW, L"", WS_TABSTOP, 0, 0, 0, 593, 33},
    {TForm1::Id::Button1, L"BUTTON", L"Добавить...", Button, 0, 8, 42, 75, 25},
    {TForm1::Id::Button2, L"BUTTON", L"Удалить...", Button, 0, 171, 42, 75, 25},
    {TForm1::Id::Memo1, L"EDIT", L"",
     WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN,
     WS_EX_CLIENTEDGE, 15, 98, 561, 129},
    {TForm1::Id::GroupBox1, L"BUTTON", L"MMB script", BS_GROUPBOX, 0, 7, 82, 577, 153},
    {TForm1::Id::Button3, L"BUTTON", L"Скопировать", Button, 0, 8, 242, 75, 25},
    {TForm1::Id::Button4, L"BUTTON", L"Сохранить как", Button, 0, 88, 242, 89, 25},
    {TForm1::Id::SpinEdit1, L"EDIT", L"0", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 447, 42, 121, 22},
    {TForm1::Id::Button5, L"BUTTON", L"Очистить", Button, 0, 184, 242, 75, 25},
    {TForm1::Id::Button6, L"BUTTON", L"Изменить", Button, 0, 90, 42, 75, 25},
    {TForm1::Id::Button7, L"BUTTON", L"Выделить", Button, 0, 252, 42, 75, 25},
    {TForm1::Id::Button8, L"BUTTON", L"О программе", Button, 0, 500, 242, 80, 25},
    {TForm1::Id::Label1, L"STATIC", L"Индекс вкладки:", SS_LEFT | SS_NOPREFIX, 0, 358, 50, 86, 13},
};

// The character after the first single "&" of a caption ("&&" is an "&").
std::optional<wchar_t> mnemonic(std::wstring_view caption)
{
    for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
        if (caption[at] != L'&')
            continue;
        if (caption[at + 1] != L'&')
            return caption[at + 1];
        ++at;
    }
    return std::nullopt;
}

wchar_t upper(wchar_t character)
{
    return static_cast<wchar_t>(
        reinterpret_cast<ULONG_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(character)))));
}

// A failure of the save dialog, for the error display.
std::string saveDialogFailure(DWORD error)
{
    const char *what = error == FNERR_BUFFERTOOSMALL    ? " (the path is too long)"
                       : error == FNERR_INVALIDFILENAME ? " (the file name is not valid)"
                                                        : "";
    char code[16];
    std::snprintf(code, sizeof code, "0x%04lX", static_cast<unsigned long>(error));
    return std::string("The save dialog failed with error ") + code + what;
}

// The common dialogs' library, loaded on first use: linked from the start it
// brings the shell and COM libraries along, which slows every start-up.
template<typename Function>
Function commonDialogs(const char *name)
{
    static const HMODULE library = LoadLibraryW(L"comdlg32.dll");
    const auto function = reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(library, name)));
    if (!function)
        throw std::runtime_error(std::string("comdlg32.dll: ") + name + " is missing");
    return function;
}

// False when the user cancels; a dialog that fails throws, so that the
// failure shows instead of passing for a cancel.
BOOL getSaveFileName(OPENFILENAMEW &dialog)
{
    static const auto run = commonDialogs<BOOL(WINAPI *)(OPENFILENAMEW *)>("GetSaveFileNameW");
    static const auto failure = commonDialogs<DWORD(WINAPI *)()>("CommDlgExtendedError");
    if (run(&dialog))
        return TRUE;
    if (const DWORD error = failure())
        throw std::runtime_error(saveDialogFailure(error));
    return FALSE;
}

// The save dialog's hook: once the dialog has its size, it goes onto the
// screen of the window that was active, centred across it, with a third of
// the free height above it and two thirds below.
UINT_PTR CALLBACK placeSaveDialog(HWND hook, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_NOTIFY || reinterpret_cast<const NMHDR *>(lParam)->code != CDN_INITDONE)
        return 0;
    const OPENFILENAMEW &dialog = *reinterpret_cast<const OFNOTIFYW *>(lParam)->lpOFN;
    const auto active = reinterpret_cast<HWND>(dialog.lCustData);
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    GetMonitorInfoW(MonitorFromWindow(active, MONITOR_DEFAULTTONEAREST), &screen);
    // The hook's window is a child of the Explorer-style dialog.
    const HWND frame = GetParent(hook);
    RECT place{};
    GetWindowRect(frame, &place);
    const RECT &area = screen.rcMonitor;
    const LONG left = area.left + (area.right - area.left - (place.right - place.left)) / 2;
    const LONG top = area.top + (area.bottom - area.top - (place.bottom - place.top)) / 3;
    SetWindowPos(frame, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

std::wstring tabCaption(HWND tabs, int index)
{
    for (std::size_t size = 256;; size *= 2) {
        std::wstring caption(size, L'\0');
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        item.cchTextMax = static_cast<int>(size);
        if (!TabCtrl_GetItem(tabs, index, &item))
            return {};
        caption.resize(wcslen(item.pszText));
        if (caption.size() + 1 < size)
            return caption;
    }
}

} // namespace

TForm1::TForm1()
{
    forms::Application &application = forms::Application::instance();
    // Centred on the primary screen, any half pixel dropped.
    RECT frame = forms::frameForClient(0, 0, ClientWidth, ClientHeight, Style, ExStyle);
    m_frameSize = {frame.right - frame.left, frame.bottom - frame.top};
    OffsetRect(&frame, std::max(0L, (GetSystemMetrics(SM_CXSCREEN) - m_frameSize.cx) / 2),
               std::max(0L, (GetSystemMetrics(SM_CYSCREEN) - m_frameSize.cy) / 2));
    create(L"TForm1", ExStyle, Style, L"Vorlith Builder 1.0", frame, application.handle());

    forms::createControls(handle(), Controls, application.font());
    TabControl1 = GetDlgItem(handle(), Id::TabControl1);
    Button1 = GetDlgItem(handle(), Id::Button1);
    Button2 = GetDlgItem(handle(), Id::Button2);
    Memo1 = GetDlgItem(handle(), Id::Memo1);
    GroupBox1 = GetDlgItem(handle(), Id::GroupBox1);
    Button3 = GetDlgItem(handle(), Id::Button3);
    Button4 = GetDlgItem(handle(), Id::Button4);
    Button5 = GetDlgItem(handle(), Id::Button5);
    Button6 = GetDlgItem(handle(), Id::Button6);
    Button7 = GetDlgItem(handle(), Id::Button7);
    Button8 = GetDlgItem(handle(), Id::Button8);
    Label1 = GetDlgItem(handle(), Id::Label1);
    SpinEdit1 = std::make_unique<forms::IndexSpinBox>(GetDlgItem(handle(), Id::SpinEdit1), Id::SpinEdit1Arrows,
                                                      [this] { SpinEdit1Change(); });
    // The script and the index have no length limit of their own.
    SendMessageW(Memo1, EM_SETLIMITTEXT, 0, 0);
    forms::leaveTabAndEscToWindow(Memo1);
    SendMessageW(SpinEdit1->edit(), EM_SETLIMITTEXT, 0, 0);
    m_focus = forms::FocusMemory(TabControl1);

    forms::WindowActivation &activation = application.activation();
    activation.setWindows(handle(), nullptr);
    activation.setHandlers([this] { FormActivate(); }, [this] { Form2->FormActivate(); });
    // The window shows while it is made, and its first activation runs
    // before the dialog exists.
    activation.shown(Window::Main);
    SetWindowPos(handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(handle());

    Form2 = std::make_unique<TForm2>(m_editor, application.handle());
    activation.setWindows(handle(), Form2->handle());
}

TForm1::~TForm1()
{
    // The dialog must not hand anything to a main window that is going away.
    forms::WindowActivation &activation = forms::Application::instance().activation();
    activation.stop();
    activation.setHandlers(nullptr, nullptr);
    Form2.reset();
    activation.setWindows(nullptr, nullptr);
}

// Event handlers: each runs one operation.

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

std::optional<std::wstring> TForm1::askSaveFileName()
{
    // The file-name field starts with the name chosen last time; the buffer
    // holds the longest path that Windows can return.
    std::wstring fileName(LongestPath + 1, L'\0');
    std::copy_n(m_lastSaveFileName.begin(), std::min<std::size_t>(m_lastSaveFileName.size(), LongestPath - 1),
                fileName.begin());
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFilter = L"Text files(*.txt)\0*.txt\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = fileName.data();
    dialog.nMaxFile = LongestPath;
    // No question before overwriting, no extension added.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_ENABLEHOOK;
    dialog.lpfnHook = placeSaveDialog;
    const BOOL chosen = forms::Application::instance().modal([&](HWND owner) {
        dialog.hwndOwner = owner;
        dialog.lCustData = reinterpret_cast<LPARAM>(owner);
        return getSaveFileName(dialog);
    });
    if (!chosen)
        return std::nullopt;
    fileName.resize(wcslen(fileName.c_str()));
    return fileName;
}

void TForm1::SaveScriptAs()
{
    std::optional<std::wstring> path = std::exchange(m_nextSaveFileName, std::nullopt);
    if (!path)
        path = askSaveFileName();
    if (!path || path->empty())
        return;
    m_lastSaveFileName = *path;
    forms::saveScript(*path, forms::windowText(Memo1));
}

void TForm1::ClearScript()
{
    SetWindowTextW(Memo1, L"");
}

void TForm1::ShowAbout()
{
    forms::Application::instance().showMessage(forms::wide(editing::AboutText), forms::wide(editing::AboutCaption));
}

// What the tab editing operations see of the windows.

void TForm1::appendTab(const std::string &caption)
{
    std::wstring text = forms::wide(caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    TabCtrl_InsertItem(TabControl1, TabCtrl_GetItemCount(TabControl1), &item);
}

bool TForm1::setTabCaption(int index, const std::string &caption)
{
    std::wstring text = forms::wide(caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    return TabCtrl_SetItem(TabControl1, index, &item);
}

bool TForm1::deleteTab(int index)
{
    return TabCtrl_DeleteItem(TabControl1, index);
}

int TForm1::selectedTab() const
{
    return TabCtrl_GetCurSel(TabControl1);
}

void TForm1::setSelectedTab(int index)
{
    // The tab control takes -1 for no selection and refuses an index past
    // its last tab, but not one below -1, which it would keep and later read
    // its tabs with: those are left out here.
    if (index >= -1)
        TabCtrl_SetCurSel(TabControl1, index);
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
    forms::Application::instance().activation().shown(Window::Dialog);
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
    forms::Application::instance().showMessage(forms::wide(text), forms::wide(caption));
}

// Messages.

void TForm1::onCommand(int id, int code)
{
    if (id == Id::SpinEdit1 && code == EN_CHANGE) {
        SpinEdit1->editChanged();
        return;
    }
    if (code != BN_CLICKED)
        return;
    switch (id) {
    case Id::Button1: Button1Click(); break;
    case Id::Button2: Button2Click(); break;
    case Id::Button3: Button3Click(); break;
    case Id::Button4: Button4Click(); break;
    case Id::Button5: Button5Click(); break;
    case Id::Button6: Button6Click(); break;
    case Id::Button7: Button7Click(); break;
    case Id::Button8: Button8Click(); break;
    }
}

LRESULT TForm1::onNotify(const NMHDR &notification)
{
    if (notification.idFrom == Id::TabControl1 && notification.code == TCN_SELCHANGE)
        TabControl1Change();
    else if (notification.idFrom == Id::SpinEdit1Arrows && notification.code == UDN_DELTAPOS)
        return SpinEdit1->arrowPressed(reinterpret_cast<const NMUPDOWN &>(notification));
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

bool TForm1::onMnemonic(wchar_t character)
{
    // The tab control has no mnemonics of its own: Alt with the letter after
    // an "&" in a tab's caption chooses that tab, as a click would.
    const int count = TabCtrl_GetItemCount(TabControl1);
    for (int index = 0; index < count; ++index) {
        const auto letter = mnemonic(tabCaption(TabControl1, index));
        if (letter && upper(*letter) == upper(character)) {
            TabCtrl_SetCurSel(TabControl1, index);
            TabControl1Change();
            return true;
        }
    }
    return false;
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
        return onMnemonic(static_cast<wchar_t>(wParam));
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
