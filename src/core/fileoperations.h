#pragma once

#include <QIODevice>
#include <QString>

#include <memory>

namespace quilvane {

// Every change the program makes to the disk goes through this interface, so that a test double
// can fail any one of them and a test can show that nothing is lost. Each operation returns
// false on failure and, when error is given, a message that names the file and the reason.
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
    // Opens an existing file for reading.
    virtual std::unique_ptr<QIODevice> openForReading(const QString &path, QString *error = nullptr) = 0;

    // Changes.
    virtual bool deleteFile(const QString &path, QString *error = nullptr) = 0;
    // Gives a file or folder a new name. Never replaces an existing entry; a new name that
    // differs only in letter case changes the case; a new name equal to the old one succeeds.
    virtual bool renameFile(const QString &from, const QString &to, QString *error = nullptr) = 0;
    // Copies the file, replacing target atomically when it exists.
    virtual bool copyFile(const QString &source, const QString &target, QString *error = nullptr) = 0;
    // Makes the file writable by its owner (clears read-only).
    virtual bool resetAttributes(const QString &path, QString *error = nullptr) = 0;
    // Creates the file, or empties it when it exists, for writing.
    virtual std::unique_ptr<QIODevice> createFile(const QString &path, QString *error = nullptr) = 0;
    // Flushes and closes a device from createFile; with sync, also forces its data to the disk.
    virtual bool finishFile(QIODevice &file, bool sync, QString *error = nullptr) = 0;
    // Puts source in place of target in one atomic step (target need not exist), keeping
    // target's permissions. At every instant target holds all its old or all its new content.
    virtual bool replaceFile(const QString &source, const QString &target, QString *error = nullptr) = 0;
    // Forces everything written on the file system that holds path to the disk.
    virtual bool syncFileSystem(const QString &path, QString *error = nullptr) = 0;
    // Makes renames in the folder durable.
    virtual bool syncDirectory(const QString &directory, QString *error = nullptr) = 0;
    // Gives the file a second name (a hard link); fails where the two names lie on different
    // file systems or the file system has no links.
    virtual bool linkFile(const QString &existing, const QString &link, QString *error = nullptr)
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
    std::unique_ptr<QIODevice> openForReading(const QString &path, QString *error = nullptr) override;

    bool deleteFile(const QString &path, QString *error = nullptr) override;
    bool renameFile(const QString &from, const QString &to, QString *error = nullptr) override;
    bool copyFile(const QString &source, const QString &target, QString *error = nullptr) override;
    bool resetAttributes(const QString &path, QString *error = nullptr) override;
    std::unique_ptr<QIODevice> createFile(const QString &path, QString *error = nullptr) override;
    bool finishFile(QIODevice &file, bool sync, QString *error = nullptr) override;
    bool replaceFile(const QString &source, const QString &target, QString *error = nullptr) override;
    bool syncFileSystem(const QString &path, QString *error = nullptr) override;
    bool syncDirectory(const QString &directory, QString *error = nullptr) override;
    bool linkFile(const QString &existing, const QString &link, QString *error = nullptr) override;
    bool makeDirectory(const QString &path, QString *error = nullptr) override;
    bool removeDirectory(const QString &path, QString *error = nullptr) override;
};

// Removes path when an ordinary file stands there; true when it is gone afterwards.
bool deleteIfExists(FileOperations &files, const QString &path, QString *error = nullptr);

} // namespace quilvane
