#pragma once

#include "renamers/folderreader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

using namespace quilvane;

// Small trees on disk and a picture of them, so a test can compare the whole tree after a job
// with the tree it expects: every entry, by relative path, with its content.
namespace fixture {

// Each entry is a relative path: "a/" a folder, "a -> target" a symbolic link, anything else a
// file whose content is its own original path (so a renamed file still shows where it came
// from).
inline void make(const QString &root, const QStringList &entries)
{
    for (const QString &entry : entries) {
        if (entry.contains(QStringLiteral(" -> "))) {
            const QStringList parts = entry.split(QStringLiteral(" -> "));
            QDir().mkpath(QFileInfo(root + u'/' + parts.at(0)).absolutePath());
            QVERIFY(QFile::link(parts.at(1), root + u'/' + parts.at(0)));
        } else if (entry.endsWith(u'/')) {
            QVERIFY(QDir().mkpath(root + u'/' + entry));
        } else {
            QDir().mkpath(QFileInfo(root + u'/' + entry).absolutePath());
            QFile file(root + u'/' + entry);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(entry.toUtf8());
        }
    }
}

// Relative path -> "dir", "link:target" or the file's content. Links are not followed.
inline QMap<QString, QString> snapshot(const QString &root)
{
    QMap<QString, QString> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString relative = path.mid(root.size() + 1);
        if (info.isSymLink()) {
            tree.insert(relative, QStringLiteral("link:") + info.symLinkTarget());
        } else if (info.isDir()) {
            tree.insert(relative, QStringLiteral("dir"));
        } else {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                tree.insert(relative, QString::fromUtf8(file.readAll()));
        }
    }
    return tree;
}

// The tree with the given relative paths renamed (each key's own last component, applied to
// every path below it as well), content unchanged. The trusted model of a rename job.
inline QMap<QString, QString> renamed(
    const QMap<QString, QString> &before, const QMap<QString, QString> &renames)
{
    QMap<QString, QString> after;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QStringList parts = it.key().split(u'/');
        QStringList now;
        for (int i = 0; i < parts.size(); ++i) {
            const QString old = parts.mid(0, i + 1).join(u'/');
            now.append(renames.value(old, parts.at(i)));
        }
        after.insert(now.join(u'/'), it.value());
    }
    return after;
}

} // namespace fixture

// Reads folders as they are, except the ones named, which fail as unreadable.
class UnreadableFolders : public LocalFolderReader
{
public:
    QSet<QString> unreadable;
    bool read(
        const QString &folder, QList<FolderEntry> &entries, QString *error = nullptr) const override
    {
        if (unreadable.contains(QDir::cleanPath(folder))) {
            if (error)
                *error = QStringLiteral("无法读取文件夹“%1”：Permission denied").arg(folder);
            return false;
        }
        return LocalFolderReader::read(folder, entries, error);
    }
};
