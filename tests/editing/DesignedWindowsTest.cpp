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

TEST(DesignedWindows, AboutTextIsThreeLinesPartedByCarriageReturns)
{
    EXPECT_EQ(editing::aboutText(), "Vorlith Builder 1.0\r"
                                    "Для создания MMB скрипта к плагину Vorlith\r"
                                    "Автор: Tolvern");
}

} // namespace
