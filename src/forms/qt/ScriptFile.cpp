#include "ScriptFile.h"

#include "script/ScriptFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

void saveScript(const QString &path, const QString &text)
{
    const std::string bytes = encodeScript(text);
    // Messages name the file with its full path, as the system writes it.
    const QString fullPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    output::saveFile(QFile::encodeName(fullPath).toStdString(), bytes);
}

} // namespace forms
