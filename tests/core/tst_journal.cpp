/*
 * Tests the journal through which a folder's jobs can later be undone, rolled back or finished:
 * JobStore makes, lists, opens, prunes and refuses jobs in a per-user state folder, and each Job
 * holds a header and plan, keeps old content of files under keys, puts it back, and ends in a
 * state that decides whether it still holds its folder. Records are written with RecordWriter and
 * read back with recordLines. init points the XDG state and config folders into a fresh temporary
 * folder before every test, so each test starts with an empty journal and default limits. Many
 * tests damage records, kept copies or the state folder from outside and check that nothing is
 * then followed, overwritten or run.
 */
#include "core/journal.h"

#include "testfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>

#include <sys/stat.h>

using namespace quilvane;

namespace {
using testfiles::readFile;
using testfiles::writeFile;

// Lists each job as "title:state number" in the order jobs() gives, so tests compare states
// without ids or times; pruneKeepsTheNewestAndTheYoung compares the whole list, order included.
QStringList states(const JobStore &store)
{
    QStringList found;
    for (const JobInfo &info : store.jobs())
        found.append(info.title + u':' + QString::number(int(info.state)));
    return found;
}

// The identity and hard link count of one directory entry, used to tell a kept second name (same
// inode, two links) from a kept copy (one link).
struct Inode
{
    dev_t device = 0;
    ino_t inode = 0;
    nlink_t links = 0;
};

Inode inodeOf(const QString &path)
{
    // lstat rather than stat, so a symbolic link reports its own entry and not what it names.
    struct stat st
    { };
    ::lstat(QFile::encodeName(path).constData(), &st);
    return { st.st_dev, st.st_ino, st.st_nlink };
}
} // namespace

class JournalTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void recordFieldsRoundTrip_data();
    void recordFieldsRoundTrip();
    void jobStates();
    void aPlanSurvivesItsProgram();
    void blockingSeesRelatedFolders_data();
    void blockingSeesRelatedFolders();
    void aFolderTakesOneJobAtATime_data();
    void aFolderTakesOneJobAtATime();
    void keptOldContentComesBack();
    void keptAcrossFileSystemsAsACopy();
    void aKeepTakesAKnownDigestOnlyForTheFileAsRead_data();
    void aKeepTakesAKnownDigestOnlyForTheFileAsRead();
    void pruneKeepsTheNewestAndTheYoung();
    void pruneClearsWhatRemovalsLeft();
    void limitsLiveInTheSettingsFile();
    void linksInTheStateFolderAreNeverFollowed_data();
    void linksInTheStateFolderAreNeverFollowed();
    void aStateFolderNotTheUsersOwnIsRefused_data();
    void aStateFolderNotTheUsersOwnIsRefused();
    void aSettingsFileLinkIsNeverWritten();
    void aKeptCopyReplacedByALinkIsNotPutBack();
    void aLinkIsKeptAsALink_data();
    void aLinkIsKeptAsALink();
    void aDamagedKeptCopyIsNotPutBack_data();
    void aDamagedKeptCopyIsNotPutBack();
    void aJournalOfTheOlderVersionIsStillRead();
    void aDamagedRecordKeepsItsJob_data();
    void aDamagedRecordKeepsItsJob();
    void unwritableJournalIsReported();
    void settledJobsAreListedFromTheIndex();

private:
    // Replaced in init, so the previous test's temporary root and everything under it are removed
    // when the next test starts.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
    // One file operations object shared by every store a test makes, including the second store
    // that stands for another program.
    LocalFileOperations m_files;
};

void JournalTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_root = m_dir->path();
    // journalFolder() and settingsFile() resolve below these: limitsLiveInTheSettingsFile finds
    // state/quilvane and config/quilvane/quilvane.conf under the root.
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_root + QStringLiteral("/state")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_root + QStringLiteral("/config")));
}

void JournalTest::recordFieldsRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << QByteArray("index.htm");
    QTest::newRow("empty") << QByteArray();
    // Tab, line breaks and percent must come back byte for byte, even where they look like
    // separators or escapes; "%41" must stay those three characters.
    QTest::newRow("tab, line breaks, percent") << QByteArray("a\tb\nc\rd%41e");
    QTest::newRow("not UTF-8") << QByteArray("caf\xe9 \xff\x01.htm");
    QTest::newRow("Chinese") << QByteArray("网页 一.htm");
}

void JournalTest::recordFieldsRoundTrip()
{
    QFETCH(QByteArray, bytes);
    RecordWriter out;
    // One line of three fields (text, the row's bytes, a negative number), then a line holding the
    // row's bytes alone.
    out.field(QByteArrayView("x")).field(QByteArrayView(bytes)).field(qint64(-42)).endLine();
    out.field(QByteArrayView(bytes)).endLine();
    // Exactly two line breaks: a break inside the row's bytes must be written so that it does not
    // end the line.
    QCOMPARE(out.text().count('\n'), 2);
    const QList<RecordLine> lines = recordLines(out.text());
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).size(), 3);
    QCOMPARE(lines.at(0).bytes(1), bytes);
    QCOMPARE(lines.at(0).number(2), -42);
    QCOMPARE(lines.at(1).bytes(0), bytes);
    // A path keeps the file system's own bytes.
    const QString path = QFile::decodeName(QByteArray("/tmp/") + bytes);
    // The row's raw bytes become a file name, so path() must keep bytes that are not valid UTF-8
    // and give back an equal QString.
    RecordWriter paths;
    paths.path(path).endLine();
    QCOMPARE(recordLines(paths.text()).at(0).path(0), path);
}

