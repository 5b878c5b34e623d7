#include "core/journal.h"

#include "core/filenames.h"
#include "core/shownpath.h"
#include "core/systemreason.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace quilvane {

namespace {
const QString jobRecord = QStringLiteral("job");
const QString stateRecord = QStringLiteral("state");
const QString keptFolder = QStringLiteral("kept");
const QByteArray magic = "quilvane-job";
const QString ledgerRecord = QStringLiteral("ledger");
const QByteArray sealKey = "quilvane-end\t";
// 2: every record sealed with its digest, the job's records and kept files in its ledger.
constexpr qint64 journalVersion = 2;
// Fast enough to take every kept page through it: a batch keeps thousands.
constexpr auto digestMethod = QCryptographicHash::Blake2b_256;

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

QByteArray digestOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, digestMethod).toHex();
}

// What follows a record's text: its digest, on a line of its own whatever the text ends with.
QByteArray sealOf(QByteArrayView text)
{
    return '\n' + sealKey + digestOf(text) + '\n';
}

QString xdgFolder(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // The base directory specification ignores relative paths.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + fallback;
}

// An open descriptor, closed with this object.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(Descriptor &&other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    { }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// The state folder and everything in it are the user's own: a folder is opened without
// following a link, and only when the user owns it, so nobody else's link or folder is ever
// read, written or emptied as a job.
int openOwnFolder(int at, const QByteArray &name)
{
    const int fd = ::openat(at, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st
    { };
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

// Reads a plain file of a job folder; a link, a folder or a pipe is no record.
bool readAt(int at, const QString &name, QByteArray &bytes)
{
    Descriptor fd(
        ::openat(at, nativeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st
    { };
    if (!fd.isValid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    QFile file;
    if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return false;
    fd.release();
    bytes = file.readAll();
    return true;
}

// What stands under name in the folder at, links not followed.
bool statAt(int at, const QString &name, struct stat &st)
{
    return at >= 0 && ::fstatat(at, nativeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Why a folder of the state folder cannot be used: a link, not a folder, or another user's.
// Empty when it can (or is not there yet, to be made).
QString untrustedFolder(const QString &path)
{
    struct stat st
    { };
    if (::lstat(nativeName(path).constData(), &st) != 0)
        return QString();
    if (S_ISLNK(st.st_mode))
        return QCoreApplication::translate(
            "Journal", "'%1' is a symbolic link; the journal is never used through one")
            .arg(shownPath(path));
    if (!S_ISDIR(st.st_mode))
        return QCoreApplication::translate("Journal", "'%1' is not a folder").arg(shownPath(path));
    if (st.st_uid != ::geteuid())
        return QCoreApplication::translate("Journal", "'%1' does not belong to the current user")
            .arg(shownPath(path));
    return QString();
}

// Takes the job folder's lock without waiting: -1 when another program holds it, or when the
// folder is not the user's own.
int lockFolder(int jobsFd, const QString &name)
{
    const int fd = openOwnFolder(jobsFd, nativeName(name));
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Waits for the store's own lock: a program checks that no job holds a folder and makes its
// job as one step, or two starting at once would each find the folder free. The index is
// written under it too. depth counts this program's holds, so taking it again is no deadlock;
// without wait it is taken only when free.
class StoreLock
{
public:
    StoreLock(const QString &jobsFolder, int &depth, bool wait = true)
        : m_depth(depth)
    {
        if (m_depth == 0) {
            m_fd = ::open(nativeName(jobsFolder).constData(),
                O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (m_fd >= 0 && ::flock(m_fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
                ::close(m_fd);
                m_fd = -1;
            }
            if (m_fd < 0)
                return;
        }
        m_held = true;
        ++m_depth;
    }
    ~StoreLock()
    {
        if (m_held)
            --m_depth;
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;
    bool held() const { return m_held; }

private:
    int &m_depth;
    int m_fd = -1;
    bool m_held = false;
};

// True when another program holds the job folder open as its lock.
bool isLocked(int jobFd)
{
    if (::flock(jobFd, LOCK_EX | LOCK_NB) != 0)
        return true;
    ::flock(jobFd, LOCK_UN);
    return false;
}

// Creates path and every missing folder above it, each made durable in its parent.
bool makePath(FileOperations &files, const QString &path, QString *error)
{
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).path();
    if (parent != path && !makePath(files, parent, error))
        return false;
    if (!files.makeDirectory(path, error) && !QFileInfo(path).isDir())
        return false;
    return files.syncDirectory(parent, error);
}

// Removes a folder with everything in it. Nothing is followed: a link goes as a name, and a
// folder is entered only through a descriptor opened without following links.
bool removeTree(FileOperations &files, const QString &path, QString *error)
{
    struct stat st
    { };
    if (::lstat(nativeName(path).constData(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return files.deleteFile(path, error);
    const int fd
        = ::open(nativeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR *dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return files.removeDirectory(path, error);
    }
    QList<QPair<QByteArray, bool>> entries; // name, and whether it is a folder
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat inner
        { };
        const bool folder = ::fstatat(fd, entry->d_name, &inner, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISDIR(inner.st_mode);
        entries.append({ name, folder });
    }
    ::closedir(dir);
    for (const auto &[name, folder] : std::as_const(entries)) {
        const QString inner = path + u'/' + nameFromNative(name);
        if (!(folder ? removeTree(files, inner, error) : files.deleteFile(inner, error)))
            return false;
    }
    return files.removeDirectory(path, error);
}

// Each entry of a folder opened as a descriptor, "." and ".." aside; the descriptor stays open.
template<typename Visit> void forEachEntry(int folderFd, Visit visit)
{
    const int fd = ::dup(folderFd);
    DIR *dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    ::rewinddir(dir);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            visit(name, quint64(entry->d_ino));
    }
    ::closedir(dir);
}

// The names in a folder opened as a descriptor.
QList<QByteArray> entriesOf(int folderFd)
{
    QList<QByteArray> names;
    forEachEntry(folderFd, [&names](const QByteArray &name, quint64) { names.append(name); });
    return names;
}

QDateTime parseTime(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

QString timeText(const QDateTime &time)
{
    return time.toString(Qt::ISODateWithMs);
}

qint64 msecsOf(const QDateTime &time)
{
    return time.isValid() ? time.toMSecsSinceEpoch() : noTime;
}

// Opens a record of a job folder for reading: a plain file, never through a link.
bool openRecord(int jobFd, const QString &name, QFile &file)
{
    Descriptor fd(::openat(
        jobFd, nativeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st
    { };
    if (!fd.isValid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return false;
    fd.release();
    return true;
}

// The text of a symbolic link of a job folder; false when name is no link.
bool readLinkAt(int at, const QString &name, QByteArray &text)
{
    struct stat st
    { };
    if (at < 0 || ::fstatat(at, nativeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISLNK(st.st_mode))
        return false;
    text.resize(qMax<qsizetype>(st.st_size, 255) + 1);
    const ssize_t got
        = ::readlinkat(at, nativeName(name).constData(), text.data(), size_t(text.size()));
    if (got < 0 || got >= text.size())
        return false;
    text.resize(got);
    return true;
}

// A sealed record's last line: the digest it holds and where the text it seals ends (at the line
// break before it). Empty when the record has no such line. Leaves the file at its start.
struct SealLine
{
    QByteArray digest;
    qint64 textEnd = -1;
};

std::optional<SealLine> readSealLine(QFile &file)
{
    const qint64 size = file.size();
    const qint64 tail = qMin<qint64>(size, 256);
    if (!file.seek(size - tail))
        return std::nullopt;
    const QByteArray last = file.read(tail);
    const qsizetype start = last.size() < 2 ? -1 : last.lastIndexOf('\n', last.size() - 2);
    if (start < 0 || !last.endsWith('\n')
        || !QByteArrayView(last).sliced(start + 1).startsWith(sealKey) || !file.seek(0))
        return std::nullopt;
    return SealLine { last.mid(start + 1 + sealKey.size()).chopped(1), size - tail + start };
}

// Whether a sealed record of a job folder is whole, read a piece at a time: a plan may hold a
// million names.
bool sealIntactAt(int jobFd, const QString &name)
{
    QFile file;
    if (!openRecord(jobFd, name, file))
        return false;
    const std::optional<SealLine> seal = readSealLine(file);
    if (!seal)
        return false;
    QCryptographicHash sum(digestMethod);
    QByteArray chunk;
    for (qint64 left = seal->textEnd; left > 0; left -= chunk.size()) {
        chunk = file.read(qMin<qint64>(left, 1 << 20));
        if (chunk.isEmpty())
            return false;
        sum.addData(chunk);
    }
    return seal->digest == sum.result().toHex();
}

// Reads the header of the job record, its version and whether it is whole.
bool readHeader(int jobFd, JobHeader &header)
{
    QFile file;
    return openRecord(jobFd, jobRecord, file) && readJobHeader(file, header);
}

bool readHeader(int jobFd, JobInfo &info)
{
    JobHeader header;
    const bool read = readHeader(jobFd, header) && header.intact;
    info = header.info;
    return read;
}

// Reads the state record into info.
void readState(int jobFd, int version, JobInfo &info, bool running)
{
    if (running) {
        info.state = JobState::Running;
        return;
    }
    QByteArray bytes;
    const bool present = readAt(jobFd, stateRecord, bytes);
    const RecordText record = unsealRecord(bytes, version >= journalVersion);
    if (present && record.check != RecordCheck::Intact) {
        info.state = JobState::Damaged;
        info.damage.append(stateRecord);
        return;
    }
    const qsizetype end = record.text.indexOf('\n');
    const RecordLine fields(record.text.left(end < 0 ? record.text.size() : end));
    const QByteArray state = fields.bytes(0);
    if (state == "undoing")
        info.state = JobState::Undoing;
    else
        info.state = JobState::Unfinished;
    if (state == "done" || state == "failed") {
        info.state = state == "done" ? JobState::Done : JobState::Failed;
        info.endedAt = msecsOf(parseTime(fields.text(1)));
    }
}

// A ledger line: its fields, then a check of them, so a line cut or changed is told.
QByteArray ledgerLine(RecordWriter &fields)
{
    QByteArray line = fields.text();
    line += '\t' + digestOf(line).left(16) + '\n';
    return line;
}

// True when a job on one of the two folders touches the other.
bool overlaps(const QString &a, const QString &b)
{
    const QString x = QDir::cleanPath(a);
    const QString y = QDir::cleanPath(b);
    const auto inside = [](const QString &inner, const QString &outer) {
        return outer == u"/" || inner.startsWith(outer + u'/');
    };
    return x == y || inside(x, y) || inside(y, x);
}

bool isEscaped(char c)
{
    return uchar(c) < 0x20 || c == 0x7f || c == '%';
}
} // namespace

QDateTime shownTime(qint64 msecs)
{
    return msecs == noTime ? QDateTime() : QDateTime::fromMSecsSinceEpoch(msecs);
}

FileStamp stampOf(const QString &path)
{
    const QByteArray native = nativeName(path);
    struct stat st
    { };
    if (path.isEmpty() || ::lstat(native.constData(), &st) != 0)
        return {};
    return stampOf(st);
}

FileStamp stampOf(const struct stat &status)
{
    return { qint64(status.st_size),
        qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec };
}

bool setModified(const QString &path, qint64 modified)
{
    const QByteArray native = nativeName(path);
    const timespec times[2]
        = { { 0, UTIME_OMIT }, { time_t(modified / 1000000000), long(modified % 1000000000) } };
    // A page named through a symbolic link: its file's time, which its stamp is compared on.
    return ::utimensat(AT_FDCWD, native.constData(), times, 0) == 0;
}

namespace {
// QByteArray::append goes through a general insert; a plan appends a few bytes at a time, some
// million times.
void appendBytes(QByteArray &text, const char *data, qsizetype size)
{
    if (size == 0) // an empty field may come with no data at all
        return;
    const qsizetype at = text.size();
    if (text.capacity() < at + size)
        text.reserve(qMax(at + size, 2 * text.capacity() + 4096));
    text.resize(at + size);
    std::memcpy(text.data() + at, data, size_t(size));
}
} // namespace

RecordWriter &RecordWriter::field(QByteArrayView bytes)
{
    if (!m_first)
        appendBytes(m_text, "\t", 1);
    m_first = false;
    static constexpr char hex[] = "0123456789ABCDEF";
    // Plain runs go in whole: a job of a hundred thousand names writes them all.
    qsizetype plain = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (!isEscaped(c))
            continue;
        appendBytes(m_text, bytes.data() + plain, i - plain);
        const char escaped[3] = { '%', hex[uchar(c) >> 4], hex[uchar(c) & 15] };
        appendBytes(m_text, escaped, 3);
        plain = i + 1;
    }
    appendBytes(m_text, bytes.data() + plain, bytes.size() - plain);
    return *this;
}

RecordWriter &RecordWriter::field(const QString &text)
{
    return field(QByteArrayView(text.toUtf8()));
}

RecordWriter &RecordWriter::field(qint64 number)
{
    // Digits and a sign need no escapes; a job writes several numbers for every name.
    char digits[24] = { '\t' };
    const auto end = std::to_chars(digits + 1, digits + sizeof digits, number).ptr;
    const char *begin = m_first ? digits + 1 : digits;
    m_first = false;
    appendBytes(m_text, begin, end - begin);
    return *this;
}

RecordWriter &RecordWriter::path(const QString &path)
{
    return field(QByteArrayView(nativeName(path)));
}

RecordWriter &RecordWriter::stamp(const FileStamp &stamp)
{
    return field(stamp.size).field(stamp.modified);
}

RecordWriter &RecordWriter::raw(QByteArrayView bytes)
{
    m_text.append(bytes);
    return *this;
}

bool RecordWriter::flush()
{
    if (!m_out || m_text.isEmpty())
        return !m_failed;
    if (!m_failed) {
        if (m_sum)
            m_sum->addData(m_text);
        m_failed = m_out->write(m_text) != m_text.size();
        m_written += m_text.size();
    }
    m_text.clear();
    return !m_failed;
}

RecordLine::RecordLine(QByteArrayView line)
    : m_line(line.toByteArray())
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = m_line.indexOf('\t', start);
        m_ends.append(end < 0 ? m_line.size() : end);
        if (end < 0)
            break;
        start = end + 1;
    }
}

QByteArrayView RecordLine::raw(qsizetype i) const
{
    if (i < 0 || i >= m_ends.size())
        return {};
    const qsizetype start = i == 0 ? 0 : m_ends.at(i - 1) + 1;
    return QByteArrayView(m_line).sliced(start, m_ends.at(i) - start);
}

QByteArray RecordLine::bytes(qsizetype i) const
{
    const QByteArrayView part = raw(i);
    if (part.contains('%'))
        return QByteArray::fromPercentEncoding(part.toByteArray());
    return part.toByteArray();
}

QString RecordLine::path(qsizetype i) const
{
    return nameFromNative(bytes(i));
}

QList<RecordLine> recordLines(const QByteArray &text)
{
    QList<RecordLine> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        lines.append(RecordLine(QByteArrayView(text).sliced(start, end - start)));
        start = end + 1;
    }
    return lines;
}

QByteArray sealRecord(const QByteArray &text)
{
    return text + sealOf(text);
}

RecordText unsealRecord(QByteArray bytes, bool sealed)
{
    // The seal is the last line: the digest of everything before the line break before it.
    const qsizetype start = bytes.size() < 2 ? 0 : bytes.lastIndexOf('\n', bytes.size() - 2) + 1;
    if (start > 0 && bytes.endsWith('\n')
        && QByteArrayView(bytes).sliced(start).startsWith(sealKey)) {
        const QByteArrayView digest = QByteArrayView(bytes).sliced(
            start + sealKey.size(), bytes.size() - 1 - start - sealKey.size());
        if (digest != digestOf(QByteArrayView(bytes).first(start - 1)))
            return { RecordCheck::Damaged, QByteArray() };
        bytes.truncate(start - 1);
        return { RecordCheck::Intact, std::move(bytes) };
    }
    // Unsealed: a journal of the older version, or one cut short.
    if (sealed)
        return { RecordCheck::Damaged, QByteArray() };
    return { RecordCheck::Intact, std::move(bytes) };
}

bool readJobHeader(QIODevice &in, JobHeader &header)
{
    const QByteArray first = in.readLine();
    if (!first.startsWith(magic))
        return false;
    QCryptographicHash sum(digestMethod);
    sum.addData(first);
    header.version = RecordLine(first.endsWith('\n') ? first.chopped(1) : first).number(1);
    JobInfo &info = header.info;
    bool sealed = false;
    for (;;) {
        const QByteArray line = in.readLine();
        if (line.isEmpty() || !line.endsWith('\n'))
            return false; // the header never ended
        if (line == "\n")
            break;
        const RecordLine fields(line.chopped(1));
        const QByteArray key = fields.bytes(0);
        // The check closes the header: what comes before it is what it checks.
        if (sealed)
            return false;
        if (key == "sum") {
            sealed = fields.bytes(1) == sum.result().toHex();
            if (!sealed)
                return false;
            continue;
        }
        sum.addData(line);
        if (key == "id")
            info.id = fields.text(1);
        else if (key == "kind")
            info.kind = fields.text(1);
        else if (key == "folder")
            info.folder = fields.path(1);
        else if (key == "title")
            info.title = fields.text(1);
        else if (key == "count")
            info.count = int(fields.number(1));
        else if (key == "created")
            info.createdAt = msecsOf(parseTime(fields.text(1)));
    }
    header.planOffset = in.pos();
    header.intact
        = !info.id.isEmpty() && !info.kind.isEmpty() && (sealed || header.version < journalVersion);
    return header.intact;
}

JournalLedger parseLedger(QByteArrayView bytes)
{
    JournalLedger ledger;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        // A last line cut short was being written when its program stopped: it counts for
        // nothing, and no line after it was ever written.
        if (end < 0)
            break;
        const QByteArrayView line = bytes.sliced(start, end - start);
        start = end + 1;
        const qsizetype tab = line.lastIndexOf('\t');
        if (tab < 0 || line.sliced(tab + 1) != digestOf(line.first(tab)).left(16)) {
            ledger.damaged = true;
            continue;
        }
        const RecordLine fields(line.first(tab));
        const QByteArray kind = fields.bytes(0);
        if (kind == "+" || kind == "-")
            ledger.records.insert(fields.text(1), kind == "+");
        else if (kind == "k" || kind == "l")
            ledger.kept.insert(
                fields.text(1), { fields.number(2), fields.bytes(3), fields.path(4), kind == "l" });
    }
    return ledger;
}

QString journalFolder()
{
    return xdgFolder("XDG_STATE_HOME", QStringLiteral("/.local/state"))
        + QStringLiteral("/quilvane");
}

QString settingsFile()
{
    return xdgFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"))
        + QStringLiteral("/quilvane/quilvane.conf");
}

namespace {
// Why the settings file must not be read or written: a link (whose target a save would
// overwrite) or another user's file.
QString untrustedSettings()
{
    const QString path = settingsFile();
    struct stat st
    { };
    if (::lstat(nativeName(path).constData(), &st) != 0)
        return untrustedFolder(QFileInfo(path).path());
    if (S_ISLNK(st.st_mode))
        return QCoreApplication::translate(
            "Journal", "'%1' is a symbolic link; the settings are never used through one")
            .arg(shownPath(path));
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return QCoreApplication::translate("Journal", "'%1' is not a file of the current user")
            .arg(shownPath(path));
    return untrustedFolder(QFileInfo(path).path());
}
} // namespace

JournalLimits JournalLimits::load()
{
    JournalLimits limits;
    if (!untrustedSettings().isEmpty())
        return limits;
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    limits.days = qMax(0, settings.value(QStringLiteral("journal/keepDays"), limits.days).toInt());
    limits.jobs = qMax(0, settings.value(QStringLiteral("journal/keepJobs"), limits.jobs).toInt());
    return limits;
}

JournalResult JournalLimits::save() const
{
    if (const QString reason = untrustedSettings(); !reason.isEmpty())
        return { reason };
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("journal/keepDays"), days);
    settings.setValue(QStringLiteral("journal/keepJobs"), jobs);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return { QCoreApplication::translate("Journal", "cannot write '%1'")
                     .arg(shownPath(settingsFile())) };
    return {};
}

Job::Job(FileOperations &files, const QString &directory, int lock, qint64 version)
    : m_files(files)
    , m_directory(directory)
    , m_lock(lock)
    , m_version(version)
{ }

Job::~Job()
{
    if (m_ledgerFd >= 0)
        ::close(m_ledgerFd);
    if (m_lock >= 0)
        ::close(m_lock);
}

bool Job::sealed() const
{
    return m_version >= journalVersion;
}

const JournalLedger &Job::ledger() const
{
    if (!m_ledger) {
        QByteArray bytes;
        readAt(m_lock, ledgerRecord, bytes);
        m_ledger = parseLedger(bytes);
    }
    return *m_ledger;
}

bool Job::appendLedger(RecordWriter &fields, bool durable, QString *error)
{
    if (!sealed())
        return true;
    // Appended, never rewritten: a batch keeps thousands of files, each a line.
    if (m_ledgerFd < 0)
        m_ledgerFd = ::openat(m_lock, nativeName(ledgerRecord).constData(),
            O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    const QByteArray line = ledgerLine(fields);
    if (m_ledgerFd < 0 || ::write(m_ledgerFd, line.constData(), size_t(line.size())) != line.size()
        || (durable && ::fdatasync(m_ledgerFd) != 0))
        return fail(error,
            QCoreApplication::translate("Journal", "cannot write '%1': %2")
                .arg(shownPath(m_directory + u'/' + ledgerRecord), systemReason(errno)));
    ledger();
    const RecordLine parsed(line.first(line.lastIndexOf('\t')));
    if (parsed.bytes(0) == "k" || parsed.bytes(0) == "l")
        m_ledger->kept.insert(parsed.text(1),
            { parsed.number(2), parsed.bytes(3), parsed.path(4), parsed.bytes(0) == "l" });
    else
        m_ledger->records.insert(parsed.text(1), parsed.bytes(0) == "+");
    return true;
}

QByteArray Job::plan() const
{
    QByteArray bytes;
    if (!readAt(m_lock, jobRecord, bytes))
        return QByteArray();
    RecordText record = unsealRecord(std::move(bytes), sealed());
    QBuffer in(&record.text);
    JobHeader header;
    if (record.check != RecordCheck::Intact || !in.open(QIODevice::ReadOnly)
        || !readJobHeader(in, header))
        return QByteArray();
    in.close();
    record.text.remove(0, header.planOffset);
    return record.text;
}

namespace {

// One line, its break included, of at most limit bytes, read into line's own memory: a plan of a
// million lines is read without an allocation the size of what is left of it for each line.
bool readLineInto(QIODevice &in, QByteArray &line, qint64 limit)
{
    constexpr qint64 step = 4096;
    line.resize(0);
    while (line.size() < limit && !line.endsWith('\n')) {
        const qsizetype had = line.size();
        const qint64 room = qMin(step, limit - had);
        line.resize(had + room + 1); // readLine ends what it reads with a NUL
        const qint64 got = in.readLine(line.data() + had, room + 1);
        line.resize(had + qMax<qint64>(got, 0));
        if (got <= 0)
            break;
    }
    return !line.isEmpty();
}

} // namespace

PlanRead Job::readPlan(const std::function<void(const RecordLine &)> &visit) const
{
    QFile file;
    if (!openRecord(m_lock, jobRecord, file))
        return PlanRead::Unreadable;
    // Without its seal the record was cut short (or its seal lost): its whole lines are what
    // was written, up to the cut.
    qint64 textEnd = file.size();
    std::optional<SealLine> seal;
    if (sealed()) {
        seal = readSealLine(file);
        if (seal)
            textEnd = seal->textEnd;
        else if (!file.seek(0))
            return PlanRead::Unreadable;
    }
    QCryptographicHash sum(digestMethod);
    JobHeader header;
    if (!readJobHeader(file, header))
        return PlanRead::Unreadable;
    // The header's lines were read by the header's reader: they go into the digest from here.
    const qint64 planStart = file.pos();
    if (!file.seek(0))
        return PlanRead::Unreadable;
    sum.addData(file.read(qMin(planStart, textEnd)));
    QByteArray line;
    for (qint64 at = planStart; at < textEnd;) {
        if (!readLineInto(file, line, textEnd - at + 1))
            return PlanRead::Unreadable;
        at += line.size();
        if (at > textEnd) // the line break before the seal is the seal's
            line.chop(at - textEnd);
        else if (!seal && !line.endsWith('\n') && sealed())
            break; // cut in the middle of this line
        sum.addData(line);
        if (line.endsWith('\n'))
            line.chop(1);
        visit(RecordLine(line));
    }
    if (!sealed())
        return PlanRead::Whole;
    if (!seal)
        return PlanRead::Cut;
    return sum.result().toHex() == seal->digest ? PlanRead::Whole : PlanRead::Unreadable;
}

bool Job::writeRecord(const QString &name, const QByteArray &text, bool durable, QString *error)
{
    return writeRecord(
        name, [&text](RecordWriter &out) { out.raw(text); }, durable, error);
}

bool Job::writeRecord(const QString &name, const std::function<void(RecordWriter &)> &fill,
    bool durable, QString *error)
{
    const QString path = m_directory + u'/' + name;
    const QString work = path + QStringLiteral(".new");
    if (!deleteIfExists(m_files, work, error))
        return false;
    // A replacement follows a link to write its target: one standing under the name goes first.
    struct stat st
    { };
    if (statAt(m_lock, name, st) && S_ISLNK(st.st_mode) && !m_files.deleteFile(path, error))
        return false;
    const std::unique_ptr<QIODevice> out = m_files.createFile(work, error);
    if (!out)
        return false;
    // Written as it is made, the seal's digest taken on the way: a plan may hold a million
    // names, and is never held whole.
    QCryptographicHash sum(digestMethod);
    RecordWriter writer(out.get(), &sum);
    fill(writer);
    const bool written = writer.flush();
    const QByteArray seal = sealed() ? '\n' + sealKey + sum.result().toHex() + '\n' : QByteArray();
    if (!written || out->write(seal) != seal.size()) {
        const QString reason = out->errorString();
        out->close();
        m_files.deleteFile(work);
        return fail(error,
            QCoreApplication::translate("Journal", "cannot write '%1': %2")
                .arg(shownPath(work), reason));
    }
    // The ledger tells of the record before it stands under its name: every record present is
    // one the ledger knows, so a ledger that lost lines shows.
    if (!m_files.finishFile(*out, durable, error)
        || !appendLedger(RecordWriter().field(QByteArrayView("+")).field(name), true, error)
        || !m_files.replaceFile(work, path, error)) {
        m_files.deleteFile(work);
        return false;
    }
    return !durable || m_files.syncDirectory(m_directory, error);
}

QByteArray Job::record(const QString &name) const
{
    QByteArray bytes;
    if (!readAt(m_lock, name, bytes))
        return QByteArray();
    const RecordText record = unsealRecord(std::move(bytes), sealed());
    return record.text;
}

bool Job::hasRecord(const QString &name) const
{
    struct stat st
    { };
    return statAt(m_lock, name, st) && S_ISREG(st.st_mode);
}

bool Job::removeRecord(const QString &name, QString *error)
{
    // Said first: a record the ledger holds and the folder does not is one lost.
    if (hasRecord(name)
        && !appendLedger(RecordWriter().field(QByteArrayView("-")).field(name), true, error))
        return false;
    return deleteIfExists(m_files, m_directory + u'/' + name, error);
}

QString Job::keptPath(const QString &key) const
{
    return m_directory + u'/' + keptFolder + u'/' + key;
}

bool Job::isKept(const QString &key) const
{
    return m_files.entryExists(keptPath(key));
}

bool Job::keptIsLinkOf(const QString &key, const QString &path) const
{
    return keptIsLinkOf(key, m_files.status(path));
}

bool Job::keptIsLinkOf(const QString &key, const FileStatus &file) const
{
    const FileStatus kept = m_files.status(keptPath(key));
    return kept.kind == FileKind::Regular && file.kind == FileKind::Regular
        && kept.identity.device == file.identity.device
        && kept.identity.inode == file.identity.inode;
}

KeptDigest::KeptDigest()
    : m_hash(digestMethod)
{ }

QByteArray KeptDigest::result() const
{
    return m_hash.result().toHex();
}

bool Job::keep(
    const QString &path, const QString &key, QString *error, bool copy, const KnownContent *known)
{
    const QString folder = m_directory + u'/' + keptFolder;
    if (!m_keptFolderMade) {
        struct stat st
        { };
        if (!statAt(m_lock, keptFolder, st) && !m_files.makeDirectory(folder, error))
            return false;
        if (!statAt(m_lock, keptFolder, st) || !S_ISDIR(st.st_mode))
            return fail(error, untrustedFolder(folder));
    }
    m_keptFolderMade = true;
    const QString target = keptPath(key);
    // The caller's digest holds for the file at path only while it is the file read, unchanged
    // (its status change time too, which a file put in its place under the same inode number
    // does not share); a link made from it must be that file still.
    const bool asRead = known && !known->digest.isEmpty() && known->size == known->read.size
        && m_files.status(path).identity == known->read;
    // Its size and digest go in the ledger, so what comes back is known to be what was kept.
    const auto record = [&](bool link) {
        if (!sealed())
            return true;
        qint64 size = 0;
        QByteArray sum;
        const EntryIdentity now = !link && asRead ? m_files.identifyEntry(target) : EntryIdentity();
        if (now.type == EntryIdentity::File && now.device == known->read.device
            && now.inode == known->read.inode && now.size == known->size
            && now.modified == known->read.modified) {
            size = known->size;
            sum = known->digest;
        } else {
            QFile kept;
            const Descriptor keptFd(openOwnFolder(m_lock, nativeName(keptFolder)));
            QCryptographicHash digest(digestMethod);
            if (QByteArray text; link && readLinkAt(keptFd.get(), key, text)) {
                digest.addData(text);
                size = text.size();
            } else if (link || !openRecord(keptFd.get(), key, kept) || !digest.addData(&kept)) {
                return fail(error,
                    QCoreApplication::translate("Journal", "cannot read '%1': %2")
                        .arg(shownPath(target), link ? systemReason(errno) : kept.errorString()));
            } else {
                size = kept.size();
            }
            sum = digest.result().toHex();
        }
        RecordWriter line;
        line.field(QByteArrayView(link ? "l" : "k"))
            .field(key)
            .field(size)
            .field(QByteArrayView(sum))
            .path(path);
        return appendLedger(line, false, error);
    };
    // A link is kept as a link: what it names may be anybody's and is never read or written.
    if (m_files.identifyEntry(path).type == EntryIdentity::Link) {
        if (m_files.entryExists(target))
            return !sealed() || ledger().kept.contains(key) || record(true);
        return (m_files.linkFile(path, target) || m_files.copyLink(path, target, error))
            && record(true);
    }
    // Mostly nothing is kept under the name yet: a link made at once saves a look-up a page.
    if (!copy && m_files.linkFile(path, target))
        return record(false);
    // Kept once: a second keep (a finish or rollback after a kill) must not take newer content.
    // A link where a copy is needed now would take the new content with it: it becomes a copy.
    if (m_files.entryExists(target)) {
        // Kept before its program stopped, but not yet recorded: it holds the old content still.
        if (!copy || !keptIsLinkOf(key, path))
            return !sealed() || ledger().kept.contains(key) || record(false);
        if (!m_files.deleteFile(target, error))
            return false;
    }
    const FileStamp stamp = stampOf(path);
    if (!m_files.copyFile(path, target, error))
        return false;
    setModified(target, stamp.modified);
    return record(false);
}

bool Job::syncKept(QString *error)
{
    // A copy is on the disk when copyFile returns; its name, like a link's, is in the folder.
    const QString folder = m_directory + u'/' + keptFolder;
    if (m_ledgerFd >= 0 && ::fdatasync(m_ledgerFd) != 0)
        return fail(error,
            QCoreApplication::translate("Journal", "cannot write '%1': %2")
                .arg(shownPath(m_directory + u'/' + ledgerRecord), systemReason(errno)));
    return !m_files.entryExists(folder) || m_files.syncDirectory(folder, error);
}

JournalResult Job::verifyKept(const QString &key, const QString &target) const
{
    // Only a plain file the journal made goes back: a link in its place would become the page.
    // A link goes back only where the journal kept one, with the text it had.
    const Descriptor keptFd(openOwnFolder(m_lock, nativeName(keptFolder)));
    const auto sum = sealed() ? ledger().kept.constFind(key) : ledger().kept.cend();
    const bool link = sum != ledger().kept.cend() && sum->link;
    QFile kept;
    QByteArray text;
    if (link ? !readLinkAt(keptFd.get(), key, text) : !openRecord(keptFd.get(), key, kept))
        return { QCoreApplication::translate(
            "Journal", "the journal's old content of '%1' was replaced; it is not put back")
                     .arg(shownPath(target)) };
    if (!sealed() || m_verified.contains(key))
        return {};
    if (sum == ledger().kept.cend())
        return { QCoreApplication::translate("Journal",
            "the journal holds no record of the old content of '%1' to check it "
            "against")
                     .arg(shownPath(target)) };
    QCryptographicHash digest(digestMethod);
    if (link)
        digest.addData(text);
    if ((link ? text.size() : kept.size()) != sum->size || (!link && !digest.addData(&kept))
        || digest.result().toHex() != sum->digest)
        return { QCoreApplication::translate("Journal",
            "the journal's old content of '%1' is damaged (its size or content "
            "differs from the record)")
                     .arg(shownPath(target)) };
    m_verified.insert(key);
    return {};
}

JournalResult Job::checkKept() const
{
    if (!sealed())
        return {};
    const JournalLedger &sums = ledger();
    const Descriptor keptFd(openOwnFolder(m_lock, nativeName(keptFolder)));
    if (!keptFd.isValid())
        return {};
    for (const QByteArray &name : entriesOf(keptFd.get())) {
        const QString key = nameFromNative(name);
        const auto sum = sums.kept.constFind(key);
        // Kept but never recorded: its program stopped between the two, before the file it
        // kept was touched, so nothing needs it back.
        if (sum == sums.kept.cend())
            continue;
        if (const JournalResult found = verifyKept(key, sum->path); !found)
            return found;
    }
    return {};
}

bool Job::restoreKept(
    const QString &key, const QString &target, const QString &workFile, QString *error)
{
    const QString kept = keptPath(key);
    if (!m_files.entryExists(kept))
        return fail(error,
            QCoreApplication::translate("Journal", "the journal lost the old content of '%1'")
                .arg(shownPath(target)));
    if (const JournalResult found = verifyKept(key, target); !found)
        return fail(error, found.error);
    // A kept link goes back as a link, in place of the name; what it names is never touched.
    if (m_files.identifyEntry(kept).type == EntryIdentity::Link)
        return m_files.replaceEntry(kept, target, error);
    const FileStamp stamp = stampOf(kept);
    // A free name takes the kept file back as it is (its mode among the rest); a replacement
    // would give it the default mode, or the mode of the file it replaces.
    const bool free = !m_files.entryExists(target);
    if (free ? m_files.renameFile(kept, target) : m_files.replaceFile(kept, target)) {
        // Across file systems the file layer puts a copy in place: it is made to look like the
        // old file.
        if (stampOf(target) != stamp)
            setModified(target, stamp.modified);
        return true;
    }
    // Another file system: a copy beside the target, made to look like the old file, replaces it.
    if (!deleteIfExists(m_files, workFile, error) || !m_files.copyFile(kept, workFile, error))
        return false;
    setModified(workFile, stamp.modified);
    if (!m_files.replaceFile(workFile, target, error)) {
        m_files.deleteFile(workFile);
        return false;
    }
    return true;
}

bool Job::end(JobState state, const QByteArray &note, QString *error)
{
    RecordWriter line;
    line.field(QByteArrayView(state == JobState::Done ? "done" : "failed"))
        .field(timeText(QDateTime::currentDateTime()))
        .endLine();
    return writeRecord(stateRecord, line.text() + note, false, error);
}

QByteArray Job::endNote() const
{
    const QByteArray text = record(stateRecord);
    const qsizetype end = text.indexOf('\n');
    return end < 0 ? QByteArray() : text.mid(end + 1);
}

bool Job::startUndo(QString *error)
{
    RecordWriter line;
    line.field(QByteArrayView("undoing")).field(timeText(QDateTime::currentDateTime())).endLine();
    return writeRecord(stateRecord, line.text() + endNote(), true, error);
}

bool Job::remove(QString *error)
{
    // Out of the list in one step first, so a removal cut short never looks like a job.
    const QString parent = QFileInfo(m_directory).path();
    const QString gone = parent + QStringLiteral("/.gone-") + m_info.id;
    QString path = m_directory;
    if (m_files.renameFile(m_directory, gone))
        path = gone;
    return removeTree(m_files, path, error);
}

namespace {
// In the state folder, beside the jobs folder.
const QByteArray indexName = "jobs-index";
// Only what settled this long ago is indexed: a change within the same tick of the clock may
// keep every stamp of a file.
constexpr qint64 settledFor = 2000000000;

JobStore::Stamp stampOfStatus(const struct stat &st)
{
    return { quint64(st.st_ino), qint64(st.st_size),
        qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
        qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec };
}

JobStore::Stamp stampAt(int at, const QByteArray &name)
{
    struct stat st
    { };
    if (::fstatat(at, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    return stampOfStatus(st);
}

bool newerFirst(const JobInfo &a, const JobInfo &b)
{
    return a.createdAt != b.createdAt ? a.createdAt > b.createdAt : a.id > b.id;
}

// A job's id from its folder's name: ids are made of ASCII letters, digits and '-'.
QString idOf(QByteArrayView name)
{
    const bool ascii
        = std::all_of(name.begin(), name.end(), [](char c) { return uchar(c) < 0x80; });
    return ascii ? QString::fromLatin1(name) : nameFromNative(name);
}

// The bytes of a job's records, what it kept left out.
qint64 recordsSize(int jobFd)
{
    qint64 size = 0;
    for (const QByteArray &name : entriesOf(jobFd)) {
        struct stat st
        { };
        if (name != "kept" && ::fstatat(jobFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            size += st.st_size;
    }
    return size;
}

// The records the index keeps the stamps of: the header's and the state's, and with whole,
// every record and the folder itself (".": a record added or removed changes it). Null when
// one of them changed too lately to tell a later change by.
std::optional<JobStore::IndexedJob> indexEntry(
    int jobFd, const JobInfo &info, bool whole, qint64 settledBefore)
{
    JobStore::IndexedJob entry;
    entry.info = info;
    entry.whole = whole;
    struct stat st
    { };
    if (::fstat(jobFd, &st) != 0)
        return std::nullopt;
    entry.inode = quint64(st.st_ino);
    QList<QByteArray> names { "job", "state" };
    if (whole) {
        names = entriesOf(jobFd);
        names.removeAll("kept");
        names.append(".");
    }
    for (const QByteArray &name : std::as_const(names)) {
        const JobStore::Stamp stamp = stampAt(jobFd, name);
        if (stamp.size < 0 || stamp.changed >= settledBefore)
            return std::nullopt;
        entry.records.append({ name, stamp });
    }
    return entry;
}

// Whether the job folder holds every record the index says, as it was.
bool unchanged(int jobsFd, const QByteArray &name, bool whole,
    const QList<QPair<QByteArray, JobStore::Stamp>> &records)
{
    if (!whole || records.isEmpty())
        return false;
    for (const auto &[record, stamp] : records) {
        if (stampAt(jobsFd, record == "." ? name : name + '/' + record) != stamp)
            return false;
    }
    return true;
}

// The index is in two parts, each sealed: first the generation and a line for each job (what
// every listing reads), then a line of record stamps for each job (what history checks).
// 2: the layout of the index's first line, after the generation.
const QByteArray indexLayout = "2";

// The generation written on the index's first line (with the layout); empty when there is none.
QByteArray generationOf(QByteArrayView start)
{
    const qsizetype end = start.indexOf('\n');
    if (end < 0 || !start.startsWith("g\t"))
        return QByteArray();
    return start.sliced(2, end - 2).toByteArray();
}

QByteArray generationAt(int stateFd)
{
    const Descriptor fd(
        ::openat(stateFd, indexName.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    char start[64];
    const ssize_t got = fd.isValid() ? ::read(fd.get(), start, sizeof start) : 0;
    return generationOf(QByteArrayView(start, qMax<ssize_t>(got, 0)));
}

// The tab-separated fields of a line as written, up to count of them; fewer where it ends.
qsizetype splitFields(QByteArrayView line, QByteArrayView *fields, qsizetype count)
{
    qsizetype n = 0;
    qsizetype start = 0;
    while (n < count) {
        const char *tab = static_cast<const char *>(
            std::memchr(line.data() + start, '\t', size_t(line.size() - start)));
        const qsizetype end = tab ? tab - line.data() : line.size();
        fields[n++] = line.sliced(start, end - start);
        if (!tab)
            break;
        start = end + 1;
    }
    return n;
}

qint64 numberOf(QByteArrayView field, bool *ok)
{
    qint64 value = 0;
    const auto [end, error] = std::from_chars(field.begin(), field.end(), value);
    if (error != std::errc() || end != field.end())
        *ok = false;
    return value;
}

// A record's text and where it ends, from bytes holding it first: its seal is the first line
// that starts with the seal's key (no field holds a line break or a tab, so no line of the
// text does). -1 when there is no seal.
qsizetype sealedEnd(const QByteArray &bytes)
{
    const qsizetype seal = bytes.indexOf('\n' + sealKey);
    if (seal < 0)
        return -1;
    const qsizetype end = bytes.indexOf('\n', seal + 1);
    return end < 0 ? -1 : end + 1;
}

// Whether a record's bytes end with the seal of the text before it.
bool sealedWhole(QByteArrayView bytes)
{
    const qsizetype start = bytes.size() < 2 ? 0 : bytes.lastIndexOf('\n', bytes.size() - 2) + 1;
    return start > 0 && bytes.endsWith('\n') && bytes.sliced(start).startsWith(sealKey)
        && bytes.sliced(start + sealKey.size(), bytes.size() - 1 - start - sealKey.size())
        == digestOf(bytes.first(start - 1));
}

void writeIndexLine(RecordWriter &out, const JobStore::IndexedJob &entry)
{
    const JobInfo &info = entry.info;
    out.field(QByteArrayView("j"))
        .field(info.id)
        .field(qint64(entry.inode))
        .field(qint64(entry.whole ? 1 : 0))
        .field(info.createdAt)
        .field(info.endedAt)
        .field(QByteArrayView(info.state == JobState::Done ? "done" : "failed"))
        .field(info.kind)
        .path(info.folder)
        .field(info.title)
        .field(qint64(info.count))
        .endLine();
}

void writeStampsLine(
    RecordWriter &out, const QString &id, const QList<QPair<QByteArray, JobStore::Stamp>> &records)
{
    out.field(QByteArrayView("s")).field(id);
    for (const auto &[record, stamp] : records)
        out.field(QByteArrayView(record))
            .field(qint64(stamp.inode))
            .field(stamp.size)
            .field(stamp.modified)
            .field(stamp.changed);
    out.endLine();
}
} // namespace

const QHash<QString, JobStore::IndexedJob> &JobStore::loadIndex(int stateFd) const
{
    const Stamp stamp = stampAt(stateFd, indexName);
    if (stamp == m_indexStamp)
        return m_index;
    m_index.clear();
    m_indexInodes.clear();
    m_indexStamp = stamp;
    m_indexGeneration.clear();
    m_indexStampsText.clear();
    m_indexStamps.reset();
    QByteArray bytes;
    if (stamp.size < 0 || !readAt(stateFd, QString::fromLatin1(indexName), bytes))
        return m_index;
    // Whatever the rest holds, a listing may write the index anew while nobody took a job out.
    m_indexGeneration
        = generationOf(QByteArrayView(bytes).first(qMin<qsizetype>(bytes.size(), 64)));
    const qsizetype end = sealedEnd(bytes);
    // An index of another layout (an older version's) is built again.
    if (end < 0 || !m_indexGeneration.endsWith('\t' + indexLayout)
        || !sealedWhole(QByteArrayView(bytes).first(end)))
        return m_index;
    m_indexStampsText = bytes.sliced(end);
    const qsizetype textEnd = bytes.lastIndexOf('\n', end - 2); // before the seal's line
    m_index.reserve(textEnd / 100);
    m_indexInodes.reserve(textEnd / 100);
    qsizetype start = bytes.indexOf('\n') + 1;
    while (start < textEnd) {
        qsizetype stop = bytes.indexOf('\n', start);
        if (stop < 0 || stop > textEnd)
            stop = textEnd;
        const QByteArrayView line = QByteArrayView(bytes).sliced(start, stop - start);
        QByteArrayView fields[11];
        bool ok = true;
        if (splitFields(line, fields, 11) == 11 && fields[0] == "j") {
            IndexedJob entry;
            JobInfo &info = entry.info;
            info.id = fields[1].contains('%') ? RecordLine(line).text(1) : idOf(fields[1]);
            entry.inode = quint64(numberOf(fields[2], &ok));
            entry.whole = fields[3] == "1";
            info.createdAt = numberOf(fields[4], &ok);
            info.endedAt = numberOf(fields[5], &ok);
            info.state = fields[6] == "done" ? JobState::Done : JobState::Failed;
            entry.text = bytes;
            entry.lineStart = start;
            entry.lineEnd = stop;
            if (ok) {
                m_indexInodes.insert(entry.inode, info.id);
                m_index.insert(info.id, entry);
            }
        }
        start = stop + 1;
    }
    return m_index;
}

QList<QPair<QByteArray, JobStore::Stamp>> JobStore::recordStamps(const QString &id) const
{
    if (!m_indexStamps) {
        m_indexStamps.emplace();
        const RecordText text = unsealRecord(m_indexStampsText, true);
        if (text.check == RecordCheck::Intact) {
            for (const RecordLine &line : recordLines(text.text)) {
                if (line.raw(0) != "s" || line.size() < 2 || (line.size() - 2) % 5 != 0)
                    continue;
                QList<QPair<QByteArray, Stamp>> records;
                for (qsizetype i = 2; i < line.size(); i += 5)
                    records.append({ line.bytes(i),
                        { quint64(line.number(i + 1)), line.number(i + 2), line.number(i + 3),
                            line.number(i + 4) } });
                m_indexStamps->insert(line.text(1), records);
            }
        }
    }
    return m_indexStamps->value(id);
}

void JobStore::describe(JobInfo &info) const
{
    const auto entry = m_index.constFind(info.id);
    if (entry == m_index.cend() || entry->lineEnd <= entry->lineStart)
        return;
    const RecordLine line(
        QByteArrayView(entry->text).sliced(entry->lineStart, entry->lineEnd - entry->lineStart));
    info.kind = line.text(7);
    info.folder = line.path(8);
    info.title = line.text(9);
    info.count = int(line.number(10));
}

bool JobStore::saveIndex(
    int stateFd, QHash<QString, IndexedJob> index, const QStringList *added) const
{
    const StoreLock storeLock(jobsFolder(), m_lockDepth, !added);
    if (!storeLock.held())
        return false;
    if (added) {
        // A program took a job out since the index was loaded: it may be changing it now.
        if (generationAt(stateFd) != m_indexGeneration)
            return false;
        // Read before a program took it (and took it out of the index, which did not hold it).
        const Descriptor jobsFd(openOwnFolder(stateFd, "jobs"));
        for (const QString &id : *added) {
            const Descriptor jobFd(
                jobsFd.isValid() ? openOwnFolder(jobsFd.get(), nativeName(id)) : -1);
            if (!jobFd.isValid() || isLocked(jobFd.get()))
                index.remove(id);
        }
    }
    // The jobs' lines: as read where they were (nothing in them changes while indexed).
    RecordWriter out;
    out.reserve(index.size() * 140 + 64);
    const QByteArray generation
        = QByteArray::number(QRandomGenerator::global()->generate64(), 16) + '\t' + indexLayout;
    out.raw("g\t" + generation).endLine();
    bool stampsAdded = false;
    QHash<QString, QPair<qsizetype, qsizetype>> lines; // where each job's line lies
    lines.reserve(index.size());
    for (auto it = index.cbegin(); it != index.cend(); ++it) {
        const qsizetype start = out.text().size();
        if (it->lineEnd > it->lineStart) {
            out.raw(QByteArrayView(it->text).sliced(it->lineStart, it->lineEnd - it->lineStart))
                .endLine();
        } else {
            writeIndexLine(out, *it);
            stampsAdded = true;
        }
        lines.insert(it.key(), { start, out.text().size() - 1 });
    }
    QByteArray text = sealRecord(out.text());
    const qsizetype stampsStart = text.size();
    // The stamps: taken as they are when only jobs left the index (a line of a job no longer
    // indexed counts for nothing), else written anew.
    if (!stampsAdded && !m_indexStampsText.isEmpty()) {
        text += m_indexStampsText;
    } else {
        RecordWriter stamps;
        stamps.reserve(index.size() * 300);
        for (auto it = index.cbegin(); it != index.cend(); ++it)
            writeStampsLine(stamps, it.key(),
                it->lineEnd > it->lineStart ? recordStamps(it.key()) : it->records);
        text += sealRecord(stamps.text());
    }
    // Written as a new file of its own that takes the index's name, never through a link.
    const QByteArray work = indexName + '-' + QByteArray::number(QCoreApplication::applicationPid())
        + '-' + QByteArray::number(QRandomGenerator::global()->generate(), 16);
    const Descriptor fd(::openat(
        stateFd, work.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.isValid())
        return false;
    if (::write(fd.get(), text.constData(), size_t(text.size())) != text.size()
        || ::renameat(stateFd, work.constData(), stateFd, indexName.constData()) != 0) {
        ::unlinkat(stateFd, work.constData(), 0);
        return false;
    }
    for (auto it = index.begin(); it != index.end(); ++it) {
        it->text = text;
        std::tie(it->lineStart, it->lineEnd) = lines.value(it.key());
        it->records.clear();
    }
    m_indexStampsText = text.sliced(stampsStart);
    m_indexStamps.reset();
    m_indexInodes.clear();
    for (auto it = index.cbegin(); it != index.cend(); ++it)
        m_indexInodes.insert(it->inode, it.key());
    m_index = std::move(index);
    m_indexStamp = stampAt(stateFd, indexName);
    m_indexGeneration = generation;
    return true;
}

JournalResult JobStore::unindex(const QString &id) const
{
    const Descriptor stateFd(openOwnFolder(AT_FDCWD, nativeName(m_folder)));
    if (!stateFd.isValid())
        return {};
    const StoreLock storeLock(jobsFolder(), m_lockDepth);
    QHash<QString, IndexedJob> index = loadIndex(stateFd.get());
    const bool held = index.remove(id);
    // A new generation even when the job was not indexed, so a listing that loaded the index
    // before puts back none of what it held.
    if (saveIndex(stateFd.get(), index, nullptr))
        return {};
    // Where it cannot be written (a full disk), it goes: a listing builds it again.
    const int error = errno;
    if (::unlinkat(stateFd.get(), indexName.constData(), 0) == 0 || errno == ENOENT || !held) {
        m_index.clear();
        m_indexInodes.clear();
        m_indexStamp = {};
        m_indexGeneration.clear();
        m_indexStampsText.clear();
        m_indexStamps.reset();
        return {};
    }
    return { QCoreApplication::translate("Journal", "cannot write the jobs' journal ('%1'): %2")
                 .arg(shownPath(m_folder), systemReason(error)) };
}

namespace {
// The records of a job that cannot be read whole: cut, changed, not a plain file, or gone though
// the ledger says the job wrote them. Journals of the older version have nothing to check.
QStringList damagedRecords(int jobFd, const JobHeader &header)
{
    QStringList damaged;
    if (header.version < journalVersion)
        return damaged;
    QByteArray bytes;
    readAt(jobFd, ledgerRecord, bytes);
    const JournalLedger ledger = parseLedger(bytes);
    if (ledger.damaged)
        damaged.append(ledgerRecord);
    const QList<QByteArray> names = entriesOf(jobFd);
    for (const QByteArray &native : names) {
        const QString name = nameFromNative(native);
        if (name.endsWith(QStringLiteral(".new")) || name == ledgerRecord || name == keptFolder)
            continue;
        // Whole, and known to the ledger, which is told before a record is written.
        if (!ledger.records.value(name) || !sealIntactAt(jobFd, name))
            damaged.append(name);
    }
    // Gone though the ledger says it was written, unless its writing was cut short.
    for (auto it = ledger.records.cbegin(); it != ledger.records.cend(); ++it) {
        if (it.value() && !names.contains(nativeName(it.key()))
            && !names.contains(nativeName(it.key() + QStringLiteral(".new"))))
            damaged.append(it.key());
    }
    return damaged;
}

// A job folder whose header cannot be read: a job of its own, damaged, unless it holds no more
// than a creation cut short leaves (the job record's work file, the ledger's first line).
std::optional<JobInfo> damagedJob(int jobFd, const QByteArray &name)
{
    QList<QByteArray> inside = entriesOf(jobFd);
    const bool writing = inside.removeAll("job.new") > 0;
    // The ledger tells of the job record before it is written: without its work file beside
    // it, the record was written and is lost.
    const bool told = inside.removeAll(nativeName(ledgerRecord)) > 0;
    if (inside.isEmpty() && (writing || !told))
        return std::nullopt;
    JobInfo info;
    info.id = nameFromNative(name);
    info.state = JobState::Damaged;
    info.damage.append(jobRecord);
    struct stat st
    { };
    if (::fstat(jobFd, &st) == 0)
        info.createdAt = qint64(st.st_mtim.tv_sec) * 1000;
    return info;
}
} // namespace

JobStore::JobStore(FileOperations &files, const QString &folder)
    : m_files(files)
    , m_folder(folder)
{ }

QString JobStore::jobsFolder() const
{
    return m_folder + QStringLiteral("/jobs");
}

QString JobStore::untrusted() const
{
    const QString reason = untrustedFolder(m_folder);
    return reason.isEmpty() ? untrustedFolder(jobsFolder()) : reason;
}

int JobStore::openJobsFolder() const
{
    const Descriptor state(openOwnFolder(AT_FDCWD, nativeName(m_folder)));
    return state.isValid() ? openOwnFolder(state.get(), "jobs") : -1;
}

std::unique_ptr<Job> JobStore::create(const QString &kind, const QString &folder,
    const QString &title, int count, const QByteArray &plan, QString *error)
{
    return create(
        kind, folder, title, count, [&plan](RecordWriter &out) { out.raw(plan); }, error);
}

std::unique_ptr<Job> JobStore::create(const QString &kind, const QString &folder,
    const QString &title, int count, const std::function<void(RecordWriter &)> &writePlan,
    QString *error)
{
    const auto refuse = [&](const QString &reason) -> std::unique_ptr<Job> {
        fail(error,
            QCoreApplication::translate("Journal", "cannot write the jobs' journal ('%1'): %2")
                .arg(shownPath(m_folder), reason));
        return nullptr;
    };
    QString reason = untrusted();
    if (!reason.isEmpty() || !makePath(m_files, jobsFolder(), &reason))
        return refuse(reason);
    const Descriptor jobsFd(openJobsFolder());
    if (!jobsFd.isValid())
        return refuse(untrusted().isEmpty() ? systemReason(errno) : untrusted());
    const StoreLock storeLock(jobsFolder(), m_lockDepth);
    // Callers look first and say it their own way; this look, under the lock, settles a race.
    if (const QList<JobInfo> other = blocking(folder); !other.isEmpty()) {
        fail(error, blockingMessage(other.first()));
        return nullptr;
    }
    const QDateTime now = QDateTime::currentDateTime();
    QString id;
    QString directory;
    for (int attempt = 0; id.isEmpty(); ++attempt) {
        const QString candidate = now.toString(QStringLiteral("yyyyMMdd-HHmmss-"))
            + QString::number(QRandomGenerator::global()->bounded(0x1000, 0x10000), 16);
        directory = jobsFolder() + u'/' + candidate;
        if (m_files.makeDirectory(directory, &reason))
            id = candidate;
        else if (attempt > 8)
            return refuse(reason);
    }
    const int lock = lockFolder(jobsFd.get(), id);
    std::unique_ptr<Job> job(new Job(m_files, directory, lock, journalVersion));
    job->m_info.id = id;
    job->m_info.kind = kind;
    job->m_info.folder = folder;
    job->m_info.title = title;
    job->m_info.count = count;
    job->m_info.createdAt = now.toMSecsSinceEpoch();
    job->m_info.state = JobState::Running;

    RecordWriter header;
    header.field(QByteArrayView(magic)).field(journalVersion).endLine();
    header.field(QByteArrayView("id")).field(id).endLine();
    header.field(QByteArrayView("kind")).field(kind).endLine();
    header.field(QByteArrayView("folder")).path(folder).endLine();
    header.field(QByteArrayView("title")).field(title).endLine();
    header.field(QByteArrayView("count")).field(qint64(count)).endLine();
    header.field(QByteArrayView("created")).field(timeText(now)).endLine();
    header.field(QByteArrayView("pid")).field(qint64(QCoreApplication::applicationPid())).endLine();
    // The header is checked on its own: listing the jobs reads no more of them.
    const QByteArray sum = digestOf(header.text());
    header.field(QByteArrayView("sum")).field(QByteArrayView(sum)).endLine();
    header.endLine();
    // The job is on the disk, and listed, before the first change it describes.
    const auto writeJob = [&](RecordWriter &out) {
        out.raw(header.text());
        writePlan(out);
    };
    if (lock < 0 || !job->writeRecord(jobRecord, writeJob, true, &reason)
        || !m_files.syncDirectory(jobsFolder(), &reason)) {
        if (lock < 0)
            reason = QCoreApplication::translate("Journal", "cannot lock '%1'")
                         .arg(shownPath(directory));
        job->remove(nullptr);
        return refuse(reason);
    }
    return job;
}

QList<JobInfo> JobStore::jobs(bool thorough) const
{
    return list(thorough ? Listing::Thorough : Listing::All);
}

QList<JobInfo> JobStore::list(Listing listing) const
{
    QList<JobInfo> list;
    m_leftovers.clear();
    const Descriptor stateFd(openOwnFolder(AT_FDCWD, nativeName(m_folder)));
    const Descriptor jobsFd(stateFd.isValid() ? openOwnFolder(stateFd.get(), "jobs") : -1);
    if (!jobsFd.isValid())
        return list;
    const bool thorough = listing == Listing::Thorough;
    const QHash<QString, IndexedJob> index = loadIndex(stateFd.get());
    QHash<QString, IndexedJob> next = index;
    QStringList added; // settled since the index was written
    bool changed = false;
    qsizetype found = 0; // of the indexed jobs
    const qint64 settledBefore = QDateTime::currentMSecsSinceEpoch() * 1000000 - settledFor;
    if (listing != Listing::Unsettled)
        list.reserve(index.size() + 16);
    // The folder's entries, each found in the index by its inode with no copy of its name: the
    // index may hold thousands of jobs, and a listing is made at every command's start.
    const int dirFd = ::dup(jobsFd.get());
    DIR *dir = dirFd >= 0 ? ::fdopendir(dirFd) : nullptr;
    if (!dir && dirFd >= 0)
        ::close(dirFd);
    while (const dirent *dirEntry = dir ? ::readdir(dir) : nullptr) {
        const QByteArrayView nameView(dirEntry->d_name);
        const quint64 inode = quint64(dirEntry->d_ino);
        if (nameView.startsWith('.')) {
            if (nameView.startsWith(".gone-"))
                m_leftovers.append(nameView.toByteArray());
            continue;
        }
        // Settled, and not taken by a program since (it would have taken it out of the index):
        // nothing of it needs reading again.
        auto cached = index.cend();
        if (const auto known = m_indexInodes.constFind(inode);
            known != m_indexInodes.cend() && *known == QLatin1StringView(nameView))
            cached = index.constFind(*known);
        const QString id = cached == index.cend() ? idOf(nameView) : cached.key();
        if (cached == index.cend())
            cached = index.constFind(id);
        if (cached != index.cend()) {
            ++found;
            if (cached->inode == inode
                && (!thorough
                    || unchanged(jobsFd.get(), nameView.toByteArray(), cached->whole,
                        cached->lineEnd > cached->lineStart ? recordStamps(id)
                                                            : cached->records))) {
                if (listing != Listing::Unsettled) {
                    list.append(cached->info);
                    if (listing != Listing::Brief)
                        describe(list.last());
                }
                continue;
            }
            next.remove(id);
            changed = true;
        }
        const QByteArray name = nameView.toByteArray();
        const Descriptor jobFd(openOwnFolder(jobsFd.get(), name));
        if (!jobFd.isValid())
            continue;
        JobHeader header;
        if (readHeader(jobFd.get(), header)) {
            JobInfo info = header.info;
            readState(jobFd.get(), int(header.version), info, isLocked(jobFd.get()));
            const QStringList damage = thorough && info.state != JobState::Running
                ? damagedRecords(jobFd.get(), header)
                : QStringList();
            if (!damage.isEmpty()) {
                info.state = JobState::Damaged;
                info.damage = damage;
            }
            list.append(info);
            if (info.isFinished() && header.version >= journalVersion) {
                // A small job is read whole now, so a thorough listing (history) finds it
                // indexed too; a large one (a plan of a million names) waits for one.
                const bool whole = thorough
                    || (recordsSize(jobFd.get()) <= (1 << 20)
                        && damagedRecords(jobFd.get(), header).isEmpty());
                if (std::optional<IndexedJob> entry
                    = indexEntry(jobFd.get(), info, whole, settledBefore)) {
                    next.insert(id, *entry);
                    added.append(id);
                    changed = true;
                }
            }
        } else if (std::optional<JobInfo> damaged = damagedJob(jobFd.get(), name)) {
            list.append(*damaged);
        } else {
            m_leftovers.append(name); // a creation cut short, or one under way
        }
    }
    if (dir)
        ::closedir(dir);
    // Indexed jobs whose folders are gone.
    if (found < index.size()) {
        QSet<QString> ids;
        for (const QByteArray &name : entriesOf(jobsFd.get()))
            ids.insert(idOf(name));
        next.removeIf([&ids](const auto &entry) { return !ids.contains(entry.key()); });
        changed = true;
    }
    if (changed)
        saveIndex(stateFd.get(), std::move(next), &added);
    // Newest first; a brief listing is left to its caller, which often needs no order.
    if (listing != Listing::Brief)
        std::sort(list.begin(), list.end(), newerFirst);
    return list;
}

QString JobStore::newestJob() const
{
    const JobInfo *newest = nullptr;
    const QList<JobInfo> all = list(Listing::Brief);
    for (const JobInfo &info : all) {
        if (info.state != JobState::Running && (!newest || newerFirst(info, *newest)))
            newest = &info;
    }
    return newest ? newest->id : QString();
}

std::unique_ptr<Job> JobStore::open(const QString &id, QString *error)
{
    const QString directory = jobsFolder() + u'/' + id;
    const Descriptor jobsFd(openJobsFolder());
    if (id.isEmpty() || id.contains(u'/') || id.startsWith(u'.') || !jobsFd.isValid()) {
        fail(error,
            QCoreApplication::translate("Journal", "there is no job with the ID '%1'").arg(id));
        return nullptr;
    }
    const int lock = lockFolder(jobsFd.get(), id);
    if (lock < 0 && errno == EWOULDBLOCK) {
        fail(error,
            QCoreApplication::translate("Journal", "job %1 is being handled by another program")
                .arg(id));
        return nullptr;
    }
    JobHeader header;
    std::optional<JobInfo> damaged;
    if (lock >= 0 && !readHeader(lock, header))
        damaged = damagedJob(lock, nativeName(id));
    if (lock < 0 || (!header.intact && !damaged)) {
        if (lock >= 0)
            ::close(lock);
        fail(error,
            QCoreApplication::translate("Journal", "there is no job with the ID '%1'").arg(id));
        return nullptr;
    }
    // Held now, so no listing indexes it again until it is let go.
    if (const JournalResult out = unindex(id); !out) {
        ::close(lock);
        fail(error, out.error);
        return nullptr;
    }
    std::unique_ptr<Job> job(new Job(m_files, directory, lock, header.version));
    if (damaged) {
        job->m_info = *damaged;
        return job;
    }
    JobInfo info = header.info;
    readState(lock, int(header.version), info, false);
    if (const QStringList damage = damagedRecords(lock, header); !damage.isEmpty()) {
        info.state = JobState::Damaged;
        info.damage = damage;
    }
    job->m_info = info;
    return job;
}

QString JobStore::blockingMessage(const JobInfo &holder)
{
    if (holder.state == JobState::Damaged)
        return QCoreApplication::translate("Journal",
            "the journal of job %1 is damaged (%2); its folder '%3' takes no new "
            "job until it is dealt with, and the old content it kept stays in the "
            "journal.")
            .arg(holder.id, holder.damage.join(QStringLiteral(", ")),
                holder.folder.isEmpty() ? QCoreApplication::translate("Journal", "unknown: any")
                                        : shownPath(holder.folder));
    if (holder.state == JobState::Running)
        return QCoreApplication::translate("Journal",
            "the folder '%1' is in use by job %2 of another program; try again when it has ended.")
            .arg(shownPath(holder.folder), holder.id);
    return QCoreApplication::translate("Journal",
        "the folder '%1' has an unfinished job (%2, ID %3); finish it or roll it back first: start "
        "the program again or run 'quilvane-cli recover'.")
        .arg(shownPath(holder.folder), shownJobTitle(holder), holder.id);
}

QList<JobInfo> JobStore::blocking(const QString &path) const
{
    QList<JobInfo> found;
    // A settled job stands in no job's way.
    for (const JobInfo &info : list(Listing::Unsettled)) {
        if (!info.isFinished() && overlaps(info.folder, path))
            found.append(info);
    }
    return found;
}

QList<JobInfo> JobStore::blockingOthers(const Job &job) const
{
    const StoreLock storeLock(jobsFolder(), m_lockDepth);
    QList<JobInfo> found = blocking(job.folder());
    found.removeIf([&job](const JobInfo &info) { return info.id == job.id(); });
    return found;
}

QList<JobInfo> JobStore::later(const JobInfo &job) const
{
    QList<JobInfo> found;
    // Only the jobs begun after it are described: undoing the newest job reads no other.
    for (JobInfo info : list(Listing::Brief)) {
        if (info.id == job.id || !info.isFinished()
            || !(info.createdAt > job.createdAt
                || (info.createdAt == job.createdAt && info.id > job.id)))
            continue;
        if (info.kind.isEmpty())
            describe(info);
        if (overlaps(info.folder, job.folder))
            found.append(info);
    }
    std::sort(found.begin(), found.end(),
        [](const JobInfo &a, const JobInfo &b) { return newerFirst(b, a); });
    return found;
}

void JobStore::prune(const JournalLimits &limits)
{
    const qint64 oldest = QDateTime::currentMSecsSinceEpoch() - qint64(limits.days) * 86400000;
    int kept = 0;
    // Of a settled job only its times are needed, which the index gives; they are put in order
    // only when a job is due to go.
    QList<JobInfo> finished = list(Listing::Brief);
    finished.removeIf([](const JobInfo &info) { return !info.isFinished(); });
    const auto ended = [](const JobInfo &info) {
        return info.endedAt != noTime ? info.endedAt : info.createdAt;
    };
    if (finished.size() > limits.jobs
        || std::any_of(finished.cbegin(), finished.cend(),
            [&](const JobInfo &info) { return ended(info) < oldest; }))
        std::sort(finished.begin(), finished.end(), newerFirst);
    else
        finished.clear();
    for (const JobInfo &info : std::as_const(finished)) {
        if (kept < limits.jobs && ended(info) >= oldest) {
            ++kept;
            continue;
        }
        if (std::unique_ptr<Job> job = open(info.id, nullptr))
            job->remove(nullptr);
    }
    // What removals and creations cut short left behind (the listing just made found them),
    // unless a program holds it still: only real folders of the user's own, never what a link
    // leads to.
    const QList<QByteArray> leftovers = std::exchange(m_leftovers, {});
    const Descriptor stateFd(openOwnFolder(AT_FDCWD, nativeName(m_folder)));
    const Descriptor jobsFd(stateFd.isValid() ? openOwnFolder(stateFd.get(), "jobs") : -1);
    if (!jobsFd.isValid())
        return;
    // An index a program stopped writing: the store's own file, never a link's target.
    for (const QByteArray &name : entriesOf(stateFd.get())) {
        struct stat st
        { };
        if (name.startsWith(indexName + '-')
            && ::fstatat(stateFd.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
            && QDateTime::currentSecsSinceEpoch() - st.st_mtim.tv_sec >= 60)
            ::unlinkat(stateFd.get(), name.constData(), 0);
    }
    for (const QByteArray &name : leftovers) {
        const bool removal = name.startsWith(".gone-");
        const Descriptor jobFd(lockFolder(jobsFd.get(), nameFromNative(name)));
        if (!jobFd.isValid())
            continue;
        if (!removal) {
            JobInfo info;
            if (readHeader(jobFd.get(), info))
                continue;
            // A job being created has no header for a moment: only its record's work file. A
            // folder holding more is a damaged job, which keeps its journal.
            struct stat st
            { };
            if (damagedJob(jobFd.get(), name) || ::fstat(jobFd.get(), &st) != 0
                || QDateTime::currentSecsSinceEpoch() - st.st_mtim.tv_sec < 60)
                continue;
        }
        removeTree(m_files, jobsFolder() + u'/' + nameFromNative(name), nullptr);
    }
}

bool onlyPlanDamaged(const Job &job)
{
    const JobInfo &info = job.info();
    // No state record: the job never ended, nor began an undo. Its kind is known only from a
    // whole header.
    if (info.state != JobState::Damaged || info.kind.isEmpty() || job.hasRecord(stateRecord))
        return false;
    return std::all_of(info.damage.cbegin(), info.damage.cend(),
        [](const QString &record) { return record == jobRecord || record == ledgerRecord; });
}

void JobRunners::add(const QString &kind, JobRunner runner, bool readsDamagedPlan)
{
    m_runners.append({ kind, std::move(runner), readsDamagedPlan });
}

const JobRunners::Runner *JobRunners::runnerOf(const QString &kind) const
{
    for (const Runner &runner : m_runners) {
        if (runner.kind == kind)
            return &runner;
    }
    return nullptr;
}

QList<JobAction> JobRunners::recoveries(const Job &job) const
{
    if (job.info().state != JobState::Damaged)
        return { JobAction::Finish, JobAction::Rollback };
    const Runner *runner = runnerOf(job.kind());
    if (runner && runner->readsDamagedPlan && onlyPlanDamaged(job))
        return { JobAction::Rollback };
    return {};
}

namespace {
// Why a damaged job is not run as asked, and what it allows instead.
JobOutcome refuseDamaged(const Job &job, bool rollsBack)
{
    JobOutcome outcome;
    outcome.refused = true;
    const QString damage = job.info().damage.join(QStringLiteral(", "));
    outcome.problems.append({ JobProblem::Failed, job.folder(),
        rollsBack ? QCoreApplication::translate("Journal",
            "the journal of job %1 is damaged (%2): it cannot be finished or "
            "undone, and nothing was changed. A rollback puts back what its journal "
            "still names.")
                        .arg(job.id(), damage)
                  : QCoreApplication::translate("Journal",
                      "the journal of job %1 is damaged (%2): it cannot be finished, "
                      "rolled back or undone automatically, and nothing was changed. Its "
                      "journal, with the old content it kept, stays in '%3'.")
                        .arg(job.id(), damage, shownPath(job.directory())) });
    return outcome;
}
} // namespace

JobOutcome JobRunners::run(Job &job, JobAction action) const
{
    // A job whose record cannot be read is not guessed at; its journal stays whole.
    if (job.info().state == JobState::Damaged) {
        const QList<JobAction> allowed = recoveries(job);
        if (!allowed.contains(action))
            return refuseDamaged(job, !allowed.isEmpty());
    }
    // What the job kept goes back only as it was kept: checked before anything is touched.
    if (const JournalResult kept = job.checkKept(); !kept) {
        JobOutcome outcome;
        outcome.refused = true;
        outcome.problems.append({ JobProblem::Failed, job.folder(), kept.error });
        return outcome;
    }
    if (const Runner *runner = runnerOf(job.kind()))
        return runner->run(job, action);
    JobOutcome outcome;
    outcome.problems.append({ JobProblem::Failed, job.folder(),
        QCoreApplication::translate("Journal", "this program does not know this kind of job (%1)")
            .arg(job.kind()) });
    return outcome;
}

JobOutcome runChosenJob(JobStore &store, Job &job, JobAction action, const JobRunner &runner)
{
    if (const QList<JobInfo> others = store.blockingOthers(job); !others.isEmpty()) {
        JobOutcome outcome;
        outcome.refused = true;
        outcome.problems.append({ JobProblem::Failed, others.first().folder,
            JobStore::blockingMessage(others.first()) });
        return outcome;
    }
    JobOutcome outcome = runner(job, action);
    if (action != JobAction::Undo || !outcome.refused)
        return outcome;
    const bool changedSince = std::any_of(
        outcome.problems.cbegin(), outcome.problems.cend(), [](const JobProblem &problem) {
            return problem.kind == JobProblem::Changed || problem.kind == JobProblem::Missing
                || problem.kind == JobProblem::Taken;
        });
    // The job just above this one: its undo puts back what this one left, or names the next.
    if (const QList<JobInfo> above = store.later(job.info()); changedSince && !above.isEmpty()) {
        outcome.later = above.first();
        outcome.problems = { { JobProblem::LaterJob, outcome.later.folder, outcome.later.id } };
    }
    return outcome;
}

QString describeJobProblem(const JobProblem &problem)
{
    const QString path = shownPath(problem.path);
    switch (problem.kind) {
    case JobProblem::Changed:
        return QCoreApplication::translate("JobProblems", "'%1' was changed after the job")
            .arg(path);
    case JobProblem::Missing:
        return QCoreApplication::translate("JobProblems", "'%1' is gone").arg(path);
    case JobProblem::Taken:
        return QCoreApplication::translate("JobProblems", "'%1' now holds another file").arg(path);
    case JobProblem::KeptMissing:
        return QCoreApplication::translate(
            "JobProblems", "the journal lost the old content of '%1'")
            .arg(path);
    case JobProblem::Failed:
        return problem.detail.isEmpty() ? path : problem.detail;
    case JobProblem::LaterJob:
        return QCoreApplication::translate(
            "JobProblems", "undo job %2 first: it changed the same files in '%1' later")
            .arg(path, problem.detail);
    }
    return QString();
}

QString undoFailureMessage(const JobOutcome &outcome)
{
    QStringList lines;
    for (const JobProblem &problem : outcome.problems)
        lines.append(describeJobProblem(problem));
    // A message box stays readable with thousands of pages.
    constexpr int shownLines = 15;
    QString text = lines.mid(0, shownLines).join(u'\n');
    if (lines.size() > shownLines)
        text += QCoreApplication::translate("JobProblems", "\n... and %1 more")
                    .arg(lines.size() - shownLines);
    if (outcome.stopped && !outcome.left)
        return QCoreApplication::translate(
            "JobProblems", "The undo was cancelled; everything is as it was before it.");
    if (outcome.refused)
        return QCoreApplication::translate("JobProblems", "Cannot undo; no file was changed:\n%1")
            .arg(text);
    return QCoreApplication::translate("JobProblems",
        "The undo did not complete:\n%1\n\nThe next time the program starts, the undo can be "
        "carried on or rolled back.")
        .arg(text);
}

namespace {
// The stored form, as the first journals wrote it.
constexpr QStringView numberingTitleOpening = u"按序更名，前缀“";
constexpr QStringView numberingTitleEnd = u"”";
} // namespace

QString numberingTitle(const QString &prefix)
{
    return numberingTitleOpening.toString() + prefix + numberingTitleEnd.toString();
}

QString shownJobTitle(const JobInfo &info)
{
    if (info.kind == u"background")
        return QCoreApplication::translate("JobTitles", "background change");
    if (info.kind == u"lowercase")
        return QCoreApplication::translate("JobTitles", "lowercasing");
    if (info.kind == u"number" && info.title.startsWith(numberingTitleOpening)
        && info.title.endsWith(numberingTitleEnd)) {
        const QString prefix = info.title.sliced(numberingTitleOpening.size(),
            info.title.size() - numberingTitleOpening.size() - numberingTitleEnd.size());
        return QCoreApplication::translate("JobTitles", "numbering with the prefix '%1'")
            .arg(prefix);
    }
    return info.title;
}

} // namespace quilvane
