#include "SaveFile.h"

namespace output {

SaveMethod saveMethod(const TargetFacts &facts)
{
    if (!facts.exists)
        return SaveMethod::Create;
    const bool nobodyCanTell =
        facts.regularFile && facts.links == 1 && facts.folderTakesNewFile && facts.newFileKeepsOwnership;
    return nobodyCanTell ? SaveMethod::Replace : SaveMethod::WriteInPlace;
}

std::string cannotCreateMessage(std::string_view path, std::string_view reason)
{
    while (!reason.empty() && (reason.back() == ' ' || reason.back() == '\t' || reason.back() == '\r' ||
                               reason.back() == '\n' || reason.back() == '.'))
        reason.remove_suffix(1);
    return "Cannot create file \"" + std::string(path) + "\". " + std::string(reason);
}

} // namespace output
