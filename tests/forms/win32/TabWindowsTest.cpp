#include "WindowsTestSupport.h"

namespace {

using Id = TForm1::Id;
using DialogId = TForm2::Id;

const std::wstring AddedName = script(expected::addTab("name"));

TEST(TabWindows, TheRoadOfOneTabAdded)
{
    Program program;
    program.run([&](User &user) {
        EXPECT_EQ(user.focus(), program.control(Id::TabControl1));
        user.click(program.control(Id::Button1));
        ASSERT_TRUE(waitUntil([&] { return user.activeWindow() == program.dialog(); }));
        EXPECT_EQ(textOf(program.dialog()), L"Добавить");
        EXPECT_EQ(textOf(program.dialogControl(DialogId::Button1)), L"Добавить");
        // The field holds "name", all of it selected, with the focus in it.
        const HWND edit = program.dialogControl(DialogId::Edit1);
        EXPECT_TRUE(waitUntil([&] { return user.focus() == edit; }));
        DWORD start = 1, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 4u);

        user.click(program.dialogControl(DialogId::Button1));
        // Applied while the dialog closed, which made the main window active.
        ASSERT_TRUE(waitUntil([&] { return user.activeWindow() == program.mainWindow(); }));
        EXPECT_FALSE(IsWindowVisible(program.dialog()));
        EXPECT_EQ(tabCount(program.control(Id::TabControl1)), 1);
        EXPECT_EQ(tabCaption(program.control(Id::TabControl1), 0), L"name");
        EXPECT_EQ(program.script(), AddedName);

        // A second add without new typing adds the same text again, in
        // Cyrillic too.
        addTab(user, program, L"Вкладка 'два'");
        EXPECT_EQ(tabCaption(program.control(Id::TabControl1), 1), L"Вкладка 'два'");
        EXPECT_EQ(program.script(), AddedName + script(expected::addTab("Вкладка 'два'")));
    });
}

TEST(TabWindows, EmptyTextIsRefusedWithTheDialogLeftOpen)
{
    Program program;
    program.run([&](User &user) {
        user.click(program.control(Id::Button1));
        ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(program.dialog()); }));
        user.press(VK_DELETE);
        ASSERT_TRUE(waitUntil([&] { return textOf(program.dialogControl(DialogId::Edit1)).empty(); }));
        user.click(program.dialogControl(DialogId::Button1));
        const auto warning = user.waitForMessageBox();
        ASSERT_TRUE(warning);
        EXPECT_EQ(warning->caption, L"Внимание!");
        EXPECT_EQ(warning->text, L"Укажите текст закладки!");
        EXPECT_EQ(warning->icon, nullptr);
        EXPECT_EQ(warning->owner, program.dialog());
        // Application-modal: neither window takes input while it shows.
        EXPECT_FALSE(IsWindowEnabled(program.mainWindow()));
        EXPECT_FALSE(IsWindowEnabled(program.dialog()));
        user.pressOk(*warning);
        EXPECT_TRUE(IsWindowVisible(program.dialog()));
        EXPECT_TRUE(IsWindowEnabled(program.mainWindow()));
        EXPECT_TRUE(waitUntil([&] { return user.activeWindow() == program.dialog(); }));

        user.click(program.dialogControl(DialogId::Edit1));
        user.type(L"x");
        user.click(program.dialogControl(DialogId::Button1));
        ASSERT_TRUE(waitUntil([&] { return tabCount(program.control(Id::TabControl1)) == 1; }));
        EXPECT_EQ(tabCaption(program.control(Id::TabControl1), 0), L"x");
    });
}

TEST(TabWindows, DialogCaptionsFollowTheMode)
{
    Program program;
    program.run([&](User &user) {
        user.click(program.control(Id::Button6));
        ASSERT_TRUE(waitUntil([&] { return user.activeWindow() == program.dialog(); }));
        EXPECT_EQ(textOf(program.dialog()), L"Изменить");
        EXPECT_EQ(textOf(program.dialogControl(DialogId::Button1)), L"Изменить");

        // "Добавить..." while the dialog is open for a change: it comes to
        // the front and switches at once.
        user.click(program.control(Id::Button1));
        ASSERT_TRUE(waitUntil([&] { return textOf(program.dialogControl(DialogId::Button1)) == L"Добавить"; }));
        EXPECT_EQ(textOf(program.dialog()), L"Добавить");
        EXPECT_TRUE(waitUntil([&] { return user.activeWindow() == program.dialog(); }));

        // "Изменить", "Отмена", "Добавить...": an add, which adds.
        user.click(program.control(Id::Button6));
        ASSERT_TRUE(waitUntil([&] { return textOf(program.dialog()) == L"Изменить"; }));
        user.click(program.dialogControl(DialogId::Button2));
        ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(program.dialog()); }));
        EXPECT_EQ(program.script(), L"");
        addTab(user, program, L"name");
        EXPECT_EQ(program.script(), AddedName);
    });
}

