/*
 * Two independent helpers for a multi-line edit control: one appends text through selection and
 * replacement messages, the other installs a subclass procedure that alters only the control's
 * WM_GETDLGCODE answer.
 */
#include "ScriptBuffer.h"

#include <commctrl.h>

#include <string>

namespace forms {

namespace {

LRESULT CALLBACK dialogKeysProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // Without a MSG in lParam the query concerns no particular key, so the control's own answer
    // stands.
    if (message == WM_GETDLGCODE && lParam) {
        const MSG &key = *reinterpret_cast<const MSG *>(lParam);
        if (key.message == WM_KEYDOWN && (key.wParam == VK_TAB || key.wParam == VK_ESCAPE))
            return DefSubclassProc(window, message, wParam, lParam) & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

void appendScriptLine(HWND editor, std::wstring_view line)
{
    // The editor wraps no lines, so its last line is the text after the last
    // line break.
    const auto lastLine = SendMessageW(editor, EM_GETLINECOUNT, 0, 0) - 1;
    // EM_LINELENGTH takes a character index, not a line number, so the line's start is looked up
    // first.
    const auto lastLineStart = SendMessageW(editor, EM_LINEINDEX, lastLine, 0);
    const bool lastLineOpen = SendMessageW(editor, EM_LINELENGTH, lastLineStart, 0) > 0;

    // Adding "c" to "a\r\nb" gives "a\r\nb\r\nc"; adding it to "a\r\n" gives "a\r\nc\r\n".
    const std::wstring text = lastLineOpen ? L"\r\n" + std::wstring(line) : std::wstring(line) + L"\r\n";
    const auto end = GetWindowTextLengthW(editor);
    SendMessageW(editor, EM_SETSEL, end, end);
    // FALSE: the replacement cannot be undone.
    SendMessageW(editor, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(editor, EM_SCROLLCARET, 0, 0);
}

void leaveTabAndEscToWindow(HWND editor)
{
    SetWindowSubclass(editor, &dialogKeysProcedure, 1, 0);
}

} // namespace forms
