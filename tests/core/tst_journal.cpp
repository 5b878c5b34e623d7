#include "core/journal.h"

#include "testfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace quilvane;

namespace {
using testfiles::readFile;
using testfiles::writeFile;

QStringList states(const JobStore &store)
{
    QStringList found;
    for (const JobInfo &info : store.jobs())
        found.append(info.title + u':' + QString::number(int(info.state)));
    return found;
}

struct Inode
{
    dev_t device = 0;
    ino_t inode = 0;
    nlink_t links = 0;
};

Inode inodeOf(const QString &path)
{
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
    void pruneKeepsTheNewestAndTheYoung();
    void pruneClearsWhatRemovalsLeft();
    void limitsLiveInTheSettingsFile();
    void unwritableJournalIsReported();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
    LocalFileOperations m_files;
};

void JournalTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_root = m_dir->path();
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_root + QStringLiteral("/state")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_root + QStringLiteral("/config")));
}

void JournalTest::recordFieldsRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << QByteArray("index.htm");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("tab, line breaks, percent") << QByteArray("a\tb\nc\rd%41e");
    QTest::newRow("not UTF-8") << QByteArray("caf\xe9 \xff\x01.htm");
    QTest::newRow("Chinese") << QByteArray("网页 一.htm");
}

void JournalTest::recordFieldsRoundTrip()
{
    QFETCH(QByteArray, bytes);
    RecordWriter out;
    out.field(QByteArrayView("x")).field(QByteArrayView(bytes)).field(qint64(-42)).endLine();
    out.field(QByteArrayView(bytes)).endLine();
    QCOMPARE(out.text().count('\n'), 2);
    const QList<RecordLine> lines = recordLines(out.text());
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).size(), 3);
    QCOMPARE(lines.at(0).bytes(1), bytes);
    QCOMPARE(lines.at(0).number(2), -42);
    QCOMPARE(lines.at(1).bytes(0), bytes);
    // A path keeps the file system's own bytes.
    const QString path = QFile::decodeName(QByteArray("/tmp/") + bytes);
    RecordWriter paths;
    paths.path(path).endLine();
    QCOMPARE(recordLines(paths.text()).at(0).path(0), path);
}

