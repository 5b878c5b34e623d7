/*
 * Does the program's file system work through POSIX calls on native byte names from nativeName,
 * and turns each failure into a translated sentence that carries the system's own reason.
 * LocalFileOperations reads through DescriptorFile and creates new files with O_EXCL. It replaces
 * a file by renaming a staged work file over it, after giving that file the old file's owner,
 * extended attributes and permissions. A symbolic link at the target stays in place, and the file
 * it names is the one replaced. When the rename crosses file systems, a copy is staged beside the
 * target first. An optional expected identity is checked early and again just before the rename.
 */
#include "core/fileoperations.h"

#include "core/filenames.h"
#include "core/shownpath.h"
#include "core/systemreason.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace quilvane {

// Every listed kind returns inside the switch; Other, and any value outside the enum, falls
// through to the general wording.
QString fileKindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Missing:
        return QCoreApplication::translate("FileOperations", "a missing file");
    case FileKind::Regular:
        return QCoreApplication::translate("FileOperations", "a regular file");
    case FileKind::Directory:
        return QCoreApplication::translate("FileOperations", "a folder");
    case FileKind::Fifo:
        return QCoreApplication::translate("FileOperations", "a named pipe (FIFO)");
    case FileKind::CharacterDevice:
        return QCoreApplication::translate("FileOperations", "a character device");
    case FileKind::BlockDevice:
        return QCoreApplication::translate("FileOperations", "a block device");
    case FileKind::Socket:
        return QCoreApplication::translate("FileOperations", "a socket");
    case FileKind::Other:
        break;
    }
    return QCoreApplication::translate("FileOperations", "a special file");
}

QString systemErrorText(int code)
{
    return systemReason(code);
}

QString changedSinceReadingMessage(const QString &path)
{
    return QCoreApplication::translate("FileOperations",
        "'%1' changed after it was read (someone may be editing it); it was not "
        "replaced, so that those changes are not lost")
        .arg(shownPath(path));
}

namespace {
// Always returns false, so a caller can write return fail(...); a null error drops the message.
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// Used for byte paths built here, such as a resolved folder.
QString shownNative(const QByteArray &path)
{
    return shownPath(nameFromNative(path));
}

bool lstatPath(const QString &path, struct stat *st)
{
    const QByteArray native = nativeName(path);
    return ::lstat(native.constData(), st) == 0;
}

// There is no link test here, so a link's mode would fall into Other.
FileKind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Directory;
    if (S_ISFIFO(mode))
        return FileKind::Fifo;
    if (S_ISCHR(mode))
        return FileKind::CharacterDevice;
    if (S_ISBLK(mode))
        return FileKind::BlockDevice;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    return FileKind::Other;
}

// Times are stored as nanoseconds since the epoch: 2 s and 5 ns give 2000000005. Expected
// identities are compared against this value.
FileIdentity identityOf(const struct stat &st)
{
    FileIdentity identity;
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
    identity.size = st.st_size;
    identity.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    identity.changed = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return identity;
}

QString notRegularMessage(const QString &path, mode_t mode)
{
    return QCoreApplication::translate("FileOperations", "'%1' is %2, not a regular file")
        .arg(shownPath(path), fileKindName(kindOf(mode)));
}

