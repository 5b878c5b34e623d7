#pragma once

#include <QByteArray>
#include <QMap>
#include <QTest>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Trees whose names are bytes, not all of them UTF-8, made and read with the system's own calls
// (Qt's file classes cannot name such files).
namespace rawtree {

// Each entry is a path of bytes relative to root: ending in '/' a folder, else a file whose
// content is its own original path.
inline void make(const QByteArray &root, const QList<QByteArray> &entries)
{
    for (const QByteArray &entry : entries) {
        const QByteArray path = root + '/' + entry;
        if (entry.endsWith('/')) {
            QVERIFY2(::mkdir(path.chopped(1).constData(), 0755) == 0, path.constData());
            continue;
        }
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY2(fd >= 0, path.constData());
        QCOMPARE(::write(fd, entry.constData(), size_t(entry.size())), ssize_t(entry.size()));
        ::close(fd);
    }
}

// Relative path of bytes -> "dir" or the file's content, for the whole tree.
inline void snapshotInto(
    const QByteArray &root, const QByteArray &relative, QMap<QByteArray, QByteArray> &tree)
{
    const QByteArray folder = relative.isEmpty() ? root : root + '/' + relative;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = relative.isEmpty() ? name : relative + '/' + name;
        struct stat st
        { };
        ::lstat((root + '/' + path).constData(), &st);
        if (S_ISDIR(st.st_mode)) {
            tree.insert(path, "dir");
            snapshotInto(root, path, tree);
            continue;
        }
        QByteArray content(4096, 0);
        const int fd = ::open((root + '/' + path).constData(), O_RDONLY);
        const ssize_t n = fd >= 0 ? ::read(fd, content.data(), size_t(content.size())) : -1;
        if (fd >= 0)
            ::close(fd);
        tree.insert(path, content.left(qMax<ssize_t>(n, 0)));
    }
    ::closedir(dir);
}

inline QMap<QByteArray, QByteArray> snapshot(const QByteArray &root)
{
    QMap<QByteArray, QByteArray> tree;
    snapshotInto(root, QByteArray(), tree);
    return tree;
}

} // namespace rawtree