const std::wstring ChangeFailure = L"Failed to set tab \"name\" at index 5.";

// A change confirmed while the index names no tab fails when it is applied
// and stays pending: it is tried again, and its error shown once, at each
// passage of the focus into the main window, and at nothing else. Returns
// the script with the one tab "name" added.
std::wstring confirmFailingChange(User &user, const Program &program)
{
    addTab(user, program, L"name");
    const std::wstring added = program.script();
    user.click(program.control(Id::SpinEdit1));
    user.press(VK_END);
    user.type(L"5");
    EXPECT_TRUE(waitUntil([&] { return textOf(program.control(Id::SpinEdit1)) == L"05"; }));
    user.click(program.control(Id::Button6));
    EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(program.dialog()); }));
    user.click(program.dialogControl(DialogId::Button1));
    return added;
}

// The failure's box shows, once: after its OK nothing shows again.
void expectOneFailure(User &user, const Program &program, const std::wstring &script, const char *passage)
{
    SCOPED_TRACE(passage);
    const auto error = user.waitForMessageBox();
    ASSERT_TRUE(error) << "no error shown";
    EXPECT_EQ(error->text, ChangeFailure);
    EXPECT_EQ(error->caption, forms::Application::instance().title());
    EXPECT_EQ(error->icon, LoadIconW(nullptr, IDI_HAND));
    user.pressOk(*error);
    user.waitUntilHandled();
    EXPECT_FALSE(user.messageBox()) << "shown a second time";
    EXPECT_EQ(program.script(), script);
}

TEST(TabWindows, PendingChangeFailsOncePerPassage)
{
    Program program;
    program.run([&](User &user) {
        const std::wstring added = confirmFailingChange(user, program);
        expectOneFailure(user, program, added, "confirming the change");
        EXPECT_TRUE(waitUntil([&] { return user.activeWindow() == program.mainWindow(); }));

        // Clicking in the main window, already active, is no passage.
        user.click(program.control(Id::Memo1));
        user.waitUntilHandled();
        EXPECT_FALSE(user.messageBox());

        // Into the dialog and back by a click.
        user.click(program.control(Id::Button1));
        ASSERT_TRUE(waitUntil([&] { return user.activeWindow() == program.dialog(); }));
        user.click(program.control(Id::Memo1));
        expectOneFailure(user, program, added, "a click into the main window");

        // Into the dialog and back by the keyboard. Wine's desktop switches
        // windows by no key (neither Alt+Tab nor Alt+Esc), so the way back
        // is Alt+F4, which closes the dialog the way its title-bar button
        // does. (The main window came to the front over it: "Добавить..."
        // brings it back.)
        user.click(program.control(Id::Button1));
        ASSERT_TRUE(waitUntil([&] { return user.activeWindow() == program.dialog(); }));
        user.pressWith(VK_MENU, VK_F4);
        expectOneFailure(user, program, added, "the dialog closed by the keyboard");
        EXPECT_FALSE(IsWindowVisible(program.dialog()));

        // Once the index names the tab, the next passage applies the change.
        user.click(program.control(Id::SpinEdit1));
        user.press(VK_HOME);
        user.pressWith(VK_SHIFT, VK_END);
        user.type(L"0");
        user.click(program.control(Id::Button1));
        ASSERT_TRUE(waitUntil([&] { return user.activeWindow() == program.dialog(); }));
        user.click(program.control(Id::Memo1));
        ASSERT_TRUE(waitUntil([&] { return program.script() != added; }));
        EXPECT_FALSE(user.messageBox());
        EXPECT_EQ(program.script(),
                  added + script(expected::changeTab("name", "0")));
    });
}

