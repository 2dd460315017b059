/*
 * Drives the main form and its dialog with simulated mouse and key input, then checks the tab
 * strip, the index box, the script text and the message boxes that were raised. The windows, their
 * controls and the input helpers come from the OpenWindows base, opened by init() and closed by
 * cleanup() around each test. Raised boxes collect in m_boxes->boxes, so a test takes or clears
 * those it expects before it counts again. Tests that start from existing text save script() as
 * "before" and compare only what an operation adds. A recurring theme is the passage from the
 * dialog back into the main window, which is when a confirmed change is carried out or tried
 * again.
 */
#include "PreviewTabBar.h"
#include "QuenmarForm.h"
#include "WindowsTestSupport.h"
#include "addtab.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace {

// Script text expected for one tab added with the dialog's initial text "name". It is initialised
// before main() runs, so the helpers called here have to work without a QApplication.
const QString AddName = scriptText(expected::addTab("name"));

} // namespace

// QObject has to stay the first base, as moc requires it. Qt Test runs the private slots as tests,
// apart from the specially named init(), cleanup() and the "_data" function.
class TabWindowsTest : public QObject, private OpenWindows
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so every row of the
    // caption test starts with its own opened windows.
    void init();
    void cleanup();

    void startsEmptyAndCentred();
    void controlsSitWhereDesignedAndShowWholeCaptions();
    void tabOrderFollowsTheDesign();
    void addsOneTabTheWholeWayRound();
    void dialogGivesBackTheFocusWhereItWas();
    void changesTheChosenTab();
    void deleteNeedsASelection();
    void everyCaptionShowsWholeAfterEachOperation_data();
    void everyCaptionShowsWholeAfterEachOperation();
    void selectWorksWithoutTabs();
    void tabsAndIndexFollowEachOther();
    void programChangesToTheStripAreNoChoice();
    void emptyTextWarnsThenAddSucceeds();
    void cancelThenAdd();
    void captionsFollowTheMode();
    void failingChangeStaysPendingAndShowsOncePerPassage();
    void clickingIntoTheMainWindowWhileEnteringChangesNothing();
    void minusOneLeavesNoTabSelected();
    void anIndexThatNamesNoTabLeavesTheSelection();
    void aClickIntoTheInactiveDialogPlacesTheCaret();
    void aBoxThatComesOnAPressTakesThePress();
    void enterAndEscapeDoNothingSpecial();
    void typedScriptLineStaysOpen();
    void closingTheMainWindowHidesTheDialog();

private:
    void clickDialog(const char *name);
    void typeIntoDialog(const QString &text);
    void typeIndex(const QString &text);
    void chooseTab(int index);
    // Reads the memo as it stands, so text typed by hand counts as script just like generated
    // lines.
    QString script() const { return m_memo->toPlainText(); }

};

void TabWindowsTest::init()
{
    // If this check fails, Qt Test does not run the test function, so the tests can rely on the
    // window and control pointers.
    QVERIFY(open());
}

