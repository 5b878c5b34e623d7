#pragma once

#include "core/fileoperations.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

class QIODevice;
struct stat;

namespace quilvane {

// Every job that changes the user's files (a background apply, a numbering, a lowercasing)
// writes a journal first: a folder of its own under the state folder, holding what the job
// will do, step by step, and the old content of every file it replaces or removes. A job that
// was killed can then be finished or rolled back, and a finished one undone.

// What a file was at some moment: enough to tell a later change from the same file.
struct FileStamp
{
    qint64 size = -1; // -1: nothing stands under the name
    qint64 modified = 0; // modification time, nanoseconds since the epoch

    bool exists() const { return size >= 0; }
    bool operator==(const FileStamp &other) const = default;
};

// The stamp of what stands under path (a link is not followed).
FileStamp stampOf(const QString &path);
// The stamp of what an lstat() found.
FileStamp stampOf(const struct stat &status);
// Gives a file (the one a symbolic link names) the modification time of a stamp, so a copy
// stays recognisable.
bool setModified(const QString &path, qint64 modified);

// Journal records are lines of tab-separated fields; a field holds any bytes (names are kept as
// the file system spells them), with tab, line breaks, control bytes and '%' escaped.
// With an output device, the text goes out whenever a megabyte has gathered (see flush()), so a
// plan of a million names is never held whole; sum then takes every byte written.
class RecordWriter
{
public:
    RecordWriter() = default;
    RecordWriter(QIODevice *out, QCryptographicHash *sum)
        : m_out(out)
        , m_sum(sum)
    { }
    RecordWriter &field(QByteArrayView bytes);
    RecordWriter &field(const QString &text);
    RecordWriter &field(qint64 number);
    RecordWriter &path(const QString &path); // the file system's own bytes
    RecordWriter &stamp(const FileStamp &stamp); // two fields
    // Bytes as they are, already in record form (a header, a note).
    RecordWriter &raw(QByteArrayView bytes);
    void endLine()
    {
        m_text += '\n';
        m_first = true;
        if (m_out && m_text.size() >= (1 << 20))
            flush();
    }
    void reserve(qsizetype bytes) { m_text.reserve(bytes); }
    // Without an output device: everything written.
    const QByteArray &text() const { return m_text; }
    // Writes out what has gathered; false once a write has failed.
    bool flush();
    qint64 written() const { return m_written; }

private:
    QByteArray m_text;
    bool m_first = true;
    QIODevice *m_out = nullptr;
    QCryptographicHash *m_sum = nullptr;
    qint64 m_written = 0;
    bool m_failed = false;
};

// One line of a record, split into its fields; a field is decoded only when asked for.
class RecordLine
{
public:
    explicit RecordLine(QByteArrayView line);
    qsizetype size() const { return m_ends.size(); }
    QByteArray bytes(qsizetype i) const;
    QString text(qsizetype i) const { return QString::fromUtf8(bytes(i)); }
    QString path(qsizetype i) const;
    qint64 number(qsizetype i) const { return raw(i).toLongLong(); }
    FileStamp stamp(qsizetype i) const { return { number(i), number(i + 1) }; }
    // The field as written: escaped, so for comparisons with plain words and numbers only.
    QByteArrayView raw(qsizetype i) const;

private:
    QByteArray m_line;
    QVarLengthArray<qsizetype, 10> m_ends; // where each field ends in m_line
};

// The lines of a record (an empty last line is dropped).
QList<RecordLine> recordLines(const QByteArray &text);

// How a record read back.
enum class RecordCheck {
    Missing, // no such record
    Intact, // whole, as written
    Damaged // cut short, changed, or not a plain file
};

struct RecordText
{
    RecordCheck check = RecordCheck::Missing;
    QByteArray text;
};

// Every record ends with a seal: a last line holding the digest of the text before it, written
// with the record, so a record cut short, with flipped bits or emptied is told from a whole one.
QByteArray sealRecord(const QByteArray &text);
// The text of a record as read from the disk. Without a seal it is taken as it is only from a
// journal of the older version (sealed false), which wrote none.
RecordText unsealRecord(QByteArray bytes, bool sealed);

// How far a job's plan could be read.
enum class PlanRead {
    Whole, // every line, the record proven whole
    Cut, // the lines before the record ends without its seal: what followed is unknown
    Unreadable // no line can be trusted: no record, no whole header, or a seal that does not match
};

struct JobInfo;

// The job record's header, read from its start.
struct JobHeader;
bool readJobHeader(QIODevice &in, JobHeader &header);

// A job's ledger: a line appended for each record written or removed and for each file kept
// (its size and digest), each line checked on its own, so a missing record or a damaged kept
// file is told.
struct KeptSum
{
    qint64 size = -1;
    QByteArray digest;
    QString path; // the file whose content was kept
    bool link = false; // a symbolic link, kept as a link: size and digest are of its text
};

struct JournalLedger
{
    bool damaged = false; // a line other than the last one cut short does not check out
    QHash<QString, bool> records; // name -> whether the job wrote it last (true) or removed it
    QHash<QString, KeptSum> kept; // key -> what was kept under it
};
JournalLedger parseLedger(QByteArrayView bytes);

// The folder that holds the jobs: $XDG_STATE_HOME/quilvane, by default ~/.local/state/quilvane.
QString journalFolder();
// The settings file: $XDG_CONFIG_HOME/quilvane/quilvane.conf, by default under ~/.config.
QString settingsFile();

// Whether a step succeeded, and if not, why (one line naming the file).
struct JournalResult
{
    QString error;