// A click on the X server, where the window manager sees it.
void clickOnXServer(POINT screen)
{
    onXServer(L"mousemove " + std::to_wstring(screen.x) + L" " + std::to_wstring(screen.y) + L" click 1");
}

POINT middleOf(HWND window)
{
    RECT place{};
    GetWindowRect(window, &place);
    return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
}

// The passages that a window manager makes itself, from the dialog back to
// the main window: each tries the pending change once, and its box shows
// from the event loop, not inside the activation, so that it closes like any
// box, by Return or by a click on OK (all pressed on the X server). The
// change stays pending, and the next passage tries it again.
TEST(TabWindows, WindowManagerPassagesShowTheFailureInABoxThatCloses)
{
    if (!underWindowManager())
        GTEST_SKIP() << "Wine's own desktop: no window manager to switch windows";
    struct Passage
    {
        const char *name;
        bool byAltTab; // else by a click on the main window's title bar
        bool okByReturn; // else by a click on OK
    };
    const Passage passages[] = {{"Alt+Tab, Return", true, true}, {"title bar, OK clicked", false, false}};
    Program program;
    program.run([&](User &user) {
        const std::wstring added = confirmFailingChange(user, program);
        expectOneFailure(user, program, added, "confirming the change");
        for (const Passage &passage : passages) {
            SCOPED_TRACE(passage.name);
            user.click(program.control(Id::Button1));
            ASSERT_TRUE(waitUntil([&] { return user.activeWindow() == program.dialog(); }));
            if (passage.byAltTab)
                onXServer(L"key alt+Tab");
            else
                clickOnXServer(titleBar(program.mainWindow()));
            const auto error = user.waitForMessageBox();
            ASSERT_TRUE(error) << "no error shown";
            EXPECT_EQ(error->text, ChangeFailure);
            if (passage.okByReturn)
                onXServer(L"key Return");
            else
                clickOnXServer(middleOf(GetDlgItem(error->window, IDOK)));
            ASSERT_TRUE(waitUntil([&] { return !IsWindow(error->window); })) << "the box does not close";
            user.waitUntilHandled();
            EXPECT_FALSE(user.messageBox()) << "shown a second time";
            EXPECT_EQ(program.script(), added);
            EXPECT_TRUE(waitUntil([&] { return user.activeWindow() == program.mainWindow(); }));
        }
        // Each passage failed again: the change is still pending.
    });
}