void JournalTest::jobStates()
{
    JobStore store(m_files);
    QString error;
    // create takes the kind, the folder the job works on, its title, a count and the plan, and
    // returns null with error set when it refuses.
    std::unique_ptr<Job> done
        = store.create(QStringLiteral("number"), QDir(m_root).filePath(QStringLiteral("done")),
            QStringLiteral("done"), 3, "s\t0\tx\n", &error);
    QVERIFY2(done, qPrintable(error));
    // Another folder: one job at a time holds a folder.
    std::unique_ptr<Job> cut
        = store.create(QStringLiteral("number"), QDir(m_root).filePath(QStringLiteral("cut")),
            QStringLiteral("cut"), 3, QByteArray(), &error);
    QVERIFY2(cut, qPrintable(error));
    // Held by this program: running, and nobody else may take it.
    QVERIFY(states(store).contains(QStringLiteral("done:%1").arg(int(JobState::Running))));
    // A job this program holds cannot be opened a second time; the refusal names the job's id.
    QVERIFY(!store.open(done->id(), &error));
    QVERIFY2(error.contains(done->id()), qPrintable(error));

    // Ending as Done before release is what makes this job settled; the other job, released
    // without end, reads back as Unfinished.
    QVERIFY(done->end(JobState::Done, QByteArray(), &error));
    const QString doneId = done->id();
    done.reset();
    cut.reset(); // its program let go without an end: cut short
    QCOMPARE(states(store).size(), 2);
    QVERIFY(states(store).contains(QStringLiteral("done:%1").arg(int(JobState::Done))));
    QVERIFY(states(store).contains(QStringLiteral("cut:%1").arg(int(JobState::Unfinished))));

    std::unique_ptr<Job> undo = store.open(doneId, &error);
    QVERIFY2(undo, qPrintable(error));
    QCOMPARE(undo->plan(), QByteArray("s\t0\tx\n"));
    // startUndo marks the reopened job as being undone; released without an end, it then lists as
    // Undoing rather than Done.
    QVERIFY(undo->startUndo(&error));
    undo.reset();
    QVERIFY(states(store).contains(QStringLiteral("done:%1").arg(int(JobState::Undoing))));

    // Every job, settled or cut short, can be opened and removed, and removal leaves no entry
    // under jobs/, hidden ones included.
    for (const JobInfo &info : store.jobs()) {
        std::unique_ptr<Job> job = store.open(info.id, &error);
        QVERIFY(job && job->remove(&error));
    }
    QVERIFY(store.jobs().isEmpty());
    QCOMPARE(QDir(store.folder() + QStringLiteral("/jobs"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());
}

void JournalTest::aPlanSurvivesItsProgram()
{
    // The header and plan are what a later program reads back, every field intact.
    const QString folder = m_root + QStringLiteral("/web 网页");
    // A thousand plan lines, each with tabs, a literal "%09" and a line break, which the job
    // records must carry unchanged.
    QByteArray plan;
    for (int i = 0; i < 1000; ++i)
        plan += "e\t" + QByteArray::number(i) + "\tname%09" + QByteArray::number(i) + "\n";
    QString id;
    {
        // This store and its job are destroyed at the end of the block without end(), as an
        // exiting program would leave them, so the job reads back as Unfinished.
        JobStore store(m_files);
        QString error;
        std::unique_ptr<Job> job = store.create(
            QStringLiteral("lowercase"), folder, QStringLiteral("更名为小写"), 7, plan, &error);
        QVERIFY2(job, qPrintable(error));
        id = job->id();
    }
    JobStore later(m_files);
    const QList<JobInfo> jobs = later.jobs();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().id, id);
    QCOMPARE(jobs.first().kind, QStringLiteral("lowercase"));
    QCOMPARE(jobs.first().folder, folder);
    QCOMPARE(jobs.first().title, QStringLiteral("更名为小写"));
    QCOMPARE(jobs.first().count, 7);
    // createdAt is kept as a number; shownTime turns it into a local date and time, which must lie
    // within a minute of now.
    QVERIFY(qAbs(shownTime(jobs.first().createdAt).secsTo(QDateTime::currentDateTime())) < 60);
    QCOMPARE(jobs.first().state, JobState::Unfinished);
    QString error;
    std::unique_ptr<Job> job = later.open(id, &error);
    QVERIFY(job);
    QCOMPARE(job->plan(), plan);
}

void JournalTest::blockingSeesRelatedFolders_data()
{
    QTest::addColumn<QString>("path"); // relative to the job's folder's parent
    QTest::addColumn<bool>("blocked");
    QTest::newRow("the folder itself") << "site" << true;
    QTest::newRow("the folder with a trailing separator") << "site/" << true;
    QTest::newRow("a folder inside it") << "site/sub/deep" << true;
    // m_root + "/." counts as the parent of the job's folder, and a new job there would take in
    // the unfinished job's folder.
    QTest::newRow("the folder above it") << "." << true;
    // Blocking compares whole path parts: "site2" begins with "site" but does not lie inside it.
    QTest::newRow("a sibling sharing its name's start") << "site2" << false;
    // "other" is held only by a job ended as Done, which no longer blocks.
    QTest::newRow("another folder") << "other" << false;
}

void JournalTest::blockingSeesRelatedFolders()
{
    QFETCH(QString, path);
    QFETCH(bool, blocked);
    JobStore store(m_files);
    QString error;
    std::unique_ptr<Job> unfinished = store.create(QStringLiteral("number"),
        m_root + QStringLiteral("/site"), QStringLiteral("cut"), 1, QByteArray(), &error);
    std::unique_ptr<Job> finished = store.create(QStringLiteral("number"),
        m_root + QStringLiteral("/other"), QStringLiteral("done"), 1, QByteArray(), &error);
    QVERIFY(unfinished && finished);
    QVERIFY(finished->end(JobState::Done, QByteArray(), &error));
    unfinished.reset();
    finished.reset();
    // blocking lists the jobs that are not settled and whose folder is the given one, inside it or
    // above it.
    const QList<JobInfo> found = store.blocking(m_root + u'/' + path);
    QCOMPARE(found.size(), blocked ? 1 : 0);
    if (blocked)
        QCOMPARE(found.first().title, QStringLiteral("cut"));
}

void JournalTest::aFolderTakesOneJobAtATime_data()
{
    QTest::addColumn<QString>("path"); // the second job's folder, relative to the root
    QTest::addColumn<int>("first"); // how the first job on "site" stands
    QTest::addColumn<QString>("said"); // what the refusal says; empty: the job is made
    // running: the first job is still held; unfinished: released without an end; done: ended, then
    // released.
    const int running = 0, unfinished = 1, done = 2;
    QTest::newRow("the same folder, while its job runs") << "site" << running << "another program";
    QTest::newRow("a folder inside it, while its job runs")
        << "site/sub" << running << "another program";
    QTest::newRow("the same folder, its job cut short") << "site" << unfinished << "unfinished job";
    QTest::newRow("the same folder, its job done") << "site" << done << "";
    QTest::newRow("another folder, while a job runs") << "other" << running << "";
}

// The store makes a job only for a folder no other job holds, whatever its caller looked at
// before: two programs starting on one folder at once cannot both go ahead.
void JournalTest::aFolderTakesOneJobAtATime()
{
    QFETCH(QString, path);
    QFETCH(int, first);
    QFETCH(QString, said);
    JobStore mine(m_files);
    JobStore theirs(m_files); // another program's view of the same journal
    QString error;
    std::unique_ptr<Job> held = theirs.create(QStringLiteral("background"),
        m_root + QStringLiteral("/site"), QStringLiteral("theirs"), 1, QByteArray(), &error);
    QVERIFY2(held, qPrintable(error));
    const QString id = held->id();
    // With done the job is ended first; it is released in every row but running, where it must
    // stay held.
    if (first == 2)
        QVERIFY(held->end(JobState::Done, QByteArray(), &error));
    if (first != 0)
        held.reset();
    std::unique_ptr<Job> job = mine.create(QStringLiteral("number"), m_root + u'/' + path,
        QStringLiteral("mine"), 1, QByteArray(), &error);
    // A refusal is expected exactly when the row gives words to look for in it.
    QCOMPARE(!job, !said.isEmpty());
    if (!job) {
        // The refusal says why and names the blocking job's id, and the refused create leaves no
        // job behind, so the store still lists only one.
        QVERIFY2(error.contains(said) && error.contains(id), qPrintable(error));
        QCOMPARE(mine.jobs().size(), 1);
    }
}

void JournalTest::keptOldContentComesBack()
{
    // This store is given its folder directly, on the same file system as the pages, so keep can
    // add a second name instead of copying.
    JobStore store(m_files, m_root + QStringLiteral("/state"));
    QString error;
    std::unique_ptr<Job> job
        = store.create(QStringLiteral("background"), m_root, QString(), 1, QByteArray(), &error);
    QVERIFY(job);
    const QString page = m_root + QStringLiteral("/page.htm");
    writeFile(page, "old");
    const FileStamp old = stampOf(page);
    // keep saves the page's current content under the key "page-0" before the page is replaced.
    QVERIFY2(job->keep(page, QStringLiteral("page-0"), &error), qPrintable(error));
    // Same file system: the old content is kept as a second name, not a copy.
    QCOMPARE(inodeOf(job->keptPath(QStringLiteral("page-0"))).inode, inodeOf(page).inode);
    QCOMPARE(inodeOf(page).links, nlink_t(2));

    writeFile(m_root + QStringLiteral("/work.htm"), "new");
    // replaceFile moves a new file over the page's name, so the page gets a new inode while the
    // kept name still reaches the old content.
    QVERIFY(m_files.replaceFile(m_root + QStringLiteral("/work.htm"), page, &error));
    // Kept once: a second keep does not take the newer content.
    QVERIFY(job->keep(page, QStringLiteral("page-0"), &error));
    QCOMPARE(readFile(job->keptPath(QStringLiteral("page-0"))), QByteArray("old"));

    // restoreKept puts the kept content back under the page's name, passing through the work path;
    // afterwards no work file remains and the page has its old stamp again.
    QVERIFY(job->restoreKept(
        QStringLiteral("page-0"), page, m_root + QStringLiteral("/work.htm"), &error));
    QCOMPARE(readFile(page), QByteArray("old"));
    QCOMPARE(stampOf(page), old);
    QVERIFY(!QFileInfo::exists(m_root + QStringLiteral("/work.htm")));
}

void JournalTest::aKeepTakesAKnownDigestOnlyForTheFileAsRead_data()
{
    // What happens to the page between its reading (of "old page") and its keep.
    QTest::addColumn<QByteArray>("held"); // what the page holds at the keep
    QTest::addColumn<bool>("sameTime"); // its modification time put back as read
    QTest::addColumn<bool>("otherFile"); // a new file under its name
    QTest::addColumn<qint64>("readBytes"); // what the reader got of it
    // Only this row leaves the page the same file, whole and unchanged, as the reader saw it; in
    // every other row the reader's digest does not describe what the keep finds.
    QTest::newRow("as read") << QByteArray("old page") << true << false << qint64(8);
    QTest::newRow("edited, same size") << QByteArray("new page") << false << false << qint64(8);
    // Nine bytes under the old time: the time alone would not show the edit, but the size now
    // differs from the eight bytes read.
    QTest::newRow("edited, its time put back")
        << QByteArray("new pagex") << true << false << qint64(8);
    // A new inode with the same size and time: only the file's identity tells it apart from the
    // one read.
    QTest::newRow("replaced by a file of the same size and time")
        << QByteArray("new page") << true << true << qint64(8);
    // The reader got three of eight bytes, so its digest does not cover the whole file.
    QTest::newRow("read in part") << QByteArray("old page") << true << false << qint64(3);
}

void JournalTest::aKeepTakesAKnownDigestOnlyForTheFileAsRead()
{
    QFETCH(QByteArray, held);
    QFETCH(bool, sameTime);
    QFETCH(bool, otherFile);
    QFETCH(qint64, readBytes);
    JobStore store(m_files);
    QString error;
    std::unique_ptr<Job> job
        = store.create(QStringLiteral("background"), m_root, QString(), 1, QByteArray(), &error);
    QVERIFY(job);
    const QString page = m_root + QStringLiteral("/page.htm");
    writeFile(page, "old page");
    // A fixed modification time, set so that it can be put back exactly later.
    QVERIFY(setModified(page, 1'000'000'000'000'000'000));
    KeptDigest digest;
    digest.add("old page");
    // What a reader would know: the page's identity, how many bytes it read and the digest of "old
    // page".
    const KnownContent read { m_files.status(page).identity, readBytes, digest.result() };
    // Past the file system's clock step, so a change shows in the status change time.
    QThread::msleep(20);
    if (otherFile)
        QVERIFY(QFile::remove(page));
    if (otherFile || held != "old page")
        writeFile(page, held);
    // sameTime puts back the time as read; otherwise the time differs from it.
    QVERIFY(setModified(page, sameTime ? read.read.modified : read.read.modified + 1'000'000));

    // With &read the keep is offered the reader's digest, which it may take only for the page
    // exactly as read.
    QVERIFY2(job->keep(page, QStringLiteral("page-0"), &error, false, &read), qPrintable(error));
    // The ledger holds the digest of what was kept, whatever the reader believed.
    QVERIFY(QFile::remove(page));
    // A different file now stands under the page's name, so the restore must bring back held from
    // the kept copy alone.
    writeFile(page, "the new one");
    const QString id = job->id();
    job.reset();
    // Reopening drops everything the first Job held in memory, so checkKept and restoreKept go by
    // the stored records alone.
    std::unique_ptr<Job> later = store.open(id, &error);
    QVERIFY(later);
    const JournalResult checked = later->checkKept();
    QVERIFY2(checked, qPrintable(checked.error));
    QVERIFY2(later->restoreKept(
                 QStringLiteral("page-0"), page, m_root + QStringLiteral("/work.htm"), &error),
        qPrintable(error));
    // In every row the restored page holds what it held at the keep, not what the reader believed.
    QCOMPARE(readFile(page), held);
}

void JournalTest::keptAcrossFileSystemsAsACopy()
{
    // A journal on another file system than the pages keeps copies.
    const QString other = QStringLiteral("/dev/shm");
    // /dev/shm serves as a second file system only when it exists, is writable and lies on another
    // device than the temporary root.
    if (!QFileInfo(other).isDir() || !QFileInfo(other).isWritable()
        || QStorageInfo(other).device() == QStorageInfo(m_root).device())
        QSKIP("no second writable file system here");
    QTemporaryDir journal(other + QStringLiteral("/tst_journal-XXXXXX"));
    QVERIFY(journal.isValid());
    JobStore store(m_files, journal.path());
    QString error;
    std::unique_ptr<Job> job
        = store.create(QStringLiteral("background"), m_root, QString(), 1, QByteArray(), &error);
    QVERIFY2(job, qPrintable(error));
    const QString image = m_root + QStringLiteral("/p1.gif");
    writeFile(image, "old image");
    const FileStamp old = stampOf(image);
    QVERIFY2(job->keep(image, QStringLiteral("image-0"), &error), qPrintable(error));
    // A copy, not a second name: the image still has one link, and the copy carries the image's
    // old stamp.
    QCOMPARE(inodeOf(image).links, nlink_t(1));
    QCOMPARE(stampOf(job->keptPath(QStringLiteral("image-0"))), old);

    // The image is deleted before the restore, so restoreKept must also bring back a name that no
    // longer exists.
    QVERIFY(m_files.deleteFile(image, &error));
    const QString work = m_root + QStringLiteral("/p1.gif.1~");
    QVERIFY2(job->restoreKept(QStringLiteral("image-0"), image, work, &error), qPrintable(error));
    QCOMPARE(readFile(image), QByteArray("old image"));
    QCOMPARE(stampOf(image), old);
    QVERIFY(!QFileInfo::exists(work));
}

void JournalTest::pruneKeepsTheNewestAndTheYoung()
{
    JobStore store(m_files);
    QString error;
    QStringList made;
    // Five jobs ended as Done, each created a little after the one before, so they have a clear
    // order by age.
    for (int i = 0; i < 5; ++i) {
        std::unique_ptr<Job> job = store.create(QStringLiteral("number"), m_root,
            QStringLiteral("job%1").arg(i), 1, QByteArray(), &error);
        QVERIFY(job && job->end(JobState::Done, QByteArray(), &error));
        made.append(job->id());
        QTest::qWait(5); // distinct creation times
    }
    // Released without an end, this job stays Unfinished.
    std::unique_ptr<Job> cut = store.create(
        QStringLiteral("number"), m_root, QStringLiteral("cut"), 1, QByteArray(), &error);
    cut.reset();
    // The newest finished job, ended long ago.
    const QString newest = store.folder() + QStringLiteral("/jobs/") + made.last();
    // The newest job's state record is rewritten to say it was done forty days ago, sealed so that
    // it reads as a valid record.
    RecordWriter old;
    old.field(QByteArrayView("done"))
        .field(QDateTime::currentDateTime().addDays(-40).toString(Qt::ISODateWithMs))
        .endLine();
    writeFile(newest + QStringLiteral("/state"), sealRecord(old.text()));

    // Here days is 30 and jobs is 3: job4 goes for its forty-day-old end, and of job0 to job3 only
    // job0, the oldest, falls beyond three; the expected list runs newest first, with cut leading.
    store.prune({ 30, 3 });
    // The old one goes; of the others the three newest stay; the cut one is never pruned.
    QCOMPARE(states(store),
        (QStringList { QStringLiteral("cut:%1").arg(int(JobState::Unfinished)),
            QStringLiteral("job3:%1").arg(int(JobState::Done)),
            QStringLiteral("job2:%1").arg(int(JobState::Done)),
            QStringLiteral("job1:%1").arg(int(JobState::Done)) }));
    // With jobs at 0 every finished job goes, and the cut one still stays.
    store.prune({ 30, 0 });
    QCOMPARE(
        states(store), QStringList { QStringLiteral("cut:%1").arg(int(JobState::Unfinished)) });
}

void JournalTest::pruneClearsWhatRemovalsLeft()
{
    JobStore store(m_files);
    const QString jobs = store.folder() + QStringLiteral("/jobs");
    // .gone-1 stands for a removal that stopped part way, its kept folder still holding a file.
    QVERIFY(QDir().mkpath(jobs + QStringLiteral("/.gone-1/kept")));
    writeFile(jobs + QStringLiteral("/.gone-1/kept/page-0"), "x");
    // A creation cut short long ago goes; one a minute old may still be under way.
    for (const QString &name : { QStringLiteral("20000101-000000-abcd"), QStringLiteral("new") }) {
        QVERIFY(QDir().mkpath(jobs + u'/' + name));
        // A folder holding only job.new looks like a creation that never got its header written.
        writeFile(jobs + u'/' + name + QStringLiteral("/job.new"), "quilvane-job\t1\n");
    }
    // Only this folder is backdated; "new" keeps the current time and so may still be being made.
    QVERIFY(setModified(jobs + QStringLiteral("/20000101-000000-abcd"), 946684800000000000));
    store.prune(JournalLimits());
    // Of the three leftovers only the young half-made job survives.
    QCOMPARE(QDir(jobs).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("new") });
}

