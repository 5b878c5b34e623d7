#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QTest>

#include <unistd.h>

// Files on disk for the tests: written, read back, and whole trees made from a map.
namespace testfiles {

// Relative path -> content.
using Files = QMap<QString, QByteArray>;

// Writes bytes to path (replacing what is there), making the folders above it.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The bytes of path, or "<missing>" when it cannot be read (so a comparison names it).
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Makes the tree under root. A key ending in '/' is a folder; a value "link:TARGET" makes a
// symbolic link, "hard:PATH" a second name of the file at PATH (relative to root), made after
// every other entry; anything else is a file's content.
inline void makeTree(const QString &root, const Files &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = root + u'/' + it.key();
        if (it.key().endsWith(u'/'))
            QVERIFY2(QDir().mkpath(path), qPrintable(path));
        else if (!it.value().startsWith("link:") && !it.value().startsWith("hard:"))
            writeFile(path, it.value());
    }
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QByteArray where = QFile::encodeName(root + u'/' + it.key());
        const QByteArray other = it.value().mid(5);
        if (!it.value().startsWith("link:") && !it.value().startsWith("hard:"))
            continue;
        QDir().mkpath(QFileInfo(root + u'/' + it.key()).absolutePath());
        if (it.value().startsWith("link:"))
            QVERIFY2(::symlink(other.constData(), where.constData()) == 0, where.constData());
        else
            QVERIFY2(::link((QFile::encodeName(root + u'/') + other).constData(), where.constData())
                    == 0,
                where.constData());
    }
}

// True when a report (anything with a list of problems, each of a kind) holds one of this kind.
template<typename Report, typename Kind> bool hasProblem(const Report &report, Kind kind)
{
    for (const auto &problem : report.problems) {
        if (problem.kind == kind)
            return true;
    }
    return false;
}

} // namespace testfiles