void TabWindowsTest::cleanup()
{
    // An empty result means nothing unexpected happened. It is kept in a variable because the
    // check and its failure message both need it, while close() should run once.
    const QString unexpected = close();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

void TabWindowsTest::clickDialog(const char *name)
{
    // The lookup starts at the dialog because object names repeat: both windows have a "Button1"
    // and a "Button2". click() is used for the main form's buttons.
    clickInto(control<QWidget>(m_dialog, name));
}

void TabWindowsTest::typeIntoDialog(const QString &text)
{
    // Deleting first, instead of just typing over the selection, lets an empty text clear the
    // field; the empty-text test relies on this.
    m_text->selectAll();
    QTest::keyClick(m_text, Qt::Key_Delete);
    typeText(m_text, text);
}

void TabWindowsTest::typeIndex(const QString &text)
{
    // Ten pixels from the left edge puts the click on the text part of the box, half way down.
    clickInto(m_index, QPoint(10, m_index->height() / 2));
    // The old text is only selected, not deleted, so the first typed key replaces it in one step.
    // Going from "0" to "2" therefore never leaves the box empty, which would raise the "'' is not
    // a valid integer value." box.
    QTest::keyClick(m_index, Qt::Key_A, Qt::ControlModifier);
    // With nothing to type, no key would replace the selection, so Delete has to empty the box.
    if (text.isEmpty())
        QTest::keyClick(m_index, Qt::Key_Delete);
    typeText(m_index, text);
}

void TabWindowsTest::chooseTab(int index)
{
    // The index must name an existing tab, since tabRect() gives an empty rectangle for any other
    // and the click would miss the tabs.
    clickInto(m_tabs, m_tabs->tabRect(index).center());
}

void TabWindowsTest::startsEmptyAndCentred()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Vorlith Builder 1.0"));
    QCOMPARE(m_tabs->count(), 0);
    QCOMPARE(m_tabs->currentIndex(), -1);
    QCOMPARE(m_index->text(), QStringLiteral("0"));
    QVERIFY(script().isEmpty());
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(QApplication::focusWidget(), m_tabs);
    QCOMPARE(m_form->windowState(), Qt::WindowNoState);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = m_form->frameGeometry();
    // A frame that fits is centred, one larger than the screen starts at 0 so its top left corner
    // stays reachable. On a screen 800 wide, a frame of 600 gives 100, while one of 1000 gives 0
    // and not -100. The full screen geometry is used, not the part left free by task bars.
    QCOMPARE(frame.left(), std::max(0, (screen.width() - frame.width()) / 2));
    QCOMPARE(frame.top(), std::max(0, (screen.height() - frame.height()) / 2));
}

void TabWindowsTest::controlsSitWhereDesignedAndShowWholeCaptions()
{
    // Controls whose captions fit keep their designed rectangles exactly.
    QCOMPARE(control<QWidget>(m_form.get(), "Button1")->geometry().topLeft(), QPoint(8, 42));
    QCOMPARE(control<QWidget>(m_form.get(), "GroupBox1")->geometry().topLeft(), QPoint(7, 82));
    QCOMPARE(m_memo->geometry().topLeft(), QPoint(15, 98));
    QCOMPARE(m_memo->height(), 129);
    QCOMPARE(m_tabs->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(m_dialog->size().height(), 81);
    // The width is only a lower bound, so a form that is wider to make room for its captions still
    // passes; the height has to match exactly.
    QVERIFY(m_form->width() >= 593);
    QCOMPARE(m_form->height(), 267);

    for (QWidget *window : {static_cast<QWidget *>(m_form.get()), static_cast<QWidget *>(m_dialog)}) {
        // findChildren() searches the whole tree, so inner parts such as a viewport turn up too.
        // The parent check below keeps only direct children, whose geometries share the window's
        // coordinates and can be compared with each other.
        const auto children = window->findChildren<QWidget *>();
        for (QWidget *child : children) {
            if (child->parentWidget() != window || child->isWindow())
                continue;
            // Every control lies inside the window, and no two overlap but
            // the script and the field on their frames.
            QVERIFY2(window->rect().contains(child->geometry()), qPrintable(child->objectName()));
            for (QWidget *other : children) {
                // Group boxes are left out because they frame other controls and would overlap
                // them by design. SaveDialog1 is left out of the overlap check on either side, but
                // must still lie inside the window.
                if (other == child || other->parentWidget() != window || other->isWindow() || qobject_cast<QGroupBox *>(other) ||
                    qobject_cast<QGroupBox *>(child) || other->objectName() == QLatin1String("SaveDialog1") ||
                    child->objectName() == QLatin1String("SaveDialog1"))
                    continue;
                // Controls that merely touch pass: one covering x 0 to 9 and one starting at x 10
                // share no pixel.
                QVERIFY2(!child->geometry().intersects(other->geometry()),
                         qPrintable(child->objectName() + QLatin1String(" overlaps ") + other->objectName()));
            }
            QString caption;
            if (auto *button = qobject_cast<QPushButton *>(child))
                caption = button->text();
            else if (auto *label = qobject_cast<QLabel *>(child))
                caption = label->text();
            // The caption is measured as stored, so an "&" marking a shortcut counts towards the
            // width although it is not drawn. That makes the check slightly stricter, not looser.
            if (!caption.isEmpty())
                QVERIFY2(child->fontMetrics().horizontalAdvance(caption) <= child->contentsRect().width(),
                         qPrintable(child->objectName()));
        }
    }
}

void TabWindowsTest::tabOrderFollowsTheDesign()
{
    // The walk starts on the strip and has one entry per press of Tab, ending on TabControl1, so
    // the list also shows that the order closes into a ring. It requires that Tab leaves Memo1 and
    // is not typed into it.
    const QStringList expected = {"Button1", "Button2", "Memo1",   "Button3", "Button4", "SpinEdit1",
                                  "Button5", "Button6", "Button7", "Button8", "TabControl1"};
    QStringList visited;
    m_tabs->setFocus();
    for (int i = 0; i < expected.size(); ++i) {
        // The form's own focus widget is asked for, not the application's, so the walk does not
        // depend on which window is active.
        QTest::keyClick(m_form->focusWidget(), Qt::Key_Tab);
        QWidget *focus = m_form->focusWidget();
        // The spin box's focus sits in its line edit.
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();
        // An empty name is recorded when no named widget has the focus, so the final comparison
        // fails and shows at which step.
        visited << (focus ? focus->objectName() : QString());
    }
    QCOMPARE(visited, expected);
}

void TabWindowsTest::addsOneTabTheWholeWayRound()
{
    click("Button1");
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Добавить"));
    QCOMPARE(control<QPushButton>(m_dialog, "Button1")->text(), QStringLiteral("Добавить"));
    QCOMPARE(m_dialog->pos(), QPoint(248, 204));
    QCOMPARE(m_dialog->focusWidget(), m_text);
    // The initial text comes selected, so a user can type over it at once or confirm it unchanged,
    // as this test does.
    QCOMPARE(m_text->selectedText(), QStringLiteral("name"));

    clickDialog("Button1");
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_tabs->count(), 1);
    QCOMPARE(m_tabs->tabText(0), QStringLiteral("name"));
    QCOMPARE(script(), AddName);

    // Again without typing: a second tab of the same text.
    click("Button1");
    clickDialog("Button1");
    QCOMPARE(m_tabs->count(), 2);
    // Equal captions are allowed: the second tab is not merged with the first, and it gets its own
    // script text.
    QCOMPARE(script(), AddName + AddName);
}

