#include "core/fileoperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilvane {

namespace {
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool lstatPath(const QString &path, struct stat *st)
{
    const QByteArray native = QFile::encodeName(path);
    return ::lstat(native.constData(), st) == 0;
}

// Same file or folder, reached under two spellings (a case-insensitive file system).
bool sameEntry(const QString &a, const QString &b)
{
    struct stat sa {};
    struct stat sb {};
    return lstatPath(a, &sa) && lstatPath(b, &sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// A rename that never replaces: renameat2 where the file system has it, else a link and unlink
// for files and a checked rename for folders.
int renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray f = QFile::encodeName(from);
    const QByteArray t = QFile::encodeName(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    struct stat st {};
    if (::lstat(f.constData(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode)) {
        if (::link(f.constData(), t.constData()) != 0)
            return errno;
        if (::unlink(f.constData()) != 0) {
            const int code = errno;
            ::unlink(t.constData());
            return code;
        }
        return 0;
    }
    struct stat target {};
    if (::lstat(t.constData(), &target) == 0)
        return EEXIST;
    return ::rename(f.constData(), t.constData()) == 0 ? 0 : errno;
}
} // namespace

bool LocalFileOperations::fileExists(const QString &path) const
{
    if (path.isEmpty())
        return false;
    return QFileInfo(path).isFile();
}

bool LocalFileOperations::entryExists(const QString &path) const
{
    struct stat st {};
    return !path.isEmpty() && lstatPath(path, &st);
}

qint64 LocalFileOperations::fileLength(const QString &path) const
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

std::unique_ptr<QIODevice> LocalFileOperations::openForReading(const QString &path, QString *error)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("无法读取“%1”：%2").arg(shown(path), file->errorString()));
        return nullptr;
    }
    return file;
}

bool LocalFileOperations::deleteFile(const QString &path, QString *error)
{
    const QByteArray native = QFile::encodeName(path);
    if (::unlink(native.constData()) != 0)
        return fail(error, QStringLiteral("无法删除“%1”：%2").arg(shown(path), systemError(errno)));
    return true;
}

bool LocalFileOperations::renameFile(const QString &from, const QString &to, QString *error)
{
    const auto refuse = [&](int code) {
        return fail(error, QStringLiteral("无法将“%1”更名为“%2”：%3")
                               .arg(shown(from), shown(to), systemError(code)));
    };
    if (from == to)
        return entryExists(from) ? true : refuse(ENOENT);
    const int code = renameNoReplace(from, to);
    if (code == 0)
        return true;
    if (code == EEXIST && from.compare(to, Qt::CaseInsensitive) == 0 && sameEntry(from, to)) {
        // A case-only rename on a file system that ignores case: go through a free name.
        QString step;
        for (int i = 0; step.isEmpty() || entryExists(step); ++i)
            step = from + QStringLiteral(".case%1~").arg(i);
        if (const int first = renameNoReplace(from, step); first != 0)
            return refuse(first);
        if (const int second = renameNoReplace(step, to); second != 0) {
            renameNoReplace(step, from);
            return refuse(second);
        }
        return true;
    }
    return refuse(code);
}

bool LocalFileOperations::copyFile(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("无法读取“%1”：%2").arg(shown(source), in.errorString()));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("无法写入“%1”：%2").arg(shown(target), out.errorString()));
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            return fail(error, QStringLiteral("无法读取“%1”：%2").arg(shown(source), in.errorString()));
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            return fail(error, QStringLiteral("无法写入“%1”：%2").arg(shown(target), out.errorString()));
    }
    if (!out.commit())
        return fail(error, QStringLiteral("无法写入“%1”：%2").arg(shown(target), out.errorString()));
    return true;
}

bool LocalFileOperations::resetAttributes(const QString &path, QString *error)
{
    // One stat: this runs for every page of a batch.
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return fail(error, QStringLiteral("找不到“%1”").arg(shown(path)));
    if (st.st_mode & S_IWUSR)
        return true;
    if (::chmod(native.constData(), (st.st_mode & 07777) | S_IWUSR) != 0)
        return fail(error, QStringLiteral("无法取消“%1”的只读属性：%2")
                               .arg(shown(path), systemError(errno)));
    return true;
}

