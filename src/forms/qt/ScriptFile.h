#pragma once

#include "output/SaveFile.h"

#include <QString>

#include <string>

namespace forms {

// A save that did not happen; the message is for the user.
using SaveError = output::SaveError;

// The bytes of a saved script: the text in Windows-1251, each "\n" written as
// CR LF, nothing added. A character the code page cannot hold throws SaveError
// naming it and its line.
std::string encodeScript(const QString &text);

// Writes the script to path as output::saveFile does: the file stays the one
// the user chose, and a failed save does not cost its old content. The path
// is the file system's own bytes, a relative one taken from the current
// folder.
void saveScript(const output::FileName &path, const QString &text);

} // namespace forms
