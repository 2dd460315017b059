#include "WindowsTestSupport.h"

#include <algorithm>
#include <filesystem>

namespace {

using Id = TForm1::Id;
namespace fs = std::filesystem;

std::wstring clipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return L"<clipboard busy>";
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t *>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// Types text into the script by hand at its end, Enter for each CR LF, and
// no Enter after the last line.
void typeIntoScript(User &user, const Program &program, std::wstring_view text)
{
    user.click(program.control(Id::Memo1));
    user.pressWith(VK_CONTROL, VK_END);
    std::wstring_view rest = text;
    for (auto lineBreak = rest.find(L"\r\n"); lineBreak != std::wstring_view::npos; lineBreak = rest.find(L"\r\n")) {
        user.type(rest.substr(0, lineBreak));
        user.press(VK_RETURN);
        rest.remove_prefix(lineBreak + 2);
    }
    user.type(rest);
    ASSERT_TRUE(waitUntil([&] { return program.script().ends_with(text); }));
}

void saveAs(User &user, Program &program, const fs::path &file)
{
    program.form.setNextSaveFileName(file.wstring());
    user.click(program.control(Id::Button4));
}

const std::wstring AddedName = script(expected::addTab("name"));

// "Вкладка" in Windows-1251.
const std::string Vkladka = "\xC2\xEA\xEB\xE0\xE4\xEA\xE0";

TEST(ScriptOutput, CopyPutsTheWholeScriptOnTheClipboard)
{
    Program program;
    program.run([&](User &user) {
        typeIntoScript(user, program, L"// от руки");
        user.press(VK_RETURN);
        addTab(user, program, L"name");
        user.click(program.control(Id::Button3));
        const std::wstring copied = L"// от руки\r\n" + script(expected::addTab("name"));
        EXPECT_TRUE(waitUntil([&] { return clipboardText() == copied; })) << forms::utf8(clipboardText());
        // The whole text stays selected.
        DWORD start = 1, end = 0;
        SendMessageW(program.control(Id::Memo1), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, copied.size());
    });
}

// The saved bytes are the script's in Windows-1251 with CR LF, nothing added.
// A last line typed without Enter stays open when a command appends: the
// file ends without a line break.
TEST(ScriptOutput, SavedBytesAreTheScriptInWindows1251)
{
    Folder folder;
    Program program;
    program.run([&](User &user) {
        addTab(user, program, L"Вкладка");
        typeIntoScript(user, program, L"// мой");
        user.click(program.control(Id::Button7));
        ASSERT_TRUE(waitUntil([&] { return program.script().ends_with(L"PluginRun(\"PlugIn\",\"SelTab\")"); }));

        const fs::path file = folder.file(L"script.txt");
        saveAs(user, program, file);
        const std::string saved = "TextAdd$='" + Vkladka +
                                  "'\r\n"
                                  "PluginSet(\"PlugIn\",\"TextAdd$\")\r\n"
                                  "PluginRun(\"PlugIn\",\"AddTab\")\r\n"
                                  "// \xEC\xEE\xE9\r\n"
                                  "sel=0\r\n"
                                  "PluginSet(\"PlugIn\",\"sel\")\r\n"
                                  "PluginRun(\"PlugIn\",\"SelTab\")";
        // The file is the program's alone until the save is done.
        EXPECT_TRUE(waitUntil([&] { return bytesOf(file) == saved; })) << bytesOf(file);

        // Saving again under the same name replaces the file without asking;
        // an empty script makes an empty file, and nothing else is left in
        // the folder.
        user.click(program.control(Id::Button5));
        ASSERT_TRUE(waitUntil([&] { return program.script().empty(); }));
        EXPECT_EQ(tabCount(program.control(Id::TabControl1)), 1);
        saveAs(user, program, file);
        ASSERT_TRUE(waitUntil([&] {
            std::error_code missing;
            return fs::file_size(file, missing) == 0 && !missing;
        }));
        user.waitUntilHandled();
        EXPECT_FALSE(user.messageBox());
        EXPECT_EQ(folder.names(), std::vector<std::wstring>{L"script.txt"});
    });
}

// The save dialog, once it shows: it is active already while it is being
// made, before it is placed.
HWND saveDialog(const User &user)
{
    HWND dialog = nullptr;
    waitUntil([&] {
        dialog = user.activeWindow();
        return dialog && classOf(dialog) == L"#32770" && IsWindowVisible(dialog);
    });
    return dialog && IsWindowVisible(dialog) ? dialog : nullptr;
}

TEST(ScriptOutput, SavingThroughTheSaveDialog)
{
    Folder folder;
    Program program;
    program.run([&](User &user) {
        addTab(user, program, L"name");
        const fs::path file = folder.file(L"no extension");

        user.click(program.control(Id::Button4));
        HWND dialog = saveDialog(user);
        ASSERT_TRUE(dialog) << "no save dialog";
        EXPECT_FALSE(IsWindowEnabled(program.mainWindow()));
        // On the main window's screen, centred across it, a third of the
        // free height above the dialog and two thirds below.
        MONITORINFO screen{};
        screen.cbSize = sizeof screen;
        GetMonitorInfoW(MonitorFromWindow(program.mainWindow(), MONITOR_DEFAULTTONEAREST), &screen);
        RECT place{};
        GetWindowRect(dialog, &place);
        const RECT &area = screen.rcMonitor;
        EXPECT_EQ(place.left, area.left + (area.right - area.left - (place.right - place.left)) / 2);
        EXPECT_EQ(place.top, area.top + (area.bottom - area.top - (place.bottom - place.top)) / 3);
        // The name field has the focus and starts empty.
        EXPECT_EQ(textOf(user.focus()), L"");
        user.type(file.wstring());
        user.press(VK_RETURN);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(dialog); }));
        EXPECT_TRUE(waitUntil([&] {
            return bytesOf(file) == "TextAdd$='name'\r\nPluginSet(\"PlugIn\",\"TextAdd$\")\r\nPluginRun(\"PlugIn\",\"AddTab\")\r\n";
        })) << bytesOf(file);
        // A name typed without an extension is saved without one.
        EXPECT_EQ(folder.names(), std::vector<std::wstring>{L"no extension"});

