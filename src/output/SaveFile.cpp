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

std::string withOldContentKept(std::string_view failure)
{
    return std::string(failure) + ". В файле осталось прежнее содержимое";
}

std::string withContentMovedAside(std::string_view failure, std::string_view oldContent, std::string_view newContent)
{
    return std::string(failure) + ". Файла больше нет: прежнее содержимое — в «" + std::string(oldContent) +
           "», новое — в «" + std::string(newContent) + "»";
}

} // namespace output
