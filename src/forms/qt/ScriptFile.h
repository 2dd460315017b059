#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace forms {

// A save that did not happen; the message is for the user.
class SaveError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The bytes of a saved script: the text in Windows-1251, each "\n" written as
// CR LF, nothing added. A character the code page cannot hold throws SaveError
// naming it and its line.
QByteArray encodeScript(const QString &text);

// Writes the script to path, replacing the file only once every byte is
// written: a failed save leaves the old file exactly as it was.
void saveScript(const QString &path, const QString &text);

} // namespace forms