void TabWindowsTest::dialogGivesBackTheFocusWhereItWas()
{
    click("Button1");
    // Tab goes round the dialog in three steps: field, Button1, Button2 and back to the field.
    QTest::keyClick(m_text, Qt::Key_Tab);
    QCOMPARE(m_dialog->focusWidget(), control<QWidget>(m_dialog, "Button1"));
    QTest::keyClick(m_dialog->focusWidget(), Qt::Key_Tab);
    QCOMPARE(m_dialog->focusWidget(), control<QWidget>(m_dialog, "Button2"));
    QTest::keyClick(m_dialog->focusWidget(), Qt::Key_Tab);
    QCOMPARE(m_dialog->focusWidget(), m_text);
    // the field selects all when tabbed into
    QCOMPARE(m_text->selectedText(), QStringLiteral("name"));

    // The click leaves the focus on Button2 while the dialog closes. The next opening has to
    // restore it there, and not go to the field as the first opening does.
    clickDialog("Button2");
    click("Button1");
    QCOMPARE(m_dialog->focusWidget(), control<QWidget>(m_dialog, "Button2"));
}

void TabWindowsTest::changesTheChosenTab()
{
    click("Button1");
    typeIntoDialog(QStringLiteral("Первая"));
    clickDialog("Button1");
    click("Button1");
    typeIntoDialog(QStringLiteral("Second"));
    clickDialog("Button1");
    const QString before = script();

    // Choosing the tab writes its index into the box, and that index decides which tab Button6
    // changes.
    chooseTab(1);
    QCOMPARE(m_index->text(), QStringLiteral("1"));
    // The caption grows from six characters to ten, so the tab must be laid out anew; a strip that
    // kept its old width would cut the text.
    const int widthBefore = m_tabs->tabRect(1).width();
    click("Button6");
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Изменить"));
    // The quote marks check that the text reaches both the tab and the script correctly, the
    // latter in the form that expected::changeTab() gives.
    typeIntoDialog(QStringLiteral("Вторая 'x'"));
    clickDialog("Button1");

    QCOMPARE(m_tabs->tabText(0), QStringLiteral("Первая"));
    QCOMPARE(m_tabs->tabText(1), QStringLiteral("Вторая 'x'"));
    QVERIFY(m_tabs->tabRect(1).width() > widthBefore);
    QCOMPARE(script(), before + scriptText(expected::changeTab("Вторая 'x'", "1")));
}

