#include "ScriptFile.h"

#include "script/ScriptFile.h"

#include <filesystem>

namespace forms {

std::string encodeScript(const QString &text)
{
    std::optional<std::string> bytes =
        script::savedWindows1251(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()), text.size()));
    if (!bytes) {
        const std::string utf8 = text.toStdString();
        throw SaveError(script::unencodableMessage(*script::firstUnencodable(utf8, script::inWindows1251), "Windows-1251"));
    }
    return std::move(*bytes);
}

void saveScript(const output::FileName &path, const QString &text)
{
    const std::string bytes = encodeScript(text);
    // Messages name the file with its full path, as the system writes it.
    // The bytes go on as they are, never through a QString: a name that is
    // not valid in the locale's encoding stays that very name.
    output::saveFile(std::filesystem::absolute(path).native(), bytes);
}

} // namespace forms