void JournalTest::limitsLiveInTheSettingsFile()
{
    // With no settings file the limits are 30 days and 20 jobs.
    QCOMPARE(JournalLimits::load().days, 30);
    QCOMPARE(JournalLimits::load().jobs, 20);
    const JournalLimits limits { 7, 3 };
    QVERIFY(limits.save());
    QVERIFY(QFileInfo::exists(m_root + QStringLiteral("/config/quilvane/quilvane.conf")));
    // The state folder, made on first use, is the user's alone.
    JobStore store(m_files);
    QString error;
    // This first create makes the state folder.
    QVERIFY(store.create(QStringLiteral("number"), m_root, QString(), 1, "", &error));
    // 0x0077 selects the group and other bits of the QFileDevice permissions; none of them may be
    // set.
    QCOMPARE(QFileInfo(journalFolder()).permissions() & 0x0077, QFileDevice::Permissions());
    QCOMPARE(JournalLimits::load().days, 7);
    QCOMPARE(JournalLimits::load().jobs, 3);
    QCOMPARE(journalFolder(), m_root + QStringLiteral("/state/quilvane"));
}

void JournalTest::linksInTheStateFolderAreNeverFollowed_data()
{
    QTest::addColumn<QString>("name"); // a link under jobs/ to a folder of the user's
    QTest::newRow("a hidden link, as a removal leaves") << ".old";
    QTest::newRow("a removal's name") << ".gone-20000101-000000-abcd";
    // A link under a job's own name must not be opened or listed as a job either.
    QTest::newRow("a job's name") << "20000101-000000-abcd";
}