void TabWindowsTest::deleteNeedsASelection()
{
    // With no tabs there is no selection, and the button leaves the script empty.
    click("Button2");
    QVERIFY(script().isEmpty());

    // Each caption equals its position, which shows what moved: after deleting index 2 from 0, 1,
    // 2, 3, the tab now at index 2 reads "3". The index box still reads "2".
    for (int i = 0; i < 4; ++i) {
        click("Button1");
        typeIntoDialog(QString::number(i));
        clickDialog("Button1");
    }
    const QString before = script();
    chooseTab(2);
    QCOMPARE(m_index->text(), QStringLiteral("2"));
    click("Button2");
    QCOMPARE(m_tabs->count(), 3);
    QCOMPARE(m_tabs->tabText(2), QStringLiteral("3"));
    QCOMPARE(script(), before + scriptText(expected::delTab("2")));
    QCOMPARE(m_index->text(), QStringLiteral("2"));
}

void TabWindowsTest::everyCaptionShowsWholeAfterEachOperation_data()
{
    // Each operation is done through the windows: "+text" adds a tab,
    // "-index" deletes one, "index=text" changes one.
    QTest::addColumn<QStringList>("operations");
    QTest::newRow("delete the first of three")
        << QStringList{"+One", "+Вкладка два", "+Three", "-0"};
    QTest::newRow("delete twice with an add between")
        << QStringList{"+One", "+Вкладка два", "+Three", "-0", "+Новая длинная вкладка", "-0", "-0"};
    QTest::newRow("delete the middle, then the last")
        << QStringList{"+a", "+Очень длинная вкладка", "+bb", "+ccc", "-1", "-2"};
    QTest::newRow("change, then delete before it")
        << QStringList{"+x", "+y", "+z", "2=Длинная подпись", "-0", "0=w", "-1"};
    QTest::newRow("delete down to nothing and add again")
        << QStringList{"+Первая длинная", "+b", "-1", "-0", "+c", "+Вторая длинная"};
}

void TabWindowsTest::everyCaptionShowsWholeAfterEachOperation()
{
    QFETCH(QStringList, operations);
    // This list is the model of what the strip should hold. Each operation is applied to it as
    // well as to the windows, and the two are compared after every step.
    QStringList captions;
    for (const QString &operation : operations) {
        if (operation.startsWith(u'+')) {
            addTab(operation.mid(1));
            captions << operation.mid(1);
        } else if (operation.startsWith(u'-')) {
            const int index = operation.mid(1).toInt();
            // Typing the index selects the tab, which Button2 needs before it deletes anything. It
            // is typed anew each time because deleting does not rewrite the box.
            typeIndex(QString::number(index));
            click("Button2");
            captions.removeAt(index);
        } else {
            const int index = operation.section(u'=', 0, 0).toInt();
            // Everything after the first "=" is the new text, so a caption may itself contain "=".
            const QString text = operation.section(u'=', 1);
            typeIndex(QString::number(index));
            click("Button6");
            typeIntoDialog(text);
            clickDialog("Button1");
            captions[index] = text;
        }
        QCOMPARE(m_tabs->count(), captions.size());

        // The strip's tabs are as wide as those of a plain strip made with
        // the same captions, and each caption fits its tab.
        QTabBar fresh;
        fresh.setFont(m_tabs->font());
        fresh.setElideMode(Qt::ElideNone);
        // Without expanding, a tab's width follows from its caption and font alone and not from
        // the width of the strip, so the two strips can be compared.
        fresh.setExpanding(false);
        for (const QString &caption : std::as_const(captions))
            fresh.addTab(caption);
        for (int i = 0; i < captions.size(); ++i) {
            const QString where = operation + QLatin1String(": tab ") + QString::number(i);
            QCOMPARE(m_tabs->tabText(i), captions[i]);
            // Strictly less, so that some room is left around the caption. The width comparison
            // below then catches tabs that are too wide, such as one keeping the width of a
            // deleted neighbour.
            QVERIFY2(m_tabs->fontMetrics().horizontalAdvance(captions[i]) < m_tabs->tabRect(i).width(),
                     qPrintable(where));
            QVERIFY2(m_tabs->tabRect(i).width() == fresh.tabRect(i).width(),
                     qPrintable(where + QStringLiteral(" is %1 wide, not %2")
                                           .arg(m_tabs->tabRect(i).width())
                                           .arg(fresh.tabRect(i).width())));
        }
    }
}