// Why a file could not be opened for reading: a socket, for one, cannot be opened at all.
QString cannotReadMessage(const QString &path, int code)
{
    struct stat st = {};
    // A second stat, taken after the open failed, chooses the wording. A file that is not regular
    // is named by its kind; anything else, including a failed stat, gets the open's error code.
    if (::stat(nativeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return notRegularMessage(path, st.st_mode);
    return QCoreApplication::translate("FileOperations", "cannot read '%1': %2")
        .arg(shownPath(path), systemErrorText(code));
}

QString changedMessage(const QString &path)
{
    return changedSinceReadingMessage(path);
}

// Waits out interrupted system calls.
template<typename Call> auto retry(Call call)
{
    // result >= 0 covers both the descriptor and the byte-count returns used here; any other
    // failure returns at once with errno as it was set.
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

// Writes all of data; false with errno set on failure.
bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        // A short write moves data forward and loops again; EINTR is retried inside retry, so a
        // false return carries the real errno.
        const ssize_t n = retry([&] { return ::write(fd, data, size); });
        if (n < 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Copies everything from in (at its current offset) to out; 0 or the error number. Errors of
// the reading side are told apart through *readFailed.
int copyDescriptor(int in, int out, qint64 *copied, bool *readFailed)
{
    // One 1 MiB buffer per copy, held on the heap. A read of 0 means end of file, and *copied then
    // holds the byte count.
    std::vector<char> buffer(1 << 20);
    *copied = 0;
    *readFailed = false;
    for (;;) {
        const ssize_t n = retry([&] { return ::read(in, buffer.data(), buffer.size()); });
        if (n < 0) {
            *readFailed = true;
            return errno;
        }
        if (n == 0)
            return 0;
        // A write error returns errno with *readFailed left false, so callers put the blame on the
        // target.
        if (!writeAll(out, buffer.data(), size_t(n)))
            return errno;
        *copied += n;
    }
}

// A file opened by this program, read or written through its descriptor. Writes are gathered
// into large blocks; every failure keeps the system's own reason.
class DescriptorFile final : public QIODevice
{
public:
    // Takes ownership of fd; the destructor, close or finish closes it. Unbuffered makes QIODevice
    // reads go straight to readData.
    DescriptorFile(int fd, const QString &path, OpenMode mode)
        : m_fd(fd)
        , m_path(path)
    {
        QIODevice::open(mode | QIODevice::Unbuffered);
    }
    ~DescriptorFile() override
    {
        // Errors from this last flush and close are lost; finish is the way to have them reported.
        if (m_fd >= 0) {
            flushBuffer();
            ::close(m_fd);
        }
    }

    const QString &path() const { return m_path; }
    qint64 size() const override
    {
        struct stat st = {};
        // fstat gives the size on disk, while pos() also counts bytes still gathered in m_buffer,
        // so the larger of the two is returned. pos() alone is returned when fstat fails.
        return ::fstat(m_fd, &st) == 0 ? qMax<qint64>(st.st_size, pos()) : pos();
    }
    bool seek(qint64 position) override
    {
        // Gathered bytes belong at the old offset, so they are written out before lseek moves it.
        if (!flushBuffer())
            return false;
        if (::lseek(m_fd, position, SEEK_SET) < 0)
            return noteError(errno);
        return QIODevice::seek(position);
    }

    // Writes what is gathered, with sync forces it to the disk, and closes; false with the
    // error number in *code.
    bool finish(bool sync, int *code)
    {
        // Every step runs even after a failure, so the descriptor is always closed. noteError
        // keeps only the first error, so *code names the earliest cause.
        bool ok = flushBuffer();
        if (ok && sync && ::fdatasync(m_fd) != 0)
            ok = noteError(errno);
        if (::close(m_fd) != 0 && ok)
            ok = noteError(errno);
        // Setting m_fd to -1 makes a later close() or the destructor leave the descriptor alone.
        m_fd = -1;
        QIODevice::close();
        *code = m_error;
        return ok;
    }

    void close() override
    {
        if (m_fd >= 0) {
            flushBuffer();
            ::close(m_fd);
            m_fd = -1;
        }
        QIODevice::close();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // A read of 0 at end of file is passed on as 0; an error returns -1 with its reason in
        // errorString.
        const ssize_t n = retry([&] { return ::read(m_fd, data, size_t(maxSize)); });
        if (n < 0) {
            noteError(errno);
            return -1;
        }
        return n;
    }

    qint64 writeData(const char *data, qint64 size) override
    {
        // Once an error is noted, every later write fails, so bytes written after a failed flush
        // are refused rather than gathered. Bytes build up until blockSize is reached and are then
        // written as one block.
        if (m_error != 0)
            return -1;
        m_buffer.append(data, size);
        if (m_buffer.size() >= blockSize && !flushBuffer())
            return -1;
        return size;
    }

private:
    static constexpr qsizetype blockSize = 256 * 1024;

    bool noteError(int code)
    {
        if (m_error == 0) {
            m_error = code;
            setErrorString(systemErrorText(code));
        }
        return false;
    }

    bool flushBuffer()
    {
        // With nothing gathered, or the descriptor already closed, this only reports whether an
        // earlier error exists.
        if (m_buffer.isEmpty() || m_fd < 0)
            return m_error == 0;
        const bool ok
            = m_error == 0 && writeAll(m_fd, m_buffer.constData(), size_t(m_buffer.size()));
        if (!ok)
            noteError(m_error ? m_error : errno);
        // The buffer is cleared even on failure; the error stays noted, so later writes and finish
        // still report it.
        m_buffer.clear();
        return ok;
    }

    int m_fd;
    QString m_path;
    QByteArray m_buffer;
    // The first error only, 0 while there is none; noteError sets it once, and writeData,
    // flushBuffer and finish read it.
    int m_error = 0;
};

// A rename that never replaces: renameat2 where the file system has it, else a link and unlink
// for files and a checked rename for folders.
int renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray f = nativeName(from);
    const QByteArray t = nativeName(to);
#ifdef RENAME_NOREPLACE
    // renameat2 with RENAME_NOREPLACE refuses atomically when the target exists. Only EINVAL or
    // ENOSYS, meaning the flag is not supported, lead to the fallback below.
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    struct stat st = {};
    if (::lstat(f.constData(), &st) != 0)
        return errno;
    // For anything but a folder, link fails with EEXIST when the target exists, which keeps the
    // no-replace rule. If unlinking the old name then fails, the new name is removed again so the
    // file keeps a single name.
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
    // Folders cannot be hard-linked, so the target is checked first and then a plain rename is
    // made.
    struct stat target = {};
    if (::lstat(t.constData(), &target) == 0)
        return EEXIST;
    return ::rename(f.constData(), t.constData()) == 0 ? 0 : errno;
}

// Same file or folder, reached under two spellings (a case-insensitive file system).
bool sameEntry(const QString &a, const QString &b)
{
    struct stat sa = {};
    struct stat sb = {};
    // lstat is used on both, so two spellings of one link are compared as the link itself, not its
    // target.
    return lstatPath(a, &sa) && lstatPath(b, &sb) && sa.st_dev == sb.st_dev
        && sa.st_ino == sb.st_ino;
}

bool isMemberOf(gid_t group)
{
    // The effective group is tested on its own, since getgroups need not list it. getgroups(0)
    // only asks for the count; the second call may return fewer entries, and only those returned
    // are searched.
    if (group == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0
        && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// The names of a file's extended attributes (list as flistxattr/llistxattr), or false with
// errno set.
template<typename List> bool attributeNames(List list, std::vector<QByteArray> *names)
{
    names->clear();
    std::vector<char> bytes;
    for (;;) {
        const ssize_t size = list(nullptr, 0);
        // A file system without extended attributes (ENOTSUP) counts as having none: true is
        // returned with an empty list.
        if (size < 0)
            return errno == ENOTSUP;
        bytes.resize(size_t(size));
        if (size == 0)
            return true;
        const ssize_t got = list(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(size_t(got));
            break;
        }
        // ERANGE means the list grew between the two calls, so the size is asked for again.
        if (errno != ERANGE)
            return false;
    }
    // The list is a run of NUL-terminated names; empty names are skipped.
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = std::strlen(bytes.data() + at);
        if (length > 0)
            names->emplace_back(bytes.data() + at, qsizetype(length));
        at += length + 1;
    }
    return true;
}

bool attributeValue(const char *path, const QByteArray &name, QByteArray *value)
{
    // Uses the same size-then-read loop as attributeNames, on the link itself. A false return
    // leaves errno set for the caller, which treats ENODATA as an attribute that has gone.
    for (;;) {
        const ssize_t size = ::lgetxattr(path, name.constData(), nullptr, 0);
        if (size < 0)
            return false;
        value->resize(size);
        const ssize_t got = ::lgetxattr(path, name.constData(), value->data(), size_t(size));
        if (got >= 0) {
            value->resize(got);
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

// Opens what stands under path to change its owner and permissions, never through a symbolic
// link: -1 with errno ELOOP for a link.
int openToChange(const char *path)
{
    // O_NONBLOCK keeps a FIFO from blocking the open, and O_NOCTTY keeps a terminal from becoming
    // the controlling one. A read-only descriptor is enough for fchown, fchmod and the attribute
    // calls.
    return ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// Gives the new file at path what the old file (original, as old describes it) is: owner and
// group first (a change of owner clears the set-id bits), then the extended attributes (an
// access ACL among them), then the exact permissions. All of it goes to the file opened, so a
// link put at path meanwhile is never followed; a symbolic link at path (a kept link going
// back) keeps what it is, having no permissions of its own. An empty result on success.
QString keepWhatTheFileIs(const char *path, const char *original, const struct stat &old)
{
    const int fd = openToChange(path);
    if (fd < 0)
        return errno == ELOOP ? QString() : systemErrorText(errno);
    // From here on, every return goes through result, which closes fd.
    const auto result = [fd](const QString &reason) {
        ::close(fd);
        return reason;
    };
    struct stat now = {};
    if (::fstat(fd, &now) != 0)
        return result(systemErrorText(errno));
    // A change of owner or of attributes (an ACL) may change the permissions too.
    bool touched = now.st_uid != old.st_uid || now.st_gid != old.st_gid;
    // Owner and group are changed only when they differ; touched then forces the final chmod.
    if (touched && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return result(QCoreApplication::translate(
            "FileOperations", "cannot keep the owner (user %1, group %2): %3")
                          .arg(old.st_uid)
                          .arg(old.st_gid)
                          .arg(systemErrorText(errno)));

    // wanted lists the old file's attributes, read by path without following a link; present lists
    // the new file's, read through its descriptor.
    std::vector<QByteArray> wanted;
    std::vector<QByteArray> present;
    if (!attributeNames(
            [original](char *list, size_t size) { return ::llistxattr(original, list, size); },
            &wanted)
        || !attributeNames(
            [fd](char *list, size_t size) { return ::flistxattr(fd, list, size); }, &present))
        return result(
            QCoreApplication::translate("FileOperations", "cannot read the extended attributes: %1")
                .arg(systemErrorText(errno)));
    // What the new file got by itself (an ACL inherited from the folder) and the old one lacks.
    for (const QByteArray &name : present) {
        if (std::find(wanted.begin(), wanted.end(), name) != wanted.end())
            continue;
        touched = true;
        // A failed removal is not fatal when the attribute is already gone (ENODATA) or its name
        // is in the security. namespace; any other failure stops here.
        if (::fremovexattr(fd, name.constData()) != 0 && errno != ENODATA
            && !name.startsWith("security."))
            return result(QCoreApplication::translate(
                "FileOperations", "cannot remove the extended attribute %1: %2")
                              .arg(QString::fromLatin1(name), systemErrorText(errno)));
    }
    for (const QByteArray &name : wanted) {
        QByteArray value;
        if (!attributeValue(original, name, &value)) {
            if (errno == ENODATA)
                continue; // gone meanwhile
            return result(QCoreApplication::translate(
                "FileOperations", "cannot read the extended attribute %1: %2")
                              .arg(QString::fromLatin1(name), systemErrorText(errno)));
        }
        touched = true;
        // Flags 0 create the attribute or replace its value.
        if (::fsetxattr(fd, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return result(QCoreApplication::translate(
                "FileOperations", "cannot keep the extended attribute %1: %2")
                              .arg(QString::fromLatin1(name), systemErrorText(errno)));
    }

    // chmod runs last, after every step above that may have changed the mode, and also runs when
    // only the bits differ. 07777 covers the permissions plus the set-id and sticky bits. Example:
    // an old 0644 against a new 0600 gives fchmod 0644.
    if ((touched || (now.st_mode & 07777) != (old.st_mode & 07777))
        && ::fchmod(fd, old.st_mode & 07777) != 0)
        return result(
            QCoreApplication::translate("FileOperations", "cannot keep the permissions %1: %2")
                .arg(QString::number(old.st_mode & 07777, 8), systemErrorText(errno)));
    return result(QString());
}

// The permissions a file made anew gets.
mode_t defaultFileMode()
{
    // umask can only be read by setting it, so 022 is set for a moment and the old mask is put
    // back at once. With mask 022 the result is 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives a file made anew at path the permissions such a file gets, through the opened file; a
// symbolic link there has none to give. 0 or the system's error number.
int giveDefaultMode(const char *path)
{
    // Files from createFile start at 0600; this widens a file to what a newly made file would get.
    const int fd = openToChange(path);
    if (fd < 0)
        return errno == ELOOP ? 0 : errno;
    const int code = ::fchmod(fd, defaultFileMode()) == 0 ? 0 : errno;
    ::close(fd);
    return code;
}

// The text of the symbolic link at path; empty with *code set when it cannot be read.
QByteArray linkText(const char *path, int *code)
{
    QByteArray text(256, Qt::Uninitialized);
    for (;;) {
        // readlink adds no NUL and cuts silently, so a result that fills the whole buffer may be
        // cut. The buffer then doubles and the read repeats until got is smaller. Example: a
        // 300-byte text fills 256 bytes, then fits in 512.
        const ssize_t got = ::readlink(path, text.data(), size_t(text.size()));
        if (got < 0) {
            *code = errno;
            return QByteArray();
        }
        if (got < text.size()) {
            text.resize(got);
            *code = 0;
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// A new symbolic link holding text beside target under a fresh hidden name; empty with *code
// set on failure.
QByteArray linkBeside(const QByteArray &text, const QByteArray &target, int *code)
{
    const qsizetype slash = target.lastIndexOf('/');
    // For target a/b.txt the names are a/.b.txt. followed by a random number in base 36; with no
    // slash, the link goes in the current folder. A taken name fails with EEXIST and another one
    // is tried, and after 100 taken names EEXIST is reported.
    const QByteArray stem = target.left(slash + 1) + '.' + target.mid(slash + 1) + '.';
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name
            = stem + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        if (::symlink(text.constData(), name.constData()) == 0) {
            *code = 0;
            return name;
        }
        if (errno != EEXIST) {
            *code = errno;
            return QByteArray();
        }
    }
    *code = EEXIST;
    return QByteArray();
}

// A copy of source beside target under a fresh hidden name, on target's file system, forced to
// the disk; empty with *code set on failure.
QByteArray stageBeside(const QByteArray &source, const QByteArray &target, int *code)
{
    const qsizetype slash = target.lastIndexOf('/');
    // mkostemp replaces XXXXXX with a unique suffix and creates the file. Keeping it beside target
    // puts it on the same file system, so the later rename stays on one file system.
    QByteArray name = target.left(slash + 1) + '.' + target.mid(slash + 1) + ".XXXXXX";
    const int out = ::mkostemp(name.data(), O_CLOEXEC);
    if (out < 0) {
        *code = errno;
        return QByteArray();
    }
    const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    qint64 copied = 0;
    bool readFailed = false;
    *code = in < 0 ? errno : copyDescriptor(in, out, &copied, &readFailed);
    if (*code == 0 && ::fdatasync(out) != 0)
        *code = errno;
    if (in >= 0)
        ::close(in);
    if (::close(out) != 0 && *code == 0)
        *code = errno;
    // On any error the partial copy is removed, so no hidden file is left behind.
    if (*code != 0) {
        ::unlink(name.constData());
        return QByteArray();
    }
    return name;
}
} // namespace

bool LocalFileOperations::fileExists(const QString &path) const
{
    // status follows links, so a link to a regular file counts; an empty path never exists.
    return !path.isEmpty() && status(path).kind == FileKind::Regular;
}

bool LocalFileOperations::entryExists(const QString &path) const
{
    struct stat st = {};
    // lstat is used, so a dangling link or a folder also counts as an entry.
    return !path.isEmpty() && lstatPath(path, &st);
}

qint64 LocalFileOperations::fileLength(const QString &path) const
{
    const FileStatus found = status(path);
    // Anything but a regular file gives -1, so 0 always means an empty file.
    return found.kind == FileKind::Regular ? found.identity.size : -1;
}

FileStatus LocalFileOperations::status(const QString &path) const
{
    FileStatus result;
    struct stat st = {};
    const QByteArray native = nativeName(path);
    // An empty path gives ENOENT without calling stat.
    if (path.isEmpty() || ::stat(native.constData(), &st) != 0) {
        result.error = path.isEmpty() ? ENOENT : errno;
        return result;
    }
    result.kind = kindOf(st.st_mode);
    result.identity = identityOf(st);
    result.links = st.st_nlink;
    return result;
}

EntryIdentity LocalFileOperations::identifyEntry(const QString &path) const
{
    EntryIdentity result;
    // One look-up that takes a link as itself and reads nothing (a FIFO does not block): a
    // journal records a million of these.
    struct stat st = {};
    if (path.isEmpty()
        || ::fstatat(AT_FDCWD, nativeName(path).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        result.error = path.isEmpty() ? ENOENT : errno;
        return result;
    }
    // Only four types are told apart; a FIFO, a device and a socket are all Other.
    result.type = S_ISREG(st.st_mode) ? EntryIdentity::File
        : S_ISDIR(st.st_mode)         ? EntryIdentity::Folder
        : S_ISLNK(st.st_mode)         ? EntryIdentity::Link
                                      : EntryIdentity::Other;
    result.device = quint64(st.st_dev);
    result.inode = quint64(st.st_ino);
    result.size = qint64(st.st_size);
    result.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return result;
}

bool LocalFileOperations::checkReplaceable(const QString &path, QString *error) const
{
    const QByteArray native = nativeName(path);
    // A link is replaced where the file it names lies; resolving costs a look-up per folder.
    struct stat st = {};
    const bool link = ::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode);
    // st_mode still 0 means lstat failed (st was zeroed), and stat then supplies the error. For a
    // link, stat describes the file it names.
    if ((link || st.st_mode == 0) && ::stat(native.constData(), &st) != 0)
        return fail(error,
            QCoreApplication::translate("FileOperations", "cannot find '%1': %2")
                .arg(shownPath(path), systemErrorText(errno)));
    if (!S_ISREG(st.st_mode))
        return fail(error, notRegularMessage(path, st.st_mode));
    if (::faccessat(AT_FDCWD, native.constData(), R_OK, AT_EACCESS) != 0)
        return fail(error,
            QCoreApplication::translate("FileOperations", "cannot read '%1': %2")
                .arg(shownPath(path), systemErrorText(errno)));
    if (st.st_nlink > 1) {
        // Several names share the file: it is written in place, which keeps everything but
        // needs it writable.
        if (::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) != 0)
            return fail(error,
                QCoreApplication::translate("FileOperations",
                    "'%1' has %2 hard links, so it can only be rewritten in place, "
                    "but it is not writable: %3")
                    .arg(shownPath(path))
                    .arg(st.st_nlink)
                    .arg(systemErrorText(errno)));
        // Returning here skips the folder and owner checks, which only matter when the file is
        // renamed over.
        return true;
    }
    // For a link, the folder that must be writable is the resolved file's, since the rename
    // happens there.
    QByteArray folder = native;
    if (link) {
        char *resolved = ::realpath(native.constData(), nullptr);
        if (!resolved)
            return fail(error,
                QCoreApplication::translate("FileOperations", "cannot find '%1': %2")
                    .arg(shownPath(path), systemErrorText(errno)));
        folder = resolved;
        std::free(resolved);
    }
    // No slash means the current folder; a slash at index 0 keeps "/". Example: "/a/b" becomes
    // "/a", and "/b" becomes "/".
    if (const qsizetype slash = folder.lastIndexOf('/'); slash < 0)
        folder = ".";
    else
        folder.truncate(qMax<qsizetype>(slash, 1));
    // Creating and renaming an entry in the folder needs both W_OK and X_OK; AT_EACCESS tests them
    // with the effective ids.
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return fail(error,
            QCoreApplication::translate(
                "FileOperations", "cannot replace '%1': the folder '%2' is not writable: %3")
                .arg(shownPath(path), shownNative(folder), systemErrorText(errno)));
    // Only the super-user may give a file to someone else, and others only to their own groups.
    const uid_t user = ::geteuid();
    if (user != 0 && st.st_uid != user)
        return fail(error,
            QCoreApplication::translate("FileOperations",
                "'%1' belongs to another user (user %2) and this program runs as "
                "user %3: replacing it would change its owner")
                .arg(shownPath(path))
                .arg(st.st_uid)
                .arg(user));
    // isMemberOf counts both the effective group and the supplementary groups.
    if (user != 0 && !isMemberOf(st.st_gid))
        return fail(error,
            QCoreApplication::translate("FileOperations",
                "'%1' belongs to group %2, which this program's user is not in: "
                "replacing it would change its group")
                .arg(shownPath(path))
                .arg(st.st_gid));
    return true;
}

std::unique_ptr<QIODevice> LocalFileOperations::openForReading(
    const QString &path, QString *error, FileIdentity *identity)
{
    const QByteArray native = nativeName(path);
    // Without O_NONBLOCK opening a FIFO would wait for a writer for ever.
    const int fd = retry(
        [&] { return ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK); });
    if (fd < 0) {
        fail(error, cannotReadMessage(path, errno));
        return nullptr;
    }
    struct stat st = {};
    // fstat on the descriptor judges what was actually opened, not a name that may have changed
    // since.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int code = errno;
        ::close(fd);
        // st_mode stays 0 when fstat failed, so that case reports the error code; a file that is
        // not regular is named by its kind.
        fail(error,
            S_ISREG(st.st_mode) || st.st_mode == 0
                ? QCoreApplication::translate("FileOperations", "cannot read '%1': %2")
                      .arg(shownPath(path), systemErrorText(code))
                : notRegularMessage(path, st.st_mode));
        return nullptr;
    }
    // Of the status flags only O_NONBLOCK was asked for.
    ::fcntl(fd, F_SETFL, 0);
    if (identity)
        *identity = identityOf(st);
    // The returned device owns fd.
    return std::make_unique<DescriptorFile>(fd, path, QIODevice::ReadOnly);
}

bool LocalFileOperations::deleteFile(const QString &path, QString *error)
{
    const QByteArray native = nativeName(path);
    if (::unlink(native.constData()) != 0)
        return fail(error,
            QCoreApplication::translate("FileOperations", "cannot delete '%1': %2")
                .arg(shownPath(path), systemErrorText(errno)));
    return true;
}

bool LocalFileOperations::renameFile(const QString &from, const QString &to, QString *error)
{
    const auto refuse = [&](int code) {
        return fail(error,
            QCoreApplication::translate("FileOperations", "cannot rename '%1' to '%2': %3")
                .arg(shownPath(from), shownPath(to), systemErrorText(code)));
    };
    // A rename to the same name counts as done when the entry exists, and as ENOENT otherwise.
    if (from == to)
        return entryExists(from) ? true : refuse(ENOENT);
    const int code = renameNoReplace(from, to);
    if (code == 0)
        return true;
    // On a case-insensitive file system, two spellings of one entry make the target look taken.
    // The two-step rename is tried only when both names lstat to the same device and inode.
    if (code == EEXIST && from.compare(to, Qt::CaseInsensitive) == 0 && sameEntry(from, to)) {
        // A case-only rename on a file system that ignores case: go through a free name.
        QString step;
        // Picks the first free name among from.case0~, from.case1~ and so on.
        for (int i = 0; step.isEmpty() || entryExists(step); ++i)
            step = from + QStringLiteral(".case%1~").arg(i);
        if (const int first = renameNoReplace(from, step); first != 0)
            return refuse(first);
        if (const int second = renameNoReplace(step, to); second != 0) {
            // When the second step fails, the entry is moved back under from before the error is
            // reported.
            renameNoReplace(step, from);
            return refuse(second);
        }
        return true;
    }
    return refuse(code);
}

bool LocalFileOperations::copyFile(const QString &source, const QString &target, QString *error)
{
    const QByteArray s = nativeName(source);
    const QByteArray t = nativeName(target);
    // O_NONBLOCK keeps a FIFO source from blocking; fstat then turns away anything that is not
    // regular.
    const int in = retry([&] { return ::open(s.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
    if (in < 0)
        return fail(error, cannotReadMessage(source, errno));
    struct stat st = {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return fail(error, notRegularMessage(source, st.st_mode));
    }
    ::fcntl(in, F_SETFL, 0); // of the status flags only O_NONBLOCK was asked for
    // With O_EXCL the target must not exist yet, which is why the cleanup below can remove it.
    const int out = retry(
        [&] { return ::open(t.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
    if (out < 0) {
        const int code = errno;
        ::close(in);
        return fail(error,
            QCoreApplication::translate("FileOperations", "cannot create '%1': %2")
                .arg(shownPath(target), systemErrorText(code)));
    }
    qint64 copied = 0;
    bool readFailed = false;
    int code = copyDescriptor(in, out, &copied, &readFailed);
    // The copy is on the disk before anything names it.
    if (code == 0 && ::fdatasync(out) != 0)
        code = errno;
    ::close(in);
    if (::close(out) != 0 && code == 0)
        code = errno;
    if (code != 0) {
        ::unlink(t.constData()); // made above, so ours
        // readFailed decides which of the two files the message names.
        return fail(error,
            (readFailed ? QCoreApplication::translate("FileOperations", "cannot read '%1': %2")
                        : QCoreApplication::translate("FileOperations", "cannot write '%1': %2"))
                .arg(shownPath(readFailed ? source : target), systemErrorText(code)));
    }
    return true;
}

std::unique_ptr<QIODevice> LocalFileOperations::createFile(const QString &path, QString *error)
{
    const QByteArray native = nativeName(path);
    // O_EXCL refuses an existing name, and the file starts at 0600. A work file later put in place
    // by replaceFile or replaceEntry gets its final permissions there.
    const int fd = retry(
        [&] { return ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); });
    if (fd < 0) {
        fail(error,
            QCoreApplication::translate("FileOperations", "cannot create '%1': %2")
                .arg(shownPath(path), systemErrorText(errno)));
        return nullptr;
    }
    return std::make_unique<DescriptorFile>(fd, path, QIODevice::WriteOnly);
}

bool LocalFileOperations::finishFile(QIODevice &device, bool sync, QString *error)
{
    // A device not made here is only closed and reported as success. For a DescriptorFile, finish
    // reports the first write, sync or close error.
    auto *file = dynamic_cast<DescriptorFile *>(&device);
    if (!file) {
        device.close();
        return true;
    }
    int code = 0;
    if (!file->finish(sync, &code))
        return fail(error,
            QCoreApplication::translate("FileOperations", "cannot write '%1': %2")
                .arg(shownPath(file->path()), systemErrorText(code)));
    return true;
}

void LocalFileOperations::writeBack(const QString &path)
{
    // syncfs flushes the whole file system that holds path; a failed open or sync is ignored.
    const QByteArray native = nativeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::syncfs(fd);
    ::close(fd);
}

bool LocalFileOperations::replaceFile(
    const QString &source, const QString &target, QString *error, const FileIdentity *expected)
{
    const QByteArray s = nativeName(source);
    QByteArray real = nativeName(target);
    const auto refuse = [&](const QString &reason) {
        return fail(error,
            QCoreApplication::translate("FileOperations", "cannot put '%1' in place of '%2': %3")
                .arg(shownPath(source), shownPath(target), reason));
    };
    // A link stays a link: the file it names is what gets the new content. Only a link is
    // resolved, which costs a look-up per folder of the path.
    struct stat old = {};
    // lstat shows a symbolic link at target as a link; ENOENT just means the target will be a new
    // file.
    bool exists = ::lstat(real.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return refuse(systemErrorText(errno)); // a folder that cannot be read
    if (exists && S_ISLNK(old.st_mode)) {
        if (char *resolved = ::realpath(real.constData(), nullptr)) {
            real = resolved;
            std::free(resolved);
        } else if (const int code = errno; code != ENOENT || entryExists(target)) {
            return refuse(systemErrorText(code)); // a dangling link
        }
        // old now describes the file the link names: that file gets replaced, and its owner and
        // mode are kept.
        exists = ::stat(real.constData(), &old) == 0;
    }
    if (exists && !S_ISREG(old.st_mode))
        return fail(error, notRegularMessage(target, old.st_mode));
    // With expected set, a missing target or any differing identity means the file changed after
    // it was read.
    if (expected && (!exists || identityOf(old) != *expected))
        return fail(error, changedMessage(target));

    // Puts staged (the work file, or a copy of it) in place of the file.
    const auto put = [&](const QByteArray &staged) -> int {
        // put returns 0 on success, an errno for the caller to turn into a message, or -1 when the
        // message is already in *error.
        if (exists) {
            if (const QString reason = keepWhatTheFileIs(staged.constData(), real.constData(), old);
                !reason.isEmpty()) {
                refuse(reason);
                return -1;
            }
        } else if (const int code = giveDefaultMode(staged.constData()); code != 0) {
            return code;
        }
        // The last look, as close to the rename as it gets.
        if (expected) {
            struct stat again = {};
            if (::stat(real.constData(), &again) != 0 || identityOf(again) != *expected) {
                fail(error, changedMessage(target));
                return -1;
            }
        }
        // rename is atomic within one file system and gives EXDEV across file systems, which is
        // the case handled below.
        return ::rename(staged.constData(), real.constData()) == 0 ? 0 : errno;
    };
    int code = put(s);
    if (code == EXDEV) {
        // The file lies on another file system (reached through a link): a copy beside it
        // takes its place, and the work file goes afterwards.
        const QByteArray staged = stageBeside(s, real, &code);
        if (staged.isEmpty())
            return refuse(systemErrorText(code));
        // put runs again on the copy, so attributes, permissions and the identity check are redone
        // for it.
        code = put(staged);
        // On failure the copy is removed and the work file is left; on success the work file is
        // removed, since its copy now stands in its place.
        if (code != 0)
            ::unlink(staged.constData());
        else
            ::unlink(s.constData());
    }
    // A -1 already has its message in *error, so only positive codes get one here; true is
    // returned only for 0.
    if (code > 0)
        return refuse(systemErrorText(code));
    return code == 0;
}

bool LocalFileOperations::replaceEntry(
    const QString &source, const QString &target, QString *error, const EntryIdentity *expected)
{
    const QByteArray s = nativeName(source);
    const QByteArray t = nativeName(target);
    const auto refuse = [&](int code) {
        return fail(error,
            QCoreApplication::translate("FileOperations", "cannot put '%1' in place of '%2': %3")
                .arg(shownPath(source), shownPath(target), systemErrorText(code)));
    };
    struct stat st = {};
    if (::lstat(s.constData(), &st) != 0)
        return refuse(errno);
    // source may be a symbolic link or a regular file; a link is put in place as itself.
    const bool link = S_ISLNK(st.st_mode);
    if (!link && !S_ISREG(st.st_mode))
        return fail(error, notRegularMessage(source, st.st_mode));
    // For a link this does nothing (ELOOP); a regular source gets the permissions of a newly made
    // file.
    if (const int code = giveDefaultMode(s.constData()); code != 0)
        return refuse(code);
    // The last look, as close to the rename as it gets.
    const auto put = [&](const QByteArray &staged) -> int {
        // target is looked up again, without following links, and must still match expected.
        if (expected && !identifyEntry(target).sameAs(*expected)) {
            fail(error, changedMessage(target));
            return -1;
        }
        return ::rename(staged.constData(), t.constData()) == 0 ? 0 : errno;
    };
    int code = put(s);
    if (code == EXDEV) {
        QByteArray staged;
        // Across file systems, a link is made again from its text beside target. A file is copied
        // there and given the default permissions again, since mkostemp inside stageBeside makes
        // it 0600.
        if (link) {
            const QByteArray text = linkText(s.constData(), &code);
            if (code == 0)
                staged = linkBeside(text, t, &code);
        } else {
            staged = stageBeside(s, t, &code);
            if (!staged.isEmpty())
                code = giveDefaultMode(staged.constData());
        }
        if (code == 0)
            code = put(staged);
        // A staged copy that failed is removed; on success the source is removed, since the copy
        // now stands in its place.
        if (code != 0 && !staged.isEmpty())
            ::unlink(staged.constData());
        else if (code == 0)
            ::unlink(s.constData());
    }
    if (code > 0)
        return refuse(code);
    return code == 0;
}

bool LocalFileOperations::overwriteFile(
    const QString &source, const QString &target, QString *error)
{
    const QByteArray s = nativeName(source);
    const QByteArray t = nativeName(target);
    const auto refuse = [&](const QString &path, int code) {
        return fail(error,
            QCoreApplication::translate("FileOperations", "cannot rewrite '%1': %2")
                .arg(shownPath(path), systemErrorText(code)));
    };
    const int in = retry([&] { return ::open(s.constData(), O_RDONLY | O_CLOEXEC); });
    if (in < 0)
        return fail(error,
            QCoreApplication::translate("FileOperations", "cannot read '%1': %2")
                .arg(shownPath(source), systemErrorText(errno)));
    // Writing into the existing target keeps its inode, and with it every hard link, the owner and
    // the attributes. O_NONBLOCK keeps a FIFO from blocking the open, and fstat turns it away
    // afterwards.
    const int out = retry(
        [&] { return ::open(t.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK); });
    if (out < 0) {
        const int code = errno;
        ::close(in);
        return refuse(target, code);
    }
    const auto closeBoth = [&] {
        ::close(in);
        ::close(out);
    };
    struct stat st = {};
    if (::fstat(out, &st) != 0 || !S_ISREG(st.st_mode)) {
        closeBoth();
        return fail(error, notRegularMessage(target, st.st_mode));
    }
    qint64 copied = 0;
    bool readFailed = false;
    int code = copyDescriptor(in, out, &copied, &readFailed);
    // The file is opened without O_TRUNC and cut to the copied length only after the copy has
    // succeeded. Example: 10 bytes copied over 15 leave 10.
    if (code == 0 && ::ftruncate(out, copied) != 0)
        code = errno;
    if (code == 0 && ::fdatasync(out) != 0)
        code = errno;
    ::close(in);
    if (::close(out) != 0 && code == 0)
        code = errno;
    if (code != 0)
        return readFailed ? fail(error,
                   QCoreApplication::translate("FileOperations", "cannot read '%1': %2")
                       .arg(shownPath(source), systemErrorText(code)))
                          : refuse(target, code);
    return true;
}

namespace {
// Opens what path names with flags and flushes it with sync; false with the reason otherwise.
bool flush(const QString &path, const QString &named, int flags, int (*sync)(int), QString *error)
{
    // path is what gets opened and named is what the message shows. errno is saved right after
    // sync so that close cannot change it.
    const auto refuse = [&](int code) {
        return fail(error,
            QCoreApplication::translate("FileOperations", "cannot flush '%1' to the disk: %2")
                .arg(shownPath(named), systemErrorText(code)));
    };
    const int fd = ::open(nativeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return refuse(errno);
    const int result = sync(fd);
    const int code = errno;
    ::close(fd);
    return result == 0 || refuse(code);
}
} // namespace

bool LocalFileOperations::syncFileSystem(const QString &path, QString *error)
{
    // syncfs on any file of a file system flushes all of that file system.
    return flush(path, path, O_RDONLY, ::syncfs, error);
}

bool LocalFileOperations::syncDirectory(const QString &directory, QString *error)
{
    // An empty directory means the current one. O_DIRECTORY refuses anything that is not a folder,
    // and fsync on a folder writes its entries, such as a name made by a rename.
    return flush(directory.isEmpty() ? QStringLiteral(".") : directory, directory,
        O_RDONLY | O_DIRECTORY, ::fsync, error);
}

bool LocalFileOperations::linkFile(const QString &existing, const QString &link, QString *error)
{
    const QByteArray from = nativeName(existing);
    const QByteArray to = nativeName(link);
    // A hard link: both names then share one inode, and it fails when link already exists.
    if (::link(from.constData(), to.constData()) != 0)
        return fail(error,
            QCoreApplication::translate("FileOperations", "cannot link '%1' as '%2': %3")
                .arg(shownPath(existing), shownPath(link), systemErrorText(errno)));
    return true;
}

bool LocalFileOperations::copyLink(const QString &existing, const QString &link, QString *error)
{
    int code = 0;
    // The new link gets the same text, not a resolved path, so a relative link stays relative to
    // its new folder.
    const QByteArray text = linkText(nativeName(existing).constData(), &code);
    if (code == 0 && ::symlink(text.constData(), nativeName(link).constData()) != 0)
        code = errno;
    if (code != 0)
        return fail(error,
            QCoreApplication::translate("FileOperations", "cannot link '%1' as '%2': %3")
                .arg(shownPath(existing), shownPath(link), systemErrorText(code)));
    return true;
}

bool LocalFileOperations::makeDirectory(const QString &path, QString *error)
{
    const QByteArray native = nativeName(path);
    // The folder is made with 0700, reduced further by the umask.
    if (::mkdir(native.constData(), 0700) != 0)
        return fail(error,
            QCoreApplication::translate("FileOperations", "cannot create the folder '%1': %2")
                .arg(shownPath(path), systemErrorText(errno)));
    return true;
}

bool LocalFileOperations::removeDirectory(const QString &path, QString *error)
{
    const QByteArray native = nativeName(path);
    // rmdir fails on a folder that is not empty.
    if (::rmdir(native.constData()) != 0)
        return fail(error,
            QCoreApplication::translate("FileOperations", "cannot remove the folder '%1': %2")
                .arg(shownPath(path), systemErrorText(errno)));
    return true;
}

bool deleteIfExists(FileOperations &files, const QString &path, QString *error)
{
    // A missing path, or one that is not a regular file after links are followed, counts as
    // nothing to delete.
    if (!files.fileExists(path))
        return true;
    return files.deleteFile(path, error);
}

} // namespace quilvane