    bool ok() const { return error.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

// How long finished jobs stay undoable: a job goes when it is older than days or when count
// newer finished jobs exist.
struct JournalLimits
{
    int days = 30;
    int jobs = 20;

    // The settings file is read and written only when it is the user's own plain file, never
    // through a link: otherwise load() gives the defaults and save() refuses.
    static JournalLimits load();
    JournalResult save() const;
};

enum class JobState {
    Running, // its program is working on it now
    Unfinished, // its program ended before the job did: finish or roll back
    Undoing, // its undo was interrupted: finish the undo or go back
    Done, // finished; may be undone
    Failed, // stopped on an error and cleaned up; what it changed may be undone
    Damaged // a record cannot be read: kept, holding its folder, never run automatically
};

// A job's times are milliseconds since the epoch, kept as numbers until shown: turning a
// thousand jobs' times into local ones looks at the time zone for each.
constexpr qint64 noTime = std::numeric_limits<qint64>::min();
// The local time to show; invalid for noTime.
QDateTime shownTime(qint64 msecs);

struct JobInfo
{
    QString id;
    QString kind; // "background", "number", "lowercase"
    QString folder; // the folder the job works in
    QString title; // what the job does, one line
    int count = 0; // how many files or pages it changes
    qint64 createdAt = noTime;
    qint64 endedAt = noTime; // Done and Failed
    JobState state = JobState::Unfinished;
    QStringList damage; // Damaged: the records that cannot be read

    bool isFinished() const { return state == JobState::Done || state == JobState::Failed; }
    bool needsRecovery() const
    {
        return state == JobState::Unfinished || state == JobState::Undoing
            || state == JobState::Damaged;
    }
};

struct JobHeader
{
    JobInfo info;
    qint64 version = 0;
    bool intact = false; // whole, and its check (from version 2 on) matches
    qint64 planOffset = 0;
};

// The digest the journal records of a file it keeps, taken from the bytes as a caller reads them
// anyway, so that a keep need not read the file again (see KnownContent).
class KeptDigest
{
public:
    KeptDigest();
    void add(QByteArrayView bytes) { m_hash.addData(bytes); }
    QByteArray result() const; // as the ledger writes it

private:
    QCryptographicHash m_hash;
};

// A file as a caller read it whole: its identity when opened and the KeptDigest of the bytes.
struct KnownContent
{
    FileIdentity read;
    qint64 size = -1; // bytes read
    QByteArray digest;
};

// One job's journal, held by one program at a time (a lock on the job folder, released with
// this object or when the program dies).
class Job
{
public:
    ~Job();
    Job(const Job &) = delete;
    Job &operator=(const Job &) = delete;

    const JobInfo &info() const { return m_info; }
    QString id() const { return m_info.id; }
    QString kind() const { return m_info.kind; }
    QString folder() const { return m_info.folder; }
    QString directory() const { return m_directory; } // the job's own folder in the journal
    FileOperations &files() const { return m_files; }
    // What the job wrote when it was created, after the header.
    QByteArray plan() const;
    // The same, a line at a time, never held whole (a plan may hold a million names). A record
    // cut short (it ends without its seal) gives its whole lines up to the cut; a line cut in
    // the middle is dropped. Unreadable: also after every line was visited, which then count
    // for nothing (its seal does not match: a byte changed, nobody knows where).
    PlanRead readPlan(const std::function<void(const RecordLine &)> &visit) const;

    // A record is one file of the job folder, written whole or not at all. durable: it is on
    // the disk when this returns.
    bool writeRecord(const QString &name, const QByteArray &text, bool durable, QString *error);
    // The same, the text written by fill as it goes.
    bool writeRecord(const QString &name, const std::function<void(RecordWriter &)> &fill,
        bool durable, QString *error);
    QByteArray record(const QString &name) const;
    bool hasRecord(const QString &name) const;
    bool removeRecord(const QString &name, QString *error);

    // Keeps what stands at path under key until the job is removed: a hard link where the
    // journal shares the file system, a copy with the same modification time otherwise, or
    // always (copy) for a file that will be written over in place, which a link would follow.
    // A symbolic link at path is kept as a link (never what it names), and goes back as one.
    // With known, a link whose file is still the one read (same file, size and modification
    // time) is recorded with known's digest instead of being read again.
    bool keep(const QString &path, const QString &key, QString *error, bool copy = false,
        const KnownContent *known = nullptr);
    // True when the file kept under key is the very file at path (a link the journal made).
    bool keptIsLinkOf(const QString &key, const QString &path) const;
    // The same, for a file whose status was just taken.
    bool keptIsLinkOf(const QString &key, const FileStatus &file) const;
    QString keptPath(const QString &key) const;
    bool isKept(const QString &key) const;
    // Makes the kept files durable.
    bool syncKept(QString *error);
    // Checks every kept file against the size and digest recorded when it was kept (a file
    // of the older version's journals, which recorded none, passes): the first that differs,
    // is not a plain file or has no record is named in the error.
    JournalResult checkKept() const;
    // Puts the kept file in place of target (which may exist) in one atomic step, once it is
    // found as it was kept (checkKept). The kept copy goes; where it cannot be moved (another file
    // system) it is copied to workFile first, which then replaces target.
    bool restoreKept(
        const QString &key, const QString &target, const QString &workFile, QString *error);

    // The job's end: Done or Failed, with a note for the undo (not made durable: a job found
    // with its work done but no end is finished again harmlessly).
    bool end(JobState state, const QByteArray &note, QString *error);
    QByteArray endNote() const;
    // An undo is starting (durable), so a killed undo is found.
    bool startUndo(QString *error);
    // Removes the journal with everything it kept.
    bool remove(QString *error);

private:
    friend class JobStore;
    Job(FileOperations &files, const QString &directory, int lock, qint64 version);

    bool sealed() const;
    const JournalLedger &ledger() const;
    bool appendLedger(RecordWriter &fields, bool durable, QString *error);
    JournalResult verifyKept(const QString &key, const QString &target) const;

    FileOperations &m_files;
    QString m_directory;
    int m_lock = -1;
    qint64 m_version = 0;
    JobInfo m_info;
    bool m_keptFolderMade = false; // looked for once: a batch keeps thousands of files
    int m_ledgerFd = -1;
    mutable std::optional<JournalLedger> m_ledger;
    mutable QSet<QString> m_verified; // kept files found whole by checkKept
};

class JobStore
{
public:
    explicit JobStore(FileOperations &files, const QString &folder = journalFolder());

    QString folder() const { return m_folder; }
    FileOperations &files() const { return m_files; }
    // Why the state folder cannot hold jobs (a link, not a folder, another user's); empty when
    // it can. Such a folder is neither listed, written nor pruned.
    QString untrusted() const;

    // A new job, on the disk with its plan before this returns, and held by this program.
    std::unique_ptr<Job> create(const QString &kind, const QString &folder, const QString &title,
        int count, const QByteArray &plan, QString *error);
    // The same, the plan written by writePlan straight into the journal.
    std::unique_ptr<Job> create(const QString &kind, const QString &folder, const QString &title,
        int count, const std::function<void(RecordWriter &)> &writePlan, QString *error);
    // Every job, newest first. Each is read from its header and state record; thorough also
    // reads every other record, so a damaged one shows. A settled job (finished a while ago, held
    // by no program) is taken from the store's index instead while its folder is the one indexed,
    // so a listing costs little however many jobs are kept: a program takes a job out of the
    // index before it changes it (open()). Thorough also checks the stamps of each record of an
    // indexed job, so a change made to it from outside is seen there.
    QList<JobInfo> jobs(bool thorough = false) const;
    // Takes a job of the list for recovery or undo, out of the index; null (with error) when it
    // is unknown or another program holds it.
    std::unique_ptr<Job> open(const QString &id, QString *error);
    // The jobs that stand in the way of a new job on path: unfinished or running, in the folder
    // itself, above it or below it.
    QList<JobInfo> blocking(const QString &path) const;
    // Why a job of blocking() stands in the way: another program runs it, or it waits to be
    // finished or rolled back.
    static QString blockingMessage(const JobInfo &holder);
    // The jobs other than job that stand in the way of its recovery or undo, looked for under
    // the store's lock: a job held (opened) is listed as running, so once this finds none, no
    // new job starts on its folder until it is let go.
    QList<JobInfo> blockingOthers(const Job &job) const;
    // The finished jobs begun after job on its folder (above it or below it), oldest first: what
    // they changed lies on top of what job changed.
    QList<JobInfo> later(const JobInfo &job) const;
    // Removes finished jobs beyond the limits, and what a killed removal left.
    void prune(const JournalLimits &limits);

    // What a file of the journal was when last read: any change to it, even one keeping its
    // size and times, gives another status change time.
    struct Stamp
    {
        quint64 inode = 0;
        qint64 size = -1;
        qint64 modified = 0;
        qint64 changed = 0;
        bool operator==(const Stamp &other) const = default;
    };
    // A settled job as the index remembers it, with the stamps that tell it is still so.
    struct IndexedJob
    {
        JobInfo info;
        quint64 inode = 0; // of the job folder
        bool whole = false; // every record was read whole (records then holds them all)
        QList<QPair<QByteArray, Stamp>> records; // "." for the folder itself
    };

private:
    enum class Listing {
        Unsettled, // the jobs that are not indexed: what may stand in the way of a new job
        All,
        Thorough // every record of every job checked
    };
    QList<JobInfo> list(Listing listing) const;
    QString jobsFolder() const;
    int openJobsFolder() const;
    const QHash<QString, IndexedJob> &loadIndex(int stateFd) const;
    // Writes the index under the store's lock. From a listing (added: the jobs it indexed), only
    // when the lock is free and the index is still the one last loaded (a program may have taken
    // a job out since), and without the added jobs a program holds now.
    bool saveIndex(int stateFd, QHash<QString, IndexedJob> index, const QStringList *added) const;
    JournalResult unindex(const QString &id) const;

    FileOperations &m_files;
    QString m_folder;
    // The index of settled jobs, as last read, and the stamp of the file it was read from.
    mutable QHash<QString, IndexedJob> m_index;
    mutable Stamp m_indexStamp;
    mutable QByteArray m_indexGeneration; // written with each index, new each time
    mutable int m_lockDepth = 0; // this program holds the store's lock
};

// What went wrong while finishing, rolling back or undoing a job, or what stops an undo.
struct JobProblem
{
    enum Kind {
        Changed, // path: not what the job left there (changed since)
        Missing, // path: gone since the job
        Taken, // path: a name the undo needs holds another file now
        KeptMissing, // path: the journal lost the old content of this file
        Failed, // path: an operation failed (detail: why)
        LaterJob // path: the folder of a later job on the same files (detail: its id)
    };
    Kind kind;
    QString path;
    QString detail;
};

enum class JobAction { Finish, Rollback, Undo };

struct JobOutcome
{
    bool ok = false;
    bool refused = false; // Undo: a check said no before anything was changed
    // Finish: the job had changed nothing and had not yet planned what to: it was only cleared
    // away, which is no finish to report.
    bool nothingBegun = false;
    // Finish or rollback: files changed or removed since the job, left as the user has them.
    QList<JobProblem> leftAlone;
    QList<JobProblem> problems;
    JobInfo later; // Undo refused: the later job to undo first (id empty: none)
    // The user stopped it (ProgressSink::stopRequested()): an undo went back to the job done, a
    // finish or rollback stopped where it was, waiting for a recovery as before.
    bool stopped = false;
    // Stopped, and then asked again while an undo went back: the job waits for a recovery.
    bool left = false;
};

// Carries out an action on a job of its kind; the job is removed after a rollback or undo
// that succeeded and ends Done after a finish.
using JobRunner = std::function<JobOutcome(Job &job, JobAction action)>;

// The runners of every kind of job, filled in by the programs.
// A damaged job whose plan (or ledger) alone cannot be read whole, and which never ended: a
// rollback can still put back what its plan reads.
bool onlyPlanDamaged(const Job &job);

class JobRunners
{
public:
    // readsDamagedPlan: the runner rolls back what a damaged plan still reads (onlyPlanDamaged).
    void add(const QString &kind, JobRunner runner, bool readsDamagedPlan = false);
    // What a job that needs recovery allows: finish or roll back; of a damaged job, only a
    // rollback of what its plan still reads, where its runner does that; else nothing.
    QList<JobAction> recoveries(const Job &job) const;
    // A damaged job is refused, with what it allows, unless recoveries() offers the action.
    JobOutcome run(Job &job, JobAction action) const;

private:
    struct Runner
    {
        QString kind;
        JobRunner run;
        bool readsDamagedPlan = false;
    };
    const Runner *runnerOf(const QString &kind) const;

    QList<Runner> m_runners;
};

// Carries out an action the user chose on job, through runner: refused while another program's
// job works on its folder. An undo refused because what it would put back has changed since is
// refused naming the later job kept on those files, when there is one: undoing goes back one job
// at a time, newest first.
JobOutcome runChosenJob(JobStore &store, Job &job, JobAction action, const JobRunner &runner);

// One line for a problem, in the run's language.
QString describeJobProblem(const JobProblem &problem);
// What a window says when an undo did not succeed.
QString undoFailureMessage(const JobOutcome &outcome);

// What a job does, in the run's language. A journal keeps the title it was written with (a
// numbering's names its prefix: numberingTitle); it is worded from the job's kind when shown, so
// a job reads the same in every language, however old its journal.
QString shownJobTitle(const JobInfo &info);
// The title a numbering job's journal stores.
QString numberingTitle(const QString &prefix);

} // namespace quilvane
