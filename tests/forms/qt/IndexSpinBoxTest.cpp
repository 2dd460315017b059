/*
 * Tests a spin box that treats its content as free text: typed characters are filtered, pasted and
 * set texts are not, and steps work on 32-bit integers that wrap. Each test starts from a fresh
 * window in which the box shows "0" and has been given the focus. Input is sent to the box itself,
 * as a user's would be; its inner line edit is used to clear the text and to set or read the
 * selection. The arrow tests find their click positions through the style, and the repeat test
 * orders steps and timer marks in one log.
 */
#include "IndexSpinBox.h"
#include "WindowsTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

using forms::IndexSpinBox;

class IndexSpinBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingKeepsOnlyAllowedKeys_data();
    void typingKeepsOnlyAllowedKeys();
    void enterIsDropped();
    void pastingIsNotFiltered();
    void stepsAreUnclamped_data();
    void stepsAreUnclamped();
    void arrowButtonsStep();
    void heldArrowRepeats();
    void oneChangeEventPerRealChange();
    void leavingKeepsTheText();
    void enteringByKeyboardSelectsAll();

private:
    QLineEdit *edit() const { return m_box->findChild<QLineEdit *>(); }

    // Parent of the two widgets below, so deleting it in cleanup frees them as well.
    QWidget *m_window = nullptr;
    IndexSpinBox *m_box = nullptr;
    QLineEdit *m_neighbour = nullptr;
};

void IndexSpinBoxTest::init()
{
    m_window = new QWidget;
    // Created before the box, because the default tab order follows creation:
    // enteringByKeyboardSelectsAll needs Tab to lead from here to the box.
    m_neighbour = new QLineEdit(m_window);
    m_box = new IndexSpinBox(m_window);
    m_box->setGeometry(10, 40, 121, 22);
    m_box->setText(QStringLiteral("0"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_box->setFocus();
}

void IndexSpinBoxTest::cleanup()
{
    delete m_window;
}

void IndexSpinBoxTest::typingKeepsOnlyAllowedKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Taken from the locale, so the row tests "1.5" or "1,5" according to where it runs.
    const QString point = QLocale().decimalPoint();
    QTest::newRow("digits") << "0123456789" << "0123456789";
    // The filter judges single characters, not whether the result is a number.
    QTest::newRow("signs anywhere") << "+-5-" << "+-5-";
    QTest::newRow("decimal separator") << "1" + point + "5" << "1" + point + "5";
    QTest::newRow("letters dropped") << "a1b2x$" << "12";
    QTest::newRow("space dropped") << " 7 " << "7";
    QTest::newRow("cyrillic dropped") << "ф9" << "9";
}

void IndexSpinBoxTest::typingKeepsOnlyAllowedKeys()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    // Removes the "0" from init, which would otherwise show up in the result.
    edit()->clear();
    typeText(m_box, typed);
    QCOMPARE(m_box->text(), kept);
}

void IndexSpinBoxTest::enterIsDropped()
{
    edit()->selectAll();
    typeText(m_box, QStringLiteral("12"));
    QTest::keyClick(m_box, Qt::Key_Return);
    QTest::keyClick(m_box, Qt::Key_Enter);
    QCOMPARE(m_box->text(), QStringLiteral("12"));
    // QAbstractSpinBox selects its whole text on Enter. With such a selection the first Backspace
    // would empty the box, instead of the two removing "2" and then "1".
    QVERIFY(!edit()->hasSelectedText());
    QTest::keyClick(m_box, Qt::Key_Backspace);
    QTest::keyClick(m_box, Qt::Key_Backspace);
    // control keys pass, and an empty text can stand
    QCOMPARE(m_box->text(), QString());
}

void IndexSpinBoxTest::pastingIsNotFiltered()
{
    QApplication::clipboard()->setText(QStringLiteral("abc $1 "));
    edit()->selectAll();
    QTest::keyClick(m_box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_box->text(), QStringLiteral("abc $1 "));
}

