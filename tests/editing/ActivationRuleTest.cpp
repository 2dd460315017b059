/*
 * Checks which window's activation a focus event runs, with the rule driven by hand-written events
 * and times. A table row replays earlier steps on a new rule, then compares the result of one last
 * event. The recurring idea is the echo: after a show, hide or press has run an activation, the
 * window system reports the same change again, and that report must run nothing. Two tests after
 * the table look at the active window, the interruption and the stop.
 */
#include "editing/ActivationRule.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Rule = editing::ActivationRule;
using Window = Rule::Window;
using std::chrono::milliseconds;

constexpr auto Main = Window::Main;
constexpr auto Dialog = Window::Dialog;

// InterruptionEnds: the program gives the focus back afterwards (Qt);
// InterruptionEndsFocusBack: the window system gave it back already (Windows).
enum class Event { Shown, Hidden, Pressed, Activated, InterruptionBegins, InterruptionEnds, InterruptionEndsFocusBack };

// One call on the rule. The time is passed in with the event, so seconds can go by in a row
// without any waiting.
struct Step
{
    Event event;
    // Not read for the three interruption events; the rows put Main there.
    Window window;
    // Counted from the start of the row. InterruptionBegins passes no time on, so its value only
    // shows where it stands among the steps.
    int at; // milliseconds
};

// Steps that bring the rule to a state, then one event and what it runs.
struct Row
{
    std::string name;
    // Results of these steps are dropped, so a sequence that matters at two points needs two rows,
    // such as a close and then its echo.
    std::vector<Step> before;
    Step event;
    // The window whose activation must run, or nothing when the event is an echo, is blocked or
    // changes no window.
    Rule::Passage runs;
};

// A failing row names itself.
void PrintTo(const Row &row, std::ostream *out)
{
    *out << '"' << row.name << '"';
}

// Turns a step into the matching call and hands back what that call would run. The interruption
// calls give no passage, so they count as running nothing, and a row that ended in one could only
// expect std::nullopt.
Rule::Passage apply(Rule &rule, const Step &step)
{
    const milliseconds now{step.at};
    switch (step.event) {
    case Event::Shown:
        return rule.shown(step.window, now);
    case Event::Hidden:
        return rule.hidden(step.window, now);
    case Event::Pressed:
        return rule.pressed(step.window, now);
    case Event::Activated:
        return rule.activated(step.window, now);
    case Event::InterruptionBegins:
        rule.interruptionBegins();
        return std::nullopt;
    case Event::InterruptionEnds:
        // With ComingBack, the next activations may be the window manager's pick and then the
        // returning focus: after an end at 400, Main at 410 and Dialog at 420 both run nothing.
        rule.interruptionEnds(now, Rule::Focus::ComingBack);
        return std::nullopt;
    case Event::InterruptionEndsFocusBack:
        // With Back there is no return to wait for, so after an end at 1000 the dialog's
        // activation at 1500 is a passage.
        rule.interruptionEnds(now, Rule::Focus::Back);
        return std::nullopt;
    }
    // The switch has no default, which lets a compiler warn about an Event left out; this return
    // covers a value outside the enumeration.
    return std::nullopt;
}

std::string describe(const Rule::Passage &passage)
{
    if (!passage)
        return "nothing";
    return *passage == Main ? "the main window's activation" : "the dialog's activation";
}

// The main window is shown and its echo has come; the dialog is shown and
// active, its echo come too.
const std::vector<Step> DialogActive = {
    {Event::Shown, Main, 0}, {Event::Activated, Main, 10}, {Event::Shown, Dialog, 100}, {Event::Activated, Dialog, 110}};
// As above, then the user clicked back into the main window.
const std::vector<Step> MainActiveDialogOpen = {{Event::Shown, Main, 0},     {Event::Activated, Main, 10},
                                                {Event::Shown, Dialog, 100}, {Event::Activated, Dialog, 110},
                                                {Event::Pressed, Main, 200}, {Event::Activated, Main, 210}};