void JournalTest::linksInTheStateFolderAreNeverFollowed()
{
    QFETCH(QString, name);
    JobStore store(m_files);
    QString error;
    // One real job, so the listing has exactly one entry to compare.
    QVERIFY2(store.create(QStringLiteral("number"), m_root + QStringLiteral("/site"),
                 QStringLiteral("done"), 1, QByteArray(), &error),
        qPrintable(error));
    // A folder that looks like a headerless job cut short long ago, reached through the link.
    const QString outside = m_root + QStringLiteral("/mine");
    QVERIFY(QDir().mkpath(outside + QStringLiteral("/kept")));
    writeFile(outside + QStringLiteral("/job.new"), "x");
    writeFile(outside + QStringLiteral("/letter.txt"), "dear");
    // The outside folder is backdated, so if prune followed the link it would count as a stale
    // leftover and be removed.
    QVERIFY(setModified(outside, 946684800000000000));
    const QString link = store.folder() + QStringLiteral("/jobs/") + name;
    QVERIFY(QFile::link(outside, link));

    // Zero limits let prune remove all it ever would; still the link's target keeps its three
    // entries, letter.txt keeps its bytes, and the link itself stays a link.
    store.prune({ 0, 0 });
    QCOMPARE(store.jobs().size(), 1);
    // open refuses the linked name even when it has the form of a job id.
    QVERIFY(!store.open(name, &error));
    QCOMPARE(readFile(outside + QStringLiteral("/letter.txt")), QByteArray("dear"));
    QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);
    QVERIFY(QFileInfo(link).isSymLink());
}

