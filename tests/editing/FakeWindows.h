#pragma once

#include "editing/Error.h"
#include "editing/TabEditor.h"
#include "editing/Windows.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The two windows held in memory. The tab strip behaves like the real ones:
// the first tab added becomes selected, and deleting the selected tab selects
// its right-hand neighbour (or the new last tab).
// Errors that reach a "handler" are recorded instead of shown.
class FakeWindows final : public editing::Windows
{
public:
    std::vector<std::string> tabs;
    int selected = -1;
    std::string index = "0";
    std::string dialogText_ = "name";
    bool dialogShown = false;
    std::string dialogCaption;
    std::string script;
    std::vector<std::pair<std::string, std::string>> warnings; // text, caption
    std::vector<std::string> errors;
    int tabsFromIndexRuns = 0;

    // Without a window manager's help the main window would not be activated
    // when the dialog closes; tests of single transitions turn this off.
    bool activatesMainOnClose = true;

    editing::TabEditor editor{*this};

    // What the user does.
    void chooseTab(int tab)
    {
        selected = tab;
        handle([this] { editor.IndexFromTabs(); });
    }
    void typeIndex(const std::string &text) { setIndexText(text); }
    void activateMain() { handle([this] { editor.ApplyPending(); }); }
    void closeByTitleBar() { hideDialog(); }
    template<typename Operation>
    void handle(Operation operation)
    {
        try {
            operation();
        } catch (const editing::Error &error) {
            errors.emplace_back(error.what());
        }
    }

    int lineCount() const
    {
        int lines = 0;
        for (std::size_t at = script.find("\r\n"); at != std::string::npos; at = script.find("\r\n", at + 2))
            ++lines;
        return lines;
    }

    // editing::Windows
    void appendTab(const std::string &caption) override
    {
        tabs.push_back(caption);
        if (selected == -1)
            selected = 0;
    }
    bool setTabCaption(int tab, const std::string &caption) override
    {
        if (!exists(tab))
            return false;
        tabs[tab] = caption;
        return true;
    }
    bool deleteTab(int tab) override
    {
        if (!exists(tab))
            return false;
        tabs.erase(tabs.begin() + tab);
        if (tab < selected || selected >= static_cast<int>(tabs.size()))
            --selected;
        return true;
    }
    int tabCount() const override { return static_cast<int>(tabs.size()); }
    int selectedTab() const override { return selected; }
    void setSelectedTab(int tab) override
    {
        if (tab != -1 && !exists(tab))
            throw std::logic_error("setSelectedTab(" + std::to_string(tab) + ") names no tab");
        selected = tab;
    }
    std::string indexText() const override { return index; }
    void setIndexText(const std::string &text) override
    {
        if (text == index)
            return;
        index = text;
        ++tabsFromIndexRuns;
        handle([this] { editor.TabsFromIndex(); });
    }
    void showDialog() override
    {
        dialogShown = true;
        dialogCaption = editor.dialogCaption();
    }
    void closeDialog() override { hideDialog(); }
    std::string dialogText() const override { return dialogText_; }
    void appendScriptLine(const std::string &line) override
    {
        if (script.empty() || script.ends_with("\r\n"))
            script += line + "\r\n";
        else
            script += "\r\n" + line;
    }
    void warn(const std::string &text, const std::string &caption) override { warnings.emplace_back(text, caption); }

private:
    bool exists(int tab) const { return tab >= 0 && tab < static_cast<int>(tabs.size()); }
    void hideDialog()
    {
        dialogShown = false;
        if (activatesMainOnClose)
            activateMain();
    }
};