// The left side is a copy, so the shared step lists stay as they are when a row extends them.
std::vector<Step> operator+(std::vector<Step> steps, const std::vector<Step> &more)
{
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

class ActivationRuleTable : public testing::TestWithParam<Row>
{
};

TEST_P(ActivationRuleTable, RunsEachPassageOnce)
{
    const Row &row = GetParam();
    SCOPED_TRACE(row.name);
    // A new rule for each row keeps the rows independent and lets their times start at 0 again.
    Rule rule;
    for (const Step &step : row.before)
        apply(rule, step);
    EXPECT_EQ(describe(apply(rule, row.event)), describe(row.runs));
}

// Some rows fix limits to know before changing the rule. A press at 300 expects an echo: an
// activation at 1800, 1500 ms later, still counts as one, while at 5000, 4700 ms later, it is a
// passage, so the age limit lies between. More than one echo can be due: after a show at 100 and a
// hide at 120, the dialog's at 140 and the main window's at 150 both run nothing. The step lists
// used here must stay defined above the table.
const Row Rows[] = {
    // Start-up.
    {"first show of the main window", {}, {Event::Shown, Main, 0}, Main},
    {"its echo", {{Event::Shown, Main, 0}}, {Event::Activated, Main, 40}, std::nullopt},

    // The program's own show and close of the dialog.
    {"showing the dialog", {{Event::Shown, Main, 0}}, {Event::Shown, Dialog, 100}, Dialog},
    {"showing it again while it is active", DialogActive, {Event::Shown, Dialog, 300}, Dialog},
    {"showing it from the main window while it is open", MainActiveDialogOpen, {Event::Shown, Dialog, 300}, Dialog},
    {"closing it", DialogActive, {Event::Hidden, Dialog, 300}, Main},
    {"the echo of the close", DialogActive + std::vector<Step>{{Event::Hidden, Dialog, 300}},
     {Event::Activated, Main, 330}, std::nullopt},
    {"closing it before its own echo came", {{Event::Shown, Main, 0}, {Event::Shown, Dialog, 100}},
     {Event::Hidden, Dialog, 120}, Main},
    {"the dialog's late echo after it closed",
     {{Event::Shown, Main, 0}, {Event::Shown, Dialog, 100}, {Event::Hidden, Dialog, 120}},
     {Event::Activated, Dialog, 140}, std::nullopt},
    {"...and the main window's after it", {{Event::Shown, Main, 0}, {Event::Shown, Dialog, 100},
                                           {Event::Hidden, Dialog, 120}, {Event::Activated, Dialog, 140}},
     {Event::Activated, Main, 150}, std::nullopt},

    // Mouse presses.
    {"a press into the main window while the dialog is active", DialogActive, {Event::Pressed, Main, 300}, Main},
    {"its echo", DialogActive + std::vector<Step>{{Event::Pressed, Main, 300}}, {Event::Activated, Main, 320},
     std::nullopt},
    {"a second press into the main window", MainActiveDialogOpen, {Event::Pressed, Main, 400}, std::nullopt},
    {"a press into the dialog from the main window", MainActiveDialogOpen, {Event::Pressed, Dialog, 400}, Dialog},
    {"a press into the active dialog", DialogActive, {Event::Pressed, Dialog, 300}, std::nullopt},

    // The window system's own passages: a title-bar click, Alt+Tab, the
    // window manager's choice.
    {"the window system activates the main window", DialogActive, {Event::Activated, Main, 300}, Main},
    {"the window system activates the dialog", MainActiveDialogOpen, {Event::Activated, Dialog, 400}, Dialog},
    {"coming back to the window that had the focus", DialogActive, {Event::Activated, Dialog, 5000}, std::nullopt},
    // The press into the main window expects an echo that never comes; the
    // press back into the dialog does not make it stale, only its age does.
    {"an echo that never came no longer hides a passage",
     DialogActive + std::vector<Step>{{Event::Pressed, Main, 300}, {Event::Pressed, Dialog, 310}},
     {Event::Activated, Main, 5000}, Main},
    {"...while it may still come, it is one",
     DialogActive + std::vector<Step>{{Event::Pressed, Main, 300}, {Event::Pressed, Dialog, 310}},
     {Event::Activated, Main, 1800}, std::nullopt},

    // Message boxes and minimizing.
    {"while a box shows nothing passes", DialogActive + std::vector<Step>{{Event::InterruptionBegins, Main, 300}},
     {Event::Activated, Main, 310}, std::nullopt},
    {"presses on blocked windows are none", DialogActive + std::vector<Step>{{Event::InterruptionBegins, Main, 300}},
     {Event::Pressed, Main, 310}, std::nullopt},
    {"the window manager's pick after a box closes",
     DialogActive + std::vector<Step>{{Event::InterruptionBegins, Main, 300}, {Event::InterruptionEnds, Main, 400}},
     {Event::Activated, Main, 410}, std::nullopt},
    {"the focus given back after a box",
     DialogActive + std::vector<Step>{{Event::InterruptionBegins, Main, 300}, {Event::InterruptionEnds, Main, 400},
                                      {Event::Activated, Main, 410}},
     {Event::Activated, Dialog, 420}, std::nullopt},
    {"a real passage after the focus came back",
     DialogActive + std::vector<Step>{{Event::InterruptionBegins, Main, 300}, {Event::InterruptionEnds, Main, 400},
                                      {Event::Activated, Dialog, 420}},
     {Event::Activated, Main, 900}, Main},
    {"a click after a box closes is a passage",
     DialogActive + std::vector<Step>{{Event::InterruptionBegins, Main, 300}, {Event::InterruptionEnds, Main, 400}},
     {Event::Pressed, Main, 450}, Main},
    {"restored from the task bar", MainActiveDialogOpen + std::vector<Step>{{Event::InterruptionBegins, Main, 300},
                                                                             {Event::InterruptionEnds, Main, 9000}},
     {Event::Activated, Main, 9010}, std::nullopt},
    // The window system lags behind: the echoes of a show and a close come
    // only after a box that the close brought up.
    {"an echo from before a box comes after it",
     {{Event::Shown, Main, 0}, {Event::Activated, Main, 10}, {Event::Shown, Dialog, 100}, {Event::Hidden, Dialog, 110},
      {Event::InterruptionBegins, Main, 120}, {Event::InterruptionEnds, Main, 130}},
     {Event::Activated, Dialog, 140}, std::nullopt},
    {"...and the close's echo after it",
     {{Event::Shown, Main, 0}, {Event::Activated, Main, 10}, {Event::Shown, Dialog, 100}, {Event::Hidden, Dialog, 110},
      {Event::InterruptionBegins, Main, 120}, {Event::InterruptionEnds, Main, 130}, {Event::Activated, Dialog, 140}},
     {Event::Activated, Main, 150}, std::nullopt},
    // Where the window system gave the focus back as the box closed, the
    // next passage by keyboard is one at once.
    {"a switch right after a box whose focus came back",
     DialogActive + std::vector<Step>{{Event::Pressed, Main, 300}, {Event::InterruptionBegins, Main, 310},
                                      {Event::Activated, Main, 900}, {Event::InterruptionEndsFocusBack, Main, 1000}},
     {Event::Activated, Dialog, 1500}, Dialog},
    {"...and back", DialogActive + std::vector<Step>{{Event::Pressed, Main, 300}, {Event::InterruptionBegins, Main, 310},
                                                     {Event::Activated, Main, 900},
                                                     {Event::InterruptionEndsFocusBack, Main, 1000},
                                                     {Event::Activated, Dialog, 1500}},
     {Event::Activated, Main, 1800}, Main},
    {"restored with the focus back", MainActiveDialogOpen + std::vector<Step>{{Event::InterruptionBegins, Main, 300},
                                                                              {Event::InterruptionEndsFocusBack, Main, 9000}},
     {Event::Activated, Dialog, 9100}, Dialog},
    {"a box inside a box", DialogActive + std::vector<Step>{{Event::InterruptionBegins, Main, 300},
                                                            {Event::InterruptionBegins, Main, 310},
                                                            {Event::InterruptionEnds, Main, 320}},
     {Event::Activated, Main, 330}, std::nullopt},

    // Hiding a window that is not the active one passes nothing.
    {"the dialog hidden while the main window is active", MainActiveDialogOpen, {Event::Hidden, Dialog, 400},
     std::nullopt},
};

// Names of parameterized tests must be unique and hold only letters, digits and underscores, so
// the index is used: row0, row1 and so on. Inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Passages, ActivationRuleTable, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<Row> &info) { return "row" + std::to_string(info.index); });

TEST(ActivationRule, GivesTheFocusBackToTheWindowThatHadIt)
{
    Rule rule;
    rule.shown(Main, milliseconds{0});
    rule.shown(Dialog, milliseconds{100});
    rule.interruptionBegins();
    EXPECT_TRUE(rule.interrupted());
    rule.interruptionEnds(milliseconds{200}, Rule::Focus::ComingBack);
    EXPECT_FALSE(rule.interrupted());
    // No activation arrives in this test, so this is what the rule itself remembered across the
    // box: the dialog, active since 100.
    EXPECT_EQ(rule.active(), Dialog);
}

TEST(ActivationRule, RunsNothingOnceStopped)
{
    Rule rule;
    rule.shown(Main, milliseconds{0});
    rule.shown(Dialog, milliseconds{100});
    rule.stop();
    // Without the stop this hide would enter the main window, as in the row that closes the
    // dialog.
    EXPECT_EQ(rule.hidden(Dialog, milliseconds{200}), std::nullopt);
    // The dialog was active when the rule stopped, and 9000 is too late for an echo of the show at
    // 0, so only the stop explains the silence.
    EXPECT_EQ(rule.activated(Main, milliseconds{9000}), std::nullopt);
}

} // namespace