void JournalTest::aStateFolderNotTheUsersOwnIsRefused_data()
{
    QTest::addColumn<QString>("folder"); // relative to the state folder's parent
    QTest::newRow("the state folder a link") << "state/quilvane";
    QTest::newRow("its jobs folder a link") << "state/quilvane/jobs";
}

void JournalTest::aStateFolderNotTheUsersOwnIsRefused()
{
    QFETCH(QString, folder);
    const QString elsewhere = m_root + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(elsewhere + QStringLiteral("/jobs")));
    QVERIFY(QDir().mkpath(QFileInfo(m_root + u'/' + folder).path()));
    // The link stands for the state folder or for its jobs folder and points at a folder where
    // jobs/ already exists.
    QVERIFY(QFile::link(elsewhere, m_root + u'/' + folder));
    JobStore store(m_files);
    QString error;
    QVERIFY(!store.create(
        QStringLiteral("number"), m_root + QStringLiteral("/site"), QString(), 1, "", &error));
    // The message may be in English or in Chinese, depending on the translation in use.
    QVERIFY2(error.contains(QStringLiteral("symbolic link")) || error.contains(u"符号链接"),
        qPrintable(error));
    QVERIFY(!store.untrusted().isEmpty());
    // Nothing was made where the link leads.
    QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("jobs") });
    QCOMPARE(QDir(elsewhere + QStringLiteral("/jobs"))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList());
}

void JournalTest::aSettingsFileLinkIsNeverWritten()
{
    const QString target = m_root + QStringLiteral("/important.ini");
    writeFile(target, "[journal]\nkeepJobs=2\n");
    QVERIFY(QDir().mkpath(m_root + QStringLiteral("/config/quilvane")));
    // The settings file is a symbolic link to a file outside the config folder.
    QVERIFY(QFile::link(target, settingsFile()));
    const JournalResult saved = JournalLimits { 7, 5 }.save();
    // save fails rather than write through the link and names the settings file; the target keeps
    // its bytes, and load ignores its keepJobs=2, falling back to 20.
    QVERIFY(!saved);
    QVERIFY2(saved.error.contains(settingsFile()), qPrintable(saved.error));
    QCOMPARE(readFile(target), QByteArray("[journal]\nkeepJobs=2\n"));
    QCOMPARE(JournalLimits::load().jobs, 20);
}

void JournalTest::aKeptCopyReplacedByALinkIsNotPutBack()
{
    JobStore store(m_files);
    QString error;
    std::unique_ptr<Job> job
        = store.create(QStringLiteral("background"), m_root, QString(), 1, QByteArray(), &error);
    QVERIFY(job);
    const QString page = m_root + QStringLiteral("/page.htm");
    writeFile(page, "old");
    QVERIFY(job->keep(page, QStringLiteral("page-0"), &error));
    writeFile(m_root + QStringLiteral("/secret"), "outside");
    const QString kept = job->keptPath(QStringLiteral("page-0"));
    // After the keep, the kept copy is swapped for a link to a file outside the journal.
    QVERIFY(QFile::remove(kept));
    QVERIFY(QFile::link(m_root + QStringLiteral("/secret"), kept));
    writeFile(page, "new");

    // restoreKept refuses and names the page; the page stays a regular file with its new content.
    QVERIFY(!job->restoreKept(
        QStringLiteral("page-0"), page, m_root + QStringLiteral("/work.htm"), &error));
    QVERIFY2(error.contains(page), qPrintable(error));
    QVERIFY(!QFileInfo(page).isSymLink());
    QCOMPARE(readFile(page), QByteArray("new"));
}

void JournalTest::aLinkIsKeptAsALink_data()
{
    QTest::addColumn<bool>("otherFileSystem"); // the journal: a copy of the link, not a name
    QTest::addColumn<QString>("damage"); // to the kept link: "", "retarget", "file"
    QTest::newRow("kept and put back") << false << "";
    QTest::newRow("kept across file systems and put back") << true << "";
    QTest::newRow("the kept link pointed elsewhere") << false << "retarget";
    QTest::newRow("the kept link replaced by a file") << false << "file";
}