// Minimizes the program the way its task-bar button does (Wine's desktop
// has no task bar, and neither window has a minimize box), and restores it
// from the keyboard: Alt+Space opens the minimized program's system menu,
// whose first item, "Restore", Enter chooses.
void minimizeAndRestore(User &user, const Program &program)
{
    const HWND application = program.application.handle();
    const HWND active = user.activeWindow();
    PostMessageW(application, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(waitUntil([&] { return IsIconic(application) && !IsWindowVisible(program.mainWindow()); }));
    ASSERT_TRUE(waitUntil([&] { return user.activeWindow() == application; }));
    user.pressWith(VK_MENU, VK_SPACE);
    user.press(VK_RETURN);
    ASSERT_TRUE(waitUntil([&] { return !IsIconic(application) && user.activeWindow() == active; }))
        << "not restored, or another window active";
    EXPECT_TRUE(IsWindowVisible(program.mainWindow()));
}

// Restoring brings back the window that had the focus: no passage, so a
// pending change is not tried; the next passage tries it.
TEST(TabWindows, RestoringAfterMinimizeAppliesNothing)
{
    // Openbox minimizes and restores Wine's windows by its own menu, and
    // then activates the window of its choice.
    if (underWindowManager())
        GTEST_SKIP() << "minimizing is Wine's desktop's here, the window manager's under one";
    Program program;
    program.run([&](User &user) {
        const std::wstring added = confirmFailingChange(user, program);
        expectOneFailure(user, program, added, "confirming the change");
        ASSERT_TRUE(waitUntil([&] { return user.activeWindow() == program.mainWindow(); }));

        minimizeAndRestore(user, program);
        user.waitUntilHandled();
        EXPECT_FALSE(user.messageBox()) << "restoring the main window tried the change";

        user.click(program.control(Id::Button1));
        ASSERT_TRUE(waitUntil([&] { return user.activeWindow() == program.dialog(); }));
        minimizeAndRestore(user, program);
        user.waitUntilHandled();
        EXPECT_FALSE(user.messageBox()) << "restoring with the dialog active tried the change";
        EXPECT_TRUE(IsWindowVisible(program.dialog()));

        user.click(program.control(Id::Memo1));
        expectOneFailure(user, program, added, "a click into the main window after restoring");
    });
}

// "Удалить..." deletes nothing while no tab is selected, whatever the index
// says: "0" with no tabs, "-1" with a tab. "Выделить" appends its lines all
// the same, after whatever the delete did.
TEST(TabWindows, DeleteWithNoTabSelectedDoesNothing)
{
    auto selTab = [](const char *index) { return script(expected::selTab(index)); };
    Program program;
    program.run([&](User &user) {
        const HWND tabs = program.control(Id::TabControl1);
        user.click(program.control(Id::Button2));
        user.click(program.control(Id::Button7));
        EXPECT_TRUE(waitUntil([&] { return program.script() == selTab("0"); })) << forms::utf8(program.script());
        EXPECT_FALSE(user.messageBox());

        addTab(user, program, L"name");
        user.clickAt(tabPoint(tabs, 0));
        ASSERT_TRUE(waitUntil([&] { return selectedTab(tabs) == 0; }));
        user.click(program.control(Id::SpinEdit1));
        user.press(VK_DOWN);
        ASSERT_TRUE(waitUntil([&] { return textOf(program.control(Id::SpinEdit1)) == L"-1"; }));
        EXPECT_EQ(selectedTab(tabs), -1);
        const std::wstring before = program.script();
        user.click(program.control(Id::Button2));
        user.click(program.control(Id::Button7));
        EXPECT_TRUE(waitUntil([&] { return program.script() == before + selTab("-1"); }))
            << forms::utf8(program.script());
        EXPECT_EQ(tabCount(tabs), 1);
        EXPECT_FALSE(user.messageBox());
    });
}

// Only -1 clears the selection; any other index that names no tab leaves it
// as it was, so "Удалить..." tries the index and fails.
TEST(TabWindows, AnIndexThatNamesNoTabLeavesTheSelection)
{
    Program program;
    program.run([&](User &user) {
        const HWND tabs = program.control(Id::TabControl1);
        const HWND index = program.control(Id::SpinEdit1);
        addTab(user, program, L"alpha");
        addTab(user, program, L"beta");
        user.clickAt(tabPoint(tabs, 1));
        ASSERT_TRUE(waitUntil([&] { return textOf(index) == L"1"; }));

        // "2", then "-2": each step an index that names no tab.
        user.click(index);
        user.press(VK_HOME);
        user.pressWith(VK_SHIFT, VK_END);
        user.type(L"2");
        ASSERT_TRUE(waitUntil([&] { return textOf(index) == L"2"; }));
        EXPECT_EQ(selectedTab(tabs), 1);
        user.press(VK_HOME);
        user.type(L"-");
        ASSERT_TRUE(waitUntil([&] { return textOf(index) == L"-2"; }));
        EXPECT_EQ(selectedTab(tabs), 1);
        const std::wstring before = program.script();

        user.click(program.control(Id::Button2));
        const auto error = user.waitForMessageBox();
        ASSERT_TRUE(error) << "no error shown";
        EXPECT_EQ(error->text, L"Failed to delete tab at index -2.");
        EXPECT_EQ(error->caption, forms::Application::instance().title());
        user.pressOk(*error);
        user.waitUntilHandled();
        EXPECT_EQ(tabCount(tabs), 2);
        EXPECT_EQ(program.script(), before);
    });
}

TEST(TabWindows, ChoosingATabWritesItsIndexAndDeleteRemovesIt)
{
    Program program;
    program.run([&](User &user) {
        const HWND tabs = program.control(Id::TabControl1);
        for (const wchar_t *name : {L"&First", L"&Second", L"&Third"})
            addTab(user, program, name);
        const std::wstring added = program.script();

        user.clickAt(tabPoint(tabs, 2));
        ASSERT_TRUE(waitUntil([&] { return textOf(program.control(Id::SpinEdit1)) == L"2"; }));
        EXPECT_EQ(selectedTab(tabs), 2);

        // Alt with the letter after "&" chooses a tab as a click does.
        user.pressWith(VK_MENU, 'S');
        ASSERT_TRUE(waitUntil([&] { return textOf(program.control(Id::SpinEdit1)) == L"1"; }));
        EXPECT_EQ(selectedTab(tabs), 1);

        // Typing an index moves the selection.
        user.click(program.control(Id::SpinEdit1));
        user.press(VK_HOME);
        user.pressWith(VK_SHIFT, VK_END);
        user.type(L"2");
        ASSERT_TRUE(waitUntil([&] { return selectedTab(tabs) == 2; }));

        user.click(program.control(Id::Button2));
        ASSERT_TRUE(waitUntil([&] { return tabCount(tabs) == 2; }));
        EXPECT_EQ(tabCaption(tabs, 1), L"&Second");
        EXPECT_EQ(program.script(),
                  added + script(expected::delTab("2")));
        EXPECT_EQ(textOf(program.control(Id::SpinEdit1)), L"2");
    });
}

TEST(TabWindows, TabVisitsTheControlsInTheStoredOrder)
{
    Program program;
    program.run([&](User &user) {
        const int order[] = {Id::TabControl1, Id::Button1, Id::Button2, Id::Memo1, Id::Button3, Id::Button4,
                             Id::SpinEdit1,   Id::Button5, Id::Button6, Id::Button7, Id::Button8, Id::TabControl1};
        EXPECT_EQ(user.focus(), program.control(order[0]));
        for (std::size_t step = 1; step < std::size(order); ++step) {
            user.press(VK_TAB);
            EXPECT_TRUE(waitUntil([&] { return user.focus() == program.control(order[step]); }))
                << "step " << step << ": focus on id " << GetDlgCtrlID(user.focus());
        }
    });
}

// Enter and Esc have no default or cancel button to press: the script takes
// Enter as a line break, and nothing closes.
TEST(TabWindows, EnterAndEscDoNothingSpecial)
{
    Program program;
    program.run([&](User &user) {
        user.click(program.control(Id::Memo1));
        user.type(L"a");
        user.press(VK_RETURN);
        user.type(L"b");
        user.press(VK_ESCAPE);
        ASSERT_TRUE(waitUntil([&] { return program.script() == L"a\r\nb"; })) << "script: " << forms::utf8(program.script());

        user.click(program.control(Id::Button1));
        ASSERT_TRUE(waitUntil([&] { return user.focus() == program.dialogControl(DialogId::Edit1); }));
        user.press(VK_RETURN);
        user.press(VK_ESCAPE);
        user.waitUntilHandled();
        EXPECT_TRUE(IsWindowVisible(program.dialog()));
        EXPECT_EQ(tabCount(program.control(Id::TabControl1)), 0);
        EXPECT_TRUE(IsWindowVisible(program.mainWindow()));
        EXPECT_EQ(program.script(), L"a\r\nb");
    });
}

} // namespace

