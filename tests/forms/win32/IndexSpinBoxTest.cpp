#include "WindowsTestSupport.h"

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

void copyToClipboard(std::wstring_view text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    auto *characters = static_cast<wchar_t *>(GlobalLock(memory));
    text.copy(characters, text.size());
    characters[text.size()] = L'\0';
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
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
            EXPECT_TRUE(waitUntil([&] { return textOf(box.edit) == row.text; })) << forms::utf8(textOf(box.edit));
            user.settle();
            EXPECT_EQ(textOf(box.edit), row.text);
            EXPECT_FALSE(user.messageBox());
        }
        // Enter is refused too: nothing is pressed, nothing closes.
        user.press(VK_RETURN);
        user.settle();
        EXPECT_EQ(textOf(box.edit), L"5");
        EXPECT_TRUE(IsWindowVisible(program.mainWindow()));
        EXPECT_FALSE(IsWindowVisible(program.dialog()));
    });
}

// Each change of the text runs its change event once: a text that is no
// integer shows the conversion error once, and the box keeps the text.
TEST(IndexSpinBox, FreeTextShowsTheConversionErrorOncePerChange)
{
    Program program;
    program.run([&](User &user) {
        const SpinBox box = spinBox(program);
        retype(user, box, L"-");
        const auto error = user.waitForMessageBox();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->text, L"'-' is not a valid integer value.");
        user.pressOk(*error);
        user.settle();
        EXPECT_FALSE(user.messageBox());
        EXPECT_EQ(textOf(box.edit), L"-");

        // Pasting is not filtered.
        paste(user, box, L"abc");
        const auto pasteError = user.waitForMessageBox();
        ASSERT_TRUE(pasteError);
        EXPECT_EQ(pasteError->text, L"'abc' is not a valid integer value.");
        user.pressOk(*pasteError);
        EXPECT_EQ(textOf(box.edit), L"abc");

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

// A held arrow steps once at once, again after 400 ms and then every 100 ms.
TEST(IndexSpinBox, AHeldArrowRepeatsAfter400Ms)
{
    Program program;
    program.run([&](User &user) {
        const SpinBox box = spinBox(program);
        user.hold(box.arrow(true), 200);
        ASSERT_TRUE(waitUntil([&] { return textOf(box.edit) == L"1"; }));
        user.settle();
        EXPECT_EQ(textOf(box.edit), L"1") << "repeated before 400 ms";

        retype(user, box, L"0");
        user.hold(box.arrow(true), 1000);
        user.settle();
        // 0, 400, 500 ... 900 ms: 7 steps, fewer when the machine is slow;
        // the control's own repeating (every 50 ms) would make 11 or more.
        const int steps = std::stoi(textOf(box.edit));
        EXPECT_GE(steps, 3);
        EXPECT_LE(steps, 8);
    });
}

} // namespace