void JournalTest::jobStates()
{
    JobStore store(m_files);
    QString error;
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
    QVERIFY(!store.open(done->id(), &error));
    QVERIFY2(error.contains(done->id()), qPrintable(error));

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
    QVERIFY(undo->startUndo(&error));
    undo.reset();
    QVERIFY(states(store).contains(QStringLiteral("done:%1").arg(int(JobState::Undoing))));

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
    QByteArray plan;
    for (int i = 0; i < 1000; ++i)
        plan += "e\t" + QByteArray::number(i) + "\tname%09" + QByteArray::number(i) + "\n";
    QString id;
    {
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
    QVERIFY(qAbs(jobs.first().created.secsTo(QDateTime::currentDateTime())) < 60);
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
    QTest::newRow("the folder above it") << "." << true;
    QTest::newRow("a sibling sharing its name's start") << "site2" << false;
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
    const int running = 0, unfinished = 1, done = 2;
    QTest::newRow("the same folder, while its job runs") << "site" << running << "另一个程序";
    QTest::newRow("a folder inside it, while its job runs")
        << "site/sub" << running << "另一个程序";
    QTest::newRow("the same folder, its job cut short") << "site" << unfinished << "未完成";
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
    if (first == 2)
        QVERIFY(held->end(JobState::Done, QByteArray(), &error));
    if (first != 0)
        held.reset();
    std::unique_ptr<Job> job = mine.create(QStringLiteral("number"), m_root + u'/' + path,
        QStringLiteral("mine"), 1, QByteArray(), &error);
    QCOMPARE(!job, !said.isEmpty());
    if (!job) {
        QVERIFY2(error.contains(said) && error.contains(id), qPrintable(error));
        QCOMPARE(mine.jobs().size(), 1);
    }
}

void JournalTest::keptOldContentComesBack()
{
    JobStore store(m_files, m_root + QStringLiteral("/state"));
    QString error;
    std::unique_ptr<Job> job
        = store.create(QStringLiteral("background"), m_root, QString(), 1, QByteArray(), &error);
    QVERIFY(job);
    const QString page = m_root + QStringLiteral("/page.htm");
    writeFile(page, "old");
    const FileStamp old = stampOf(page);
    QVERIFY2(job->keep(page, QStringLiteral("page-0"), &error), qPrintable(error));
    // Same file system: the old content is kept as a second name, not a copy.
    QCOMPARE(inodeOf(job->keptPath(QStringLiteral("page-0"))).inode, inodeOf(page).inode);
    QCOMPARE(inodeOf(page).links, nlink_t(2));

    writeFile(m_root + QStringLiteral("/work.htm"), "new");
    QVERIFY(m_files.replaceFile(m_root + QStringLiteral("/work.htm"), page, &error));
    // Kept once: a second keep does not take the newer content.
    QVERIFY(job->keep(page, QStringLiteral("page-0"), &error));
    QCOMPARE(readFile(job->keptPath(QStringLiteral("page-0"))), QByteArray("old"));

    QVERIFY(job->restoreKept(
        QStringLiteral("page-0"), page, m_root + QStringLiteral("/work.htm"), &error));
    QCOMPARE(readFile(page), QByteArray("old"));
    QCOMPARE(stampOf(page), old);
    QVERIFY(!QFileInfo::exists(m_root + QStringLiteral("/work.htm")));
}

void JournalTest::keptAcrossFileSystemsAsACopy()
{
    // A journal on another file system than the pages keeps copies.
    const QString other = QStringLiteral("/dev/shm");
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
    QCOMPARE(inodeOf(image).links, nlink_t(1));
    QCOMPARE(stampOf(job->keptPath(QStringLiteral("image-0"))), old);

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
    for (int i = 0; i < 5; ++i) {
        std::unique_ptr<Job> job = store.create(QStringLiteral("number"), m_root,
            QStringLiteral("job%1").arg(i), 1, QByteArray(), &error);
        QVERIFY(job && job->end(JobState::Done, QByteArray(), &error));
        made.append(job->id());
        QTest::qWait(5); // distinct creation times
    }
    std::unique_ptr<Job> cut = store.create(
        QStringLiteral("number"), m_root, QStringLiteral("cut"), 1, QByteArray(), &error);
    cut.reset();
    // The newest finished job, ended long ago.
    const QString newest = store.folder() + QStringLiteral("/jobs/") + made.last();
    RecordWriter old;
    old.field(QByteArrayView("done"))
        .field(QDateTime::currentDateTime().addDays(-40).toString(Qt::ISODateWithMs))
        .endLine();
    writeFile(newest + QStringLiteral("/state"), old.text());

    store.prune({ 30, 3 });
    // The old one goes; of the others the three newest stay; the cut one is never pruned.
    QCOMPARE(states(store),
        (QStringList { QStringLiteral("cut:%1").arg(int(JobState::Unfinished)),
            QStringLiteral("job3:%1").arg(int(JobState::Done)),
            QStringLiteral("job2:%1").arg(int(JobState::Done)),
            QStringLiteral("job1:%1").arg(int(JobState::Done)) }));
    store.prune({ 30, 0 });
    QCOMPARE(
        states(store), QStringList { QStringLiteral("cut:%1").arg(int(JobState::Unfinished)) });
}

void JournalTest::pruneClearsWhatRemovalsLeft()
{
    JobStore store(m_files);
    const QString jobs = store.folder() + QStringLiteral("/jobs");
    QVERIFY(QDir().mkpath(jobs + QStringLiteral("/.gone-1/kept")));
    writeFile(jobs + QStringLiteral("/.gone-1/kept/page-0"), "x");
    // A creation cut short long ago goes; one a minute old may still be under way.
    for (const QString &name : { QStringLiteral("20000101-000000-abcd"), QStringLiteral("new") }) {
        QVERIFY(QDir().mkpath(jobs + u'/' + name));
        writeFile(jobs + u'/' + name + QStringLiteral("/job.new"), "quilvane-job\t1\n");
    }
    QVERIFY(setModified(jobs + QStringLiteral("/20000101-000000-abcd"), 946684800000000000));
    store.prune(JournalLimits());
    QCOMPARE(QDir(jobs).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("new") });
}

void JournalTest::limitsLiveInTheSettingsFile()
{
    QCOMPARE(JournalLimits::load().days, 30);
    QCOMPARE(JournalLimits::load().jobs, 20);
    const JournalLimits limits { 7, 3 };
    QVERIFY(limits.save());
    QVERIFY(QFileInfo::exists(m_root + QStringLiteral("/config/quilvane/quilvane.conf")));
    QCOMPARE(JournalLimits::load().days, 7);
    QCOMPARE(JournalLimits::load().jobs, 3);
    QCOMPARE(journalFolder(), m_root + QStringLiteral("/state/quilvane"));
}

void JournalTest::unwritableJournalIsReported()
{
    // A file where the state folder should be: root may write anywhere, but not through that.
    writeFile(m_root + QStringLiteral("/state"), "not a folder");
    JobStore store(m_files);
    QString error;
    QVERIFY(!store.create(QStringLiteral("number"), m_root, QString(), 1, QByteArray(), &error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(store.folder())), qPrintable(error));
    QVERIFY(store.jobs().isEmpty());
}

QTEST_GUILESS_MAIN(JournalTest)
#include "tst_journal.moc"