// A symbolic link under a name a job replaces is kept as a link and goes back as one, never
// through what it names; a kept link that is no longer what was kept stays in the journal.
void JournalTest::aLinkIsKeptAsALink()
{
    QFETCH(bool, otherFileSystem);
    QFETCH(QString, damage);
    // Holds the journal on the second file system until the test ends.
    std::unique_ptr<QTemporaryDir> elsewhere;
    QString folder = m_root + QStringLiteral("/state");
    if (otherFileSystem) {
        const QString other = QStringLiteral("/dev/shm");
        if (!QFileInfo(other).isDir() || !QFileInfo(other).isWritable()
            || QStorageInfo(other).device() == QStorageInfo(m_root).device())
            QSKIP("no second writable file system here");
        elsewhere = std::make_unique<QTemporaryDir>(other + QStringLiteral("/tst_journal-XXXXXX"));
        folder = elsewhere->path();
    }
    JobStore store(m_files, folder);
    QString error;
    std::unique_ptr<Job> job
        = store.create(QStringLiteral("background"), m_root, QString(), 1, QByteArray(), &error);
    QVERIFY2(job, qPrintable(error));
    const QString secret = m_root + QStringLiteral("/secret");
    writeFile(secret, "someone else's");
    // Only the owner may read secret; its content and mode are checked at the end to show nothing
    // wrote through the link.
    QVERIFY(QFile::setPermissions(secret, QFile::ReadOwner));
    const QString image = m_root + QStringLiteral("/index.gif");
    QVERIFY(QFile::link(secret, image));
    const QString key = QStringLiteral("background");
    // keep stores the link itself: the kept entry is a link with the same target.
    QVERIFY2(job->keep(image, key, &error), qPrintable(error));
    const QString kept = job->keptPath(key);
    QCOMPARE(QFileInfo(kept).symLinkTarget(), secret);

    // As the job puts its image in place: a new file under the name.
    writeFile(m_root + QStringLiteral("/work.gif"), "new image");
    QVERIFY2(m_files.replaceEntry(m_root + QStringLiteral("/work.gif"), image, &error),
        qPrintable(error));
    // retarget points the kept link elsewhere; file swaps it for a regular file with secret's
    // bytes, so it differs only in being a file.
    if (damage == u"retarget") {
        QVERIFY(QFile::remove(kept));
        QVERIFY(QFile::link(m_root + QStringLiteral("/other"), kept));
    } else if (damage == u"file") {
        QVERIFY(QFile::remove(kept));
        writeFile(kept, "someone else's");
    }
    const QString id = job->id();
    // The job is released and opened again, so the check and the restore work from the records
    // alone.
    job.reset();
    std::unique_ptr<Job> later = store.open(id, &error);
    QVERIFY2(later, qPrintable(error));
    const JournalResult checked = later->checkKept();
    const bool back = later->restoreKept(key, image, m_root + QStringLiteral("/work.gif"), &error);
    QCOMPARE(readFile(secret), QByteArray("someone else's"));
    // 0x7077 selects the owner, group and other bits; only ReadOwner may remain, so no restore
    // step changed secret's mode through the link.
    QCOMPARE(QFile::permissions(secret) & 0x7077, QFile::ReadOwner);
    if (!damage.isEmpty()) {
        QVERIFY(!checked);
        QVERIFY2(checked.error.contains(image), qPrintable(checked.error));
        QVERIFY(!back);
        QVERIFY2(error.contains(image), qPrintable(error));
        QCOMPARE(readFile(image), QByteArray("new image"));
        // QFileInfo::exists follows links, and the retargeted link points at nothing, so isSymLink
        // covers that case.
        QVERIFY(QFileInfo::exists(kept) || QFileInfo(kept).isSymLink());
        return;
    }
    QVERIFY2(checked, qPrintable(checked.error));
    QVERIFY2(back, qPrintable(error));
    // The image is a link to secret again, the kept entry is no longer a link there, and the work
    // file is gone.
    QCOMPARE(QFileInfo(image).symLinkTarget(), secret);
    QVERIFY(!QFileInfo(kept).isSymLink());
    QVERIFY(!QFileInfo::exists(m_root + QStringLiteral("/work.gif")));
}

void JournalTest::aDamagedKeptCopyIsNotPutBack_data()
{
    QTest::addColumn<QByteArray>("damaged"); // what the kept copy holds instead of "old page"
    QTest::newRow("cut short") << QByteArray("old pa");
    QTest::newRow("a flipped bit") << QByteArray("old pagd");
    // The same size as the original, so only the recorded digest can tell it apart.
    QTest::newRow("other content of the same size") << QByteArray("new page");
    QTest::newRow("emptied") << QByteArray();
}

void JournalTest::aDamagedKeptCopyIsNotPutBack()
{
    QFETCH(QByteArray, damaged);
    JobStore store(m_files);
    QString error;
    std::unique_ptr<Job> job
        = store.create(QStringLiteral("background"), m_root, QString(), 1, QByteArray(), &error);
    QVERIFY(job);
    const QString page = m_root + QStringLiteral("/page.htm");
    writeFile(page, "old page");
    QVERIFY(job->keep(page, QStringLiteral("page-0"), &error));
    // As a page is replaced: a new file under its name; the kept one is then damaged in place.
    QVERIFY(QFile::remove(page));
    writeFile(page, "the new one");
    // The kept copy is overwritten in place with the row's damaged bytes.
    writeFile(job->keptPath(QStringLiteral("page-0")), damaged);
    const QString id = job->id();
    job.reset();

    std::unique_ptr<Job> later = store.open(id, &error);
    QVERIFY(later);
    const JournalResult checked = later->checkKept();
    // checkKept and restoreKept both refuse and name the page; the page keeps its new content and
    // the damaged copy stays as it is.
    QVERIFY(!checked);
    QVERIFY2(checked.error.contains(page), qPrintable(checked.error));
    QVERIFY(!later->restoreKept(
        QStringLiteral("page-0"), page, m_root + QStringLiteral("/work.htm"), &error));
    QVERIFY2(error.contains(page), qPrintable(error));
    QCOMPARE(readFile(page), QByteArray("the new one"));
    QCOMPARE(readFile(later->keptPath(QStringLiteral("page-0"))), damaged);
}