void TabWindowsTest::selectWorksWithoutTabs()
{
    click("Button7");
    // The keys pass through "+", "+0" and "+01". Only the first is refused, hence exactly one box.
    typeIndex(QStringLiteral("+01"));
    // While typing, the sign alone is no index.
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes.takeFirst().text, QStringLiteral("'+' is not a valid integer value."));
    click("Button7");
    // Selecting is recorded even with no tab to select, and the index goes into the script as
    // typed: "+01", not 1.
    QCOMPARE(script(), scriptText(expected::selTab("0")) + scriptText(expected::selTab("+01")));
}

void TabWindowsTest::tabsAndIndexFollowEachOther()
{
    for (int i = 0; i < 3; ++i) {
        click("Button1");
        clickDialog("Button1");
    }
    typeIndex(QStringLiteral("2"));
    QCOMPARE(m_tabs->currentIndex(), 2);
    // The "$" prefix is accepted, so "$1" selects tab 1. The single box counted further down also
    // means that "$" alone, on the way to "$1", raises none.
    typeIndex(QStringLiteral("$1"));
    QCOMPARE(m_tabs->currentIndex(), 1);

    m_tabs->setFocus();
    // The arrow key moves the selection from 1 to 0, and the box has to follow, just as it does
    // for a mouse click.
    QTest::keyClick(m_tabs, Qt::Key_Left);
    QCOMPARE(m_tabs->currentIndex(), 0);
    QCOMPARE(m_index->text(), QStringLiteral("0"));

    // Emptying the box while typing: the error shows, the box and the
    // selection stay as they are.
    typeIndex(QString());
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes.takeFirst().text, QStringLiteral("'' is not a valid integer value."));
    QCOMPARE(m_index->text(), QString());
    QCOMPARE(m_tabs->currentIndex(), 0);
}

void TabWindowsTest::programChangesToTheStripAreNoChoice()
{
    click("Button1");
    clickDialog("Button1");
    click("Button1");
    clickDialog("Button1");
    chooseTab(1);
    typeIndex(QStringLiteral("1"));
    click("Button2");
    // Deleting the last-but-one tab moves the strip's own selection; the
    // index text is not written for it.
    QCOMPARE(m_index->text(), QStringLiteral("1"));
    QCOMPARE(m_tabs->currentIndex(), 0);
    // The box still reads "1", which names no tab now that one is left, so the index has to be
    // typed before the next deletion can go through.
    typeIndex(QStringLiteral("0"));
    click("Button2");
    QCOMPARE(m_tabs->count(), 0);
    QCOMPARE(m_tabs->currentIndex(), -1);
    QCOMPARE(m_index->text(), QStringLiteral("0"));
    click("Button2");
    // The third press finds no tab and adds nothing, so the count stays at the two real deletions.
    QCOMPARE(script().count(QStringLiteral("DelTab")), 2);
}

