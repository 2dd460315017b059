// Runs random sequences of what a user does with the two windows on the
// in-memory windows and holds every step against a model written from the
// rules of the tab editing operations:
//
// - the hand-over between the windows (AddTabMode, AddTabResult, the dialog
//   shown or hidden), including a failed change that stays pending;
// - the preview tabs (captions and count), the index text and the selection;
// - the script buffer: it only grows at its end, by exactly the lines of the
//   command that the step performed, and a step that fails appends nothing;
// - the errors and warnings the user would see.
//
// The input is read front to back, one letter per user action and one byte
// (or a quoted literal) per argument, so seeds can be written by hand:
//   a BeginAdd         c BeginChange      e<text> type the dialog's text
//   k ConfirmText      x CancelText       q close the dialog by its title bar
//   m activate main    d DeleteTab        s SelectTab
//   t<n> choose tab n  i<text> type the index text
//   w<text> type at the end of the script buffer
// An argument is a digit or byte picking from a list of awkward texts, or a
// text between double quotes. Other bytes pick an action by their value.

#include "FakeWindows.h"
#include "ReferenceInteger.h"
#include "ScriptLines.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;

using expected::Lines;

const std::vector<std::string> DialogTexts = {
    "name", "", " ", "Вкладка 1", "it's", "\"quoted\"", "a\r\nb", "\t\x01\x1b\x7f", "nul\0byte"s,
    "TextAdd$='x'", std::string(300, 'W'),
};

const std::vector<std::string> IndexTexts = {
    "0", "1", "2", "-1", "", "-", "+01", " 3", "$2", "0x1", "2147483648", "1 ", "x", "00", "-0", "3",
};

const std::vector<std::string> TypedScript = {"rem by hand", "\r\n", "", "x\r\ny", "'"};

const std::string EmptyTextWarning = "Укажите текст закладки!";
const std::string WarningCaption = "Внимание!";

enum class Pending { None, Add, Change };

std::int32_t resultOf(Pending pending)
{
    switch (pending) {
    case Pending::None:
        return 0;
    case Pending::Add:
        return 1;
    case Pending::Change:
        return 2;
    }
    return -1;
}

// std::runtime_error::what() is a C string: a message with a NUL byte is cut
// there, and so is what the windows record.
std::string asShown(const std::string &message)
{
    return message.substr(0, message.find('\0'));
}

std::string escaped(std::string_view text, std::size_t limit = 80)
{
    std::string out;
    for (unsigned char c : text.substr(0, limit)) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (text.size() > limit)
        out += "...(" + std::to_string(text.size()) + " bytes)";
    return out;
}

class Input
{
public:
    Input(const std::uint8_t *data, std::size_t size)
        : m_data(data), m_size(size)
    {
    }

    bool done() const { return m_at >= m_size; }
    std::uint8_t byte() { return done() ? 0 : m_data[m_at++]; }

