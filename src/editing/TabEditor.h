#pragma once

#include <cstdint>
#include <string_view>

namespace editing {

class Windows;

// The tab operations of the main window and the tab text dialog. Each one
// keeps the preview tabs, the index text and the script buffer in step and
// appends the script lines of what it did to the preview.
//
// A failing step throws editing::Error: the operation stops there, keeps what
// it already changed and appends nothing.
class TabEditor final
{
public:
    explicit TabEditor(Windows &windows);

    // Main window.
    void BeginAdd();
    void BeginChange();
    void DeleteTab();
    void SelectTab();
    void ApplyPending();
    void IndexFromTabs();
    void TabsFromIndex();

    // Tab text dialog.
    void ConfirmText();
    void CancelText();

    // The caption the dialog shows for the current mode.
    std::string_view dialogCaption() const;

    // The hand-over between the two windows. The dialog only records what the
    // user confirmed; the main window applies it when it is next activated.
    // AddTabMode: 1 = the dialog changes a tab, any other value adds one.
    // AddTabResult: 0 = nothing pending, 1 = add confirmed, 2 = change confirmed.
    std::int32_t AddTabMode = 0;
    std::int32_t AddTabResult = 0;

private:
    void warnEmptyText();

    Windows &m_windows;
};

} // namespace editing
