#pragma once

#include <QString>

class QPlainTextEdit;

namespace forms {

// The script buffer is the editor's document: one text block per line, so a
// final line break is an empty last block.

// Adds a line at the very end, wherever the caret stands: after an empty text
// or a final line break, the line and a line break; after a last line typed
// without Enter, a line break and the line. Drops the selection, leaves the
// caret at the end, and cannot be undone. Touches only the last block, so it
// costs the same however long the script is.
void appendScriptLine(QPlainTextEdit &editor, const QString &line);

// The buffer's whole text with "\n" between lines, exactly as held: unlike
// QPlainTextEdit::toPlainText() it keeps no-break spaces.
QString scriptText(const QPlainTextEdit &editor);

} // namespace forms
