#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

// A small tmpfs mounted on an existing empty folder, for the failures only a real file system
// gives: a full disk, a read-only one, another device. Mounting needs root (as CI runs the
// tests); elsewhere isMounted() is false and why() says so, for QSKIP.
class SmallFileSystem
{
public:
    SmallFileSystem(const QString &folder, qint64 bytes)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        if (::mount("quilvane-test", native().constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData())
            == 0)
            m_mounted = true;
        else
            m_why = QStringLiteral("cannot mount a small tmpfs here (%1): it needs root")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(native().constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool isMounted() const { return m_mounted; }
    QString why() const { return m_why; }

    // Fills the file system with fillerName (in the mounted folder) until nothing is free but
    // about `leave` bytes (whole blocks).
    bool fill(const QString &fillerName, qint64 leave = 0) const
    {
        const QByteArray path = QFile::encodeName(m_folder + u'/' + fillerName);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'f');
        qint64 written = 0;
        for (;;) {
            const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
            if (n <= 0)
                break;
            written += n;
        }
        const bool full = errno == ENOSPC;
        const qint64 blocks = (leave + 4095) / 4096;
        const bool ok = full && ::ftruncate(fd, qMax<qint64>(0, written - blocks * 4096)) == 0;
        ::close(fd);
        return ok;
    }
    // Free bytes left.
    qint64 freeBytes() const
    {
        struct statvfs st = {};
        return ::statvfs(native().constData(), &st) == 0 ? qint64(st.f_bavail) * qint64(st.f_frsize)
                                                         : -1;
    }
    bool makeReadOnly() const
    {
        return ::mount(nullptr, native().constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr)
            == 0;
    }

private:
    QByteArray native() const { return QFile::encodeName(m_folder); }

    QString m_folder;
    bool m_mounted = false;
    QString m_why;
};
