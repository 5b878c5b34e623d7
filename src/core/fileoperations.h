#pragma once

#include <QIODevice>
#include <QString>

#include <memory>

namespace quilvane {

// What stands under a name, symbolic links followed.
enum class FileKind {
    Missing,
    Regular,
    Directory,
    Fifo,
    CharacterDevice,
    BlockDevice,
    Socket,
    Other
};

// Which file a name led to and what it held when it was looked at. A page whose identity
// differs between its reading and its replacement was changed by someone else meanwhile.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modified = 0; // nanoseconds since the epoch
    qint64 changed = 0; // status change, nanoseconds since the epoch

    bool isValid() const { return size >= 0; }
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

struct FileStatus
{
    FileKind kind = FileKind::Missing;
    int error = 0; // the system's error number when kind is Missing
    FileIdentity identity;
    quint64 links = 0; // names (hard links) of the file
};

// What stands under a name itself, a symbolic link not followed: enough to tell whether it is
// still the file a job left there. A rename, a chmod or a chown leaves it as it was; an edit, a
// replacement or a link put in the file's place does not.
struct EntryIdentity
{
    enum Type { Missing, File, Folder, Link, Other };
    Type type = Missing;
    int error = 0; // the system's error number when type is Missing
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modified = 0; // nanoseconds since the epoch

    bool exists() const { return type != Missing; }
    // The same file, of the same type, with the same size and modification time.
    bool sameAs(const EntryIdentity &other) const
    {
        return type == other.type && device == other.device && inode == other.inode
            && size == other.size && modified == other.modified;
    }
};

// "a folder", "a named pipe (FIFO)", ...: what the messages call a kind of file.
QString fileKindName(FileKind kind);
// The system's own words for an error number ("No space left on device").
QString systemErrorText(int code);
// Why a file that changed between its reading and its replacement was left alone.
QString changedSinceReadingMessage(const QString &path);

// Every change the program makes to the disk goes through this interface, so that a test double
// can fail any one of them and a test can show that nothing is lost. Each operation returns
// false on failure and, when error is given, a message that names the file and the system's
// reason.
//
// Nothing the program creates replaces what stands under the name: work files, copies and new
// names are made exclusively, so a file that appears after the checks is never written over.
class FileOperations
{
public:
    virtual ~FileOperations() = default;

    // Queries: they change nothing.
    // True for an ordinary file (or a link to one) with exactly this name; no wildcards.
    virtual bool fileExists(const QString &path) const = 0;
    // True when anything stands under this exact name: file, folder, link (even a dangling one).
    virtual bool entryExists(const QString &path) const = 0;
    // Size in bytes, or -1 when the file cannot be examined.
    virtual qint64 fileLength(const QString &path) const = 0;
    // What path leads to, links followed.
    virtual FileStatus status(const QString &path) const = 0;
    // What stands under path itself: a link is not followed (fstatat, AT_SYMLINK_NOFOLLOW), so
    // the answer is about that one entry.
    virtual EntryIdentity identifyEntry(const QString &path) const = 0;
    // True when new content can take path's place keeping what the file is: its owner, group,
    // permissions and extended attributes (replaceFile), or, for a file with several hard links,
    // in place (overwriteFile). Otherwise false with a message naming the file and the reason.
    virtual bool checkReplaceable(const QString &path, QString *error = nullptr) const = 0;
    // Opens an existing ordinary file for reading; anything else (a folder, a FIFO, a device) is
    // refused without waiting on it. identity receives what was opened.
    virtual std::unique_ptr<QIODevice> openForReading(
        const QString &path, QString *error = nullptr, FileIdentity *identity = nullptr)
        = 0;