    std::string text(const std::vector<std::string> &choices)
    {
        const std::uint8_t first = byte();
        if (first == '"') {
            std::string literal;
            while (!done() && literal.size() < 256) {
                const char c = static_cast<char>(byte());
                if (c == '"')
                    break;
                literal += c;
            }
            return literal;
        }
        const std::size_t pick = first >= '0' && first <= '9' ? first - '0' : first;
        return choices[pick % choices.size()];
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// What the program should look like, kept by the rules alone. A typed -1
// clears the selection and any other index that names no tab leaves it; the
// strip's own behaviour is FakeWindows' (first tab added becomes selected,
// deleting moves the selection as Qt's tab bar does).
class Model
{
public:
    std::vector<std::string> tabs;
    int selected = -1;
    std::string indexText = "0";
    std::string dialogText = "name";
    bool dialogShown = false;
    std::string dialogCaption;
    std::int32_t mode = 0;
    Pending pending = Pending::None;
    std::string script;
    std::vector<std::string> errors;
    std::vector<std::pair<std::string, std::string>> warnings;

    void beginAdd() { openDialog(0, "Добавить"); }
    void beginChange() { openDialog(1, "Изменить"); }

    void confirmText()
    {
        if (dialogText.empty()) {
            warnings.emplace_back(EmptyTextWarning, WarningCaption);
            return;
        }
        if (mode == 1) {
            pending = Pending::Change;
            mode = 0;
        } else {
            pending = Pending::Add;
        }
        dialogShown = false;
    }

    void cancelText()
    {
        pending = Pending::None;
        dialogShown = false;
    }

    void closeByTitleBar() { dialogShown = false; }

    void applyPending()
    {
        if (pending == Pending::Add) {
            appendTab(dialogText);
            append(expected::addTab(dialogText));
            pending = Pending::None;
            mode = 0;
        }
        if (pending == Pending::Change) {
            // A retry never blanks a tab: it warns and keeps waiting.
            if (dialogText.empty()) {
                warnings.emplace_back(EmptyTextWarning, WarningCaption);
                return;
            }
            const auto index = reference::toInt32(indexText);
            if (!index) {
                errors.push_back(asShown(reference::conversionError(indexText)));
                return;
            }
            if (!exists(*index)) {
                errors.push_back(asShown("Failed to set tab \"" + dialogText + "\" at index " + std::to_string(*index)));
                return;
            }
            tabs[*index] = dialogText;
            append(expected::changeTab(dialogText, indexText));
            pending = Pending::None;
            mode = 0;
        }
    }

    void deleteTab()
    {
        if (selected == -1)
            return;
        const auto index = reference::toInt32(indexText);
        if (!index) {
            errors.push_back(asShown(reference::conversionError(indexText)));
            return;
        }
        if (!exists(*index)) {
            errors.push_back("Failed to delete tab at index " + std::to_string(*index));
            return;
        }
        tabs.erase(tabs.begin() + *index);
        if (*index < selected || selected >= static_cast<int>(tabs.size()))
            --selected;
        append(expected::delTab(indexText));
    }

    void selectTab() { append(expected::selTab(indexText)); }

    void chooseTab(int tab)
    {
        selected = tab;
        typeIndex(std::to_string(tab));
    }

    void typeIndex(const std::string &text)
    {
        if (text == indexText)
            return;
        indexText = text;
        const auto index = reference::toInt32(text);
        if (!index) {
            errors.push_back(asShown(reference::conversionError(text)));
            return;
        }
        if (*index == -1 || exists(*index))
            selected = static_cast<int>(*index);
    }

    bool exists(std::int64_t tab) const { return tab >= 0 && tab < static_cast<std::int64_t>(tabs.size()); }

private:
    void openDialog(std::int32_t newMode, const std::string &caption)
    {
        mode = newMode;
        dialogShown = true;
        dialogCaption = caption;
    }

    void appendTab(const std::string &caption)
    {
        tabs.push_back(caption);
        if (selected == -1)
            selected = 0;
    }

    // The buffer's rule: after an empty text or a final line break the line
    // and a line break, otherwise a line break and the line.
    void append(const Lines &lines)
    {
        for (const auto &line : lines) {
            if (script.empty() || script.ends_with("\r\n"))
                script += line + "\r\n";
            else
                script += "\r\n" + line;
        }
    }
};

class Run
{
public:
    Run() { windows.activatesMainOnClose = false; }

    void step(Input &input)
    {
        static constexpr char Actions[] = "ackxqmdsteiw";
        std::uint8_t action = input.byte();
        if (std::string_view(Actions).find(static_cast<char>(action)) == std::string_view::npos)
            action = static_cast<std::uint8_t>(Actions[action % (sizeof Actions - 1)]);

        const std::string scriptBefore = windows.script;
        const std::size_t errorsBefore = windows.errors.size();
        const std::size_t warningsBefore = windows.warnings.size();
        bool applied = false;

        switch (action) {
        case 'a':
            trace("BeginAdd");
            model.beginAdd();
            windows.handle([this] { editor.BeginAdd(); });
            checkEntering();
            break;
        case 'c':
            trace("BeginChange");
            model.beginChange();
            windows.handle([this] { editor.BeginChange(); });
            checkEntering();
            break;
        case 'e': {
            const std::string text = input.text(DialogTexts);
            if (!model.dialogShown)
                break;
            trace("type dialog text \"" + escaped(text) + "\"");
            model.dialogText = text;
            windows.dialogText_ = text;
            break;
        }
        case 'k':
            if (!model.dialogShown)
                break;
            trace("ConfirmText");
            model.confirmText();
            windows.handle([this] { editor.ConfirmText(); });
            // An empty text only warns: the dialog stays open and, as the
            // message box closes, the main window is not activated.
            if (model.dialogShown) {
                compare("after ConfirmText with an empty text");
                break;
            }
            checkPending();
            applied = activateMain();
            break;
        case 'x':
            if (!model.dialogShown)
                break;
            trace("CancelText");
            model.cancelText();
            windows.handle([this] { editor.CancelText(); });
            compare("after CancelText");
            if (editor.AddTabResult != 0 || windows.dialogShown)
                fail("CancelText does not lead to Idle");
            applied = activateMain();
            break;
        case 'q':
            if (!model.dialogShown)
                break;
            trace("close dialog by title bar");
            model.closeByTitleBar();
            windows.closeByTitleBar();
            compare("after the title-bar close");
            applied = activateMain();
            break;
        case 'm':
            applied = activateMain();
            break;
        case 'd':
            trace("DeleteTab");
            model.deleteTab();
            windows.handle([this] { editor.DeleteTab(); });
            break;
        case 's':
            trace("SelectTab");
            model.selectTab();
            windows.handle([this] { editor.SelectTab(); });
            break;
        case 't': {
            const std::uint8_t pick = input.byte();
            if (model.tabs.empty())
                break;
            const int tab = pick % static_cast<int>(model.tabs.size());
            trace("choose tab " + std::to_string(tab));
            model.chooseTab(tab);
            windows.chooseTab(tab);
            break;
        }
        case 'i': {
            const std::string text = input.text(IndexTexts);
            trace("type index \"" + escaped(text) + "\"");
            model.typeIndex(text);
            windows.typeIndex(text);
            break;
        }
        case 'w': {
            const std::string text = input.text(TypedScript);
            trace("type into the script \"" + escaped(text) + "\"");
            model.script += text;
            windows.script += text;
            break;
        }
        }

        compare("after the step");
        if (!windows.script.starts_with(scriptBefore))
            fail("the script buffer changed other than at its end");
        // A retried change with an empty text fails by the warning alone.
        const bool failed = windows.errors.size() > errorsBefore || windows.warnings.size() > warningsBefore;
        if (failed && windows.script != scriptBefore)
            fail("a failing step appended to the script buffer");
        if (editor.AddTabResult == 1)
            fail("an add is still pending after the main window was activated");
        if (applied && editor.AddTabResult == 2 && !failed)
            fail("a change stays pending although applying it did not fail");
        // What an activation appends is the pending tab's, with the dialog's
        // text: never with an empty one.
        if (applied && windows.script.size() > scriptBefore.size() && windows.dialogText_.empty())
            fail("an empty text was applied");
    }

private:
    FakeWindows windows;
    editing::TabEditor &editor = windows.editor;
    Model model;
    std::vector<std::string> m_trace;

    void trace(std::string what) { m_trace.push_back(std::move(what)); }

    // The platform activates the main window as soon as the dialog closes;
    // doing it here, after the operation returns, lets the pending state be
    // seen first. ConfirmText and CancelText close the dialog as their last
    // step, so the outcome is the same.
    bool activateMain()
    {
        trace("activate main window");
        model.applyPending();
        windows.activateMain();
        return true;
    }

    // The hand-over table's rows for a dialog just shown.
    void checkEntering()
    {
        compare("after showing the dialog");
        if (!windows.dialogShown)
            fail("the dialog is not shown");
        if (editor.AddTabMode == 0 && windows.dialogCaption != "Добавить")
            fail("add mode without the captions \"Добавить\"");
        if (editor.AddTabMode == 1 && windows.dialogCaption != "Изменить")
            fail("change mode without the captions \"Изменить\"");
    }

    // Add pending: 0/1, hidden. Change pending: 0/2, hidden. An empty text
    // changes nothing and leaves the dialog open.
    void checkPending()
    {
        compare("after ConfirmText");
        if (model.pending == Pending::Add && (editor.AddTabMode != 0 || editor.AddTabResult != 1 || windows.dialogShown))
            fail("not in the state Add pending");
        if (model.pending == Pending::Change &&
            (editor.AddTabMode != 0 || editor.AddTabResult != 2 || windows.dialogShown))
            fail("not in the state Change pending");
    }

    void compare(const char *when)
    {
        if (windows.tabs != model.tabs)
            fail(when, "tabs", join(model.tabs), join(windows.tabs));
        if (windows.selected != model.selected)
            fail(when, "selected tab", std::to_string(model.selected), std::to_string(windows.selected));
        if (windows.index != model.indexText)
            fail(when, "index text", escaped(model.indexText), escaped(windows.index));
        if (windows.dialogText_ != model.dialogText)
            fail(when, "dialog text", escaped(model.dialogText), escaped(windows.dialogText_));
        if (windows.dialogShown != model.dialogShown)
            fail(when, "dialog shown", std::to_string(model.dialogShown), std::to_string(windows.dialogShown));
        if (model.dialogShown && windows.dialogCaption != model.dialogCaption)
            fail(when, "dialog caption", model.dialogCaption, windows.dialogCaption);
        if (editor.AddTabMode != model.mode)
            fail(when, "AddTabMode", std::to_string(model.mode), std::to_string(editor.AddTabMode));
        if (editor.AddTabResult != resultOf(model.pending))
            fail(when, "AddTabResult", std::to_string(resultOf(model.pending)), std::to_string(editor.AddTabResult));
        if (windows.errors != model.errors)
            fail(when, "errors", join(model.errors), join(windows.errors));
        if (windows.warnings != model.warnings)
            fail(when, "warnings", std::to_string(model.warnings.size()), std::to_string(windows.warnings.size()));
        if (windows.script != model.script)
            fail(when, "script buffer (its end)", escaped(tail(model.script), 200), escaped(tail(windows.script), 200));
    }

    static std::string_view tail(const std::string &text)
    {
        return std::string_view(text).substr(text.size() > 200 ? text.size() - 200 : 0);
    }

    static std::string join(const std::vector<std::string> &texts)
    {
        std::string out = "[";
        for (const auto &text : texts)
            out += (out.size() > 1 ? ", \"" : "\"") + escaped(text) + "\"";
        return out + "]";
    }

    [[noreturn]] void fail(const char *when, const char *what, const std::string &expected, const std::string &actual)
    {
        dumpTrace();
        std::fprintf(stderr, "%s %s:\n  expected %s\n  actual   %s\n", what, when, expected.c_str(), actual.c_str());
        std::abort();
    }

    [[noreturn]] void fail(const char *what)
    {
        dumpTrace();
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }

    void dumpTrace() const
    {
        std::fprintf(stderr, "steps:\n");
        for (const auto &line : m_trace)
            std::fprintf(stderr, "  %s\n", line.c_str());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Long enough for deep sequences, short enough to keep each run quick.
    constexpr int MaxSteps = 512;
    Input input(data, size);
    Run run;
    for (int steps = 0; steps < MaxSteps && !input.done(); ++steps)
        run.step(input);
    return 0;
}
