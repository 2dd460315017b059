#include "ScriptFile.h"

#include "script/ScriptFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace forms {

QByteArray encodeScript(const QString &text)
{
    const std::string utf8 = text.toStdString();
    const std::optional<std::string> encoded = script::toWindows1251(utf8);
    if (!encoded)
        throw SaveError(script::unencodableMessage(*script::firstUnencodable(utf8, script::inWindows1251), "Windows-1251"));
    const std::string bytes = script::withCrLf(*encoded);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void saveScript(const QString &path, const QString &text)
{
    const QByteArray bytes = encodeScript(text);
    // Messages name the file with its full path, as the system writes it.
    const QString fullPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    output::saveFile(QFile::encodeName(fullPath).toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace forms
