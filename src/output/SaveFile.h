#pragma once

#include <cstdint>
#include "FileName.h"

#include <stdexcept>
#include <string>
#include <string_view>

// Saving the script to the file the user chose. The file the user chose stays
// that file: a device stays a device, a hard link keeps its other names, a
// symbolic link stays a link and its target gets the new bytes. And a save
// that fails never costs the old content.
namespace output {

// A save that did not happen, or not wholly; the message is for the user.
class SaveError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Writes bytes as the whole new content of the file at path, following
// symbolic links, in the way saveMethod picks for the target. Messages name
// path as given, in UTF-8. The save is the same on every platform, over the
// platform's own calls (Platform.h); a path is handed on in the platform's
// own form (UTF-16 on Windows), never round-tripped through another.
void saveFile(const FileName &path, std::string_view bytes);

// What is known of the target of a save (the file a symbolic link leads to)
// before anything is written.
struct TargetFacts
{
    bool exists = false;
    // Not a device, a FIFO or a folder.
    bool regularFile = false;
    // The names the file has (hard links).
    std::uint64_t links = 1;
    // A new file can be created in the target's folder.
    bool folderTakesNewFile = false;
    // A new file could be given the target's owner and group, and with them
    // its permissions.
    bool newFileKeepsOwnership = false;
};

enum class SaveMethod {
    // Nothing there yet: create the file, and remove it again if writing fails.
    Create,
    // Write a new file in the same folder, then rename it over the old one.
    // Renaming makes a new file: it is only done where nobody can tell.
    Replace,
    // Write into the file itself, keeping its old bytes to put back if
    // writing fails (a regular file) or as it comes (a device, a FIFO).
    WriteInPlace,
};

SaveMethod saveMethod(const TargetFacts &facts);

// "Cannot create file "path". reason", with the system's reason cut of the
// blanks, line breaks and full stops that end it.
std::string cannotCreateMessage(std::string_view path, std::string_view reason);

// A failure's message followed by what the file holds now: its old content.
std::string withOldContentKept(std::string_view failure);
// A failure's message followed by where the file's old and new content are,
// when neither is under the file's name any more.
std::string withContentMovedAside(std::string_view failure, std::string_view oldContent,
                                  std::string_view newContent);

inline constexpr char StreamWriteError[] = "Stream write error";
inline constexpr char StreamReadError[] = "Stream read error";

} // namespace output
