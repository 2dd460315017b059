#include "TabEditor.h"

#include "DesignedWindows.h"
#include "Error.h"
#include "IntegerText.h"
#include "Windows.h"
#include "script/ScriptVocabulary.h"

#include <string>

namespace editing {

namespace {

constexpr std::int32_t ChangeMode = 1;
constexpr std::int32_t NothingPending = 0;
constexpr std::int32_t AddPending = 1;
constexpr std::int32_t ChangePending = 2;

void append(Windows &windows, const script::Lines &lines)
{
    for (const auto &line : lines)
        windows.appendScriptLine(line);
}

} // namespace

TabEditor::TabEditor(Windows &windows)
    : m_windows(windows)
{
}

void TabEditor::BeginAdd()
{
    AddTabMode = 0;
    m_windows.showDialog();
}

void TabEditor::BeginChange()
{
    AddTabMode = ChangeMode;
    m_windows.showDialog();
}

void TabEditor::ConfirmText()
{
    if (m_windows.dialogText().empty()) {
        warnEmptyText();
        return;
    }
    if (AddTabMode == ChangeMode) {
        AddTabResult = ChangePending;
        AddTabMode = 0;
    } else {
        AddTabResult = AddPending;
    }
    m_windows.closeDialog();
}

void TabEditor::CancelText()
{
    AddTabResult = NothingPending;
    m_windows.closeDialog();
}

void TabEditor::ApplyPending()
{
    if (AddTabResult == AddPending) {
        const std::string text = m_windows.dialogText();
        m_windows.appendTab(text);
        append(m_windows, script::AddTab(text));
        AddTabResult = NothingPending;
        AddTabMode = 0;
    }
    if (AddTabResult == ChangePending) {
        // The index of this moment counts, not the one of BeginChange: the
        // dialog is modeless and the spin box may have moved since.
        const std::string text = m_windows.dialogText();
        // The user may have emptied the field since confirming: a change
        // must never blank a tab, so it waits, as after a failed conversion.
        if (text.empty()) {
            warnEmptyText();
            return;
        }
        const std::string indexText = m_windows.indexText();
        const int index = ToInt32(indexText);
        if (!m_windows.setTabCaption(index, text))
            throw Error("Failed to set tab \"" + text + "\" at index " + std::to_string(index));
        append(m_windows, script::ChangeTab(text, indexText));
        AddTabResult = NothingPending;
        AddTabMode = 0;
    }
}

void TabEditor::DeleteTab()
{
    if (m_windows.selectedTab() == -1)
        return;
    const std::string indexText = m_windows.indexText();
    const int index = ToInt32(indexText);
    if (!m_windows.deleteTab(index))
        throw Error("Failed to delete tab at index " + std::to_string(index));
    append(m_windows, script::DelTab(indexText));
}

void TabEditor::SelectTab()
{
    append(m_windows, script::SelTab(m_windows.indexText()));
}

void TabEditor::IndexFromTabs()
{
    m_windows.setIndexText(std::to_string(m_windows.selectedTab()));
}

void TabEditor::TabsFromIndex()
{
    // As the native tab control answers: -1 clears the selection, and any
    // other index that names no tab leaves the selection as it was.
    const int index = ToInt32(m_windows.indexText());
    if (index == -1 || (index >= 0 && index < m_windows.tabCount()))
        m_windows.setSelectedTab(index);
}

void TabEditor::warnEmptyText()
{
    m_windows.warn("Укажите текст закладки!", "Внимание!");
}

std::string_view TabEditor::dialogCaption() const
{
    return AddTabMode == ChangeMode ? ChangeCaption : AddCaption;
}

} // namespace editing