void JournalTest::aJournalOfTheOlderVersionIsStillRead()
{
    // As the older version wrote it: no check in the header, no seal, no ledger.
    const QString folder = journalFolder() + QStringLiteral("/jobs/20240101-120000-abcd");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/kept")));
    // A header of tab-separated key and value lines, then an empty line, then the plan, which
    // reads back as "work\tx\n".
    writeFile(folder + QStringLiteral("/job"),
        "quilvane-job\t1\nid\t20240101-120000-abcd\nkind\tbackground\nfolder\t" + m_root.toUtf8()
            + "\ntitle\told\ncount\t1\ncreated\t2024-01-01T12:00:00.000\npid\t1\n\nwork\tx\n");
    // The state record's first line holds the end state and time; the lines after it are the end
    // note.
    writeFile(folder + QStringLiteral("/state"), "done\t2024-01-01T12:00:01.000\nnote\n");
    writeFile(folder + QStringLiteral("/apply"), "mode\tbatch\n");
    const QString page = m_root + QStringLiteral("/page.htm");
    writeFile(page, "new");
    writeFile(folder + QStringLiteral("/kept/page-0"), "old");

    JobStore store(m_files);
    // jobs(true) asks for the thorough listing, which also reads records beyond the header and the
    // state.
    const QList<JobInfo> jobs = store.jobs(true);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().state, JobState::Done);
    QString error;
    std::unique_ptr<Job> job = store.open(jobs.first().id, &error);
    QVERIFY2(job, qPrintable(error));
    QCOMPARE(job->info().state, JobState::Done);
    QCOMPARE(job->plan(), QByteArray("work\tx\n"));
    QCOMPARE(job->record(QStringLiteral("apply")), QByteArray("mode\tbatch\n"));
    QCOMPARE(job->endNote(), QByteArray("note\n"));
    // With no ledger, checkKept passes and the old kept file is still put back.
    QVERIFY(job->checkKept());
    QVERIFY2(job->restoreKept(
                 QStringLiteral("page-0"), page, m_root + QStringLiteral("/work.htm"), &error),
        qPrintable(error));
    QCOMPARE(readFile(page), QByteArray("old"));
}

void JournalTest::aDamagedRecordKeepsItsJob_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("damage"); // cut, flip, remove
    QTest::addColumn<bool>("done");
    // Only done jobs have a state record to damage, so unfinished rows cover job, apply and
    // ledger: 12 + 9 = 21 rows in all.
    for (const bool done : { true, false }) {
        const QStringList records = done ? QStringList { QStringLiteral("job"),
            QStringLiteral("state"), QStringLiteral("apply"), QStringLiteral("ledger") }
                                         : QStringList { QStringLiteral("job"),
                                               QStringLiteral("apply"), QStringLiteral("ledger") };
        for (const QString &record : records) {
            for (const char *damage : { "cut", "flip", "remove" }) {
                QTest::addRow(
                    "%s job, %s %s", done ? "done" : "unfinished", damage, qPrintable(record))
                    << record << QString::fromLatin1(damage) << done;
            }
        }
    }
}

// Whatever record is cut, changed or gone, the job stays listed, holds its folder, keeps what
// it kept, and nothing runs it.
void JournalTest::aDamagedRecordKeepsItsJob()
{
    QFETCH(QString, record);
    QFETCH(QString, damage);
    QFETCH(bool, done);
    JobStore store(m_files);
    QString error;
    const QString site = m_root + QStringLiteral("/site");
    QByteArray plan;
    for (int i = 0; i < 50; ++i)
        plan += "e\t-1\t" + QByteArray::number(i) + "\t0\tname" + QByteArray::number(i) + "\n";
    std::unique_ptr<Job> job
        = store.create(QStringLiteral("background"), site, QStringLiteral("t"), 1, plan, &error);
    QVERIFY(job);
    const QString page = m_root + QStringLiteral("/page.htm");
    writeFile(page, "old page");
    QVERIFY(job->keep(page, QStringLiteral("page-0"), &error));
    // After these steps the ledger and apply records exist on disk, which the remove rows rely on.
    QVERIFY(job->syncKept(&error));
    QVERIFY(job->writeRecord(QStringLiteral("apply"), "mode\tbatch\npage\tx\n", true, &error));
    if (done)
        QVERIFY(job->end(JobState::Done, QByteArray(), &error));
    const QString id = job->id();
    const QString folder = job->directory();
    job.reset();
    QCOMPARE(store.jobs(true).first().state, done ? JobState::Done : JobState::Unfinished);

    const QString path = folder + u'/' + record;
    QByteArray bytes = readFile(path);
    // cut keeps the first half; flip changes the bit of value 4 in the middle byte; any other
    // damage removes the record.
    if (damage == u"cut")
        writeFile(path, bytes.left(bytes.size() / 2));
    else if (damage == u"flip")
        writeFile(path,
            bytes.replace(bytes.size() / 2, 1, QByteArray(1, bytes.at(bytes.size() / 2) ^ 4)));
    else
        QVERIFY(QFile::remove(path));

    // A prune with default limits must not drop the damaged job; in every row it is then listed,
    // as Damaged.
    store.prune(JournalLimits());
    const QList<JobInfo> listed = store.jobs(true);
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed.first().id, id);
    QCOMPARE(listed.first().state, JobState::Damaged);
    // A done job is settled: only a damaged end makes it hold its folder still.
    const bool holds = !done || record == u"state" || (record == u"job" && damage == u"remove");
    QCOMPARE(store.blocking(site).isEmpty(), !holds);
    std::unique_ptr<Job> opened = store.open(id, &error);
    QVERIFY2(opened, qPrintable(error));
    QCOMPARE(opened->info().state, JobState::Damaged);
    bool ran = false;
    JobRunners runners;
    // The runner for this kind only notes that it was called; for a damaged job each action must
    // be refused before any runner runs.
    runners.add(QStringLiteral("background"), [&](Job &, JobAction) {
        ran = true;
        return JobOutcome { true };
    });
    for (const JobAction action : { JobAction::Undo, JobAction::Rollback, JobAction::Finish }) {
        const JobOutcome outcome = runners.run(*opened, action);
        QVERIFY(!outcome.ok && outcome.refused);
        QVERIFY(!ran);
    }
    opened.reset();
    // Where the job holds, a new job on the site is refused, and the refusal names the damaged
    // job.
    if (holds) {
        QVERIFY(!store.create(QStringLiteral("number"), site, QString(), 1, "", &error));
        QVERIFY2(error.contains(id), qPrintable(error));
    }
    QCOMPARE(readFile(folder + QStringLiteral("/kept/page-0")), QByteArray("old page"));
    // Unless known to be done, it is never pruned.
    store.prune({ 0, 0 });
    // Zero limits remove a settled damaged job with its kept copy; a job that still holds keeps
    // it.
    QCOMPARE(QFileInfo::exists(folder + QStringLiteral("/kept/page-0")), holds);
}

void JournalTest::unwritableJournalIsReported()
{
    // A file where the state folder should be: root may write anywhere, but not through that.
    writeFile(m_root + QStringLiteral("/state"), "not a folder");
    JobStore store(m_files);
    QString error;
    QVERIFY(!store.create(QStringLiteral("number"), m_root, QString(), 1, QByteArray(), &error));
    // The failure names the state folder in native form, and no job is listed afterwards.
    QVERIFY2(error.contains(QDir::toNativeSeparators(store.folder())), qPrintable(error));
    QVERIFY(store.jobs().isEmpty());
}

