#pragma once

#include "FileName.h"
#include "SaveFile.h"
#include "WriteInPlace.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The calls a save makes of the system, one implementation per platform
// (SaveFilePosix.cpp, SaveFileWindows.cpp) and the save itself over them in
// SaveFile.cpp: which way a file is saved, where copies go, what a failure
// removes and when the save starts again are decided there alone.
namespace output {

// The system refused a call; reason is its own text, in UTF-8. The save
// turns it into a message naming the file.
class Refused : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A file the save opened or made.
class OpenFile : public File
{
public:
    // Some file systems report a failed write only when the file is closed.
    // Closing again does nothing.
    virtual bool close() = 0;
};

// A new file with a name of its own.
struct NewFile
{
    FileName name;
    std::unique_ptr<OpenFile> file;
};

// What is under a name the user chose.
struct Found
{
    // The file the name leads to once symbolic links are followed: where it
    // is to be created when nothing is there.
    FileName target;
    // The file, open for writing (a regular one for reading too); nullptr
    // when nothing is there.
    std::unique_ptr<OpenFile> file;
    TargetFacts facts;
};

class Platform
{
public:
    virtual ~Platform() = default;

    // What path leads to, opened as the save will need it. Nothing when the
    // name came to hold another file between the look at it and the open.
    // Throws Refused when the file is there and cannot be opened.
    virtual std::optional<Found> find(const FileName &path) = 0;
    // Creates target, where nothing may be yet. nullptr when something came
    // under the name meanwhile; throws Refused when it cannot be made.
    virtual std::unique_ptr<OpenFile> create(const FileName &target) = 0;

    // What a new file in a folder is for: the old content's copy, or the new
    // content that is to take the target's place.
    enum class Role { Backup, Replacement };
    // A new, empty file in folder, named after target; nothing when the
    // folder takes none.
    virtual std::optional<NewFile> createUnique(const FileName &folder, const FileName &target, Role role) = 0;
    virtual FileName folderOf(const FileName &target) = 0;
    virtual FileName temporaryFolder() = 0;

    // Gives replacement the owner, group and permissions of old, the file it
    // is to replace; false when they cannot be had.
    virtual bool takeOwnership(OpenFile &replacement, OpenFile &old) = 0;
    // Puts replacement under target's name in the place of old, which the
    // save still holds open. False, with nothing changed, where the name
    // cannot be given; throws SaveError, saying what target holds and with
    // messages that name shownPath, where it fails after the old file left
    // its name.
    virtual bool putInPlace(const std::string &shownPath, NewFile &replacement, const FileName &target,
                            OpenFile &old) = 0;
    // Puts target's folder on the disk: a new name in it lasts a power cut
    // only then.
    virtual bool syncFolder(const FileName &target) = 0;
    virtual void remove(const FileName &name) = 0;

    // A name as messages show it, in UTF-8.
    virtual std::string shown(const FileName &name) = 0;
};

// Another program may put something else under the name between the look at
// it and the open; each time that happens the save starts again, this often.
inline constexpr int MostTries = 8;

// saveFile over the calls of platform.
void saveFile(Platform &platform, const FileName &path, std::string_view bytes);

} // namespace output
