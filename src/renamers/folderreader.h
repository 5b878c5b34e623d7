#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace quilvane {

// One entry of a folder, as the renamers see it. Links are never followed into: a link to a
// folder is its own kind, so a walk can lower-case its name without entering it. The name keeps
// every byte the file system gave (core/filenames.h).
struct FolderEntry
{
    enum Kind { File, Folder, LinkToFolder, Other };
    QString name;
    Kind kind = File;
    quint64 inode = 0; // as the folder lists it; tells the entry apart from a namesake later

    // Names beginning with '.' are hidden on this platform.
    bool isHidden() const { return name.startsWith(u'.'); }
    bool isFolder() const { return kind == Folder || kind == LinkToFolder; }
};

// Reads folders. The renamers read through this so a test can make a folder unreadable even
// when it runs as root.
class FolderReader
{
public:
    virtual ~FolderReader() = default;
    // Every entry of folder except "." and "..", in no particular order. False, with a message
    // naming the folder and the reason, when the folder cannot be read.
    virtual bool read(
        const QString &folder, QList<FolderEntry> &entries, QString *error = nullptr) const = 0;
    // The same entries, each handed to visit as it is read: a folder of a million files is never
    // held whole.
    virtual bool forEach(const QString &folder,
        const std::function<void(const FolderEntry &)> &visit, QString *error = nullptr) const;
};

class LocalFolderReader : public FolderReader
{
public:
    bool read(const QString &folder, QList<FolderEntry> &entries,
        QString *error = nullptr) const override;
    bool forEach(const QString &folder, const std::function<void(const FolderEntry &)> &visit,
        QString *error = nullptr) const override;
};

// Sorts entries the way the folder lists show them: by name, ignoring case first.
void sortEntries(QList<FolderEntry> &entries);

} // namespace quilvane
