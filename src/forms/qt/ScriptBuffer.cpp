#include "ScriptBuffer.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace forms {

void appendScriptLine(QPlainTextEdit &editor, const QString &line)
{
    QTextDocument *document = editor.document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    const QString lastLine = cursor.block().text();
    // Shift+Enter puts a line separator inside a block; it ends a line too.
    const bool lastLineOpen = !lastLine.isEmpty() && !lastLine.endsWith(QChar::LineSeparator);

    // Turning undo off drops the undo history: what the user typed before
    // cannot be undone across generated lines, and these cannot be undone.
    document->setUndoRedoEnabled(false);
    // One edit block: the editor lays out and repaints once per line, not
    // once for the text and again for the line break.
    cursor.beginEditBlock();
    if (lastLineOpen) {
        cursor.insertBlock();
        cursor.insertText(line);
    } else {
        cursor.insertText(line);
        cursor.insertBlock();
    }
    cursor.endEditBlock();
    document->setUndoRedoEnabled(true);
    editor.setTextCursor(cursor);
}

QString scriptText(const QPlainTextEdit &editor)
{
    QString text = editor.document()->toRawText();
    for (QChar &character : text) {
        if (character == QChar::ParagraphSeparator || character == QChar::LineSeparator)
            character = QLatin1Char('\n');
    }
    return text;
}

} // namespace forms
