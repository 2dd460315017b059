// A command as the script grows: one press of "Выделить" (Button7), which
// appends three lines through the real window and its real editor, with the
// script buffer already holding 0, 10 (enough to fill the view), 10,000,
// 100,000 and 1,000,000 lines. The baseline appends the same three lines with
// QPlainTextEdit::appendPlainText to a plain editor of the same size and
// settings that holds the same buffer.
//
//   select_bench [RUNS [LINES...]]

#include "BenchReport.h"
#include "QuenmarForm.h"
#include "WindowBench.h"
#include "script/ScriptVocabulary.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

// The text from position to the end, with "\n" between lines.
QString tailFrom(QPlainTextEdit &editor, int position)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(position);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// Drops what the last press appended, so every press meets the same buffer.
void cutBackTo(QPlainTextEdit &editor, int end)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(end);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    bench::settle();
}

// The two timed actions, by name, so that a profiler can be pointed at them
// (valgrind --tool=callgrind --toggle-collect='*timedSelectPress*').
[[gnu::noinline]] void timedSelectPress(QPushButton *select)
{
    bench::click(select);
    bench::settle();
}

[[gnu::noinline]] void timedAppendPlainText(QPlainTextEdit &plain, const QStringList &lines)
{
    for (const QString &line : lines)
        plain.appendPlainText(line);
    bench::settle();
}

std::string withThousands(qsizetype count)
{
    std::string digits = std::to_string(count);
    for (auto at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

// One buffer size: a real main window and a plain editor of the same size
// and settings, both holding the same script.
class Scene final
{
public:
    Scene(qsizetype lines, const QStringList &pressLines)
        : m_pressLines(pressLines)
    {
        bench::showAndWait(&m_form);
        m_memo = bench::control<QPlainTextEdit>(&m_form, "Memo1");
        m_select = bench::control<QPushButton>(&m_form, "Button7");

        m_plainWindow.setFixedSize(m_form.size());
        m_plainWindow.setFont(m_form.font());
        m_plain = new QPlainTextEdit(&m_plainWindow);
        m_plain->setGeometry(m_memo->geometry());
        m_plain->setLineWrapMode(m_memo->lineWrapMode());
        m_plain->setHorizontalScrollBarPolicy(m_memo->horizontalScrollBarPolicy());
        m_plain->setVerticalScrollBarPolicy(m_memo->verticalScrollBarPolicy());
        m_plain->setFrameStyle(m_memo->frameStyle());
        bench::showAndWait(&m_plainWindow);

        const QString buffer = bench::scriptLines(lines);
        m_memo->setPlainText(buffer);
        m_plain->setPlainText(buffer);
        // Both views follow the end of the script, as they do in use.
        m_memo->moveCursor(QTextCursor::End);
        m_plain->moveCursor(QTextCursor::End);
        bench::settle();
        m_memoEnd = m_memo->document()->characterCount() - 1;
        m_plainEnd = m_plain->document()->characterCount() - 1;
    }

    // Each sample is the mean of a few presses, every one on the same buffer:
    // one press is about a millisecond, where this machine's jitter shows.
    double pressSelect()
    {
        double total = 0;
        for (int press = 0; press < bench::PressesPerSample; ++press) {
            total += bench::nanosecondsOf([&] { timedSelectPress(m_select); });
            if (tailFrom(*m_memo, m_memoEnd) != m_pressLines.join(QLatin1Char('\n')) + QLatin1Char('\n'))
                qFatal("the press did not append the select lines");
            cutBackTo(*m_memo, m_memoEnd);
        }
        return total / bench::PressesPerSample;
    }

    double appendPlainText()
    {
        double total = 0;
        for (int press = 0; press < bench::PressesPerSample; ++press) {
            total += bench::nanosecondsOf([&] { timedAppendPlainText(*m_plain, m_pressLines); });
            cutBackTo(*m_plain, m_plainEnd);
        }
        return total / bench::PressesPerSample;
    }

private:
    const QStringList m_pressLines;
    TForm1 m_form;
    QPlainTextEdit *m_memo = nullptr;
    QPushButton *m_select = nullptr;
    QWidget m_plainWindow;
    QPlainTextEdit *m_plain = nullptr;
    int m_memoEnd = 0;
    int m_plainEnd = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatformUnlessChosen();
    QApplication application(argc, argv);
    const int runs = bench::runsFrom(argc, argv, 21);

    std::vector<qsizetype> sizes = {0, 10, 10'000, 100'000, 1'000'000};
    if (argc > 2)
        sizes.clear();
    for (int at = 2; at < argc; ++at)
        sizes.push_back(std::atoll(argv[at]));

    // What a press appends while the index is "0".
    QStringList pressLines;
    for (const auto &line : script::SelTab("0"))
        pressLines << QString::fromStdString(line);

    // Every size lives at once, so the sizes take turns too and a slow patch
    // of the machine cannot make one size look slower than another.
    std::map<qsizetype, std::unique_ptr<Scene>> scenes;
    for (const qsizetype lines : sizes) {
        scenes[lines] = std::make_unique<Scene>(lines, pressLines);
        scenes[lines]->pressSelect();
        scenes[lines]->appendPlainText();
    }
    std::map<qsizetype, bench::Samples> bySize;
    for (int run = 0; run < runs; ++run) {
        for (auto &[lines, scene] : scenes) {
            bySize[lines].ours.push_back(scene->pressSelect());
            bySize[lines].baseline.push_back(scene->appendPlainText());
        }
    }

    for (const auto &[lines, samples] : bySize) {
        const std::string figure = "2 Select press, " + withThousands(lines) + " lines, vs appendPlainText";
        bench::logSamples(figure + " [ns]", samples);
        bench::reportTimes(figure, samples, lines == 1'000'000 ? 1.5 : 0);
    }

    // Growth with the script: the longest buffer against the empty one, as
    // asked, and against one that just fills the view, where the press has
    // the same scrolling and painting to do.
    auto growth = [&](const std::string &figure, qsizetype lines, qsizetype reference, bool ours, double target) {
        if (!bySize.count(lines) || !bySize.count(reference))
            return;
        const double at = bench::median(ours ? bySize[lines].ours : bySize[lines].baseline);
        const double from = bench::median(ours ? bySize[reference].ours : bySize[reference].baseline);
        bench::report(figure, bench::milliseconds(at), bench::milliseconds(from), at / from, target);
    };
    growth("2 Select press, 1,000,000 lines vs empty buffer", 1'000'000, 0, true, 2.0);
    growth("2 Select press, 1,000,000 lines vs 10 lines (view full)", 1'000'000, 10, true, 0);
    growth("2 appendPlainText, 1,000,000 lines vs empty buffer", 1'000'000, 0, false, 0);
    growth("2 appendPlainText, 1,000,000 lines vs 10 lines", 1'000'000, 10, false, 0);
    return 0;
}