void TabWindowsTest::emptyTextWarnsThenAddSucceeds()
{
    click("Button1");
    typeIntoDialog(QString());
    clickDialog("Button1");

    QCOMPARE(m_boxes->boxes.size(), 1);
    // Taking the box out of the list, and not just reading it, keeps it from being counted later
    // as an unexpected one.
    const ShownBox box = m_boxes->boxes.takeFirst();
    QCOMPARE(box.caption, QStringLiteral("Внимание!"));
    QCOMPARE(box.text, QStringLiteral("Укажите текст закладки!"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_tabs->count(), 0);

    // Only a truly empty text is refused. Two spaces are accepted and kept untrimmed as the
    // caption.
    typeIntoDialog(QStringLiteral("  "));
    clickDialog("Button1");
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_tabs->tabText(0), QStringLiteral("  "));
}

void TabWindowsTest::cancelThenAdd()
{
    // The text is typed while changing and cancelled, then found again when adding: both modes
    // share one field, and cancelling discards the operation but not the text.
    click("Button6");
    typeIntoDialog(QStringLiteral("later"));
    clickDialog("Button2");
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(script().isEmpty());

    click("Button1");
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Добавить"));
    // the field keeps what was typed
    QCOMPARE(m_text->text(), QStringLiteral("later"));
    clickDialog("Button1");
    QCOMPARE(m_tabs->tabText(0), QStringLiteral("later"));
}

void TabWindowsTest::captionsFollowTheMode()
{
    auto *confirm = control<QPushButton>(m_dialog, "Button1");
    click("Button1");
    QCOMPARE(confirm->text(), QStringLiteral("Добавить"));
    // The dialog is still open here. It does not block the main window, so the other button
    // switches its mode, title and confirm caption in place.
    click("Button6");
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Изменить"));
    QCOMPARE(confirm->text(), QStringLiteral("Изменить"));
    click("Button1");
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Добавить"));
    QCOMPARE(confirm->text(), QStringLiteral("Добавить"));
    // The title-bar close records nothing.
    m_dialog->close();
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(script().isEmpty());
}

void TabWindowsTest::failingChangeStaysPendingAndShowsOncePerPassage()
{
    click("Button1");
    clickDialog("Button1");
    const QString before = script();

    // Only index 0 exists, so the change confirmed below cannot be carried out.
    typeIndex(QStringLiteral("5"));
    click("Button6");
    typeIntoDialog(QStringLiteral("renamed"));
    clickDialog("Button1");

    QCOMPARE(m_boxes->boxes.size(), 1);
    const ShownBox box = m_boxes->boxes.takeFirst();
    QCOMPARE(box.text, QStringLiteral("Failed to set tab \"renamed\" at index 5."));
    QCOMPARE(box.caption, QApplication::applicationName());
    QCOMPARE(box.icon, QMessageBox::Critical);
    // A failed change must leave no trace in the script or on the strip; it only stays pending.
    QCOMPARE(script(), before);
    QCOMPARE(m_tabs->tabText(0), QStringLiteral("name"));

    // Clicking around the main window is no passage into it.
    clickInto(m_memo->viewport());
    QCOMPARE(m_boxes->boxes.size(), 0);

    // Each passage into the main window tries again, once.
    click("Button1");
    clickInto(m_memo->viewport());
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes.takeFirst().text, QStringLiteral("Failed to set tab \"renamed\" at index 5."));

    // The retry uses the index in the box at that moment, not the 5 it was confirmed with. With 0
    // typed, entering the dialog and closing it gives the passage that renames tab 0, recorded
    // once.
    typeIndex(QStringLiteral("0"));
    clickInto(m_text);
    QCOMPARE(m_boxes->boxes.size(), 0);
    m_dialog->close(); // the title bar's close button
    QCOMPARE(m_tabs->tabText(0), QStringLiteral("renamed"));
    QCOMPARE(script(), before + scriptText(expected::changeTab("renamed", "0")));
    QCOMPARE(m_boxes->boxes.size(), 0);
}

void TabWindowsTest::clickingIntoTheMainWindowWhileEnteringChangesNothing()
{
    click("Button1");
    // The same passages as for a pending change, but nothing was confirmed, so they neither add a
    // tab nor close the dialog.
    clickInto(m_memo->viewport());
    clickInto(m_text);
    clickInto(m_memo->viewport());
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_tabs->count(), 0);
    QVERIFY(script().isEmpty());
}

