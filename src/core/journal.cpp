#include "core/journal.h"

#include "core/filenames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilvane {

namespace {
const QString jobRecord = QStringLiteral("job");
const QString stateRecord = QStringLiteral("state");
const QString keptFolder = QStringLiteral("kept");
const QByteArray magic = "quilvane-job";

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString xdgFolder(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // The base directory specification ignores relative paths.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + fallback;
}

// Takes the job folder's lock without waiting: -1 when another program holds it.
int lockFolder(const QString &directory)
{
    const QByteArray native = nativeName(directory);
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Waits for the store's own lock: a program checks that no job holds a folder and makes its
// job as one step, or two starting at once would each find the folder free.
class StoreLock
{
public:
    explicit StoreLock(const QString &jobsFolder)
        : m_fd(::open(nativeName(jobsFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~StoreLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;

private:
    int m_fd;
};

bool isLocked(const QString &directory)
{
    const int fd = lockFolder(directory);
    if (fd < 0)
        return QFileInfo(directory).isDir();
    ::close(fd);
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

// Removes a folder with everything in it.
bool removeTree(FileOperations &files, const QString &path, QString *error)
{
    const QDir dir(path);
    const QFileInfoList entries
        = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const bool removed = entry.isDir() && !entry.isSymLink()
            ? removeTree(files, entry.filePath(), error)
            : files.deleteFile(entry.filePath(), error);
        if (!removed)
            return false;
    }
    return files.removeDirectory(path, error);
}

QDateTime parseTime(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

QString timeText(const QDateTime &time)
{
    return time.toString(Qt::ISODateWithMs);
}

// Reads the header of a job record: the lines before the first empty one.
bool readHeader(const QString &path, JobInfo &info, qint64 *planOffset = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray first = file.readLine();
    if (!first.startsWith(magic))
        return false;
    for (;;) {
        const QByteArray line = file.readLine();
        if (line.isEmpty())
            return false; // the header never ended: not a job
        if (line == "\n")
            break;
        const RecordLine fields(line.chopped(line.endsWith('\n') ? 1 : 0));
        const QByteArray key = fields.bytes(0);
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
            info.created = parseTime(fields.text(1));
    }
    if (planOffset)
        *planOffset = file.pos();
    return !info.id.isEmpty() && !info.kind.isEmpty();
}

// Reads the state record into info; false when there is none.
void readState(const QString &directory, JobInfo &info, bool running)
{
    QFile file(directory + u'/' + stateRecord);
    QByteArray first;
    if (file.open(QIODevice::ReadOnly))
        first = file.readLine();
    const RecordLine fields(first.endsWith('\n') ? first.chopped(1) : first);
    const QByteArray state = fields.bytes(0);
    if (running)
        info.state = JobState::Running;
    else if (state == "undoing")
        info.state = JobState::Undoing;
    else
        info.state = JobState::Unfinished;
    if (state == "done" || state == "failed") {
        info.state = state == "done" ? JobState::Done : JobState::Failed;
        info.ended = parseTime(fields.text(1));
    }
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

RecordWriter &RecordWriter::field(QByteArrayView bytes)
{
    if (!m_first)
        m_text += '\t';
    m_first = false;
    static constexpr char hex[] = "0123456789ABCDEF";
    // Plain runs go in whole: a job of a hundred thousand names writes them all.
    qsizetype plain = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (!isEscaped(c))
            continue;
        m_text.append(bytes.sliced(plain, i - plain));
        const char escaped[3] = { '%', hex[uchar(c) >> 4], hex[uchar(c) & 15] };
        m_text.append(escaped, 3);
        plain = i + 1;
    }
    m_text.append(bytes.sliced(plain));
    return *this;
}

RecordWriter &RecordWriter::field(const QString &text)
{
    return field(QByteArrayView(text.toUtf8()));
}

RecordWriter &RecordWriter::field(qint64 number)
{
    return field(QByteArrayView(QByteArray::number(number)));
}

RecordWriter &RecordWriter::path(const QString &path)
{
    return field(QByteArrayView(nativeName(path)));
}

RecordWriter &RecordWriter::stamp(const FileStamp &stamp)
{
    return field(stamp.size).field(stamp.modified);
}

RecordLine::RecordLine(QByteArrayView line)
{
    qsizetype start = 0;
    for (;;) {
        qsizetype end = line.indexOf('\t', start);
        const QByteArrayView part = line.sliced(start, (end < 0 ? line.size() : end) - start);
        if (part.contains('%'))
            m_fields.append(QByteArray::fromPercentEncoding(part.toByteArray()));
        else
            m_fields.append(part.toByteArray());
        if (end < 0)
            break;
        start = end + 1;
    }
}

QString RecordLine::path(qsizetype i) const
{
    return nameFromNative(m_fields.value(i));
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

JournalLimits JournalLimits::load()
{
    JournalLimits limits;
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    limits.days = qMax(0, settings.value(QStringLiteral("journal/keepDays"), limits.days).toInt());
    limits.jobs = qMax(0, settings.value(QStringLiteral("journal/keepJobs"), limits.jobs).toInt());
    return limits;
}

bool JournalLimits::save() const
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("journal/keepDays"), days);
    settings.setValue(QStringLiteral("journal/keepJobs"), jobs);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

Job::Job(FileOperations &files, const QString &directory, int lock)
    : m_files(files)
    , m_directory(directory)
    , m_lock(lock)
{ }

Job::~Job()
{
    if (m_lock >= 0)
        ::close(m_lock);
}

QByteArray Job::plan() const
{
    JobInfo info;
    qint64 offset = 0;
    if (!readHeader(m_directory + u'/' + jobRecord, info, &offset))
        return QByteArray();
    QFile file(m_directory + u'/' + jobRecord);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return QByteArray();
    return file.readAll();
}

bool Job::writeRecord(const QString &name, const QByteArray &text, bool durable, QString *error)
{
    const QString path = m_directory + u'/' + name;
    const QString work = path + QStringLiteral(".new");
    if (!deleteIfExists(m_files, work, error))
        return false;
    const std::unique_ptr<QIODevice> out = m_files.createFile(work, error);
    if (!out)
        return false;
    if (out->write(text) != text.size()) {
        const QString reason = out->errorString();
        out->close();
        m_files.deleteFile(work);
        return fail(error, QStringLiteral("无法写入“%1”：%2").arg(shown(work), reason));
    }
    if (!m_files.finishFile(*out, durable, error) || !m_files.replaceFile(work, path, error)) {
        m_files.deleteFile(work);
        return false;
    }
    return !durable || m_files.syncDirectory(m_directory, error);
}

QByteArray Job::record(const QString &name) const
{
    QFile file(m_directory + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Job::hasRecord(const QString &name) const
{
    return QFileInfo::exists(m_directory + u'/' + name);
}

bool Job::removeRecord(const QString &name, QString *error)
{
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

bool Job::keep(const QString &path, const QString &key, QString *error, bool copy)
{
    const QString folder = m_directory + u'/' + keptFolder;
    if (!m_keptFolderMade && !m_files.entryExists(folder) && !m_files.makeDirectory(folder, error))
        return false;
    m_keptFolderMade = true;
    const QString target = keptPath(key);
    // Mostly nothing is kept under the name yet: a link made at once saves a look-up a page.
    if (!copy && m_files.linkFile(path, target))
        return true;
    // Kept once: a second keep (a finish or rollback after a kill) must not take newer content.
    // A link where a copy is needed now would take the new content with it: it becomes a copy.
    if (m_files.entryExists(target)) {
        if (!copy || !keptIsLinkOf(key, path))
            return true;
        if (!m_files.deleteFile(target, error))
            return false;
    }
    const FileStamp stamp = stampOf(path);
    if (!m_files.copyFile(path, target, error))
        return false;
    setModified(target, stamp.modified);
    return true;
}

bool Job::syncKept(QString *error)
{
    // A copy is on the disk when copyFile returns; its name, like a link's, is in the folder.
    const QString folder = m_directory + u'/' + keptFolder;
    return !m_files.entryExists(folder) || m_files.syncDirectory(folder, error);
}

bool Job::restoreKept(
    const QString &key, const QString &target, const QString &workFile, QString *error)
{
    const QString kept = keptPath(key);
    if (!m_files.entryExists(kept))
        return fail(error, QStringLiteral("作业日志中找不到“%1”原来的内容").arg(shown(target)));
    const FileStamp stamp = stampOf(kept);
    if (m_files.replaceFile(kept, target)) {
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

JobStore::JobStore(FileOperations &files, const QString &folder)
    : m_files(files)
    , m_folder(folder)
{ }

QString JobStore::jobsFolder() const
{
    return m_folder + QStringLiteral("/jobs");
}

std::unique_ptr<Job> JobStore::create(const QString &kind, const QString &folder,
    const QString &title, int count, const QByteArray &plan, QString *error)
{
    const auto refuse = [&](const QString &reason) -> std::unique_ptr<Job> {
        fail(error, QStringLiteral("无法写入作业日志（%1）：%2").arg(shown(m_folder), reason));
        return nullptr;
    };
    QString reason;
    if (!makePath(m_files, jobsFolder(), &reason))
        return refuse(reason);
    const StoreLock storeLock(jobsFolder());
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
    const int lock = lockFolder(directory);
    std::unique_ptr<Job> job(new Job(m_files, directory, lock));
    job->m_info.id = id;
    job->m_info.kind = kind;
    job->m_info.folder = folder;
    job->m_info.title = title;
    job->m_info.count = count;
    job->m_info.created = now;
    job->m_info.state = JobState::Running;

    RecordWriter header;
    header.field(QByteArrayView(magic)).field(qint64(1)).endLine();
    header.field(QByteArrayView("id")).field(id).endLine();
    header.field(QByteArrayView("kind")).field(kind).endLine();
    header.field(QByteArrayView("folder")).path(folder).endLine();
    header.field(QByteArrayView("title")).field(title).endLine();
    header.field(QByteArrayView("count")).field(qint64(count)).endLine();
    header.field(QByteArrayView("created")).field(timeText(now)).endLine();
    header.field(QByteArrayView("pid")).field(qint64(QCoreApplication::applicationPid())).endLine();
    header.endLine();
    // The job is on the disk, and listed, before the first change it describes.
    if (lock < 0 || !job->writeRecord(jobRecord, header.text() + plan, true, &reason)
        || !m_files.syncDirectory(jobsFolder(), &reason)) {
        if (lock < 0)
            reason = QStringLiteral("无法锁定“%1”").arg(shown(directory));
        job->remove(nullptr);
        return refuse(reason);
    }
    return job;
}

QList<JobInfo> JobStore::jobs() const
{
    QList<JobInfo> list;
    const QStringList names = QDir(jobsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString directory = jobsFolder() + u'/' + name;
        JobInfo info;
        if (!readHeader(directory + u'/' + jobRecord, info))
            continue;
        readState(directory, info, isLocked(directory));
        list.append(info);
    }
    std::sort(list.begin(), list.end(), [](const JobInfo &a, const JobInfo &b) {
        return a.created != b.created ? a.created > b.created : a.id > b.id;
    });
    return list;
}

std::unique_ptr<Job> JobStore::open(const QString &id, QString *error)
{
    const QString directory = jobsFolder() + u'/' + id;
    JobInfo info;
    if (id.isEmpty() || id.contains(u'/') || id.startsWith(u'.')
        || !readHeader(directory + u'/' + jobRecord, info)) {
        fail(error, QStringLiteral("没有编号为“%1”的作业").arg(id));
        return nullptr;
    }
    const int lock = lockFolder(directory);
    if (lock < 0) {
        fail(error, QStringLiteral("作业 %1 正由另一个程序处理").arg(id));
        return nullptr;
    }
    std::unique_ptr<Job> job(new Job(m_files, directory, lock));
    readState(directory, info, false);
    job->m_info = info;
    return job;
}

QString JobStore::blockingMessage(const JobInfo &holder)
{
    if (holder.state == JobState::Running)
        return QStringLiteral("目录“%1”正由另一个程序的作业 %2 使用，请等它结束后再试。")
            .arg(shown(holder.folder), holder.id);
    return QStringLiteral("目录“%1”中有一项未完成的作业（%2，编号 %3）。请先完成或撤销它："
                          "重新启动本程序，或运行 quilvane-cli recover。")
        .arg(shown(holder.folder), holder.title, holder.id);
}

QList<JobInfo> JobStore::blocking(const QString &path) const
{
    QList<JobInfo> found;
    for (const JobInfo &info : jobs()) {
        if (!info.isFinished() && overlaps(info.folder, path))
            found.append(info);
    }
    return found;
}

QList<JobInfo> JobStore::blockingOthers(const Job &job) const
{
    const StoreLock storeLock(jobsFolder());
    QList<JobInfo> found = blocking(job.folder());
    found.removeIf([&job](const JobInfo &info) { return info.id == job.id(); });
    return found;
}

QList<JobInfo> JobStore::later(const JobInfo &job) const
{
    QList<JobInfo> found;
    for (const JobInfo &info : jobs()) {
        if (info.id != job.id && info.isFinished() && overlaps(info.folder, job.folder)
            && (info.created > job.created || (info.created == job.created && info.id > job.id)))
            found.prepend(info);
    }
    return found;
}

void JobStore::prune(const JournalLimits &limits)
{
    const QDateTime oldest = QDateTime::currentDateTime().addDays(-limits.days);
    int kept = 0;
    for (const JobInfo &info : jobs()) {
        if (!info.isFinished())
            continue;
        const QDateTime when = info.ended.isValid() ? info.ended : info.created;
        if (kept < limits.jobs && when >= oldest) {
            ++kept;
            continue;
        }
        if (std::unique_ptr<Job> job = open(info.id, nullptr))
            job->remove(nullptr);
    }
    // What removals and creations cut short left behind, unless a program holds it still.
    const QStringList names
        = QDir(jobsFolder()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString directory = jobsFolder() + u'/' + name;
        JobInfo info;
        if (!name.startsWith(u'.') && readHeader(directory + u'/' + jobRecord, info))
            continue;
        // A job being created has no header for a moment.
        if (!name.startsWith(u'.')
            && QFileInfo(directory).lastModified().secsTo(QDateTime::currentDateTime()) < 60)
            continue;
        const int lock = lockFolder(directory);
        if (lock < 0)
            continue;
        removeTree(m_files, directory, nullptr);
        ::close(lock);
    }
}

void JobRunners::add(const QString &kind, JobRunner runner)
{
    m_runners.append({ kind, std::move(runner) });
}

JobOutcome JobRunners::run(Job &job, JobAction action) const
{
    for (const auto &runner : m_runners) {
        if (runner.first == job.kind())
            return runner.second(job, action);
    }
    JobOutcome outcome;
    outcome.problems.append({ JobProblem::Failed, job.folder(),
        QStringLiteral("本程序不认识这种作业（%1）").arg(job.kind()) });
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
    const QString path = shown(problem.path);
    switch (problem.kind) {
    case JobProblem::Changed:
        return QStringLiteral("“%1”在作业之后被改动过").arg(path);
    case JobProblem::Missing:
        return QStringLiteral("找不到“%1”").arg(path);
    case JobProblem::Taken:
        return QStringLiteral("“%1”这个名字现在属于另一个文件").arg(path);
    case JobProblem::KeptMissing:
        return QStringLiteral("作业日志中没有“%1”原来的内容").arg(path);
    case JobProblem::Failed:
        return problem.detail.isEmpty() ? path : problem.detail;
    case JobProblem::LaterJob:
        return QStringLiteral("“%1”中之后的作业 %2 改动了同样的文件：请先撤销它")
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
        text += QStringLiteral("\n……另有 %1 项").arg(lines.size() - shownLines);
    if (outcome.stopped && !outcome.left)
        return QStringLiteral("撤销已取消，一切都回到了撤销之前的样子。");
    if (outcome.refused)
        return QStringLiteral("无法撤销，没有改动任何文件：\n") + text;
    return QStringLiteral("撤销没有完成：\n") + text
        + QStringLiteral("\n\n下次启动本程序时，可以继续撤销或退回。");
}

} // namespace quilvane
