#include "WindowsTestSupport.h"

#include <mutex>
#include <vector>

namespace {

using Id = TForm1::Id;

// The spin box as a user meets it: its editor and its two arrows.
struct SpinBox
{
    HWND edit;
    HWND arrows;

    POINT arrow(bool upper) const
    {
        RECT place{};
        GetWindowRect(arrows, &place);
        const int height = place.bottom - place.top;
        return {(place.left + place.right) / 2, place.top + (upper ? height / 4 : height * 3 / 4)};
    }
};

SpinBox spinBox(const Program &program)
{
    return {program.control(Id::SpinEdit1), program.control(Id::SpinEdit1Arrows)};
}

// Replaces the box's text by typing, as a user who selected it all. Each
// key is a change of its own: "+7" is "+" first, which is no integer.
void retype(User &user, const SpinBox &box, std::wstring_view text)
{
    user.click(box.edit);
    user.press(VK_HOME);
    user.pressWith(VK_SHIFT, VK_END);
    user.type(text);
}

// Replaces the box's text in one change, by pasting over all of it.
void paste(User &user, const SpinBox &box, std::wstring_view text)
{
    copyToClipboard(text);
    user.click(box.edit);
    user.press(VK_HOME);
    user.pressWith(VK_SHIFT, VK_END);
    user.pressWith(VK_CONTROL, 'V');
}

struct Typed
{
    const wchar_t *keys;
    const wchar_t *text;
};

// Placed where it was designed, 121 by 22: the editor and the arrows side by
// side, neither covering the other.
TEST(IndexSpinBox, EditAndArrowsTogetherAreTheDesignedBox)
{
    Program program;
    const SpinBox box = spinBox(program);
    RECT edit{}, arrows{};
    GetWindowRect(box.edit, &edit);
    GetWindowRect(box.arrows, &arrows);
    MapWindowPoints(nullptr, program.mainWindow(), reinterpret_cast<POINT *>(&edit), 2);
    MapWindowPoints(nullptr, program.mainWindow(), reinterpret_cast<POINT *>(&arrows), 2);
    EXPECT_EQ(edit.left, 447);
    EXPECT_EQ(edit.right, arrows.left);
    EXPECT_EQ(arrows.right, 447 + 121);
    for (const RECT &part : {edit, arrows}) {
        EXPECT_EQ(part.top, 42);
        EXPECT_EQ(part.bottom, 42 + 22);
    }
}

TEST(IndexSpinBox, TypingTakesDigitsAndSignsOnly)
{
    const Typed rows[] = {
        {L"42", L"42"},
        {L"x4y2", L"42"}, // letters are dropped
        {L" 5", L"5"},    // so is a space
        {L"a.=", L"5"},   // and "." where the decimal separator is ",": the text stays
    };
    Program program;
    program.run([&](User &user) {
        const SpinBox box = spinBox(program);
        for (const Typed &row : rows) {
            SCOPED_TRACE(forms::utf8(row.keys));
            retype(user, box, row.keys);
            user.waitUntilHandled();
            EXPECT_EQ(textOf(box.edit), row.text);
            EXPECT_FALSE(user.messageBox());
        }
        // Enter is refused too: nothing is pressed, nothing closes.
        user.press(VK_RETURN);
        user.waitUntilHandled();
        EXPECT_EQ(textOf(box.edit), L"5");
        EXPECT_TRUE(IsWindowVisible(program.mainWindow()));
        EXPECT_FALSE(IsWindowVisible(program.dialog()));
    });
}

struct FreeText
{
    const wchar_t *text;
    bool pasted;
};

// Each change of the text runs its change event once: a text that is no
// integer shows the conversion error once, and the box keeps the text.
// The locale's decimal separator is taken from the keyboard ("," in the
// Russian locale the tests run in); pasting is not filtered at all.
TEST(IndexSpinBox, FreeTextShowsTheConversionErrorOncePerChange)
{
    const FreeText rows[] = {{L"-", false}, {L",", false}, {L"abc", true}};
    Program program;
    program.run([&](User &user) {
        const SpinBox box = spinBox(program);
        for (const FreeText &row : rows) {
            SCOPED_TRACE(forms::utf8(row.text));
            if (row.pasted)
                paste(user, box, row.text);
            else
                retype(user, box, row.text);
            const auto error = user.waitForMessageBox();
            ASSERT_TRUE(error);
            EXPECT_EQ(error->text, L"'" + std::wstring(row.text) + L"' is not a valid integer value.");
            user.pressOk(*error);
            user.waitUntilHandled();
            EXPECT_FALSE(user.messageBox()) << "shown a second time";
            EXPECT_EQ(textOf(box.edit), row.text);
        }

        // A text that is no integer counts as 0 for the arrows.
        user.clickAt(box.arrow(true));
        ASSERT_TRUE(waitUntil([&] { return textOf(box.edit) == L"1"; })) << forms::utf8(textOf(box.edit));
    });
}

struct Stepped
{
    const wchar_t *start;
    enum { UpperArrow, LowerArrow, UpKey, DownKey } how;
    const wchar_t *text;
};

TEST(IndexSpinBox, ArrowsAndArrowKeysStepByOneWithoutBounds)
{
    const Stepped rows[] = {
        {L"41", Stepped::UpperArrow, L"42"},
        {L"0", Stepped::LowerArrow, L"-1"},
        {L"+007", Stepped::UpKey, L"8"},
        {L"-1", Stepped::DownKey, L"-2"},
        {L"2147483647", Stepped::UpperArrow, L"-2147483648"},
    };
    Program program;
    program.run([&](User &user) {
        const SpinBox box = spinBox(program);
        for (const Stepped &row : rows) {
            SCOPED_TRACE(forms::utf8(row.start));
            paste(user, box, row.start);
            ASSERT_TRUE(waitUntil([&] { return textOf(box.edit) == row.start; }));
            switch (row.how) {
            case Stepped::UpperArrow: user.clickAt(box.arrow(true)); break;
            case Stepped::LowerArrow: user.clickAt(box.arrow(false)); break;
            case Stepped::UpKey: user.press(VK_UP); break;
            case Stepped::DownKey: user.press(VK_DOWN); break;
            }
            EXPECT_TRUE(waitUntil([&] { return textOf(box.edit) == row.text; })) << forms::utf8(textOf(box.edit));
        }
    });
}

// Each change of the box's text, with the time of the message the program
// was handling when it made it: the press on the arrow, or the tick of its
// repeat timer. The times are the program's own, whatever the test's thread
// was doing meanwhile.
class ChangeLog final
{
public:
    struct Change
    {
        std::wstring text;
        DWORD time;
    };

