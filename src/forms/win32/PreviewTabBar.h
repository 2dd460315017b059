#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace forms {

// The preview tab strip: a tab control that tells only the user's own choice
// of a tab (a click, the keyboard, or Alt with a tab's "&" letter) through
// chosen; the tab control tells no change the program makes. It can have no
// tab selected, as the tab control can.
class PreviewTabBar final
{
public:
    // Takes over tabs; chosen runs on each choice of the user's.
    PreviewTabBar(HWND tabs, std::function<void()> chosen);

    HWND handle() const { return m_tabs; }

    void appendTab(std::wstring_view caption);
    // False, changing nothing, when no tab has that index.
    bool setCaption(int index, std::wstring_view caption);
    bool deleteTab(int index);
    // -1 leaves no tab selected; an index that names no tab is ignored.
    void select(int index);
    // The selected tab, -1 for none.
    int selected() const;
    int count() const;

    // What the window passes on: the strip's WM_NOTIFY, and Alt with a
    // letter that no other control took (true when a tab's "&" letter chose
    // that tab).
    void notified(const NMHDR &notification);
    bool mnemonicPressed(wchar_t character);

private:
    bool contains(int index) const { return index >= 0 && index < count(); }
    std::wstring caption(int index) const;

    HWND m_tabs = nullptr;
    std::function<void()> m_chosen;
};

} // namespace forms
