#pragma once

#include <windows.h>

#include <string_view>

namespace forms {

// The script buffer is a multi-line edit control, which holds its line breaks
// as CR LF itself: its text is the saved text as it is.

// Adds a line at the very end, wherever the caret stands: after an empty text
// or a final line break, the line and CR LF; after a last line typed without
// Enter, CR LF and the line. Drops the selection, leaves the caret at the end,
// and cannot be undone. Looks only at the last line, so it costs the same
// however long the script is.
void appendScriptLine(HWND editor, std::wstring_view line);

// Makes the editor leave Tab and Esc to the window: a multi-line edit control
// asks for every key, so in a window run by the dialog manager it would take
// Tab as a character (and treat Esc as closing the window). Enter stays a
// line break.
void leaveTabAndEscToWindow(HWND editor);

} // namespace forms
