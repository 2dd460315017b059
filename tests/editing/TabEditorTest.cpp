/*
 * Drives a TabEditor through FakeWindows and checks the resulting tabs, script and messages. Work
 * passes between two windows: BeginAdd or BeginChange sets AddTabMode and opens the text dialog,
 * ConfirmText turns the mode into a pending AddTabResult and closes the dialog, and activating the
 * main window runs ApplyPending, which does the work and clears the result. The TabEditing tests
 * can run that whole path in one call, because the fake activates the main window on closing. The
 * HandOver table switches this off and checks one transition per row.
 */
#include "FakeWindows.h"
#include "ScriptLines.h"

#include <gtest/gtest.h>

namespace {

// The script as the windows hold it: CR LF after each line.
std::string script(const expected::Lines &lines)
{
    return expected::text(lines, "\r\n");
}

// The lines one added tab leaves in the script, for the text the fake dialog starts with.
const std::string AddName = script(expected::addTab("name"));

class TabEditing : public testing::Test
{
protected:
    FakeWindows windows;
    // Refers into windows, so windows has to stay declared above it.
    editing::TabEditor &editor = windows.editor;

    // The text is set while the dialog is open and read on confirming. Closing the dialog
    // activates the main window, so the tab and its script lines are there on return; tests that
    // compare script growth take their copy after this.
    void addTab(const std::string &text)
    {
        editor.BeginAdd();
        windows.dialogText_ = text;
        editor.ConfirmText();
    }
    // AddTabMode is left out: a cancelled change leaves it at 1 with nothing pending.
    void expectIdle() const
    {
        EXPECT_EQ(editor.AddTabResult, 0);
        EXPECT_FALSE(windows.dialogShown);
    }
};

TEST_F(TabEditing, AddsOneTabTheWholeWayRound)
{
    editor.BeginAdd();
    EXPECT_TRUE(windows.dialogShown);
    EXPECT_EQ(windows.dialogCaption, "Добавить");
    editor.ConfirmText();

    EXPECT_EQ(windows.tabs, std::vector<std::string>{"name"});
    EXPECT_EQ(windows.script, AddName);
    EXPECT_EQ(editor.AddTabMode, 0);
    expectIdle();
    EXPECT_EQ(windows.dialogText_, "name") << "closing keeps the dialog's text";
}

TEST_F(TabEditing, SecondAddWithoutTypingRepeatsTheText)
{
    editor.BeginAdd();
    editor.ConfirmText();
    // Nothing clears the dialog's text between the two adds, so the second confirm finds "name"
    // again.
    editor.BeginAdd();
    editor.ConfirmText();
    EXPECT_EQ(windows.tabs, (std::vector<std::string>{"name", "name"}));
    EXPECT_EQ(windows.script, AddName + AddName);
}

TEST_F(TabEditing, ChangesTheTabTheIndexNamesWhenApplied)
{
    addTab("first");
    addTab("second");
    // Choosing the tab writes its number into the index text, and the change takes its target from
    // there, not from the selection.
    windows.chooseTab(1);
    ASSERT_EQ(windows.index, "1");
    const std::string before = windows.script;

    editor.BeginChange();
    EXPECT_EQ(windows.dialogCaption, "Изменить");
    windows.dialogText_ = "Второй";
    editor.ConfirmText();

    EXPECT_EQ(windows.tabs, (std::vector<std::string>{"first", "Второй"}));
    EXPECT_EQ(windows.script, before + script(expected::changeTab("Второй", "1")));
    EXPECT_EQ(editor.AddTabMode, 0);
    expectIdle();
}

TEST_F(TabEditing, ChangeCopiesTheIndexTextAsTyped)
{
    addTab("a");
    addTab("b");
    // The text is read as 1 to find the tab, but the script receives it as typed, +01.
    windows.typeIndex("+01");
    EXPECT_EQ(windows.selected, 1);
    editor.BeginChange();
    windows.dialogText_ = "B";
    editor.ConfirmText();
    EXPECT_EQ(windows.tabs[1], "B");
    EXPECT_TRUE(windows.script.ends_with(script(expected::changeTab("B", "+01"))));
}

// A change the tab list refuses stays pending and is tried again, with the
// texts of that moment, each time the main window is activated.
TEST_F(TabEditing, FailedChangeStaysPendingUntilTheIndexIsMended)
{
    addTab("only");
    const std::string before = windows.script;
    // Typing 5 records no error, so the single error expected below comes from applying the
    // change.
    windows.typeIndex("5");
    EXPECT_EQ(windows.selected, 0) << "an index naming no tab leaves the selection as it was";

    editor.BeginChange();
    windows.dialogText_ = "renamed";
    editor.ConfirmText();

    EXPECT_EQ(windows.errors, std::vector<std::string>{"Failed to set tab \"renamed\" at index 5"});
    EXPECT_EQ(windows.script, before);
    EXPECT_EQ(windows.tabs, std::vector<std::string>{"only"});
    EXPECT_EQ(editor.AddTabResult, 2);
    EXPECT_EQ(editor.AddTabMode, 0);

    // Typing "-" already records this error through TabsFromIndex. The activation then adds the
    // same text again, and back() looks at that last one.
    windows.typeIndex("-");
    windows.activateMain();
    EXPECT_EQ(windows.errors.back(), "'-' is not a valid integer value");
    EXPECT_EQ(editor.AddTabResult, 2);
    EXPECT_EQ(windows.script, before);

    // Typing a usable index does not apply the change by itself. The next activation does, with
    // the dialog text read at that time, so the tab becomes "mended" and not "renamed".
    windows.typeIndex("0");
    windows.dialogText_ = "mended";
    windows.activateMain();
    EXPECT_EQ(windows.tabs, std::vector<std::string>{"mended"});
    EXPECT_EQ(windows.script, before + script(expected::changeTab("mended", "0")));
    EXPECT_EQ(editor.AddTabResult, 0);

    const auto shown = windows.errors.size();
    windows.activateMain();
    EXPECT_EQ(windows.errors.size(), shown);
    EXPECT_EQ(windows.script, before + script(expected::changeTab("mended", "0"))) << "applied once only";
}

// The field may be emptied while a failed change waits: the retry warns as
// the dialog's own button would, once per activation, and keeps waiting
// instead of blanking the tab.
TEST_F(TabEditing, RetriedChangeWithAnEmptyTextWarnsAndWaits)
{
    addTab("first");
    addTab("second");
    const std::string before = windows.script;
    // Index 7 names no tab, so the confirm ends in one error and a pending change.
    windows.typeIndex("7");
    editor.BeginChange();
    editor.ConfirmText();
    ASSERT_EQ(editor.AddTabResult, 2);
    ASSERT_EQ(windows.errors.size(), 1u);

    windows.typeIndex("0");
    // Opening the dialog for an add leaves AddTabResult at 2, so the activation below still
    // retries the change.
    editor.BeginAdd();
    windows.dialogText_.clear();
    windows.activateMain();
    const std::pair<std::string, std::string> warning{"Укажите текст закладки!", "Внимание!"};
    EXPECT_EQ(windows.warnings, std::vector{warning});
    EXPECT_EQ(windows.errors.size(), 1u) << "the warning is the only message";
    EXPECT_EQ(windows.tabs, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(windows.script, before);
    EXPECT_EQ(editor.AddTabResult, 2);

    windows.activateMain();
    EXPECT_EQ(windows.warnings, (std::vector{warning, warning})) << "once per activation";

    windows.dialogText_ = "renamed";
    windows.activateMain();
    EXPECT_EQ(windows.tabs, (std::vector<std::string>{"renamed", "second"}));
    EXPECT_EQ(windows.script, before + script(expected::changeTab("renamed", "0")));
    EXPECT_EQ(editor.AddTabResult, 0);
    EXPECT_EQ(windows.warnings.size(), 2u);
}

TEST_F(TabEditing, CancelClearsAPendingChange)
{
    addTab("only");
    windows.typeIndex("3");
    editor.BeginChange();
    editor.ConfirmText();
    ASSERT_EQ(editor.AddTabResult, 2);
    const std::string before = windows.script;

    // CancelText drops the pending result as well as closing the dialog, so later activations have
    // nothing to retry.
    editor.BeginChange();
    editor.CancelText();
    EXPECT_EQ(editor.AddTabResult, 0);
    EXPECT_EQ(windows.script, before);
}

TEST_F(TabEditing, DeleteWithNothingSelectedDoesNothing)
{
    // The index text is "0" from the start, so this raises no change. DeleteTab stops at the
    // missing selection; it runs outside handle, so an error would escape and fail the test.
    windows.typeIndex("0");
    editor.DeleteTab();
    EXPECT_TRUE(windows.script.empty());
    EXPECT_TRUE(windows.errors.empty());
}

TEST_F(TabEditing, DeletesTheThirdTabPickedInThePreview)
{
    for (const char *text : {"a", "b", "c", "d"})
        addTab(text);
    const std::string before = windows.script;
    windows.chooseTab(2);
    EXPECT_EQ(windows.index, "2");

    // After the deletion "d" moves down to position 2, so the unchanged index text now names that
    // tab.
    editor.DeleteTab();
    EXPECT_EQ(windows.tabs, (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(windows.script, before + script(expected::delTab("2")));
    EXPECT_EQ(windows.index, "2") << "the index text is not updated after a deletion";
}

TEST_F(TabEditing, DeleteOfATabThatDoesNotExistAppendsNothing)
{
    addTab("a");
    addTab("b");
    const std::string before = windows.script;

    // 7 gives one error, from the deletion, since typing an index that names no tab is silent. "x"
    // gives two: one from typing it and one from the deletion.
    windows.typeIndex("7");
    windows.handle([this] { editor.DeleteTab(); });
    windows.typeIndex("x");
    windows.handle([this] { editor.DeleteTab(); });

    EXPECT_EQ(windows.errors, (std::vector<std::string>{"Failed to delete tab at index 7",
                                                        "'x' is not a valid integer value",
                                                        "'x' is not a valid integer value"}));
    EXPECT_EQ(windows.tabs.size(), 2u);
    EXPECT_EQ(windows.script, before);
}

// The tab strip's answer to a typed index: -1 clears the selection, any other
// index that names no tab leaves the selection as it was.
TEST_F(TabEditing, TypedIndexSelectsOnlyATabOrNothing)
{
    struct Case
    {
        const char *typed;
        int selectedAfter;
    };
    // Rows run in order, and each starts from the selection the row before it left. That is why -2
    // appears twice: the first time it keeps tab 1, the second time it keeps the empty selection
    // that -1 made.
    const Case cases[] = {
        {"2", 1}, {"-2", 1}, {"-2147483648", 1}, {"$7FFFFFFF", 1}, {"0", 0}, {"-1", -1}, {"-2", -1}, {"1", 1},
    };
    addTab("a");
    addTab("b");
    windows.chooseTab(1);
    for (const Case &row : cases) {
        // The fake throws std::logic_error when asked to select a tab that does not exist, and
        // handle does not catch it. The editor therefore has to sort out such indexes before it
        // calls setSelectedTab.
        windows.typeIndex(row.typed);
        EXPECT_EQ(windows.selected, row.selectedAfter) << row.typed;
    }
    EXPECT_TRUE(windows.errors.empty());
}

TEST_F(TabEditing, DeleteAtAnIndexBelowMinusOneFailsWithATabSelected)
{
    addTab("a");
    const std::string before = windows.script;
    // Unlike -1, -2 leaves the selection in place, so DeleteTab gets past its check for a selected
    // tab and fails on the index.
    windows.typeIndex("-2");
    ASSERT_EQ(windows.selected, 0);

    windows.handle([this] { editor.DeleteTab(); });
    EXPECT_EQ(windows.errors, std::vector<std::string>{"Failed to delete tab at index -2"});
    EXPECT_EQ(windows.tabs, std::vector<std::string>{"a"});
    EXPECT_EQ(windows.script, before);
}

TEST_F(TabEditing, SelectAppendsWithoutTestingAnything)
{
    // SelectTab copies the index text into the script as it stands, with no tabs present and even
    // when the text is empty.
    editor.SelectTab();
    windows.typeIndex("");
    editor.SelectTab();
    EXPECT_EQ(windows.script, script(expected::selTab("0")) + script(expected::selTab("")));
    EXPECT_TRUE(windows.tabs.empty());
}

TEST_F(TabEditing, ChoosingTheSameIndexAgainRaisesNoChange)
{
    addTab("a");
    addTab("b");
    // The fake raises a change only when the index text differs: going from "0" to "1" runs
    // TabsFromIndex, while "1" to "1" does not.
    windows.chooseTab(1);
    EXPECT_EQ(windows.tabsFromIndexRuns, 1);
    windows.chooseTab(1);
    EXPECT_EQ(windows.tabsFromIndexRuns, 1);
    windows.chooseTab(0);
    EXPECT_EQ(windows.tabsFromIndexRuns, 2);
    EXPECT_EQ(windows.selected, 0);
}

TEST_F(TabEditing, EmptyTextWarnsAndKeepsTheDialogOpen)
{
    editor.BeginAdd();
    windows.dialogText_ = "";
    editor.ConfirmText();
    EXPECT_EQ(windows.warnings,
              (std::vector<std::pair<std::string, std::string>>{{"Укажите текст закладки!", "Внимание!"}}));
    EXPECT_TRUE(windows.dialogShown);
    EXPECT_EQ(editor.AddTabResult, 0);

    // The dialog is still open, so a second confirm needs no new BeginAdd.
    windows.dialogText_ = "  ";
    editor.ConfirmText();
    EXPECT_EQ(windows.tabs, std::vector<std::string>{"  "}) << "blanks are a text";
    EXPECT_EQ(windows.warnings.size(), 1u);
}

TEST_F(TabEditing, CancelThenAddOpensForAnAdd)
{
    editor.BeginChange();
    editor.CancelText();
    EXPECT_EQ(editor.AddTabMode, 1) << "cancel keeps the mode";
    EXPECT_TRUE(windows.script.empty());

    // The mode is still 1 here, so BeginAdd has to reset it, and before showing the dialog, as the
    // fake takes the caption at that moment.
    editor.BeginAdd();
    EXPECT_EQ(windows.dialogCaption, "Добавить");
    editor.ConfirmText();
    EXPECT_EQ(windows.tabs, std::vector<std::string>{"name"});
}

TEST_F(TabEditing, ActivatingTheMainWindowWhileEnteringChangesNothing)
{
    // While a text is being entered AddTabResult is 0, so ApplyPending finds nothing to do.
    // BeginChange over the open add dialog just switches the mode.
    editor.BeginAdd();
    windows.activateMain();
    editor.BeginChange();
    windows.activateMain();
    EXPECT_TRUE(windows.dialogShown);
    EXPECT_TRUE(windows.tabs.empty());
    EXPECT_TRUE(windows.script.empty());
    EXPECT_EQ(editor.AddTabMode, 1);
}

// The hand-over between the two windows, one transition at a time. The main
// window is activated only by the ApplyPending event here.
enum class Event { BeginAdd, BeginChange, ConfirmWithText, ConfirmEmpty, Cancel, TitleBarClose, ApplyPending, ApplyEmpty };

// What the editor and the dialog hold between events; a table row starts in one such state and
// must end in another or the same.
struct State
{
    // 1 makes a confirm a change; 0, and the odd 7 in the table, make it an add.
    std::int32_t mode;
    // 0 means nothing is pending, 1 an add, 2 a change.
    std::int32_t result;
    bool shown;
    bool operator==(const State &) const = default;
};

constexpr State Idle{0, 0, false};
// Cancelling or closing the dialog keeps the mode, so an idle editor may still hold mode 1.
constexpr State IdleAfterChange{1, 0, false};
constexpr State EnteringNew{0, 0, true};
constexpr State EnteringChanged{1, 0, true};
constexpr State AddPending{0, 1, false};
// The mode is 0, not 1: confirming a change resets it, and the result alone carries what is to be
// done.
constexpr State ChangePending{0, 2, false};

struct Transition
{
    const char *name;
    State from;
    Event event;
    // Only rows that apply a change vary this. "1" names no tab there, as the test starts with a
    // single tab at index 0.
    const char *indexText;
    State to;
    int tabsAdded;
    // Script lines: 3 for an applied add, 5 for an applied change.
    int linesAdded;
    int messages; // warnings and errors shown
};

// GoogleTest finds this by the argument's type and prints the row's name in place of its bytes.
void PrintTo(const Transition &row, std::ostream *out)
{
    *out << row.name;
}

class HandOver : public testing::TestWithParam<Transition>
{
};

TEST_P(HandOver, MovesToTheNextState)
{
    const Transition &row = GetParam();
    FakeWindows windows;
    // Otherwise closing the dialog would run ApplyPending within the same event, and a confirm row
    // would end idle instead of pending.
    windows.activatesMainOnClose = false;
    // Added straight to the fake, so the script stays empty and the line count below starts at 0.
    windows.appendTab("existing");
    // Assigned directly, as setIndexText would run TabsFromIndex and, for the empty text, record
    // an error that spoils the message count.
    windows.index = row.indexText;
    windows.editor.AddTabMode = row.from.mode;
    windows.editor.AddTabResult = row.from.result;
    windows.dialogShown = row.from.shown;

    auto &editor = windows.editor;
    switch (row.event) {
    case Event::BeginAdd: editor.BeginAdd(); break;
    case Event::BeginChange: editor.BeginChange(); break;
    case Event::ConfirmWithText: editor.ConfirmText(); break;
    case Event::ConfirmEmpty:
        windows.dialogText_.clear();
        editor.ConfirmText();
        break;
    case Event::Cancel: editor.CancelText(); break;
    case Event::TitleBarClose: windows.closeByTitleBar(); break;
    case Event::ApplyPending: windows.activateMain(); break;
    case Event::ApplyEmpty:
        windows.dialogText_.clear();
        windows.activateMain();
        break;
    }

    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((State{editor.AddTabMode, editor.AddTabResult, windows.dialogShown}), row.to);
    // The tab appended during setup is not counted.
    EXPECT_EQ(static_cast<int>(windows.tabs.size()) - 1, row.tabsAdded);
    EXPECT_EQ(windows.lineCount(), row.linesAdded);
    EXPECT_EQ(static_cast<int>(windows.warnings.size() + windows.errors.size()), row.messages);
    // The caption is set by showDialog, so only rows that open the dialog have one to compare.
    if (row.event == Event::BeginAdd || row.event == Event::BeginChange) {
        EXPECT_EQ(windows.dialogCaption, row.event == Event::BeginChange ? "Изменить" : "Добавить");
    }
}

// Mode 7 is followed through both steps: confirming gives an add and leaves the 7, and applying
// resets it to 0. A change that fails keeps its result of 2 and shows one message, even when text
// and index are both unusable. The row names become test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, HandOver,
    testing::Values(
        Transition{"IdleAdd", Idle, Event::BeginAdd, "0", EnteringNew, 0, 0, 0},
        Transition{"IdleChange", Idle, Event::BeginChange, "0", EnteringChanged, 0, 0, 0},
        Transition{"IdleAfterChangeAdd", IdleAfterChange, Event::BeginAdd, "0", EnteringNew, 0, 0, 0},
        Transition{"EnteringNewAdd", EnteringNew, Event::BeginAdd, "0", EnteringNew, 0, 0, 0},
        Transition{"EnteringNewChange", EnteringNew, Event::BeginChange, "0", EnteringChanged, 0, 0, 0},
        Transition{"EnteringChangedAdd", EnteringChanged, Event::BeginAdd, "0", EnteringNew, 0, 0, 0},
        Transition{"EnteringChangedChange", EnteringChanged, Event::BeginChange, "0", EnteringChanged, 0, 0, 0},
        Transition{"EnteringNewConfirm", EnteringNew, Event::ConfirmWithText, "0", AddPending, 0, 0, 0},
        Transition{"EnteringChangedConfirm", EnteringChanged, Event::ConfirmWithText, "0", ChangePending, 0, 0, 0},
        Transition{"OddModeConfirmsAnAdd", State{7, 0, true}, Event::ConfirmWithText, "0", State{7, 1, false}, 0, 0, 0},
        Transition{"EnteringNewConfirmEmpty", EnteringNew, Event::ConfirmEmpty, "0", EnteringNew, 0, 0, 1},
        Transition{"EnteringChangedConfirmEmpty", EnteringChanged, Event::ConfirmEmpty, "0", EnteringChanged, 0, 0, 1},
        Transition{"EnteringNewCancel", EnteringNew, Event::Cancel, "0", Idle, 0, 0, 0},
        Transition{"EnteringChangedCancel", EnteringChanged, Event::Cancel, "0", IdleAfterChange, 0, 0, 0},
        Transition{"EnteringNewClose", EnteringNew, Event::TitleBarClose, "0", Idle, 0, 0, 0},
        Transition{"EnteringChangedClose", EnteringChanged, Event::TitleBarClose, "0", IdleAfterChange, 0, 0, 0},
        Transition{"AddPendingApply", AddPending, Event::ApplyPending, "0", Idle, 1, 3, 0},
        Transition{"OddModeAddApplyResetsMode", State{7, 1, false}, Event::ApplyPending, "0", Idle, 1, 3, 0},
        Transition{"ChangePendingApply", ChangePending, Event::ApplyPending, "0", Idle, 0, 5, 0},
        Transition{"ChangePendingNoSuchTab", ChangePending, Event::ApplyPending, "1", ChangePending, 0, 0, 1},
        Transition{"ChangePendingNotAnInteger", ChangePending, Event::ApplyPending, "", ChangePending, 0, 0, 1},
        Transition{"ChangePendingEmptyText", ChangePending, Event::ApplyEmpty, "0", ChangePending, 0, 0, 1},
        Transition{"ChangePendingEmptyTextNoSuchTab", ChangePending, Event::ApplyEmpty, "1", ChangePending, 0, 0, 1},
        Transition{"IdleApplyEmpty", Idle, Event::ApplyEmpty, "0", Idle, 0, 0, 0},
        Transition{"IdleApply", Idle, Event::ApplyPending, "0", Idle, 0, 0, 0},
        Transition{"EnteringNewApply", EnteringNew, Event::ApplyPending, "0", EnteringNew, 0, 0, 0},
        Transition{"EnteringChangedApply", EnteringChanged, Event::ApplyPending, "0", EnteringChanged, 0, 0, 0}),
    [](const testing::TestParamInfo<Transition> &info) { return std::string(info.param.name); });

} // namespace
