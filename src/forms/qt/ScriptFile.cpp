#include "ScriptFile.h"

#include "script/ScriptFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace forms {

namespace {

// The system's reason without what would spoil the sentence it ends.
QString reason(QString text)
{
    while (!text.isEmpty() && (text.back().isSpace() || text.back() == QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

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

    QSaveFile file(path);
    // Unbuffered, so that write() does the writing and its count tells.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QString fullPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        throw SaveError(QStringLiteral("Cannot create file \"%1\". %2").arg(fullPath, reason(file.errorString())).toStdString());
    }
    // A full disk or a file size limit makes a write come back short, often
    // without an error; commit() would then still put the truncated file in
    // place of the old one.
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        throw SaveError("Stream write error");
    }
    if (!file.commit())
        throw SaveError("Stream write error");
}

} // namespace forms
