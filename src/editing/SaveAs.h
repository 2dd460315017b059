#pragma once

#include "output/FileName.h"

#include <functional>
#include <optional>

namespace editing {

// "Сохранить как": ask for a file name, stop if the user cancels, remember
// the name for the next time, save.
class SaveAs final
{
public:
    // The front end's save dialog.
    class Dialog
    {
    public:
        virtual ~Dialog() = default;
        // Shows the dialog with lastName in its name field and waits for it:
        // the chosen file's path, or nothing when the user cancelled.
        virtual std::optional<output::FileName> askFileName(const output::FileName &lastName) = 0;
    };
    // Writes the script to the file; throws output::SaveError when it cannot.
    using Save = std::function<void(const output::FileName &)>;

    void run(Dialog &dialog, const Save &save);

    // Empty until a name was chosen.
    const output::FileName &lastName() const { return m_lastName; }

private:
    output::FileName m_lastName;
};

} // namespace editing