QTEST_GUILESS_MAIN(JournalTest)
#include "tst_journal.moc"

// Settled jobs are listed from the store's index once their records have stood a while. A job a
// program takes (to undo it) leaves the index, so it shows as held, and, cut short, as undoing; a
// change made to a record from outside, even one keeping its size and times, shows in a
// thorough listing (history), and from then on in every listing.
void JournalTest::settledJobsAreListedFromTheIndex()
{
    JobStore store(m_files);
    QString error;
    // Three cases damage a record from outside, held and undoing are taken by a second store, cut
    // short is never ended, untouched stays as made.
    QStringList cases { QStringLiteral("untouched"), QStringLiteral("state flipped"),
        QStringLiteral("job cut"), QStringLiteral("ledger flipped"), QStringLiteral("held"),
        QStringLiteral("undoing"), QStringLiteral("cut short") };
    // Among many settled jobs, on a folder of their own.
    for (int i = 0; i < 40; ++i)
        cases.append(QStringLiteral("settled/%1").arg(i));
    // Each case's job folder and id, looked up by case name.
    QHash<QString, QString> directories; // case -> job folder
    QHash<QString, QString> ids;
    for (const QString &name : std::as_const(cases)) {
        // Every job works on a folder named after its case under the root, so blocking is checked
        // case by case.
        std::unique_ptr<Job> job = store.create(QStringLiteral("number"), m_root + u'/' + name,
            name, 2, "e\t-1\t7\t0\ta\ns\t0\tb\n", &error);
        QVERIFY2(job, qPrintable(error));
        if (name != u"cut short")
            QVERIFY(job->end(JobState::Done, QByteArray(), &error));
        directories.insert(name, job->directory());
        ids.insert(name, job->id());
    }
    // The index is never written through a link.
    const QString letter = m_root + QStringLiteral("/letter.txt");
    writeFile(letter, "dear");
    // jobs-index starts as a link to letter.txt; the listing must replace that link rather than
    // write into letter.txt.
    QVERIFY(QFile::link(letter, store.folder() + QStringLiteral("/jobs-index")));
    QTest::qSleep(2100); // what changed within the clock's last tick is not indexed
    // One line per job with every listed field, so two listings compare field by field.
    const auto listing = [](const QList<JobInfo> &jobs) {
        QStringList lines;
        for (const JobInfo &info : jobs)
            lines.append(QStringList { info.id, info.title, info.folder,
                QString::number(int(info.state)), QString::number(info.count),
                QString::number(info.createdAt), QString::number(info.endedAt) }
                             .join(u' '));
        return lines;
    };
    // After this first thorough listing letter.txt is untouched and jobs-index is no longer a
    // link.
    const QStringList read = listing(store.jobs(true));
    QCOMPARE(read.size(), cases.size());
    QCOMPARE(readFile(letter), QByteArray("dear"));
    QVERIFY(!QFileInfo(store.folder() + QStringLiteral("/jobs-index")).isSymLink());
    // A second store lists the same, thorough or not.
    JobStore again(m_files);
    QCOMPARE(listing(again.jobs(true)), read);
    QCOMPARE(listing(again.jobs()), read);

    // flip changes one bit of the middle byte and puts back the modification time, so size and
    // stamp still match and only the content differs.
    const auto flip = [](const QString &path) {
        const FileStamp before = stampOf(path);
        QByteArray bytes = readFile(path);
        bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 4);
        writeFile(path, bytes);
        setModified(path, before.modified);
        QCOMPARE(stampOf(path), before);
    };
    flip(directories.value(QStringLiteral("state flipped")) + QStringLiteral("/state"));
    flip(directories.value(QStringLiteral("ledger flipped")) + QStringLiteral("/ledger"));
    const QString jobRecord = directories.value(QStringLiteral("job cut")) + QStringLiteral("/job");
    // The job record is cut to its first 20 bytes, which loses the header that names the job's
    // folder.
    writeFile(jobRecord, readFile(jobRecord).left(20));
    JobStore other(m_files);
    // held stays open in the other store until the test ends, so every listing shows it Running.
    const std::unique_ptr<Job> held = other.open(ids.value(QStringLiteral("held")), &error);
    QVERIFY2(held, qPrintable(error));
    {
        // undoing is opened, started on its undo and released, so it lists as Undoing.
        const std::unique_ptr<Job> undoing
            = other.open(ids.value(QStringLiteral("undoing")), &error);
        QVERIFY2(undoing && undoing->startUndo(&error), qPrintable(error));
    }

    const QHash<QString, JobState> expected {
        { QStringLiteral("state flipped"), JobState::Damaged },
        { QStringLiteral("job cut"), JobState::Damaged },
        { QStringLiteral("ledger flipped"), JobState::Damaged },
        { QStringLiteral("held"), JobState::Running },
        { QStringLiteral("undoing"), JobState::Undoing },
        { QStringLiteral("cut short"), JobState::Unfinished },
    };
    const QStringList changedOutside { QStringLiteral("state flipped"), QStringLiteral("job cut"),
        QStringLiteral("ledger flipped") };
    // check lists thorough or not, compares each case's state and the blocking of every folder;
    // damageSeen says whether outside changes should show yet.
    const auto check = [&](bool thorough, bool damageSeen) {
        const QList<JobInfo> jobs = again.jobs(thorough);
        QCOMPARE(jobs.size(), cases.size());
        QHash<QString, JobState> states;
        for (const QString &name : cases) {
            const auto found = std::find_if(jobs.cbegin(), jobs.cend(),
                [&](const JobInfo &info) { return info.id == ids.value(name); });
            QVERIFY(found != jobs.cend());
            // Only a thorough listing reads the records beyond the header and the state.
            const bool seen = damageSeen && (thorough || name != u"ledger flipped");
            const JobState state = !seen && changedOutside.contains(name)
                ? JobState::Done
                : expected.value(name, JobState::Done);
            QVERIFY2(found->state == state, qPrintable(name));
            states.insert(name, state);
        }
        // A job that is not settled stands in the way of a new job on its folder, and one whose
        // header is lost (its folder unknown) in the way of every new job.
        const bool anyBlocked = states.value(QStringLiteral("job cut")) != JobState::Done;
        for (const QString &name : cases) {
            const bool blocked = anyBlocked || states.value(name) != JobState::Done;
            QVERIFY2(again.blocking(m_root + u'/' + name).isEmpty() != blocked, qPrintable(name));
        }
    };
    // The order matters: the first quick listing runs before any thorough one has read the changed
    // records.
    check(false, false);
    check(true, true);
    check(false, true);
}
