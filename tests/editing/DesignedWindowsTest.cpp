#include "editing/DesignedWindows.h"

#include <gtest/gtest.h>

namespace {

using editing::DesignedWindow;

// The front ends make the controls in the table's order, which the keyboard
// follows; names label controls for screen readers.
TEST(DesignedWindows, ListTheControlsInTabOrder)
{
    for (const DesignedWindow *window : {&editing::MainWindow, &editing::TabTextDialog}) {
        int next = 0;
        bool focusless = false;
        for (const auto &control : window->controls) {
            if (!control.tabOrder) {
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
        ASSERT_LT(index, row.window.controls.size()) << row.control;
        EXPECT_EQ(editing::accessibleName(row.window, row.window.controls[index]), row.name) << row.control;
    }
}

TEST(DesignedWindows, ScaledLengthsRoundToTheNearestPixelHalvesAwayFromZero)
{
    struct Case
    {
        int designed, dpi, expected;
    };
    const Case cases[] = {
        {593, 96, 593}, {593, 120, 741}, {593, 144, 890}, {593, 192, 1186}, {267, 144, 401},
        {1, 144, 2},    {0, 144, 0},     {-1, 144, -2},   {-3, 120, -4},    {17, 72, 13},
    };
    for (const Case &row : cases)
        EXPECT_EQ(editing::scaled(row.designed, row.dpi), row.expected) << row.designed << " at " << row.dpi;
    // 8 points are 10 2/3 pixels at 96 dots per inch.
    const std::pair<int, int> fonts[] = {{96, 11}, {120, 13}, {144, 16}, {192, 21}};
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
    const auto place = [](std::string_view name, int dpi) {
        return editing::scaledPlace(editing::MainWindow.controls[editing::indexOf(editing::MainWindow, name)], dpi);
    };
    for (int dpi : {120, 144, 168, 192, 240}) {
        const editing::Size client = editing::scaledClient(editing::MainWindow, dpi);
        const editing::Rect tabs = place("TabControl1", dpi);
        EXPECT_EQ(tabs.width, client.width) << dpi;
        const editing::Rect frame = place("GroupBox1", dpi), script = place("Memo1", dpi);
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

TEST(DesignedWindows, AboutTextIsThreeLinesPartedByCarriageReturns)
{
    EXPECT_EQ(editing::aboutText(), "Vorlith Builder 1.0\r"
                                    "Для создания MMB скрипта к плагину Vorlith\r"
                                    "Автор: Tolvern");
}

} // namespace