TEST(TabWindows, EveryCaptionShowsWholeAfterDeletes)
{
    Program program;
    program.run([&](User &user) {
        const HWND tabs = program.control(Id::TabControl1);
        std::vector<std::wstring> captions;
        // "+text" adds a tab, "-" deletes the first one.
        for (const std::wstring step : {L"+One", L"+Вкладка два", L"+Three", L"-", L"+Новая длинная вкладка", L"-"}) {
            SCOPED_TRACE(forms::utf8(step));
            if (step == L"-") {
                user.clickAt(tabPoint(tabs, 0));
                ASSERT_TRUE(waitUntil([&] { return selectedTab(tabs) == 0; }));
                user.click(program.control(Id::Button2));
                captions.erase(captions.begin());
                ASSERT_TRUE(waitUntil([&] { return tabCount(tabs) == static_cast<int>(captions.size()); }));
            } else {
                addTab(user, program, step.substr(1));
                captions.push_back(step.substr(1));
                ASSERT_TRUE(waitUntil([&] { return tabCount(tabs) == static_cast<int>(captions.size()); }));
            }
            for (std::size_t i = 0; i < captions.size(); ++i) {
                EXPECT_EQ(tabCaption(tabs, static_cast<int>(i)), captions[i]);
                RECT place{};
                TabCtrl_GetItemRect(tabs, static_cast<int>(i), &place);
                EXPECT_GT(place.right - place.left, textExtent(tabs, captions[i]).cx) << "tab " << i;
            }
        }
    });
}
