#pragma once

#include <string>

namespace editing {

// What the tab editing operations need of the two windows. Each front end's
// main window implements it with its toolkit's controls; tests implement it
// in memory.
class Windows
{
public:
    virtual ~Windows() = default;

    // The preview tab strip. Setting the caption of, or deleting, a tab that
    // does not exist returns false and changes nothing. setSelectedTab takes
    // the index of a tab, or -1 for no selection.
    virtual void appendTab(const std::string &caption) = 0;
    virtual bool setTabCaption(int index, const std::string &caption) = 0;
    virtual bool deleteTab(int index) = 0;
    virtual int tabCount() const = 0;
    virtual int selectedTab() const = 0;
    virtual void setSelectedTab(int index) = 0;

    // The spin box's text. Setting it raises the box's change event (and so
    // TabsFromIndex) only when the text really changes.
    virtual std::string indexText() const = 0;
    virtual void setIndexText(const std::string &text) = 0;

    // The tab text dialog. Closing it passes the focus back to the main
    // window, whose activation applies what the dialog recorded before
    // closeDialog returns.
    virtual void showDialog() = 0;
    virtual void closeDialog() = 0;
    virtual std::string dialogText() const = 0;

    // Adds one line at the very end of the script buffer: after an empty text
    // or a final line break, the line and a line break; otherwise a line
    // break and the line, so that a last line typed without Enter stays open.
    virtual void appendScriptLine(const std::string &line) = 0;

    // The program's own message box: one OK button, no icon, modal.
    virtual void warn(const std::string &text, const std::string &caption) = 0;
};

} // namespace editing