    ChangeLog(HWND window, HWND edit)
        : m_window(window)
        , m_edit(edit)
    {
        SetWindowSubclass(m_window, &ChangeLog::record, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    ~ChangeLog() { RemoveWindowSubclass(m_window, &ChangeLog::record, 1); }

    std::vector<Change> changes() const
    {
        std::lock_guard lock(m_lock);
        return m_changes;
    }

private:
    static LRESULT CALLBACK record(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
    {
        auto &log = *reinterpret_cast<ChangeLog *>(self);
        if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == log.m_edit && HIWORD(wParam) == EN_CHANGE) {
            std::lock_guard lock(log.m_lock);
            log.m_changes.push_back({textOf(log.m_edit), static_cast<DWORD>(GetMessageTime())});
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }

    HWND m_window;
    HWND m_edit;
    mutable CriticalSection m_lock;
    std::vector<Change> m_changes;
};

// A held arrow steps once at once, again after 400 ms and then every 100 ms,
// never sooner: the control's own repeating would step every 50 ms or so.
// (A slow machine makes the steps later, never sooner.)
TEST(IndexSpinBox, AHeldArrowRepeatsAfter400MsThenEvery100Ms)
{
    // Timers and message times count whole milliseconds.
    constexpr DWORD Rounding = 2;
    Program program;
    const SpinBox box = spinBox(program);
    ChangeLog log(program.mainWindow(), box.edit);
    program.run([&](User &user) {
        const POINT upper = box.arrow(true);
        user.pressButtonAt(upper);
        EXPECT_TRUE(waitUntil([&] { return textOf(box.edit) == L"4"; })) << forms::utf8(textOf(box.edit));
        user.releaseButtonAt(upper);
        user.waitUntilHandled();

        const std::vector<ChangeLog::Change> changes = log.changes();
        ASSERT_GE(changes.size(), 4u);
        for (std::size_t step = 0; step < changes.size(); ++step)
            EXPECT_EQ(changes[step].text, std::to_wstring(step + 1)) << "step " << step;
        EXPECT_GE(changes[1].time - changes[0].time, 400 - Rounding) << "the first repeat came too soon";
        for (std::size_t step = 2; step < changes.size(); ++step)
            EXPECT_GE(changes[step].time - changes[step - 1].time, 100 - Rounding) << "step " << step << " came too soon";
    });
}

} // namespace
