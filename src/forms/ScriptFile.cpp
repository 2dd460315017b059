#include "ScriptFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

namespace forms {

namespace {

QStringEncoder codePageEncoder()
{
#ifdef Q_OS_WIN
    // Windows builds of Qt usually come without ICU; the ANSI code page is
    // the one the script's readers use there anyway.
    return QStringEncoder(QStringConverter::System);
#else
    return QStringEncoder("windows-1251");
#endif
}

QString firstUnencodable(const QString &text, qsizetype *line)
{
    *line = 1;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.at(at) == QLatin1Char('\n')) {
            ++*line;
            continue;
        }
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(at, length);
        QStringEncoder encoder = codePageEncoder();
        // encode() only describes the work; converting its result does it.
        const QByteArray encoded = encoder.encode(character);
        if (encoder.hasError())
            return character;
        at += length - 1;
    }
    return {};
}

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
    QStringEncoder encoder = codePageEncoder();
    if (!encoder.isValid())
        throw SaveError("Кодировка Windows-1251 недоступна");
    const QByteArray encoded = encoder.encode(text);
    if (encoder.hasError()) {
        qsizetype line = 0;
        const QString character = firstUnencodable(text, &line);
        throw SaveError(QStringLiteral("Символ «%1» в строке %2 нельзя сохранить в кодировке Windows-1251")
                            .arg(character)
                            .arg(line)
                            .toStdString());
    }
    // CR before each LF in one pass over the bytes. QString::replace() with a
    // longer replacement slows down faster than the text grows: a second for
    // a million lines. LF is the byte 0x0A in every ANSI code page and never
    // part of a longer character.
    QByteArray bytes(encoded.size() + encoded.count('\n'), Qt::Uninitialized);
    char *out = bytes.data();
    for (const char byte : encoded) {
        if (byte == '\n')
            *out++ = '\r';
        *out++ = byte;
    }
    return bytes;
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
