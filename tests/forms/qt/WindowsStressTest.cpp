/*
 * Puts the main window and its tab dialog under extreme loads and compares the tabs, the index box
 * and the memo with script lines from the expected functions. init() opens new windows for each
 * test function and data row; cleanup() closes them and fails on a message box still kept in
 * m_boxes. checkPaste() takes out the box it expects, so what remains is an error no test asked
 * for. The block counts are the written lines plus the empty block after the last line break.
 */
#include "QuenmarForm.h"
#include "WindowsTestSupport.h"
#include "addtab.h"
#include "ReferenceInteger.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

// The real windows under loads far beyond everyday use: many tabs, huge and
// odd tab texts, a huge script, and whatever the clipboard holds pasted into
// the index. Nothing may crash, hang or get lost, and every error shows once.

namespace {

// The last count lines of the buffer before its final (empty) line, as held.
QStringList linesBeforeTheEnd(const QPlainTextEdit *memo, int count)
{
    // Walks back from the end, so the cost depends on count and not on the size of the memo;
    // prepending restores the reading order. A memo with fewer lines gives a shorter list, which
    // then fails the comparison.
    QStringList lines;
    QTextBlock block = memo->document()->lastBlock();
    // Only one empty block is skipped. When the text does not end with a line break, its last line
    // is the last block and is taken too.
    if (block.text().isEmpty())
        block = block.previous();
    // The block before the first one is invalid, which ends the walk in a short memo.
    for (; block.isValid() && lines.size() < count; block = block.previous())
        lines.prepend(block.text());
    return lines;
}

// A long text is reported by its size and first difference, not printed.
QByteArray difference(const QString &actual, const QString &expected)
{
    // Ends at the length of the shorter text when one text begins with the other: "ab" and "abc"
    // give sizes 2 and 3, first difference at 2.
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual.at(at) == expected.at(at))
        ++at;
    return QStringLiteral("sizes %1 and %2, first difference at %3")
        .arg(actual.size())
        .arg(expected.size())
        .arg(at)
        .toUtf8();
}

// What the error display shows for an index text that is not an integer.
QString conversionError(const QString &text)
{
    // The text goes in as it is, with its own quotes neither doubled nor removed: '1' with its
    // quotes is shown as ''1''.
    return QLatin1Char('\'') + text + QStringLiteral("' is not a valid integer value.");
}

} // namespace

// QObject has to be the first base for moc. The addTab declared here hides the one of OpenWindows,
// which types the text key by key instead of setting it.
class WindowsStressTest : public QObject, private OpenWindows
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void thousandTabsThroughTheDialog();
    void megabyteTabText();
    void oddCharactersReachTheScriptUnchanged_data();
    void oddCharactersReachTheScriptUnchanged();
    void millionLineScript();
    void pastedIndexTexts_data();
    void pastedIndexTexts();
    void randomPastedIndexTexts();

private:
    // Both windows have a control named Button1, so this search starts at the dialog, while
    // click() starts at the main window.
    void clickDialog(const char *name) { clickInto(control<QWidget>(m_dialog, name)); }
    void addTab(const QString &text);
    void chooseTab(int index);
    void typeIndex(const QString &text);
    void paste(const QString &text);
    void checkPaste(const QString &pasted);

};

// A message handler is a plain function pointer, so the lambda that filters messages can capture
// nothing and has to find the handler it replaced in a global.
QtMessageHandler previousHandler = nullptr;

void WindowsStressTest::initTestCase()
{
    // The offscreen platform warns at every showing of the dialog or of a
    // message box that it cannot raise windows or pass size hints: a thousand
    // times here, which would use up Qt Test's allowance of warnings and hide
    // any that come after.
    previousHandler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        // Everything else is passed on to Qt Test's own handler, so other warnings are still
        // printed and counted.
        if (!message.startsWith(QLatin1String("This plugin does not support ")))
            previousHandler(type, context, message);
    });
}

void WindowsStressTest::init()
{
    // When this fails, Qt Test does not run the test function, so the tests may use the control
    // pointers without checking them.
    QVERIFY(open());
}

