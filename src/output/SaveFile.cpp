#include "SaveFile.h"

#include "Platform.h"

#include <utility>

namespace output {

SaveMethod saveMethod(const TargetFacts &facts)
{
    if (!facts.exists)
        return SaveMethod::Create;
    const bool nobodyCanTell =
        facts.regularFile && facts.links == 1 && facts.folderTakesNewFile && facts.newFileKeepsOwnership;
    return nobodyCanTell ? SaveMethod::Replace : SaveMethod::WriteInPlace;
}

std::string cannotCreateMessage(std::string_view path, std::string_view reason)
{
    while (!reason.empty() && (reason.back() == ' ' || reason.back() == '\t' || reason.back() == '\r' ||
                               reason.back() == '\n' || reason.back() == '.'))
        reason.remove_suffix(1);
    return "Cannot create file \"" + std::string(path) + "\". " + std::string(reason);
}

std::string withOldContentKept(std::string_view failure)
{
    return std::string(failure) + ". В файле осталось прежнее содержимое";
}

std::string withContentMovedAside(std::string_view failure, std::string_view oldContent, std::string_view newContent)
{
    return std::string(failure) + ". Файла больше нет: прежнее содержимое — в «" + std::string(oldContent) +
           "», новое — в «" + std::string(newContent) + "»";
}

namespace {

[[noreturn]] void cannotCreate(Platform &platform, const FileName &path, std::string_view reason)
{
    throw SaveError(cannotCreateMessage(platform.shown(path), reason));
}

// The result of a call the system may refuse; a refusal names path.
template<typename Call>
auto orCannotCreate(Platform &platform, const FileName &path, Call call) -> decltype(call())
{
    try {
        return call();
    } catch (const Refused &refused) {
        cannotCreate(platform, path, refused.what());
    }
}

// What the save of one look at the target came to.
enum class Try { Saved, TargetChanged };

// A copy of the old content, removed when it is dropped unless it is kept.
class Backup final : public BackupFile
{
public:
    Backup(Platform &platform, NewFile made) : m_platform(platform), m_made(std::move(made)) {}
    Backup(const Backup &) = delete;
    Backup &operator=(const Backup &) = delete;
    ~Backup() override
    {
        // Windows removes no file that is still open.
        m_made.file->close();
        if (!m_kept)
            m_platform.remove(m_made.name);
    }

    std::optional<std::size_t> read(char *data, std::size_t size) override { return m_made.file->read(data, size); }
    std::size_t write(std::string_view bytes) override { return m_made.file->write(bytes); }
    bool rewind() override { return m_made.file->rewind(); }
    bool truncate(std::uint64_t length) override { return m_made.file->truncate(length); }
    bool sync() override { return m_made.file->sync(); }

    std::string keep() override
    {
        m_kept = true;
        return m_platform.shown(m_made.name);
    }

private:
    Platform &m_platform;
    NewFile m_made;
    bool m_kept = false;
};

// Beside the file if its folder allows, else in the temporary folder.
std::unique_ptr<BackupFile> makeBackup(Platform &platform, const FileName &target)
{
    for (const FileName &folder : {platform.folderOf(target), platform.temporaryFolder()}) {
        if (std::optional<NewFile> made = platform.createUnique(folder, target, Platform::Role::Backup))
            return std::make_unique<Backup>(platform, std::move(*made));
    }
    return nullptr;
}

// A file that cannot be wholly written is removed again.
Try create(Platform &platform, const FileName &path, const FileName &target, std::string_view bytes)
{
    std::unique_ptr<OpenFile> file = orCannotCreate(platform, path, [&] { return platform.create(target); });
    if (!file)
        return Try::TargetChanged;
    if (file->write(bytes) != bytes.size() || !file->sync() || !file->close() || !platform.syncFolder(target)) {
        file.reset();
        platform.remove(target);
        throw SaveError(StreamWriteError);
    }
    return Try::Saved;
}

// The new content in a file of its own beside the old one, then under its
// name. False, with nothing changed, where the folder turns out not to take
// the new file, its owner or its name: the facts were only a forecast.
bool replace(Platform &platform, const FileName &path, const FileName &target, OpenFile &old,
             std::string_view bytes)
{
    std::optional<NewFile> replacement =
        platform.createUnique(platform.folderOf(target), target, Platform::Role::Replacement);
    if (!replacement)
        return false;
    auto giveUp = [&] {
        replacement->file.reset();
        platform.remove(replacement->name);
        return false;
    };
    if (!platform.takeOwnership(*replacement->file, old))
        return giveUp();
    OpenFile &file = *replacement->file;
    if (file.write(bytes) != bytes.size() || !file.sync() || !file.close()) {
        giveUp();
        throw SaveError(StreamWriteError);
    }
    if (!platform.putInPlace(platform.shown(path), *replacement, target, old))
        return giveUp();
    // The old file is gone now: a failure here can only be reported.
    if (!platform.syncFolder(target))
        throw SaveError(StreamWriteError);
    return true;
}

Try trySave(Platform &platform, const FileName &path, std::string_view bytes)
{
    std::optional<Found> found = orCannotCreate(platform, path, [&] { return platform.find(path); });
    if (!found)
        return Try::TargetChanged;
    const SaveMethod method = saveMethod(found->facts);
    if (method == SaveMethod::Create)
        return create(platform, path, found->target, bytes);
    if (method == SaveMethod::Replace && replace(platform, path, found->target, *found->file, bytes))
        return Try::Saved;
    if (found->facts.regularFile)
        writeInPlace(*found->file, bytes, [&] { return makeBackup(platform, found->target); });
    // A device or a FIFO takes the bytes as they come and has no old content
    // to keep.
    else if (found->file->write(bytes) != bytes.size())
        throw SaveError(StreamWriteError);
    return Try::Saved;
}

} // namespace

void saveFile(Platform &platform, const FileName &path, std::string_view bytes)
{
    for (int tries = 0; tries < MostTries; ++tries) {
        if (trySave(platform, path, bytes) == Try::Saved)
            return;
    }
    cannotCreate(platform, path, "It kept changing while it was being opened");
}

} // namespace output
