#pragma once

#include "editing/SaveAs.h"

#include <QSize>

#include <optional>

class QWidget;

namespace forms {

// SaveDialog1, the dialog of "Сохранить как": Qt's own file dialog with the
// designed filter and a name field of 260 characters, which refuses an edit
// that does not fit whole, with the core's message. It shows on the screen of
// the program's active window, with every other window disabled, and hands
// the chosen path on in the file system's own bytes.
class SaveDialog final : public editing::SaveAs::Dialog
{
public:
    explicit SaveDialog(QWidget *owner) : m_owner(owner) {}

    // For tests: the next question is answered with path, nothing shown.
    void setNextFileName(const output::FileName &path) { m_nextFileName = path; }

    // editing::SaveAs::Dialog
    std::optional<output::FileName> askFileName(const output::FileName &lastName) override;

private:
    QWidget *m_owner = nullptr;
    // The size the user left the dialog at.
    std::optional<QSize> m_size;
    std::optional<output::FileName> m_nextFileName;
};

} // namespace forms