void TabWindowsTest::minusOneLeavesNoTabSelected()
{
    // The "&" makes Alt+A a shortcut for the first tab, which is used further down.
    for (const QString &text : {QStringLiteral("&alpha"), QStringLiteral("beta")}) {
        click("Button1");
        typeIntoDialog(text);
        clickDialog("Button1");
    }
    typeIndex(QStringLiteral("1"));
    // Putting the minus in front of the existing "1" turns it into "-1" in one step, so the box
    // never holds "-" alone.
    QTest::keyClick(m_index, Qt::Key_Home);
    QTest::keyClick(m_index, Qt::Key_Minus);
    QCOMPARE(m_index->text(), QStringLiteral("-1"));
    const QString before = script();

    // No tab is selected, so "Удалить..." does nothing.
    click("Button2");
    QCOMPARE(m_tabs->count(), 2);
    QCOMPARE(script(), before);

    // Each way of choosing a tab is a choice, the tab that was current
    // before included.
    chooseTab(1);
    QCOMPARE(m_index->text(), QStringLiteral("1"));
    // Typed key by key, "-1" passes through "-", which is no index.
    typeIndex(QStringLiteral("-1"));
    m_boxes->boxes.clear();
    m_tabs->setFocus();
    QTest::keyClick(m_tabs, Qt::Key_Left);
    QCOMPARE(m_index->text(), QStringLiteral("0"));
    typeIndex(QStringLiteral("-1"));
    m_boxes->boxes.clear();
    // A third way of choosing, after mouse and arrow key. The arrow key had already made tab 0
    // current, so the shortcut has to count as a choice although the strip's current tab does not
    // change.
    QTest::keyClick(m_form.get(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(m_index->text(), QStringLiteral("0"));

    click("Button2");
    QCOMPARE(m_tabs->count(), 1);
    QCOMPARE(m_tabs->tabText(0), QStringLiteral("beta"));
    QCOMPARE(script(), before + scriptText(expected::delTab("0")));
}

// Only -1 clears the selection; any other index that names no tab leaves it
// as it was, as the Windows tab control does.
void TabWindowsTest::anIndexThatNamesNoTabLeavesTheSelection()
{
    for (const QString &text : {QStringLiteral("alpha"), QStringLiteral("beta")}) {
        click("Button1");
        typeIntoDialog(text);
        clickDialog("Button1");
    }
    chooseTab(1);
    // "2" is one past the last of the two tabs and "-2" lies below the special -1, so both sides
    // of the valid range are covered.
    for (const QString &typed : {QStringLiteral("2"), QStringLiteral("-2")}) {
        typeIndex(typed);
        // Typed key by key, "-2" passes through "-", which is no index.
        m_boxes->boxes.clear();
        // selected() is asked for instead of currentIndex(), which may still name a tab when none
        // is chosen. The cast is unchecked and relies on the strip being a PreviewTabBar.
        QCOMPARE(static_cast<forms::PreviewTabBar *>(m_tabs)->selected(), 1);
    }
    const QString before = script();

    // A tab is selected, so "Удалить..." tries the index and fails.
    click("Button2");
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes.takeFirst().text, QStringLiteral("Failed to delete tab at index -2."));
    QCOMPARE(m_tabs->count(), 2);
    QCOMPARE(script(), before);
}

void TabWindowsTest::aClickIntoTheInactiveDialogPlacesTheCaret()
{
    click("Button1");
    QCOMPARE(m_text->selectedText(), QStringLiteral("name"));
    clickInto(m_memo->viewport());
    // Windows are activated asynchronously, so the test waits for the change before it clicks
    // again; otherwise the next click might not reach an inactive dialog.
    QTRY_VERIFY(m_form->isActiveWindow());
    // Four pixels from the right edge lies beyond the short text, so the caret lands after its
    // last character: position 4 for "name", with nothing selected.
    clickInto(m_text, QPoint(m_text->width() - 4, m_text->height() / 2));
    QTRY_VERIFY(m_dialog->isActiveWindow());
    QVERIFY(!m_text->hasSelectedText());
    QCOMPARE(m_text->cursorPosition(), 4);

    // Reached by keyboard, the field selects all.
    QTest::keyClick(m_text, Qt::Key_Tab);
    QTest::keyClick(m_dialog->focusWidget(), Qt::Key_Tab);
    QTest::keyClick(m_dialog->focusWidget(), Qt::Key_Tab);
    QCOMPARE(m_text->selectedText(), QStringLiteral("name"));
}

void TabWindowsTest::aBoxThatComesOnAPressTakesThePress()
{
    click("Button1");
    clickDialog("Button1");
    typeIndex(QStringLiteral("5"));
    click("Button6");
    clickDialog("Button1");
    QCOMPARE(m_boxes->boxes.size(), 1);
    m_boxes->boxes.clear();
    // Going into the dialog makes the next press on the main window a passage, and that press
    // triggers the retry of the failed change.
    clickInto(m_text);
    const QString before = script();

    // The press into the main window brings up the error; the button under
    // the mouse never sees it, so it is not left down and does not click
    // when the mouse goes up.
    auto *select = control<QPushButton>(m_form.get(), "Button7");
    // Press and release are sent separately so that the button's state can be checked in between.
    QTest::mousePress(select, Qt::LeftButton);
    QCOMPARE(m_boxes->boxes.size(), 1);
    m_boxes->boxes.clear();
    QVERIFY(!select->isDown());
    QTest::mouseRelease(select, Qt::LeftButton);
    QCOMPARE(script(), before);

    // No passage lies before this click, so the button works normally and records index 5 although
    // no such tab exists.
    click("Button7");
    QCOMPARE(script(), before + scriptText(expected::selTab("5")));
}

void TabWindowsTest::enterAndEscapeDoNothingSpecial()
{
    click("Button1");
    // Return must not confirm the text, and Escape must not close the dialog, though a QDialog
    // reacts to both by default.
    QTest::keyClick(m_text, Qt::Key_Return);
    QTest::keyClick(m_text, Qt::Key_Escape);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_tabs->count(), 0);
    clickDialog("Button2");
    QTest::keyClick(m_memo, Qt::Key_Escape);
    QVERIFY(m_form->isVisible());
}

