// The save over a platform whose files are in memory and whose every call can
// be made to fail: which way a file is saved, what a failure removes and
// says, where copies go, and when the save starts again.
#include "output/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <set>

namespace {

using output::FileName;

// Copies character by character, without decoding, because FileName may have wider characters than
// char. That is enough for the ASCII names used here; shownName() is the way back.
FileName name(std::string_view text)
{
    return FileName(text.begin(), text.end());
}

std::string shownName(const FileName &name)
{
    std::string text;
    for (const auto character : name)
        text.push_back(static_cast<char>(character));
    return text;
}

// Longer than New on purpose: 3 bytes written over these 11 without a cut leave "new content", so
// a missing or unwanted truncation shows in the result.
const std::string Old = "old content";
const std::string New = "new";
const std::string Unchanged = "Stream write error. В файле осталось прежнее содержимое";

// A folder "dir" with the target, and the temporary folder "tmp"; what each
// call does, and where it fails.
struct Disk
{
    // Every file by name, "dir/script.txt", and its bytes.
    std::map<std::string, std::string> files;
    // What find() tells of the target, when it is there.
    output::TargetFacts facts{true, true, 1, true, true};
    // find() sees a new file under the name this often before it opens one.
    int changes = 0;
    // create() finds the name taken this often.
    int taken = 0;
    bool findRefused = false;
    // Checked before taken is counted down, so a refusal ends the save at once instead of using up
    // a try.
    bool createRefused = false;
    // Folders that take no new file.
    std::set<std::string> fullFolders;
    bool ownershipRefused = false;
    bool putInPlaceRefused = false;
    bool folderSyncFails = false;
    // A file whose writes stop after this many bytes; sync() or close() of
    // a file fails.
    std::string shortWrites;
    // Counted from the start of the file, not per write: with 1, the first write of "new" stores
    // "n" and a write after it stores nothing.
    std::size_t writable = 0;
    std::string syncFails;
    std::string closeFails;

    // Names of the files removed, in order.
    std::vector<std::string> removed;
    // Files open now.
    int open = 0;
};

// An open file is a name and a position; the bytes stay in the Disk, looked up by name at each
// read, write or truncate. Once the name is erased those calls throw, while sync() and close()
// still work. The Disk must outlive it.
class MemoryFile final : public output::OpenFile
{
public:
    MemoryFile(Disk &disk, std::string name) : m_disk(disk), m_name(std::move(name)) { ++m_disk.open; }
    // Files the save drops without closing are counted as closed here, but then the result of
    // close() is lost; a row with closeFails therefore needs the save to call close() itself.
    ~MemoryFile() override { close(); }

    // Returns 0 at the end of the content. The position must not lie beyond it, or the unsigned
    // subtraction would wrap around.
    std::optional<std::size_t> read(char *data, std::size_t size) override
    {
        const std::string &content = m_disk.files.at(m_name);
        const std::size_t count = std::min(size, content.size() - m_at);
        std::copy_n(content.data() + m_at, count, data);
        m_at += count;
        return count;
    }

    // Overwrites from the current position and grows the file only when needed; it never shortens
    // it. A short count is the only sign that not everything was taken.
    std::size_t write(std::string_view bytes) override
    {
        std::string &content = m_disk.files.at(m_name);
        if (m_name == m_disk.shortWrites)
            bytes = bytes.substr(0, m_disk.writable > m_at ? m_disk.writable - m_at : 0);
        // Growing first gives replace() a full range to overwrite; the maximum keeps an old tail,
        // as 3 bytes at position 0 of 11 leave the size at 11.
        content.resize(std::max(content.size(), m_at + bytes.size()));
        content.replace(m_at, bytes.size(), bytes);
        m_at += bytes.size();
        return bytes.size();
    }

    // Reading and writing share one position, so a file that has been read must be rewound before
    // it is overwritten from the start.
    bool rewind() override
    {
        m_at = 0;
        return true;
    }