std::unique_ptr<QIODevice> LocalFileOperations::createFile(const QString &path, QString *error)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(error, QStringLiteral("无法写入“%1”：%2").arg(shown(path), file->errorString()));
        return nullptr;
    }
    return file;
}

bool LocalFileOperations::finishFile(QIODevice &device, bool sync, QString *error)
{
    auto *file = qobject_cast<QFileDevice *>(&device);
    const QString name = file ? shown(file->fileName()) : QString();
    if (file && !file->flush()) {
        const QString reason = file->errorString();
        file->close();
        return fail(error, QStringLiteral("无法写入“%1”：%2").arg(name, reason));
    }
    if (file && sync && ::fdatasync(file->handle()) != 0) {
        const int code = errno;
        file->close();
        return fail(error, QStringLiteral("无法写入“%1”：%2").arg(name, systemError(code)));
    }
    device.close();
    if (file && file->error() != QFileDevice::NoError)
        return fail(error, QStringLiteral("无法写入“%1”：%2").arg(name, file->errorString()));
    return true;
}

bool LocalFileOperations::replaceFile(const QString &source, const QString &target, QString *error)
{
    const QByteArray s = QFile::encodeName(source);
    const QByteArray t = QFile::encodeName(target);
    struct stat old {};
    if (::stat(t.constData(), &old) == 0) {
        // The page keeps its permissions as Qt reads them: the owner's bits plus what the
        // running user may do. For the owner that adds nothing, for root read and write (and
        // execute where anyone may), so one stat of each file tells whether a chmod is needed.
        const uid_t user = ::getuid();
        if (old.st_uid == user || user == 0) {
            struct stat work {};
            mode_t wanted = old.st_mode & 0777;
            if (user == 0)
                wanted |= S_IRUSR | S_IWUSR | ((old.st_mode & 0111) ? S_IXUSR : 0);
            if (::stat(s.constData(), &work) != 0 || (work.st_mode & 07777) != wanted)
                ::chmod(s.constData(), wanted);
        } else {
            QFile::setPermissions(source, QFileInfo(target).permissions());
        }
    }
    if (::rename(s.constData(), t.constData()) != 0)
        return fail(error, QStringLiteral("无法用“%1”替换“%2”：%3")
                               .arg(shown(source), shown(target), systemError(errno)));
    return true;
}

bool LocalFileOperations::syncFileSystem(const QString &path, QString *error)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(error, QStringLiteral("无法同步“%1”：%2").arg(shown(path), systemError(errno)));
    const int result = ::syncfs(fd);
    const int code = errno;
    ::close(fd);
    if (result != 0)
        return fail(error, QStringLiteral("无法同步“%1”：%2").arg(shown(path), systemError(code)));
    return true;
}

bool LocalFileOperations::syncDirectory(const QString &directory, QString *error)
{
    const QByteArray native = QFile::encodeName(directory.isEmpty() ? QStringLiteral(".") : directory);
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return fail(error, QStringLiteral("无法同步“%1”：%2").arg(shown(directory), systemError(errno)));
    const int result = ::fsync(fd);
    const int code = errno;
    ::close(fd);
    if (result != 0)
        return fail(error, QStringLiteral("无法同步“%1”：%2").arg(shown(directory), systemError(code)));
    return true;
}

bool LocalFileOperations::linkFile(const QString &existing, const QString &link, QString *error)
{
    const QByteArray from = QFile::encodeName(existing);
    const QByteArray to = QFile::encodeName(link);
    if (::link(from.constData(), to.constData()) != 0)
        return fail(error,
            QStringLiteral("无法为“%1”建立链接“%2”：%3")
                .arg(shown(existing), shown(link), systemError(errno)));
    return true;
}

bool LocalFileOperations::makeDirectory(const QString &path, QString *error)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0)
        return fail(
            error, QStringLiteral("无法建立文件夹“%1”：%2").arg(shown(path), systemError(errno)));
    return true;
}

bool LocalFileOperations::removeDirectory(const QString &path, QString *error)
{
    const QByteArray native = QFile::encodeName(path);
    if (::rmdir(native.constData()) != 0)
        return fail(
            error, QStringLiteral("无法删除文件夹“%1”：%2").arg(shown(path), systemError(errno)));
    return true;
}

bool deleteIfExists(FileOperations &files, const QString &path, QString *error)
{
    if (!files.fileExists(path))
        return true;
    return files.deleteFile(path, error);
}

} // namespace quilvane
