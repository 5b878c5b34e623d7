/*
 * Lists a local folder's entries with POSIX opendir and readdir, classifying each from its
 * directory entry type and falling back to fstatat when the type is unknown. FolderReader::forEach
 * is built on read and LocalFolderReader::read on its own forEach. sortEntries orders names
 * case-insensitively, with an exact comparison breaking ties.
 */
#include "renamers/folderreader.h"

#include "core/filenames.h"
#include "core/fileoperations.h"
#include "core/shownpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace quilvane {

namespace {
// A link is classified by a following fstatat: a broken link or one to a non-folder gives File.
// DT_UNKNOWN uses a non-following fstatat and retries a link as DT_LNK.
FolderEntry::Kind kindOf(int dirFd, const char *name, unsigned char type)
{
    struct stat st
    { };
    switch (type) {
    case DT_REG:
        return FolderEntry::File;
    case DT_DIR:
        return FolderEntry::Folder;
    case DT_LNK:
        // Only the link's target decides whether it shows as a folder; it is never entered.
        if (::fstatat(dirFd, name, &st, 0) == 0 && S_ISDIR(st.st_mode))
            return FolderEntry::LinkToFolder;
        return FolderEntry::File;
    case DT_UNKNOWN:
        if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return FolderEntry::Other;
        if (S_ISLNK(st.st_mode))
            return kindOf(dirFd, name, DT_LNK);
        if (S_ISDIR(st.st_mode))
            return FolderEntry::Folder;
        return S_ISREG(st.st_mode) ? FolderEntry::File : FolderEntry::Other;
    default:
        return FolderEntry::Other;
    }
}
} // namespace

bool FolderReader::forEach(const QString &folder,
    const std::function<void(const FolderEntry &)> &visit, QString *error) const
{
    QList<FolderEntry> entries;
    // No entry is visited unless the whole read succeeded.
    if (!read(folder, entries, error))
        return false;
    for (const FolderEntry &entry : std::as_const(entries))
        visit(entry);
    return true;
}

bool LocalFolderReader::read(
    const QString &folder, QList<FolderEntry> &entries, QString *error) const
{
    // On an error partway through, entries keep what was read before it.
    entries.clear();
    return forEach(
        folder, [&entries](const FolderEntry &entry) { entries.append(entry); }, error);
}

bool LocalFolderReader::forEach(const QString &folder,
    const std::function<void(const FolderEntry &)> &visit, QString *error) const
{
    const QByteArray native = nativeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    DIR *dir = ::opendir(native.constData());
    if (!dir) {
        if (error)
            *error = QCoreApplication::translate("FolderReader", "cannot read the folder '%1': %2")
                         .arg(shownPath(folder), systemErrorText(errno));
        return false;
    }
    const int fd = ::dirfd(dir);
    // readdir returns null both at the end and on error; only a nonzero errno tells them apart.
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        // Every byte of the name is kept, valid UTF-8 or not.
        visit({ nameFromNative(name), kindOf(fd, name, entry->d_type), quint64(entry->d_ino) });
        errno = 0;
    }
    // Saved before closedir, which may change errno.
    const int code = errno;
    ::closedir(dir);
    if (code != 0) {
        if (error)
            *error = QCoreApplication::translate("FolderReader", "cannot read the folder '%1': %2")
                         .arg(shownPath(folder), systemErrorText(code));
        return false;
    }
    return true;
}

void sortEntries(QList<FolderEntry> &entries)
{
    std::sort(entries.begin(), entries.end(), [](const FolderEntry &a, const FolderEntry &b) {
        const int folded = a.name.compare(b.name, Qt::CaseInsensitive);
        // "a.txt", "B.txt", "A.txt" sort as "A.txt", "a.txt", "B.txt": folding ties the first
        // pair, and 'A' < 'a' decides it.
        return folded != 0 ? folded < 0 : a.name < b.name;
    });
}

} // namespace quilvane
