#pragma once

#include "editing/SaveAs.h"

#include <optional>

namespace forms {

// SaveDialog1, the dialog of "Сохранить как": the common save dialog with the
// designed filter and a name field of 260 characters, which refuses an edit
// that does not fit whole, with the core's message. It shows on the screen of
// the program's active window, with every other window disabled, and hands
// the chosen path on in UTF-16, as the file calls take it.
class SaveDialog final : public editing::SaveAs::Dialog
{
public:
    // For tests: the next question is answered with path, nothing shown.
    void setNextFileName(const output::FileName &path) { m_nextFileName = path; }

    // editing::SaveAs::Dialog
    std::optional<output::FileName> askFileName(const output::FileName &lastName) override;

private:
    std::optional<output::FileName> m_nextFileName;
};

} // namespace forms
