/*
 * Holds a chosen set of paths in a FileSelection. A single path is kept whole. Several paths
 * become a folder in parts[0], taken from the first path, followed by each bare file name, and
 * count is the number of parts. setSelectionSeparator must run before selectionPath, which joins
 * parts[0], the separator and parts[i]. isSameFolder compares folders by resolved path and ignores
 * letter case where the file system is taken to be case-insensitive.
 */
#include "core/fileselection.h"

#include "core/pathrules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace quilvane {

void resetSelection(FileSelection &selection)
{
    selection.count = 0;
    selection.separator.clear();
}

void splitSelection(const QStringList &chosenPaths, FileSelection &selection)
{
    selection.parts.clear();
    if (chosenPaths.isEmpty()) {
        selection.count = 0;
        return;
    }
    if (chosenPaths.size() == 1) {
        selection.parts.append(chosenPaths.first());
    } else {
        // For example, "/a/x" and "/a/y" give parts "/a", "x", "y" and count 3; the folders of the
        // later paths are not consulted.
        QString folder = directoryOfPath(chosenPaths.first());
        // Keep the root's separator, drop any other trailing one, as a folder is shown.
        if (folder.size() > 1 && folder.endsWith(u'/') && folder != QDir::rootPath())
            folder.chop(1);
        selection.parts.append(folder);
        for (const QString &path : chosenPaths)
            selection.parts.append(fileNameFromPath(path));
    }
    selection.count = int(selection.parts.size());
}

bool isProgramFolder(const FileSelection &selection, const QString &programFolder)
{
    // A count of 1 is a single whole path, not a folder, so there is nothing to compare.
    if (selection.count < 2 || selection.parts.isEmpty())
        return false;
    return isSameFolder(selection.parts.at(0), programFolder);
}

void setSelectionSeparator(FileSelection &selection)
{
    selection.separator
        = selection.parts.isEmpty() ? QString() : separatorFor(selection.parts.at(0));
}

QString selectionPath(const FileSelection &selection, int i)
{
    // i runs from 1 to count-1; with no separator set, the folder and the name join directly.
    return selection.parts.at(0) + selection.separator + selection.parts.at(i);
}

QString selectionCountCaption(int chosen)
{
    return QCoreApplication::translate("quilvane::FileSelection", "Files chosen: %1").arg(chosen);
}

namespace {
QString folderKey(const QString &path)
{
    const QFileInfo info(path);
    QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so the cleaned absolute path
    // stands in, with links left unresolved.
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QDir(path).absolutePath());
    return canonical;
}

bool caseSensitiveFileSystem(const QString &path)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    Q_UNUSED(path);
    return false;
#else
    const QString type = QString::fromLatin1(QStorageInfo(path).fileSystemType()).toLower();
    return !(type == u"vfat" || type == u"msdos" || type == u"exfat" || type == u"ntfs"
        || type == u"ntfs3" || type == u"fuseblk" || type == u"cifs" || type == u"smb3");
#endif
}
} // namespace

bool isSameFolder(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString ka = folderKey(a);
    const QString kb = folderKey(b);
    if (ka == kb)
        return true;
    // Only the first key's file system decides whether letter case may be ignored.
    return !caseSensitiveFileSystem(ka) && ka.compare(kb, Qt::CaseInsensitive) == 0;
}

} // namespace quilvane
