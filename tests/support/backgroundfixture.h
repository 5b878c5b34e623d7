#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

// A scratch folder for one test: pages in "web/", images in "pics/".
class Scratch
{
public:
    Scratch()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("web"));
        QDir(m_dir.path()).mkpath(QStringLiteral("pics"));
    }
    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    // Paths relative to the scratch folder ("web/index.htm").
    QString path(const QString &relative) const { return m_dir.filePath(relative); }
    QString web() const { return path(QStringLiteral("web")) + u'/'; }
    QString pics() const { return path(QStringLiteral("pics")) + u'/'; }

    void write(const QString &relative, const QByteArray &bytes) const
    {
        QFile file(path(relative));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }
    QByteArray read(const QString &relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool exists(const QString &relative) const { return QFileInfo::exists(path(relative)); }

    // Every file under a folder of the scratch, by name relative to that folder.
    QMap<QString, QByteArray> snapshot(const QString &folder = QStringLiteral("web")) const
    {
        QMap<QString, QByteArray> files;
        const QDir base(path(folder));
        QDirIterator it(base.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            files.insert(base.relativeFilePath(file), in.readAll());
        }
        return files;
    }

private:
    QTemporaryDir m_dir;
};

// The program's work file names that may never be left behind.
inline bool isWorkFileName(const QString &name)
{
    return name == u"tempgif.htm" || name == u"tempjpg.htm" || name == u"tempokhtm.htm"
        || ((name.startsWith(u"tempweb") || name.startsWith(u"tempbak")) && name.endsWith(u".htm"))
        || (name.startsWith(u"bj2000.") && !name.endsWith(u".htm"));
}
