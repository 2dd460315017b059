#include "SaveDialog.h"

#include "Application.h"
#include "ErrorDisplay.h"
#include "Text.h"
#include "WindowFrame.h"
#include "editing/DesignedWindows.h"
#include "output/SystemLibrary.h"

#include <cderr.h>
#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <utility>

namespace forms {

namespace {

// In characters, without the terminating zero: a path in the \\?\ form.
constexpr DWORD LongestPath = 32767;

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
    const auto function = output::systemFunction<Function>(L"comdlg32.dll", name);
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

// Characters on the clipboard as text, 0 when it holds none.
std::size_t clipboardTextLength(HWND owner)
{
    if (!OpenClipboard(owner))
        return 0;
    std::size_t length = 0;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *text = static_cast<const wchar_t *>(GlobalLock(data))) {
            length = wcsnlen(text, GlobalSize(data) / sizeof(wchar_t));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return length;
}

// The save dialog's name field refuses an edit that would make it too long
// whole, and says so: its own limit would cut a paste to fit, naming another
// file.
LRESULT CALLBACK nameFieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    std::size_t inserted = 0;
    if (message == WM_PASTE)
        inserted = clipboardTextLength(field);
    else if (message == WM_CHAR && wParam >= L' ')
        inserted = 1;
    if (inserted > 0) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const auto kept = static_cast<std::size_t>(GetWindowTextLengthW(field)) - (end - start);
        if (!editing::fitsSaveNameField(kept, inserted)) {
            showError(editing::SaveNameTooLongMessage);
            return 0;
        }
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

void limitNameField(HWND dialog)
{
    // The edit control of the name combo box in the Explorer-style dialog,
    // which Wine nests deeper than Windows; an edit control of its own in
    // older dialogs.
    EnumChildWindows(
        dialog,
        [](HWND field, LPARAM) WINAPI -> BOOL {
            wchar_t kind[8] = {};
            GetClassNameW(field, kind, 8);
            if (lstrcmpiW(kind, L"Edit") == 0 &&
                (GetDlgCtrlID(field) == edt1 || GetDlgCtrlID(GetParent(field)) == cmb13)) {
                SendMessageW(field, EM_LIMITTEXT, editing::SaveNameLength, 0);
                SetWindowSubclass(field, nameFieldProcedure, 1, 0);
            }
            return TRUE;
        },
        0);
}

constexpr UINT NameFieldReady = WM_APP;

// The save dialog's hook: once the dialog has its size, it goes onto the
// screen of the window that was active.
UINT_PTR CALLBACK placeSaveDialog(HWND hook, UINT message, WPARAM, LPARAM lParam)
{
    // Posted at the end of the dialog's making, when its controls are all
    // there.
    if (message == NameFieldReady) {
        limitNameField(GetParent(hook));
        return 0;
    }
    if (message != WM_NOTIFY || reinterpret_cast<const NMHDR *>(lParam)->code != CDN_INITDONE)
        return 0;
    const OPENFILENAMEW &dialog = *reinterpret_cast<const OFNOTIFYW *>(lParam)->lpOFN;
    const auto active = reinterpret_cast<HWND>(dialog.lCustData);
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    GetMonitorInfoW(MonitorFromWindow(active, MONITOR_DEFAULTTONEAREST), &screen);
    // The hook's window is a child of the Explorer-style dialog.
    placeFramed(GetParent(hook), screen.rcMonitor, editing::ShareAbove::Third);
    // The name field takes what a name may be; the folder it is in may make
    // the whole path longer.
    PostMessageW(hook, NameFieldReady, 0, 0);
    return 0;
}

} // namespace

std::optional<output::FileName> SaveDialog::askFileName(const output::FileName &lastName)
{
    if (m_nextFileName)
        return *std::exchange(m_nextFileName, std::nullopt);
    // The file-name field starts with the name chosen last time; the buffer
    // holds the longest path that Windows can return.
    std::wstring fileName(LongestPath + 1, L'\0');
    std::copy_n(lastName.begin(), std::min<std::size_t>(lastName.size(), LongestPath - 1), fileName.begin());
    // One filter: what it shows, NUL, its pattern, and a NUL to end the list.
    const std::wstring filter =
        wide(editing::SaveFilterName) + L'\0' + wide(editing::SaveFilterPattern) + L'\0';
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = fileName.data();
    dialog.nMaxFile = LongestPath;
    // No question before overwriting, no extension added.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_ENABLEHOOK;
    dialog.lpfnHook = placeSaveDialog;
    const BOOL chosen = Application::instance().modal([&](HWND owner) {
        dialog.hwndOwner = owner;
        dialog.lCustData = reinterpret_cast<LPARAM>(owner);
        return getSaveFileName(dialog);
    });
    if (!chosen)
        return std::nullopt;
    fileName.resize(wcslen(fileName.c_str()));
    return fileName;
}

} // namespace forms