void IndexSpinBoxTest::stepsAreUnclamped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("stepped");
    QTest::newRow("up") << "5" << int(Qt::Key_Up) << "6";
    QTest::newRow("below zero") << "0" << int(Qt::Key_Down) << "-1";
    QTest::newRow("not an integer counts as 0") << "abc" << int(Qt::Key_Up) << "1";
    QTest::newRow("sign alone") << "-" << int(Qt::Key_Down) << "-1";
    QTest::newRow("empty") << "" << int(Qt::Key_Up) << "1";
    QTest::newRow("formatted anew") << "+007" << int(Qt::Key_Up) << "8";
    // A "$" marks hexadecimal: $10 is 16, one step down is 15, and the result is written in
    // decimal.
    QTest::newRow("hexadecimal") << "$10" << int(Qt::Key_Down) << "15";
    // Steps wrap as 32-bit integers do, rather than stopping at the limits.
    QTest::newRow("wraps at the top") << "2147483647" << int(Qt::Key_Up) << "-2147483648";
    QTest::newRow("wraps at the bottom") << "-2147483648" << int(Qt::Key_Down) << "2147483647";
}

void IndexSpinBoxTest::stepsAreUnclamped()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, stepped);
    m_box->setText(text);
    QTest::keyClick(m_box, Qt::Key(key));
    QCOMPARE(m_box->text(), stepped);
}

// Asks the style where an arrow lies, in the box's own coordinates. The options repeat the box's
// real frame and button symbols, since the style may place the arrows by them and a click could
// otherwise miss.
static QPoint arrowCentre(IndexSpinBox *box, QStyle::SubControl arrow)
{
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.buttonSymbols = box->buttonSymbols();
    option.frame = box->hasFrame();
    return box->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, box).center();
}

// Calls back on each timer event the box gets, before the box handles it.
class TimerWatch final : public QObject
{
public:
    TimerWatch(QObject *watched, std::function<void()> onTimer)
        : m_onTimer(std::move(onTimer))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            m_onTimer();
        // Lets the event go on to the box; returning true would swallow it and the arrow would
        // never repeat.
        return false;
    }

private:
    std::function<void()> m_onTimer;
};

void IndexSpinBoxTest::arrowButtonsStep()
{
    m_box->setText(QStringLiteral("1"));
    QTest::mouseClick(m_box, Qt::LeftButton, {}, arrowCentre(m_box, QStyle::SC_SpinBoxUp));
    QCOMPARE(m_box->text(), QStringLiteral("2"));
    // From 2, four clicks pass 1, 0 and -1 and end at -2.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(m_box, Qt::LeftButton, {}, arrowCentre(m_box, QStyle::SC_SpinBoxDown));
    QCOMPARE(m_box->text(), QStringLiteral("-2"));
}

