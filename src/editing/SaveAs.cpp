#include "SaveAs.h"

#include "DesignedWindows.h"

namespace editing {

void SaveAs::run(Dialog &dialog, const Save &save)
{
    const std::optional<output::FileName> path = dialog.askFileName(m_lastName);
    if (!path || path->empty())
        return;
    // Remembered even when the save fails: the user corrects the name
    // rather than typing it again.
    m_lastName = *path;
    save(*path);
}

bool fitsSaveNameField(std::size_t keptLength, std::size_t insertedLength)
{
    const auto length = static_cast<std::size_t>(SaveNameLength);
    return keptLength <= length && insertedLength <= length - keptLength;
}

} // namespace editing