    bool truncate(std::uint64_t length) override
    {
        m_disk.files.at(m_name).resize(length);
        return true;
    }

    bool sync() override { return m_name != m_disk.syncFails; }

    // Can be called again: only the first call lowers the count and can fail, so the destructor
    // may follow an explicit close. A failed close still counts as closed.
    bool close() override
    {
        if (!m_open)
            return true;
        m_open = false;
        --m_disk.open;
        return m_name != m_disk.closeFails;
    }

private:
    Disk &m_disk;
    std::string m_name;
    std::size_t m_at = 0;
    bool m_open = true;
};

class MemoryPlatform final : public output::Platform
{
public:
    explicit MemoryPlatform(Disk &disk) : m_disk(disk) {}

    // Has three ways to answer besides a file: it throws when refused, returns nothing when the
    // target changed and the save should try again, and returns a Found without a file when the
    // name is free.
    std::optional<output::Found> find(const FileName &path) override
    {
        if (m_disk.findRefused)
            throw output::Refused("Permission denied");
        if (m_disk.changes > 0) {
            --m_disk.changes;
            return std::nullopt;
        }
        output::Found found;
        found.target = path;
        // The facts are set only for a file that is there; otherwise they keep their defaults,
        // which lead to creating.
        if (m_disk.files.contains(shownName(path))) {
            found.file = std::make_unique<MemoryFile>(m_disk, shownName(path));
            found.facts = m_disk.facts;
        }
        return found;
    }

    // A null result means that the name was taken in the meantime, which sends the save back to
    // look again; a refusal is thrown instead.
    std::unique_ptr<output::OpenFile> create(const FileName &target) override
    {
        if (m_disk.createRefused)
            throw output::Refused("Access is denied.\r\n");
        if (m_disk.taken > 0) {
            --m_disk.taken;
            return nullptr;
        }
        // Makes an empty entry if there is none, which MemoryFile needs, since it looks names up
        // with at().
        m_disk.files[shownName(target)];
        return std::make_unique<MemoryFile>(m_disk, shownName(target));
    }

    // The names are fixed, such as "dir/new" and "tmp/backup", so that the rows can name them. A
    // full folder refuses both roles: with "dir" full there is neither a replacement nor a backup
    // beside the target.
    std::optional<output::NewFile> createUnique(const FileName &folder, const FileName &, Role role) override
    {
        if (m_disk.fullFolders.contains(shownName(folder)))
            return std::nullopt;
        const std::string made = shownName(folder) + (role == Role::Backup ? "/backup" : "/new");
        m_disk.files[made];
        return output::NewFile{name(made), std::make_unique<MemoryFile>(m_disk, made)};
    }

    // Cuts at the first slash, which is right only for names one folder deep, like
    // "dir/script.txt".
    FileName folderOf(const FileName &target) override { return target.substr(0, target.find('/')); }
    FileName temporaryFolder() override { return name("tmp"); }

    bool takeOwnership(output::OpenFile &, output::OpenFile &) override { return !m_disk.ownershipRefused; }

    // Acts as a rename: the target takes the bytes and the replacement's name goes. It erases that
    // name directly, not through remove(), so a successful replacement leaves the list of removed
    // files empty. When refused it changes nothing.
    bool putInPlace(const std::string &, output::NewFile &replacement, const FileName &target,
                    output::OpenFile &) override
    {
        if (m_disk.putInPlaceRefused)
            return false;
        m_disk.files[shownName(target)] = m_disk.files.at(shownName(replacement.name));
        m_disk.files.erase(shownName(replacement.name));
        return true;
    }

    bool syncFolder(const FileName &) override { return !m_disk.folderSyncFails; }

    // Notes the name even if no such file exists, so a needless or repeated removal fails the row
    // too.
    void remove(const FileName &name) override
    {
        m_disk.removed.push_back(shownName(name));
        m_disk.files.erase(shownName(name));
    }