        // Next time the field starts with the name chosen last; cancelling
        // writes nothing.
        fs::remove(file);
        user.click(program.control(Id::Button4));
        dialog = saveDialog(user);
        ASSERT_TRUE(dialog) << "no save dialog";
        EXPECT_NE(textOf(user.focus()).find(L"no extension"), std::wstring::npos) << forms::utf8(textOf(user.focus()));
        user.press(VK_ESCAPE);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(dialog); }));
        user.waitUntilHandled();
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(user.messageBox());
        EXPECT_TRUE(waitUntil([&] { return user.activeWindow() == program.mainWindow(); }));
    });
}

// Puts text on the clipboard, as another program's copy would.
void putOnClipboard(const std::wstring &text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t *>(GlobalLock(data)));
    GlobalUnlock(data);
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
}

TEST(ScriptOutput, TheNameFieldRefusesWhatDoesNotFitWhole)
{
    Folder folder;
    // Cut to the field's 260 characters, the pasted path would name this
    // other file.
    const std::wstring base = folder.file(L"").wstring();
    const fs::path other = folder.file(std::wstring(259 - base.size() + 1, L'o'));
    ASSERT_EQ(other.wstring().size(), 260u);
    write(other, "other\r\n");
    Program program;
    program.run([&](User &user) {
        user.click(program.control(Id::Button4));
        HWND dialog = saveDialog(user);
        ASSERT_TRUE(dialog) << "no save dialog";
        struct Case
        {
            const char *name;
            std::wstring typedFirst;
            std::wstring pasted;
            bool refused;
        };
        const std::wstring fits = other.wstring();
        const Case cases[] = {
            {"pasted, too long", L"", fits + L"\\more.txt", true},
            {"pasted after a name", L"keep", fits.substr(0, 257), true},
            {"pasted after a name, fitting", L"keep", fits.substr(0, 256), false},
            {"typed one too many", fits, L"", true},
        };
        for (const Case &row : cases) {
            SCOPED_TRACE(row.name);
            HWND field = user.focus();
            // Wine's edit control takes no Ctrl+A.
            user.press(VK_END);
            user.pressWith(VK_SHIFT, VK_HOME);
            user.press(VK_DELETE);
            user.type(row.typedFirst);
            if (!row.pasted.empty()) {
                putOnClipboard(row.pasted);
                user.pressWith(VK_CONTROL, 'V');
            } else {
                user.type(L"x");
            }
            if (row.refused) {
                const std::optional<MessageBoxSeen> box = user.waitForMessageBox();
                ASSERT_TRUE(box) << "no message";
                EXPECT_EQ(forms::utf8(box->text),
                          "Имя файла длиннее 260 знаков не помещается в поле; текст не вставлен, поле осталось прежним.");
                user.pressOk(*box);
                EXPECT_TRUE(waitUntil([&] { return user.focus() == field; }));
                EXPECT_EQ(textOf(field), row.typedFirst.size() > 260 ? row.typedFirst.substr(0, 260) : row.typedFirst);
            } else {
                user.waitUntilHandled();
                EXPECT_FALSE(user.messageBox());
                EXPECT_EQ(textOf(field), row.typedFirst + row.pasted);
            }
        }
        user.press(VK_ESCAPE);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(dialog); }));
        user.waitUntilHandled();
        EXPECT_FALSE(user.messageBox());
    });
    EXPECT_EQ(folder.names(), std::vector<std::wstring>{other.filename().wstring()});
    EXPECT_EQ(bytesOf(other), "other\r\n");
}

