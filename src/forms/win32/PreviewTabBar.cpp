/*
 * Keeps no list of tabs: captions and selection live in the tab control, which is asked each time.
 * A user's choice reaches the callback from notified, on the control's own message, or from
 * mnemonicPressed, which reads the captions back to match a letter. On both paths the new tab is
 * already selected when the callback runs.
 */
#include "PreviewTabBar.h"

#include <commctrl.h>

#include <optional>
#include <utility>

namespace forms {

namespace {

// The character after the first single "&" of a caption ("&&" is an "&").
std::optional<wchar_t> mnemonic(std::wstring_view caption)
{
    // Stops before the last character, so a trailing "&" names no letter. In "A&&B&C" the pair at
    // 1 is skipped whole and the "&" at 4 gives "C".
    for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
        if (caption[at] != L'&')
            continue;
        if (caption[at + 1] != L'&')
            return caption[at + 1];
        ++at;
    }
    return std::nullopt;
}

wchar_t upper(wchar_t character)
{
    // CharUpperW takes a single character in place of a string pointer when the high bits are
    // zero, and returns it the same way.
    return static_cast<wchar_t>(
        reinterpret_cast<ULONG_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(character)))));
}

} // namespace

PreviewTabBar::PreviewTabBar(HWND tabs, std::function<void()> chosen)
    : m_tabs(tabs)
    , m_chosen(std::move(chosen))
{
}

void PreviewTabBar::appendTab(std::wstring_view caption)
{
    // The control wants a writable, zero-terminated string, which a view need not be.
    std::wstring text(caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    TabCtrl_InsertItem(m_tabs, count(), &item);
}

bool PreviewTabBar::setCaption(int index, std::wstring_view caption)
{
    if (!contains(index))
        return false;
    std::wstring text(caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    return TabCtrl_SetItem(m_tabs, index, &item);
}

bool PreviewTabBar::deleteTab(int index)
{
    return contains(index) && TabCtrl_DeleteItem(m_tabs, index);
}

void PreviewTabBar::select(int index)
{
    if (index == -1 || contains(index))
        TabCtrl_SetCurSel(m_tabs, index);
}

int PreviewTabBar::selected() const
{
    return TabCtrl_GetCurSel(m_tabs);
}

int PreviewTabBar::count() const
{
    return TabCtrl_GetItemCount(m_tabs);
}

void PreviewTabBar::notified(const NMHDR &notification)
{
    if (notification.code == TCN_SELCHANGE)
        m_chosen();
}

bool PreviewTabBar::mnemonicPressed(wchar_t character)
{
    // The tab control has no mnemonics of its own: Alt with the letter after
    // an "&" in a tab's caption chooses that tab, as a click would.
    for (int index = 0; index < count(); ++index) {
        const auto letter = mnemonic(caption(index));
        if (letter && upper(*letter) == upper(character)) {
            // TabCtrl_SetCurSel sends no TCN_SELCHANGE, so the callback is run here.
            TabCtrl_SetCurSel(m_tabs, index);
            m_chosen();
            return true;
        }
    }
    return false;
}

std::wstring PreviewTabBar::caption(int index) const
{
    for (std::size_t size = 256;; size *= 2) {
        std::wstring text(size, L'\0');
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(size);
        if (!TabCtrl_GetItem(m_tabs, index, &item))
            return {};
        text.resize(wcslen(item.pszText));
        // A text that fills the buffer may have been cut: at size 256, 254 characters are
        // accepted, but 255 are read again with 512.
        if (text.size() + 1 < size)
            return text;
    }
}

} // namespace forms