    // Changes.
    virtual bool deleteFile(const QString &path, QString *error = nullptr) = 0;
    // Gives a file or folder a new name. Never replaces an existing entry; a new name that
    // differs only in letter case changes the case; a new name equal to the old one succeeds.
    virtual bool renameFile(const QString &from, const QString &to, QString *error = nullptr) = 0;
    // Copies the file to target, which must not exist yet. A failed copy leaves no target.
    virtual bool copyFile(const QString &source, const QString &target, QString *error = nullptr)
        = 0;
    // Creates a new file for writing, readable by the owner only until replaceFile gives it the
    // permissions of the file it replaces. Fails when anything stands under the name.
    virtual std::unique_ptr<QIODevice> createFile(const QString &path, QString *error = nullptr)
        = 0;
    // Flushes and closes a device from createFile; with sync, also forces its data to the disk.
    virtual bool finishFile(QIODevice &file, bool sync, QString *error = nullptr) = 0;
    // Writes out what is waiting for the disk on the file system that holds path, and waits for
    // it, so that a later sync finds little left to do. Only a hint, for a helper thread to call
    // while others write: it changes nothing and a failure shows at the later sync.
    virtual void writeBack(const QString &path) { Q_UNUSED(path); }
    // Puts source in place of target in one atomic step (target need not exist). A symbolic
    // link is followed: the file it names is replaced and the link stays. The new file keeps
    // target's owner, group, permissions and extended attributes (ACLs among them). With
    // expected, a target that is no longer that file, or was changed since, is left alone.
    // At every instant target holds all its old or all its new content.
    virtual bool replaceFile(const QString &source, const QString &target, QString *error = nullptr,
        const FileIdentity *expected = nullptr)
        = 0;
    // Puts source in place of whatever stands under target, in one atomic step (target need not
    // exist): a symbolic link there is replaced as a name, never followed, so the file it names
    // is not touched. With expected (from identifyEntry), a target that is no longer that entry
    // is left alone. A source that is a symbolic link goes in as it is; a file gets the
    // permissions a file made anew gets. Across file systems a copy made beside target (of a
    // link: a new link with the same text) takes its place, and source goes.
    virtual bool replaceEntry(const QString &source, const QString &target,
        QString *error = nullptr, const EntryIdentity *expected = nullptr)
        = 0;
    // Writes source's content over target's in place, so every hard link of target sees it,
    // and forces it to the disk. A failure part-way leaves target partly written: the caller
    // keeps the old content to restore.
    virtual bool overwriteFile(
        const QString &source, const QString &target, QString *error = nullptr)
        = 0;
    // Forces everything written on the file system that holds path to the disk.
    virtual bool syncFileSystem(const QString &path, QString *error = nullptr) = 0;
    // Makes renames in the folder durable.
    virtual bool syncDirectory(const QString &directory, QString *error = nullptr) = 0;
    // Gives the file a second name (a hard link); fails where the two names lie on different
    // file systems or the file system has no links.
    virtual bool linkFile(const QString &existing, const QString &link, QString *error = nullptr)
        = 0;
    // Makes link, which must not exist yet, a new symbolic link holding the text of the
    // symbolic link existing (a copy of the link, not of what it names).
    virtual bool copyLink(const QString &existing, const QString &link, QString *error = nullptr)
        = 0;
    // Creates one folder; its parent must exist.
    virtual bool makeDirectory(const QString &path, QString *error = nullptr) = 0;
    // Removes an empty folder.
    virtual bool removeDirectory(const QString &path, QString *error = nullptr) = 0;
};

// The real thing, on the local file system.
class LocalFileOperations : public FileOperations
{
public:
    bool fileExists(const QString &path) const override;
    bool entryExists(const QString &path) const override;
    qint64 fileLength(const QString &path) const override;
    FileStatus status(const QString &path) const override;
    EntryIdentity identifyEntry(const QString &path) const override;
    bool checkReplaceable(const QString &path, QString *error = nullptr) const override;
    std::unique_ptr<QIODevice> openForReading(
        const QString &path, QString *error = nullptr, FileIdentity *identity = nullptr) override;

    bool deleteFile(const QString &path, QString *error = nullptr) override;
    bool renameFile(const QString &from, const QString &to, QString *error = nullptr) override;
    bool copyFile(const QString &source, const QString &target, QString *error = nullptr) override;
    std::unique_ptr<QIODevice> createFile(const QString &path, QString *error = nullptr) override;
    bool finishFile(QIODevice &file, bool sync, QString *error = nullptr) override;
    void writeBack(const QString &path) override;
    bool replaceFile(const QString &source, const QString &target, QString *error = nullptr,
        const FileIdentity *expected = nullptr) override;
    bool replaceEntry(const QString &source, const QString &target, QString *error = nullptr,
        const EntryIdentity *expected = nullptr) override;
    bool overwriteFile(
        const QString &source, const QString &target, QString *error = nullptr) override;
    bool syncFileSystem(const QString &path, QString *error = nullptr) override;
    bool syncDirectory(const QString &directory, QString *error = nullptr) override;
    bool linkFile(const QString &existing, const QString &link, QString *error = nullptr) override;
    bool copyLink(const QString &existing, const QString &link, QString *error = nullptr) override;
    bool makeDirectory(const QString &path, QString *error = nullptr) override;
    bool removeDirectory(const QString &path, QString *error = nullptr) override;
};

// Removes path when an ordinary file stands there; true when it is gone afterwards.
bool deleteIfExists(FileOperations &files, const QString &path, QString *error = nullptr);

} // namespace quilvane