void TabWindowsTest::typedScriptLineStaysOpen()
{
    clickInto(m_memo->viewport());
    typeText(m_memo, QStringLiteral("' my note"));
    click("Button7");
    // The typed line has no line break at its end. The generated line still starts on a line of
    // its own, and the text then ends without a break as well, which is why the last character of
    // the expected text is chopped off.
    QCOMPARE(script(), QStringLiteral("' my note\n") + scriptText(expected::selTab("0")).chopped(1));

    // A generated line goes to the end wherever the caret is, and drops the
    // selection.
    QTest::keyClick(m_memo, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(m_memo, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(m_memo, Qt::Key_Return);
    click("Button7");
    QCOMPARE(script(), QStringLiteral("\n\n") + scriptText(expected::selTab("0")).chopped(1) + QStringLiteral("\n") +
                           scriptText(expected::selTab("0")).chopped(1));
    QVERIFY(!m_memo->textCursor().hasSelection());
    QVERIFY(m_memo->textCursor().atEnd());
    // Adding a generated line leaves nothing to undo, not even the typing done just before it.
    QVERIFY(!m_memo->document()->isUndoAvailable());
}

void TabWindowsTest::closingTheMainWindowHidesTheDialog()
{
    click("Button1");
    QVERIFY(m_dialog->isVisible());
    // The dialog is a window of its own, so it has to be hidden together with the form; an entry
    // that was not confirmed records nothing.
    m_form->close();
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(!m_form->isVisible());
    QVERIFY(script().isEmpty());
}

// QTEST_MAIN supplies main() with the application object. The moc output is included below because
// a Q_OBJECT class defined in a .cpp file needs it in the same file, after the class.
QTEST_MAIN(TabWindowsTest)
#include "TabWindowsTest.moc"
