#include "DesignedWindows.h"

namespace editing {

std::string aboutText()
{
    return std::string(ProgramName) + "\rДля создания MMB скрипта к плагину Vorlith\rАвтор: Tolvern";
}

std::string_view accessibleName(const DesignedWindow &window, const DesignedControl &control)
{
    if (control.labelledBy.empty())
        return {};
    const std::size_t label = indexOf(window, control.labelledBy);
    if (label == window.controls.size())
        return {};
    std::string_view caption = window.controls[label].caption;
    if (caption.ends_with(':'))
        caption.remove_suffix(1);
    return caption;
}

} // namespace editing
