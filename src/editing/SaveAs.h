#pragma once

#include "output/FileName.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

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

// The save dialog's name field holds SaveNameLength characters, counted in
// UTF-16 units as both toolkits count them. An edit that would make its text
// longer (a paste, most of all) is refused whole, with
// SaveNameTooLongMessage: a name cut to fit is another file's name. True
// when keptLength characters of the field stay and insertedLength come in.
bool fitsSaveNameField(std::size_t keptLength, std::size_t insertedLength);
inline constexpr std::string_view SaveNameTooLongMessage =
    "Имя файла длиннее 260 знаков не помещается в поле; текст не вставлен, поле осталось прежним";

} // namespace editing