void WindowsStressTest::cleanup()
{
    // The windows are gone before the check can return, so a failure here leaves none of them open
    // for the next test.
    const QString unexpected = close();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

// Texts that no keyboard gives are put into the field directly; the buttons
// are clicked all the same.
void WindowsStressTest::addTab(const QString &text)
{
    // The steps rely on this click returning while the dialog is open; a dialog that blocked here
    // would leave nobody to fill in its field.
    click("Button1");
    m_text->setText(text);
    clickDialog("Button1");
}

void WindowsStressTest::chooseTab(int index)
{
    // A tab scrolled out of the strip still has a rectangle, but a click there would miss it. A
    // failed check returns only from this method: the calling test goes on.
    const QPoint centre = m_tabs->tabRect(index).center();
    QVERIFY2(m_tabs->rect().contains(centre), qPrintable(QStringLiteral("tab %1 is out of view").arg(index)));
    clickInto(m_tabs, centre);
}

void WindowsStressTest::typeIndex(const QString &text)
{
    // Near the left edge the click meets the text and not the step buttons, which usually stand at
    // the right. Ctrl+A then selects the old text, so that the typing replaces it.
    clickInto(m_index, QPoint(10, m_index->height() / 2));
    QTest::keyClick(m_index, Qt::Key_A, Qt::ControlModifier);
    typeText(m_index, text);
}

void WindowsStressTest::paste(const QString &text)
{
    // The clipboard brings the whole text in as one change, where typing would make the box read
    // each unfinished beginning; checkPaste() relies on this when it allows one error box at most.
    QApplication::clipboard()->setText(text);
    clickInto(m_index, QPoint(10, m_index->height() / 2));
    QTest::keyClick(m_index, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_index, Qt::Key_V, Qt::ControlModifier);
}

void WindowsStressTest::thousandTabsThroughTheDialog()
{
    constexpr int Count = 1000;
    // This list does not get in the way of the namespace of the same name: before :: the compiler
    // looks only for namespaces and types, so expected::addTab still works.
    QStringList expected;
    QStringList script;
    for (int i = 0; i < Count; ++i) {
        const QString text = QStringLiteral("Вкладка %1").arg(i);
        addTab(text);
        expected << text;
        script << lineList(expected::addTab(text.toStdString()));
    }
    QCOMPARE(m_tabs->count(), Count);
    // Three script lines for each tab and the empty block at the end: 3001.
    QCOMPARE(m_memo->document()->blockCount(), 3 * Count + 1);
    QCOMPARE(m_memo->toPlainText(), script.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    // Chosen by a click on a tab in view.
    chooseTab(1);
    // The click on the tab must have put its index into the box, since the deletion below is
    // expected to write that index into the script.
    QCOMPARE(m_index->text(), QStringLiteral("1"));
    click("Button2");
    expected.removeAt(1);
    script << lineList(expected::delTab("1"));

    // The last tab, chosen by its index: the strip scrolls to it.
    typeIndex(QStringLiteral("998"));
    // One deletion left 999 tabs, so 998 is the last index. Typing it passes through 9 and 99,
    // which are tabs as well, so no error box is due on the way.
    QCOMPARE(m_tabs->currentIndex(), 998);
    click("Button2");
    expected.removeAt(998);
    script << lineList(expected::delTab("998"));

    // One in the middle: its neighbour's index brings it into view, then
    // it is clicked.
    typeIndex(QStringLiteral("500"));
    chooseTab(499);
    QCOMPARE(m_index->text(), QStringLiteral("499"));
    click("Button2");
    expected.removeAt(499);
    script << lineList(expected::delTab("499"));

    QCOMPARE(m_tabs->count(), Count - 3);
    QStringList captions;
    for (int i = 0; i < m_tabs->count(); ++i)
        captions << m_tabs->tabText(i);
    // Comparing the captions in order shows that the right three tabs went, which the count alone
    // would not.
    QCOMPARE(captions, expected);
    QCOMPARE(m_memo->toPlainText(), script.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void WindowsStressTest::megabyteTabText()
{
    // The piece is 26 characters long, so 65536 of them make 1703936, cut to exactly 1048576. Its
    // quotes and Cyrillic letters put the script's handling of both under load as well.
    const QString text = QStringLiteral("Мегабайт 'tab' 0123456789 ").repeated(1 << 16).left(1 << 20);
    QCOMPARE(text.size(), 1 << 20);

    click("Button1");
    // A QLineEdit cuts its text at maxLength, 32767 characters unless set otherwise. Reading the
    // field back before confirming tells such a cut from a loss further on.
    m_text->setText(text);
    // The field has no length limit of its own.
    QVERIFY2(m_text->text() == text, difference(m_text->text(), text));
    clickDialog("Button1");

    QCOMPARE(m_tabs->count(), 1);
    QVERIFY2(m_tabs->tabText(0) == text, difference(m_tabs->tabText(0), text));
    QCOMPARE(m_memo->document()->blockCount(), 4);
    const QStringList lines = linesBeforeTheEnd(m_memo, 3);
    const QStringList added = lineList(expected::addTab(text.toStdString()));
    // value() gives an empty string for a missing line, so a script that is too short fails here
    // with a message instead of reading past the end of the list.
    QVERIFY2(lines.value(0) == added.at(0), difference(lines.value(0), added.at(0)));
    QCOMPARE(lines.mid(1), added.mid(1));
}

void WindowsStressTest::oddCharactersReachTheScriptUnchanged_data()
{
    QTest::addColumn<QString>("text");
    // True sends the text as key events, false sets it directly, for characters that keys do not
    // normally give.
    QTest::addColumn<bool>("typed");
    QTest::newRow("cyrillic, typed") << QStringLiteral("Вкладка №1 ёЁ") << true;
    QTest::newRow("single quotes, typed") << QStringLiteral("it's 'quoted'") << true;
    QTest::newRow("a quote alone, typed") << QStringLiteral("'") << true;
    QTest::newRow("double quotes, typed") << QStringLiteral("say \"hi\"") << true;
    QTest::newRow("blanks at both ends, typed") << QStringLiteral("  both ends  ") << true;
    // Qt takes & in a tab's caption as the mark of a shortcut key, so this row shows that the text
    // is kept with its ampersands neither dropped nor doubled.
    QTest::newRow("ampersand, typed") << QStringLiteral("&File && more") << true;
    QTest::newRow("beyond the BMP, typed") << QStringLiteral("tab \U0001F600") << true;
    QTest::newRow("tab character") << QStringLiteral("a\tb") << false;
    QTest::newRow("start of heading") << QString(QChar(0x01)) << false;
    // A hexadecimal escape takes in every hexadecimal digit that follows it. The y ends this one;
    // a letter from a to f would become part of it.
    QTest::newRow("delete") << QStringLiteral("x\x7fy") << false;
    QTest::newRow("no-break space") << QStringLiteral("a\u00a0b") << false;
    QTest::newRow("all together") << QStringLiteral("Вкладка\t'\x01\"\x7f'\"") << false;
}

void WindowsStressTest::oddCharactersReachTheScriptUnchanged()
{
    QFETCH(QString, text);
    QFETCH(bool, typed);

    click("Button1");
    if (typed) {
        m_text->selectAll();
        typeText(m_text, text);
    } else {
        m_text->setText(text);
    }
    // Checked before the dialog is confirmed, so that a character lost in the field is not blamed
    // on the tab or the script.
    QCOMPARE(m_text->text(), text);
    clickDialog("Button1");
    QCOMPARE(m_tabs->count(), 1);
    QCOMPARE(m_tabs->tabText(0), text);
    QCOMPARE(linesBeforeTheEnd(m_memo, 3), lineList(expected::addTab(text.toStdString())));

    // The same text again, through a change of the tab.
    chooseTab(0);
    // The dialog is confirmed without touching its field, so the text survives only if the field
    // holds it when the dialog opens for the change.
    click("Button6");
    clickDialog("Button1");
    QCOMPARE(m_tabs->tabText(0), text);
    QCOMPARE(linesBeforeTheEnd(m_memo, 5), lineList(expected::changeTab(text.toStdString(), "0")));
    // Three lines for the added tab, five for the change and the empty block at the end.
    QCOMPARE(m_memo->document()->blockCount(), 9);
}

void WindowsStressTest::millionLineScript()
{
    constexpr int Count = 1000000;
    QString text;
    // Enough for the longest line: nine characters before the number, up to six digits and the
    // line break make 16, so the text never has to be moved while it grows.
    text.reserve(Count * 16);
    for (int i = 0; i < Count; ++i) {
        text += u"' строка ";
        text += QString::number(i);
        text += QLatin1Char('\n');
    }
    m_memo->setPlainText(text);
    QCOMPARE(m_memo->document()->blockCount(), Count + 1);

    QElapsedTimer clock;
    clock.start();
    click("Button7");
    // The time is only reported. No limit is checked, so a slow machine does not fail the test.
    qInfo("appending to %d lines took %lld ms", Count, static_cast<long long>(clock.elapsed()));

    QTextDocument *document = m_memo->document();
    QCOMPARE(document->blockCount(), Count + 3 + 1);
    // No tab was added here: the script line takes the 0 that the index box starts with.
    QCOMPARE(linesBeforeTheEnd(m_memo, 3), lineList(expected::selTab("0")));
    QCOMPARE(document->lastBlock().text(), QString());
    for (int i : {0, 1, Count / 2, Count - 1})
        QCOMPARE(document->findBlockByNumber(i).text(), QStringLiteral("' строка %1").arg(i));
    // Nothing lost or changed anywhere.
    const QString whole = text + scriptText(expected::selTab("0"));
    const QString actual = m_memo->toPlainText();
    QVERIFY2(actual == whole, difference(actual, whole));
}

// Needs the three tabs named below and no box left over from before. It reads the old text,
// selection and script first, since the paste may change them. A failed check returns only to the
// caller, which has to ask Qt Test whether to go on.
void WindowsStressTest::checkPaste(const QString &pasted)
{
    const QStringList captions = {QStringLiteral("name"), QStringLiteral("Вторая"), QStringLiteral("Third")};
    const QString script = m_memo->toPlainText();
    const QString before = m_index->text();
    const int selected = m_tabs->currentIndex();

    paste(pasted);

    // Pasting is not filtered, but the box reads its text as it shows it: a
    // single-line editor shows each line break and other control character
    // (a tab aside) as a space, and the program goes by what is shown.
    const QString text = m_index->text();
    // Equal sizes come first, so that both texts can be read at the same position. A pasted
    // "1\r\n" must show as 1 and two spaces: each character is replaced by itself, none is merged
    // or dropped.
    bool sameButShownAsSpaces = text.size() == pasted.size();
    for (qsizetype i = 0; sameButShownAsSpaces && i < text.size(); ++i) {
        const QChar shownCharacter = text.at(i);
        const QChar pastedCharacter = pasted.at(i);
        sameButShownAsSpaces = shownCharacter == pastedCharacter ||
                               (shownCharacter == QLatin1Char(' ') && pastedCharacter != QLatin1Char('\t') &&
                                (pastedCharacter.category() == QChar::Other_Control ||
                                 pastedCharacter.category() == QChar::Separator_Line ||
                                 pastedCharacter.category() == QChar::Separator_Paragraph));
    }
    const QString shown = text.size() > 80 ? text.left(80) + QStringLiteral("... (%1 characters)").arg(text.size()) : text;
    QVERIFY2(sameButShownAsSpaces, qPrintable(QStringLiteral("box holds %1").arg(shown)));

    const auto value = reference::toInt32(text.toStdString());
    // Pasting the text the box already holds changes nothing, so no error is due even when that
    // text is not an integer.
    if (text == before || value) {
        QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(shown));
    } else {
        QVERIFY2(m_boxes->boxes.size() == 1,
                 qPrintable(QStringLiteral("%1 boxes for %2").arg(m_boxes->boxes.size()).arg(shown)));
        // Taken out of the list, so that the next paste starts with none and cleanup() does not
        // report a box that was expected.
        const ShownBox box = m_boxes->boxes.takeFirst();
        QVERIFY2(box.text == conversionError(text), qPrintable(QStringLiteral("for %1 the box said %2").arg(shown, box.text.left(120))));
        QCOMPARE(box.caption, QApplication::applicationName());
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttonCount, 1);
    }

    // The tabs stay as they were; a valid index of a tab selects it.
    QCOMPARE(m_tabs->count(), captions.size());
    for (int i = 0; i < captions.size(); ++i)
        QCOMPARE(m_tabs->tabText(i), captions.at(i));
    // With three tabs, 2 selects the last one, while 3 or -1 are valid integers without a tab and
    // leave the selection alone. The value is read only once it is known to exist.
    const int expectedSelection = text != before && value && *value >= 0 && *value < captions.size() ? *value : selected;
    QVERIFY2(m_tabs->currentIndex() == expectedSelection,
             qPrintable(QStringLiteral("selection %1, expected %2 after %3").arg(m_tabs->currentIndex()).arg(expectedSelection).arg(shown)));
    QCOMPARE(m_memo->toPlainText(), script);
}

void WindowsStressTest::pastedIndexTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("an index") << QStringLiteral("2");
    QTest::newRow("spaces before an index") << QStringLiteral("   1");
    QTest::newRow("space after an index") << QStringLiteral("1 ");
    // The old text is selected when the paste comes, so pasting nothing must empty the box.
    QTest::newRow("empty") << QString();
    QTest::newRow("dollar alone") << QStringLiteral("$");
    QTest::newRow("0x alone") << QStringLiteral("0x");
    QTest::newRow("0x index") << QStringLiteral("0x2");
    QTest::newRow("hexadecimal minus one") << QStringLiteral("$FFFFFFFF");
    QTest::newRow("nine hexadecimal digits") << QStringLiteral("$100000000");
    QTest::newRow("largest") << QStringLiteral("2147483647");
    QTest::newRow("one past the largest") << QStringLiteral("2147483648");
    QTest::newRow("smallest") << QStringLiteral("-2147483648");
    QTest::newRow("one past the smallest") << QStringLiteral("-2147483649");
    QTest::newRow("huge") << QStringLiteral("123456789012345678901234567890");
    QTest::newRow("cyrillic") << QStringLiteral("два");
    QTest::newRow("newline inside") << QStringLiteral("1\n2");
    QTest::newRow("newline after an index") << QStringLiteral("1\n");
    QTest::newRow("windows line break") << QStringLiteral("1\r\n");
    QTest::newRow("carriage return inside") << QStringLiteral("1\r2");
    // Joined from parts because \0 followed by 2 in one literal would be read as a single octal
    // escape.
    QTest::newRow("NUL inside") << QStringLiteral("1") + QChar(0) + QStringLiteral("2");
    QTest::newRow("tab before an index") << QStringLiteral("\t1");
    QTest::newRow("decimal separator") << QStringLiteral("1.0");
    QTest::newRow("two signs") << QStringLiteral("+-1");
    QTest::newRow("quote") << QStringLiteral("'1'");
    QTest::newRow("emoji") << QStringLiteral("\U0001F600");
    QTest::newRow("10 KB of digits") << QString(10240, QLatin1Char('7'));
    QTest::newRow("10 KB of spaces, then an index") << QString(10239, QLatin1Char(' ')) + QLatin1Char('0');
    QTest::newRow("10 KB of hexadecimal") << QLatin1Char('$') + QString(10239, QLatin1Char('F'));
    QTest::newRow("10 KB of cyrillic") << QStringLiteral("Я").repeated(10240);
    QTest::newRow("10 KB of lines") << QStringLiteral("1\n").repeated(5120);
}

void WindowsStressTest::pastedIndexTexts()
{
    QFETCH(QString, text);
    addTab(QStringLiteral("name"));
    addTab(QStringLiteral("Вторая"));
    addTab(QStringLiteral("Third"));
    // Starts from the middle tab with 1 in the box. No row pastes exactly that text, so each one
    // is a real change.
    chooseTab(1);
    checkPaste(text);

    // "Выделить" copies the index text into the script as the box holds it.
    const QString index = m_index->text();
    click("Button7");
    QVERIFY(linesBeforeTheEnd(m_memo, 3) == lineList(expected::selTab(index.toStdString())));
}

void WindowsStressTest::randomPastedIndexTexts()
{
    addTab(QStringLiteral("name"));
    addTab(QStringLiteral("Вторая"));
    addTab(QStringLiteral("Third"));
    chooseTab(1);

    // Pieces of what integers are made of, and of what they are not.
    const QStringList pieces = {QStringLiteral("0"), QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("9"),
                                QStringLiteral("+"), QStringLiteral("-"),  QStringLiteral(" "),  QStringLiteral("$"),
                                QStringLiteral("x"), QStringLiteral("0x"), QStringLiteral("F"),  QStringLiteral("a"),
                                QStringLiteral("g"), QStringLiteral("Я"),  QStringLiteral("ё"),  QStringLiteral("\n"),
                                QStringLiteral("\t"), QStringLiteral("."), QStringLiteral(","),  QStringLiteral("'"),
                                QStringLiteral("\U0001F600"),            QStringLiteral("99999999999")};
    // A fixed seed gives the same texts on every run, so the round named in the warning can be
    // repeated.
    constexpr quint32 Seed = 20240615;
    QRandomGenerator random(Seed);
    // Each round starts from the text and selection the last one left. Rounds 14, 29, 44 and 59
    // are the long ones; the others have 0 to 11 pieces, so some may paste nothing. Lengths count
    // pieces, not characters: the longest piece has eleven.
    for (int round = 0; round < 60; ++round) {
        // Mostly short texts, now and then one of about 10 KB.
        const int length = round % 15 == 14 ? 4000 + random.bounded(1000) : random.bounded(12);
        QString text;
        for (int i = 0; i < length; ++i)
            text += pieces.at(random.bounded(int(pieces.size())));
        checkPaste(text);
        // Without this the loop would run on after a failed round, and the warning would not name
        // the round that failed first.
        if (QTest::currentTestFailed()) {
            qWarning("seed %u, round %d", Seed, round);
            return;
        }
    }
}

QTEST_MAIN(WindowsStressTest)
#include "WindowsStressTest.moc"
