/*
 * Checks the descriptions of the main window and the tab text dialog, and the functions that read
 * them. The first tests compare the controls' order, accessible names and handlers. The later ones
 * follow the geometry: designed lengths are scaled to a resolution, then controls are enlarged for
 * captions that need more room, and whatever is not listed as moved must keep its scaled place. A
 * last test compares the About text.
 */
#include "editing/DesignedWindows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace editing {

// GoogleTest finds PrintTo through the argument's namespace, so these overloads must be in editing
// and not in the unnamed namespace below.
void PrintTo(const Rect &rect, std::ostream *out)
{
    *out << rect.left << "," << rect.top << " " << rect.width << "x" << rect.height;
}

void PrintTo(const Size &size, std::ostream *out)
{
    *out << size.width << "x" << size.height;
}

void PrintTo(Handler handler, std::ostream *out)
{
    *out << "handler " << static_cast<int>(handler);
}

} // namespace editing

namespace {

using editing::DesignedWindow;

// The front ends make the controls in the table's order, which the keyboard
// follows; names label controls for screen readers.
TEST(DesignedWindows, ListTheControlsInTabOrder)
{
    for (const DesignedWindow *window : {&editing::MainWindow, &editing::TabTextDialog}) {
        // The expected order starts at 0 in each window and rises by one for each control that
        // takes the focus, so a gap or a repeated number fails.
        int next = 0;
        bool focusless = false;
        for (const auto &control : window->controls) {
            if (!control.tabOrder) {
                // Once a control without a tab order has come, none with one may follow in the
                // same window.
                focusless = true;
                continue;
            }
            EXPECT_FALSE(focusless) << control.name << " follows a control that takes no focus";
            EXPECT_EQ(*control.tabOrder, next++) << window->name << "." << control.name;
        }
    }
}

TEST(DesignedWindows, EditorsAreNamedByTheCaptionsThatLabelThem)
{
    struct Case
    {
        const DesignedWindow &window;
        std::string_view control;
        std::string_view name;
    };
    const Case cases[] = {
        {editing::MainWindow, "Memo1", "MMB script"},
        {editing::MainWindow, "SpinEdit1", "Индекс вкладки"},
        {editing::MainWindow, "Button1", ""},
        {editing::TabTextDialog, "Edit1", "Текст вкладки"},
    };
    for (const Case &row : cases) {
        const std::size_t index = editing::indexOf(row.window, row.control);
        // A name that is not found shows as an index past the last control. ASSERT ends the test
        // there, before the index is used.
        ASSERT_LT(index, row.window.controls.size()) << row.control;
        EXPECT_EQ(editing::accessibleName(row.window, row.window.controls[index]), row.name) << row.control;
    }
}

// Which control runs which handler, and on what: the buttons on a click, the
// tab strip on the user's choice, the spin box on a change of its text.
TEST(DesignedWindows, ControlsRunTheirDesignedHandlers)
{
    using editing::ControlEvent;
    using editing::Handler;
    struct Case
    {
        const DesignedWindow &window;
        std::string_view control;
        ControlEvent event;
        Handler handler;
    };
    const Case cases[] = {
        {editing::MainWindow, "TabControl1", ControlEvent::Choice, Handler::TabControl1Change},
        {editing::MainWindow, "SpinEdit1", ControlEvent::Change, Handler::SpinEdit1Change},
        {editing::MainWindow, "Button1", ControlEvent::Click, Handler::Button1Click},
        {editing::MainWindow, "Button2", ControlEvent::Click, Handler::Button2Click},
        {editing::MainWindow, "Button3", ControlEvent::Click, Handler::Button3Click},
        {editing::MainWindow, "Button4", ControlEvent::Click, Handler::Button4Click},
        {editing::MainWindow, "Button5", ControlEvent::Click, Handler::Button5Click},
        {editing::MainWindow, "Button6", ControlEvent::Click, Handler::Button6Click},
        {editing::MainWindow, "Button7", ControlEvent::Click, Handler::Button7Click},
        {editing::MainWindow, "Button8", ControlEvent::Click, Handler::Button8Click},
        {editing::TabTextDialog, "Button1", ControlEvent::Click, Handler::Button1Click},
        {editing::TabTextDialog, "Button2", ControlEvent::Click, Handler::Button2Click},
    };
    // Counted over both windows at the end, so a handler given to a control that has no row here
    // is noticed too.
    std::size_t bound = 0;
    for (const Case &row : cases) {
        const std::size_t index = editing::indexOf(row.window, row.control);
        ASSERT_LT(index, row.window.controls.size()) << row.control;
        EXPECT_EQ(editing::handlerFor(row.window, index, row.event), row.handler) << row.window.name << "." << row.control;
        // Another event of the same control runs nothing.
        for (ControlEvent other : {ControlEvent::None, ControlEvent::Click, ControlEvent::Choice, ControlEvent::Change}) {
            // ControlEvent::None is among the events tried, so a control must not run its handler
            // for that either.
            if (other != row.event) {
                EXPECT_EQ(editing::handlerFor(row.window, index, other), Handler::None) << row.control;
            }
        }
    }
    // No other control runs a handler.
    for (const DesignedWindow *window : {&editing::MainWindow, &editing::TabTextDialog}) {
        for (const auto &control : window->controls)
            bound += control.runs != Handler::None;
    }
    // The 12 rows are 10 controls of the main window and 2 of the dialog; a new handler in the
    // tables needs a new row.
    EXPECT_EQ(bound, std::size(cases));
    // One past the last control is accepted as an index and runs nothing.
    EXPECT_EQ(editing::handlerFor(editing::MainWindow, editing::MainWindow.controls.size(), ControlEvent::Click),
              Handler::None);
}

TEST(DesignedWindows, ScaledLengthsRoundToTheNearestPixelHalvesAwayFromZero)
{
    struct Case
    {
        int designed, dpi, expected;
    };
    // A length is multiplied by dpi / 96: at 144, 593 gives 889.5 and becomes 890, and -1 gives
    // -1.5 and becomes -2. At 120, 593 gives 741.25 and becomes 741.
    const Case cases[] = {
        {593, 96, 593}, {593, 120, 741}, {593, 144, 890}, {593, 192, 1186}, {267, 144, 401},
        {1, 144, 2},    {0, 144, 0},     {-1, 144, -2},   {-3, 120, -4},    {17, 72, 13},
    };
    for (const Case &row : cases)
        EXPECT_EQ(editing::scaled(row.designed, row.dpi), row.expected) << row.designed << " at " << row.dpi;
    // 8 points are 10 2/3 pixels at 96 dots per inch.
    const std::pair<int, int> fonts[] = {{96, 11}, {120, 13}, {144, 16}, {192, 21}};
    // A point is 1/72 inch, so 120 gives 8 * 120 / 72 = 13.33, rounded to 13, and 192 gives 21.33,
    // rounded to 21.
    for (const auto &[dpi, height] : fonts)
        EXPECT_EQ(editing::fontHeight(dpi), height) << dpi;
}

// At 96 dots per inch nothing moves; at any scale what met still meets, what
// lay inside still does, and nothing leaves the client area.
TEST(DesignedWindows, ScalingKeepsControlsWhereTheyWereDesigned)
{
    for (const DesignedWindow *window : {&editing::MainWindow, &editing::TabTextDialog}) {
        for (const auto &control : window->controls) {
            EXPECT_EQ(editing::scaledPlace(control, 96),
                      (editing::Rect{control.left, control.top, control.width, control.height}))
                << control.name;
        }
        EXPECT_EQ(editing::scaledClient(*window, 96), (editing::Size{window->clientWidth, window->clientHeight}));
    }
    // Takes only names that are in the main window, as the index is used without a check.
    const auto place = [](std::string_view name, int dpi) {
        return editing::scaledPlace(editing::MainWindow.controls[editing::indexOf(editing::MainWindow, name)], dpi);
    };
    // Scales of 1.25, 1.5, 1.75, 2 and 2.5; at the fractional ones, rounding a position and a
    // length separately could move an edge by a pixel.
    for (int dpi : {120, 144, 168, 192, 240}) {
        const editing::Size client = editing::scaledClient(editing::MainWindow, dpi);
        const editing::Rect tabs = place("TabControl1", dpi);
        // Equality is needed here: the tab strip spans the client area, and a pixel lost to
        // rounding would leave a gap.
        EXPECT_EQ(tabs.width, client.width) << dpi;
        const editing::Rect frame = place("GroupBox1", dpi), script = place("Memo1", dpi);
        // The comparisons are strict, so the memo must stay at least one pixel inside the frame on
        // every side.
        EXPECT_GT(script.left, frame.left) << dpi;
        EXPECT_GT(script.top, frame.top) << dpi;
        EXPECT_LT(script.left + script.width, frame.left + frame.width) << dpi;
        EXPECT_LT(script.top + script.height, frame.top + frame.height) << dpi;
        for (const DesignedWindow *window : {&editing::MainWindow, &editing::TabTextDialog}) {
            const editing::Size area = editing::scaledClient(*window, dpi);
            for (const auto &control : window->controls) {
                const editing::Rect at = editing::scaledPlace(control, dpi);
                EXPECT_LE(at.left + at.width, area.width) << control.name << " at " << dpi;
                EXPECT_LE(at.top + at.height, area.height) << control.name << " at " << dpi;
            }
        }
    }
}

// A caption that needs more room than its control's place: the control grows,
// takes part of the gap after it, pushes the rest of its row along, and a row
// that grows past the designed margin widens the window and what spans it.
TEST(DesignedWindows, ControlsGrowToCaptionsThatDoNotFit)
{
    using editing::Rect;
    using editing::Size;
    struct Moved
    {
        std::string_view control;
        Rect place;
    };
    struct Case
    {
        const char *what;
        const DesignedWindow &window;
        int dpi;
        std::string_view control; // the one whose caption needs more
        // The room the caption needs. A side smaller than the control's place changes nothing, so
        // the rows can give 0 for a height that does not matter.
        Size caption;
        Size client;
        std::vector<Moved> moved; // every other control keeps scaledPlace
    };
    // Some rows traced at 96: Label1 widened to 89 ends at 358 + 89 = 447, and SpinEdit1 starts 2
    // further on, at 449. Button7 widened to 99 ends at 351; 8 more puts Label1 at 359, where it
    // ends at 445 and pushes nothing. Button8 widened to 100 ends at 600, and the client area
    // grows from 593 to 613 to keep 13 pixels at the right, with the tab strip following to 613.
    const Case cases[] = {
        {"every caption fits", editing::MainWindow, 96, "Button1", {75, 25}, {593, 267}, {}},
        {"fits at 144", editing::MainWindow, 144, "Label1", {129, 20}, {890, 401}, {}},
        {"a label a pixel too narrow takes from its gap", editing::MainWindow, 96, "Label1", {87, 13}, {593, 267},
         {{"Label1", {358, 50, 87, 13}}}},
        {"and so at 120, where its gap is 4", editing::MainWindow, 120, "Label1", {109, 15}, {741, 334},
         {{"Label1", {448, 63, 109, 16}}}},
        {"a label too low grows down", editing::MainWindow, 96, "Label1", {86, 16}, {593, 267},
         {{"Label1", {358, 50, 86, 16}}}},
        {"a label 3 pixels too narrow keeps 2 of its gap and widens the window", editing::MainWindow, 96, "Label1",
         {89, 13}, {595, 267},
         {{"Label1", {358, 50, 89, 13}},
          {"SpinEdit1", {449, 42, 121, 22}},
          {"TabControl1", {0, 0, 595, 33}},
          {"GroupBox1", {7, 82, 579, 153}},
          {"Memo1", {15, 98, 563, 129}}}},
        {"a button pushes its neighbour, whose next gap absorbs it", editing::MainWindow, 96, "Button1", {80, 0},
         {593, 267}, {{"Button1", {8, 42, 80, 25}}, {"Button6", {92, 42, 75, 25}}}},
        {"a wide gap shrinks to 8", editing::MainWindow, 96, "Button7", {99, 0}, {593, 267},
         {{"Button7", {252, 42, 99, 25}}, {"Label1", {359, 50, 86, 13}}}},
        {"the last of a row keeps the designed margin", editing::MainWindow, 96, "Button8", {100, 0}, {613, 267},
         {{"Button8", {500, 242, 100, 25}},
          {"TabControl1", {0, 0, 613, 33}},
          {"GroupBox1", {7, 82, 597, 153}},
          {"Memo1", {15, 98, 581, 129}}}},
        {"the dialog's confirming button", editing::TabTextDialog, 96, "Button1", {80, 0}, {192, 81},
         {{"Button1", {112, 56, 80, 25}}, {"GroupBox1", {0, 0, 190, 49}}, {"Edit1", {8, 16, 166, 21}}}},
        {"its other button, and the one it pushes", editing::TabTextDialog, 96, "Button2", {78, 0}, {188, 81},
         {{"Button2", {32, 56, 78, 25}},
          {"Button1", {113, 56, 75, 25}},
          {"GroupBox1", {0, 0, 186, 49}},
          {"Edit1", {8, 16, 162, 21}}}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.what);
        std::vector<Size> captions(row.window.controls.size());
        // A name that is not in the window makes at throw, where [] would write outside the
        // vector. The other controls keep a default Size, so only this one asks for more room.
        captions.at(editing::indexOf(row.window, row.control)) = row.caption;
        // Captions are matched to controls by position, and the places come back in the same
        // order.
        const editing::Layout layout = editing::fittedToCaptions(row.window, row.dpi, captions);
        EXPECT_EQ(layout.client, row.client);
        // Ends the test on a wrong count, since the loop below indexes places by control.
        ASSERT_EQ(layout.places.size(), row.window.controls.size());
        for (std::size_t index = 0; index < row.window.controls.size(); ++index) {
            const editing::DesignedControl &control = row.window.controls[index];
            // The scaled place is the default, so a row lists only what moves, and a control that
            // moves without being listed fails.
            Rect expected = editing::scaledPlace(control, row.dpi);
            for (const Moved &moved : row.moved) {
                if (moved.control == control.name)
                    expected = moved.place;
            }
            EXPECT_EQ(layout.places[index], expected) << control.name;
        }
    }
}

TEST(DesignedWindows, AboutTextIsThreeLinesPartedByCarriageReturns)
{
    // The adjacent literals join into one string. No \n stands beside the \r, and the last line
    // has no break after it.
    EXPECT_EQ(editing::aboutText(), "Vorlith Builder 1.0\r"
                                    "Для создания MMB скрипта к плагину Vorlith\r"
                                    "Автор: Tolvern");
}

} // namespace