// A held arrow steps at once, again after 400 ms and then every 100 ms, all
// within the 5% a coarse Qt timer may move. Each bound is a precise timer of
// the test's own, started just before the box starts its timer (for "not
// sooner") or just after it (for "not later"). The event loop runs timers in
// the order they fall due, so the order of the log holds however late a busy
// machine runs them.
void IndexSpinBoxTest::heldArrowRepeats()
{
    // Takes both the box's texts and the names of expired marks, so a position in the list tells
    // the order in time.
    QStringList log;
    const auto mark = [&](const QString &name, int ms) {
        QTimer::singleShot(ms, Qt::PreciseTimer, m_box, [&log, name] { log << name; });
    };
    // The box's repeat timer is started by the timer event that makes the
    // first repeat, before that step.
    bool repeating = false;
    TimerWatch watch(m_box, [&] {
        // exchange returns the old value, so only the first timer event sets this mark.
        if (!std::exchange(repeating, true))
            mark(QStringLiteral("90 ms after the first repeat"), 90);
    });
    connect(m_box, &IndexSpinBox::textChanged, this, [&](const QString &text) {
        log << text;
        // The box started its timer for the next step before it stepped.
        if (text == QLatin1String("1"))
            mark(QStringLiteral("450 ms after the press"), 450);
        // With 5% of play the first repeat falls 380 to 420 ms after the press, between the marks
        // at 375 and 450; the next one 95 to 105 ms later, between those at 90 and 125.
        if (text == QLatin1String("2"))
            mark(QStringLiteral("125 ms after the first repeat"), 125);
    });

    // The box already shows "0", so this logs nothing and the list is still empty at the press.
    m_box->setText(QStringLiteral("0"));
    const QPoint up = arrowCentre(m_box, QStyle::SC_SpinBoxUp);
    mark(QStringLiteral("375 ms after the press"), 375);
    QTest::mousePress(m_box, Qt::LeftButton, {}, up);
    // No event loop has run since the press, so this step came from the press itself.
    QCOMPARE(log, QStringList{QStringLiteral("1")});
    QTRY_VERIFY(log.contains(QLatin1String("450 ms after the press"))
                && log.contains(QLatin1String("125 ms after the first repeat")));
    QTest::mouseRelease(m_box, Qt::LeftButton, {}, up);

    const auto before = [&](const char *earlier, const char *later) {
        const qsizetype first = log.indexOf(QLatin1String(earlier));
        // indexOf gives -1 for a missing entry, so the check fails when either one is absent.
        return first >= 0 && first < log.indexOf(QLatin1String(later));
    };
    QVERIFY2(before("375 ms after the press", "2"), qPrintable(log.join(", ")));
    QVERIFY2(before("2", "450 ms after the press"), qPrintable(log.join(", ")));
    QVERIFY2(before("90 ms after the first repeat", "3"), qPrintable(log.join(", ")));
    QVERIFY2(before("3", "125 ms after the first repeat"), qPrintable(log.join(", ")));

    // Released, the box steps no more: a step due within 105 ms would come
    // before this mark.
    const QString released = m_box->text();
    log.clear();
    mark(QStringLiteral("150 ms after the release"), 150);
    QTRY_VERIFY(!log.isEmpty());
    QCOMPARE(log, QStringList{QStringLiteral("150 ms after the release")});
    QCOMPARE(m_box->text(), released);
}

void IndexSpinBoxTest::oneChangeEventPerRealChange()
{
    // Created after init has set "0", so that change is not counted.
    QSignalSpy changes(m_box, &IndexSpinBox::textChanged);
    m_box->setText(QStringLiteral("0"));
    QCOMPARE(changes.size(), 0);
    m_box->setText(QStringLiteral("3"));
    QTest::keyClick(m_box, Qt::Key_Up);
    edit()->selectAll();
    typeText(m_box, QStringLiteral("12"));
    QTest::keyClick(m_box, Qt::Key_A); // dropped: no change
    // The four are "3", "4", "1" and "12": typing over the selected "4" replaces it in one change,
    // with no empty text reported in between.
    QCOMPARE(changes.size(), 4);
    QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("3"));
    QCOMPARE(changes.at(1).at(0).toString(), QStringLiteral("4"));
    QCOMPARE(changes.at(2).at(0).toString(), QStringLiteral("1"));
    QCOMPARE(changes.at(3).at(0).toString(), QStringLiteral("12"));
}

void IndexSpinBoxTest::leavingKeepsTheText()
{
    // Texts that are unfinished, empty or oddly formatted: leaving the box must neither correct
    // nor reformat them.
    for (const QString &text : {QStringLiteral("-"), QString(), QStringLiteral("+007"), QStringLiteral("1,5")}) {
        m_box->setText(text);
        m_box->setFocus();
        QTest::keyClick(m_box, Qt::Key_Tab);
        QVERIFY(!m_box->hasFocus());
        QCOMPARE(m_box->text(), text);
    }
}

void IndexSpinBoxTest::enteringByKeyboardSelectsAll()
{
    m_box->setText(QStringLiteral("123"));
    // init gave the box the focus, so it has to leave first for Tab to bring it back.
    m_neighbour->setFocus();
    QTest::keyClick(m_neighbour, Qt::Key_Tab);
    QVERIFY(m_box->hasFocus());
    QCOMPARE(edit()->selectedText(), QStringLiteral("123"));
    // Replaces the selected "123"; without the selection the digit would be added to it.
    typeText(m_box, QStringLiteral("7"));
    QCOMPARE(m_box->text(), QStringLiteral("7"));
}

QTEST_MAIN(IndexSpinBoxTest)
#include "IndexSpinBoxTest.moc"