// The same path as the file calls take it when it is longer than MAX_PATH.
fs::path longForm(const fs::path &path)
{
    return L"\\\\?\\" + path.wstring();
}

// How many files and folders folder holds, found by the file calls (which,
// unlike the C++ library's, take the \\?\ form).
int entriesIn(const fs::path &folder)
{
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder / L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return -1;
    int count = 0;
    do {
        const std::wstring_view name = found.cFileName;
        count += name != L"." && name != L"..";
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

// Saves the script of one tab to file through "Сохранить как" and expects
// its bytes where the file calls find stored, and no other file beside it.
void expectSavedUnder(const fs::path &file, const fs::path &stored)
{
    Program program;
    program.run([&](User &user) {
        addTab(user, program, L"name");
        saveAs(user, program, file);
        EXPECT_TRUE(waitUntil([&] { return bytesOf(stored) == forms::utf8(AddedName); })) << "not written";
        user.waitUntilHandled();
        EXPECT_FALSE(user.messageBox());
    });
    EXPECT_EQ(entriesIn(stored.parent_path()), 1) << "saved under another name as well";
}

// Saved under exactly the name given, where the name is longer than
// MAX_PATH. (Wine's own save dialog overruns its buffers on a path longer
// than MAX_PATH, so the name comes the way the tests hand it over.)
TEST(ScriptOutput, SavedUnderAPathLongerThanMaxPath)
{
    Folder folder;
    fs::path deep = folder.file(L"");
    while (deep.wstring().size() < 300)
        deep /= std::wstring(50, L'ф');
    fs::create_directories(longForm(deep));
    expectSavedUnder(deep / L"script.txt", longForm(deep / L"script.txt"));
}

// Whether the file system takes name for a file: Windows takes any 16-bit
// units, Wine only what converts to UTF-8.
bool fileSystemTakes(const fs::path &name)
{
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    DeleteFileW(name.c_str());
    return true;
}

// A name that is no valid UTF-16 (a lone surrogate) reaches the file calls
// as it was given, never through UTF-8 and back. Wine refuses such names to
// every program, so there this test is skipped.
TEST(ScriptOutput, SavedUnderANameThatIsNoValidUtf16)
{
    Folder folder;
    const fs::path file = folder.file(std::wstring(L"a\xD800") + L"b.txt");
    if (!fileSystemTakes(file))
        GTEST_SKIP() << "this file system refuses a lone surrogate in a name, as Wine's does";
    expectSavedUnder(file, file);
}

struct FailedSave
{
    const char *name;
    // Where the script is saved, beside the old file "old.txt".
    const wchar_t *target;
    // Prepares the old file and returns what undoes the preparation.
    std::function<std::function<void()>(const fs::path &old)> prepare;
    std::wstring script;
    // The error message, or its start when the system's reason follows.
    std::wstring message;
    bool reasonFollows;
};

std::function<void()> nothingToUndo(const fs::path &)
{
    return [] {};
}

// (A read-only file would fail too on Windows, but not under Wine run as
// root, which CI is.)
TEST(ScriptOutput, AFailedSaveLeavesTheOldFileAsItWas)
{
    const FailedSave rows[] = {
        {"file open elsewhere without sharing", L"old.txt",
         [](const fs::path &old) {
             const HANDLE open = CreateFileW(old.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
             return std::function<void()>([open] { CloseHandle(open); });
         },
         L"x", L"Cannot create file \"%s\". ", true},
        {"folder that does not exist", L"missing\\new.txt", nothingToUndo, L"x", L"Cannot create file \"%s\". ", true},
        {"character Windows-1251 has not", L"old.txt", nothingToUndo, L"ok\r\nсмайл \U0001F600",
         L"Символ «\U0001F600» в строке 2 нельзя сохранить в кодировке Windows-1251.", false},
    };
    Folder folder;
    Program program;
    program.run([&](User &user) {
        const fs::path old = folder.file(L"old.txt");
        for (const FailedSave &row : rows) {
            SCOPED_TRACE(row.name);
            write(old, "old bytes\r\n");
            const auto undo = row.prepare(old);
            const fs::path target = folder.file(row.target);

            user.click(program.control(Id::Button5));
            typeIntoScript(user, program, row.script);
            saveAs(user, program, target);
            const auto error = user.waitForMessageBox();
            undo();
            ASSERT_TRUE(error) << "no error shown";
            std::wstring message = row.message;
            if (const auto at = message.find(L"%s"); at != std::wstring::npos)
                message.replace(at, 2, target.wstring());
            if (row.reasonFollows) {
                EXPECT_TRUE(error->text.starts_with(message)) << forms::utf8(error->text);
                // The system's reason, with its own full stop dropped and
                // the error display's added.
                EXPECT_GT(error->text.size(), message.size() + 1);
                EXPECT_TRUE(error->text.ends_with(L".") && !error->text.ends_with(L"..")) << forms::utf8(error->text);
            } else {
                EXPECT_EQ(error->text, message);
            }
            EXPECT_EQ(error->caption, forms::Application::instance().title());
            EXPECT_EQ(error->icon, LoadIconW(nullptr, IDI_HAND));
            user.pressOk(*error);

            EXPECT_EQ(bytesOf(old), "old bytes\r\n");
            EXPECT_EQ(folder.names(), std::vector<std::wstring>{L"old.txt"});
            EXPECT_EQ(program.script(), row.script) << "the script changed";
        }
    });
}

TEST(ScriptOutput, AboutTellsWhatTheProgramIsFor)
{
    Program program;
    program.run([&](User &user) {
        user.click(program.control(Id::Button8));
        const auto about = user.waitForMessageBox();
        ASSERT_TRUE(about);
        EXPECT_EQ(about->caption, L"О программе");
        EXPECT_EQ(about->text, L"Vorlith Builder 1.0\rДля создания MMB скрипта к плагину Vorlith\rАвтор: Tolvern");
        EXPECT_EQ(about->icon, nullptr);
        EXPECT_EQ(GetDlgItem(about->window, IDCANCEL), nullptr) << "more than one button";
        EXPECT_EQ(about->owner, program.mainWindow());
        EXPECT_FALSE(IsWindowEnabled(program.mainWindow()));
        user.pressOk(*about);
        EXPECT_TRUE(waitUntil([&] { return user.activeWindow() == program.mainWindow(); }));
    });
}

} // namespace