    std::string shown(const FileName &name) override { return shownName(name); }

private:
    Disk &m_disk;
};

struct Row
{
    std::string name;
    // Gets a fresh Disk with no files and no failures, and sets only what its row needs.
    std::function<void(Disk &)> setUp;
    std::string message;
    // The files afterwards.
    std::map<std::string, std::string> files;
    std::vector<std::string> removed;
};

// GoogleTest finds this by its name and parameter types, and uses it to print the row in place of
// its raw bytes.
void PrintTo(const Row &row, std::ostream *out)
{
    *out << '"' << row.name << '"';
}

const std::string Path = "dir/script.txt";
// One byte over the limit, so the old content is kept in a backup file and no longer in memory.
// Rows copies this and Path when it is initialised, so both must be defined before it.
const std::string Large(output::OldContentInMemory + 1, 'o');

void thereBefore(Disk &disk)
{
    disk.files[Path] = Old;
}

// Only a second name, another owner or a device keeps a file from being
// replaced: written in place.
void writtenInPlace(Disk &disk)
{
    // The second link exists only in the facts; no other name is in the files.
    thereBefore(disk);
    disk.facts.links = 2;
}

class SavePolicy : public testing::TestWithParam<Row>
{
};

// Runs one save on a Disk of its own and compares everything it left: message, files, removals in
// order and open files. Only SaveError is caught, so any other exception, such as a Refused that
// gets through, fails the test.
TEST_P(SavePolicy, SavesOrSaysWhatIsLeft)
{
    const Row &row = GetParam();
    Disk disk;
    row.setUp(disk);
    MemoryPlatform platform(disk);
    std::string message;
    try {
        output::saveFile(platform, name(Path), New);
    } catch (const output::SaveError &error) {
        message = error.what();
    }
    EXPECT_EQ(message, row.message);
    // Large contents are told by their size.
    auto sizes = [](const std::map<std::string, std::string> &files) {
        // Keeps a failed comparison readable, at a price: two large contents of equal length count
        // as equal, whatever their bytes.
        std::map<std::string, std::string> told;
        for (const auto &[file, content] : files)
            told[file] = content.size() > 100 ? std::to_string(content.size()) + " bytes" : content;
        return told;
    };
    EXPECT_EQ(sizes(disk.files), sizes(row.files));
    EXPECT_EQ(disk.removed, row.removed);
    EXPECT_EQ(disk.open, 0) << "a file left open";
}

const Row Rows[] = {
    // Nothing there: created.
    {"created", [](Disk &) {}, "", {{Path, New}}, {}},
    {"created after the name was taken and freed", [](Disk &disk) { disk.taken = output::MostTries - 1; }, "",
     {{Path, New}}, {}},
    {"created file not wholly written is removed",
     [](Disk &disk) {
         // One byte, "n", gets into the new file before the write falls short; the file is then
         // removed, so no files are expected.
         disk.shortWrites = Path;
         disk.writable = 1;
     },
     "Stream write error", {}, {Path}},
    {"created file that cannot sync is removed", [](Disk &disk) { disk.syncFails = Path; }, "Stream write error",
     {}, {Path}},
    {"created file that cannot close is removed", [](Disk &disk) { disk.closeFails = Path; }, "Stream write error",
     {}, {Path}},
    {"created file whose folder cannot sync is removed", [](Disk &disk) { disk.folderSyncFails = true; },
     "Stream write error", {}, {Path}},
    {"creating refused", [](Disk &disk) { disk.createRefused = true; },
     "Cannot create file \"dir/script.txt\". Access is denied", {}, {}},

    // Something there that nobody can tell from a new file: replaced.
    {"replaced", thereBefore, "", {{Path, New}}, {}},
    {"replaced after the target changed", [](Disk &disk) {
         // One try is left after these changes, and it must succeed; with MostTries changes, as in
         // a later row, the save gives up.
         thereBefore(disk);
         disk.changes = output::MostTries - 1;
     },
     "", {{Path, New}}, {}},
    {"no new file in the folder: written in place", [](Disk &disk) {
         thereBefore(disk);
         disk.fullFolders = {"dir"};
     },
     "", {{Path, New}}, {}},
    {"owner not given: written in place", [](Disk &disk) {
         // The replacement has been made by the time the owner is refused, so it must be removed
         // before the save ends, though the save itself succeeds.
         thereBefore(disk);
         disk.ownershipRefused = true;
     },
     "", {{Path, New}}, {"dir/new"}},
    {"name not given: written in place", [](Disk &disk) {
         thereBefore(disk);
         disk.putInPlaceRefused = true;
     },
     "", {{Path, New}}, {"dir/new"}},
    {"new file not wholly written", [](Disk &disk) {
         // Unlike a refused owner or name, a failed write does not lead to writing in place: the
         // save fails and the target is never touched.
         thereBefore(disk);
         disk.shortWrites = "dir/new";
         disk.writable = 1;
     },
     "Stream write error", {{Path, Old}}, {"dir/new"}},
    {"new file cannot close", [](Disk &disk) {
         thereBefore(disk);
         disk.closeFails = "dir/new";
     },
     "Stream write error", {{Path, Old}}, {"dir/new"}},
    {"folder cannot sync after the new name", [](Disk &disk) {
         // The new name is already in place and the old content gone, so there is nothing to take
         // back: the failure is reported although the file holds the new bytes.
         thereBefore(disk);
         disk.folderSyncFails = true;
     },
     "Stream write error", {{Path, New}}, {}},

    // Written in place, its old content kept aside while it is.
    {"written in place", writtenInPlace, "", {{Path, New}}, {}},
    {"large old content kept beside it", [](Disk &disk) {
         // Must come before the large content is set, since it puts the short old content under
         // the same name.
         writtenInPlace(disk);
         disk.files[Path] = Large;
     },
     "", {{Path, New}}, {"dir/backup"}},
    {"large old content kept in the temporary folder", [](Disk &disk) {
         writtenInPlace(disk);
         disk.files[Path] = Large;
         disk.fullFolders = {"dir"};
     },
     "", {{Path, New}}, {"tmp/backup"}},
    {"large old content with nowhere to keep it", [](Disk &disk) {
         // With no copy possible the save stops before it writes, and the message can promise that
         // the old content is still there.
         writtenInPlace(disk);
         disk.files[Path] = Large;
         disk.fullFolders = {"dir", "tmp"};
     },
     Unchanged, {{Path, Large}}, {}},
    // Takes the bytes as they come: nothing is cut.
    {"device", [](Disk &disk) {
         thereBefore(disk);
         disk.facts.regularFile = false;
     },
     "", {{Path, "new content"}}, {}},
    {"device takes not all of it", [](Disk &disk) {
         // Only "n" lands on "old content", giving "nld content". It is not put back, and the
         // message makes no claim about what the target holds.
         thereBefore(disk);
         disk.facts.regularFile = false;
         disk.shortWrites = Path;
         disk.writable = 1;
     },
     "Stream write error", {{Path, "nld content"}}, {}},

    // Refused, or never still.
    {"opening refused", [](Disk &disk) {
         thereBefore(disk);
         disk.findRefused = true;
     },
     "Cannot create file \"dir/script.txt\". Permission denied", {{Path, Old}}, {}},
    {"the target keeps changing", [](Disk &disk) {
         // The target exists all along, yet each try is answered with a change, so the save ends
         // without having opened it.
         thereBefore(disk);
         disk.changes = output::MostTries;
     },
     "Cannot create file \"dir/script.txt\". It kept changing while it was being opened", {{Path, Old}}, {}},
    {"the name keeps being taken", [](Disk &disk) { disk.taken = output::MostTries; },
     "Cannot create file \"dir/script.txt\". It kept changing while it was being opened", {}, {}},
};

// Test names may not hold the spaces and colons of the row names, so the index is used; a row put
// in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Ways, SavePolicy, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<Row> &info) { return "row" + std::to_string(info.index); });

} // namespace
