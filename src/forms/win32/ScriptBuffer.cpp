#include "ScriptBuffer.h"

#include <string>

namespace forms {

void appendScriptLine(HWND editor, std::wstring_view line)
{
    // The editor wraps no lines, so its last line is the text after the last
    // line break.
    const auto lastLine = SendMessageW(editor, EM_GETLINECOUNT, 0, 0) - 1;
    const auto lastLineStart = SendMessageW(editor, EM_LINEINDEX, lastLine, 0);
    const bool lastLineOpen = SendMessageW(editor, EM_LINELENGTH, lastLineStart, 0) > 0;

    const std::wstring text = lastLineOpen ? L"\r\n" + std::wstring(line) : std::wstring(line) + L"\r\n";
    const auto end = GetWindowTextLengthW(editor);
    SendMessageW(editor, EM_SETSEL, end, end);
    // FALSE: the replacement cannot be undone.
    SendMessageW(editor, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(editor, EM_SCROLLCARET, 0, 0);
}

} // namespace forms
