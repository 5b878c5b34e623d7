#include "app/jobrecovery.h"
#include "renamers/sequentialrename.h"

#include "fakeplatform.h"
#include "renamefixture.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace quilvane;

namespace {
// Fails two renames in a row: the job's own fourth rename and the first step of its undo, so
// the files are left under temporary names, as after a kill.
class StrandingFiles : public LocalFileOperations
{
public:
    int renames = 0;
    bool renameFile(const QString &from, const QString &to, QString *error = nullptr) override
    {
        ++renames;
        if (renames == 4 || renames == 5) {
            if (error)
                *error = QStringLiteral("injected failure");
            return false;
        }
        return LocalFileOperations::renameFile(from, to, error);
    }
};
} // namespace

class JobRecoveryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unfinishedJobAtStart_data();
    void unfinishedJobAtStart();
    void damagedJobAtStart_data();
    void damagedJobAtStart();
};

namespace {
// A numbering of three files cut short with them under temporary names; its journal's folder.
QString strandedNumbering(const QString &folder, const QString &state)
{
    const QStringList names = { "a.gif", "b.gif", "pic1.gif" };
    fixture::make(folder, names);
    StrandingFiles stranding;
    JobStore jobs(stranding, state);
    LocalFolderReader reader;
    RenameContext context { &stranding, &reader };
    context.jobs = &jobs;
    SequentialRenameState job;
    job.selection.parts = QStringList { folder } + names;
    job.selection.count = int(job.selection.parts.size());
    job.prefix = QStringLiteral("pic");
    renameInSequence(job, context);
    const QList<JobInfo> listed = jobs.jobs();
    return listed.size() == 1 ? state + QStringLiteral("/jobs/") + listed.first().id : QString();
}

// The program's next start, with the answer the user gives to its question.
struct NextStart
{
    NextStart(const QString &state, int answer)
        : jobs(files, state)
    {
        messages.answers = { answer };
        services.files = &files;
        services.messages = &messages;
        services.jobs = &jobs;
    }
    void run() { recoverUnfinishedJobs(services, nullptr); }

    LocalFileOperations files;
    JobStore jobs;
    FakeMessages messages;
    Services services;
};
} // namespace

void JobRecoveryTest::unfinishedJobAtStart_data()
{
    QTest::addColumn<int>("answer"); // the button chosen; -1: the box closed
    QTest::newRow("finish") << 0;
    QTest::newRow("roll back") << 1;
    QTest::newRow("no answer") << -1;
}

void JobRecoveryTest::unfinishedJobAtStart()
{
    QFETCH(int, answer);
    QTemporaryDir dir;
    QTemporaryDir state;
    const QMap<QString, QString> before { { "a.gif", "a.gif" }, { "b.gif", "b.gif" },
        { "pic1.gif", "pic1.gif" } };
    QVERIFY(!strandedNumbering(dir.path(), state.path()).isEmpty());
    const auto stranded = fixture::snapshot(dir.path());

    NextStart start(state.path(), answer);
    FakeMessages &messages = start.messages;
    JobStore &jobs = start.jobs;
    start.run();
    QCOMPARE(messages.asked.size(), 1);
    QVERIFY(messages.asked.first().startsWith(QStringLiteral("上次的作业没有完成")));
    QVERIFY(messages.asked.first().contains(QDir::toNativeSeparators(dir.path())));
    // The choice carried out is said once it is over.
    const QStringList said
        = { QStringLiteral("这项作业已经完成"), QStringLiteral("已恢复到作业之前的样子") };
    QCOMPARE(messages.shown.size(), answer < 0 ? 0 : 1);
    if (answer >= 0)
        QVERIFY2(
            messages.shown.first().startsWith(said.at(answer)), qPrintable(messages.shown.first()));

    const QMap<QString, QString> numbered { { "pic1.gif", "a.gif" }, { "pic2.gif", "b.gif" },
        { "pic3.gif", "pic1.gif" } };
    const QList<JobInfo> left = jobs.jobs();
    switch (answer) {
    case 0:
        QCOMPARE(fixture::snapshot(dir.path()), numbered);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().state, JobState::Done);
        break;
    case 1:
        QCOMPARE(fixture::snapshot(dir.path()), before);
        QVERIFY(left.isEmpty());
        break;
    default:
        // Nothing is done, and the next start asks again.
        QCOMPARE(fixture::snapshot(dir.path()), stranded);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().state, JobState::Unfinished);
        start.run();
        QCOMPARE(messages.asked.size(), 2);
    }
}

void JobRecoveryTest::damagedJobAtStart_data()
{
    QTest::addColumn<QString>("damage"); // to the job record: "seal" taken off, or "removed"
    QTest::addColumn<int>("answer"); // the button chosen; -1: the box closed
    QTest::newRow("plan without its seal, restored") << "seal" << 0;
    QTest::newRow("plan without its seal, no answer") << "seal" << -1;
    QTest::newRow("record removed") << "removed" << -1;
}

// A damaged job is offered at start as the command line offers it: a plan still read to its
// end gives a rollback of what it names, said to be partial, and the job stays listed and
// holding its folder; a job whose record is gone cannot be recovered, is said so without a
// question, and nothing is changed.
void JobRecoveryTest::damagedJobAtStart()
{
    QFETCH(QString, damage);
    QFETCH(int, answer);
    QTemporaryDir dir;
    QTemporaryDir state;
    const QString journal = strandedNumbering(dir.path(), state.path());
    QVERIFY(!journal.isEmpty());
    const QMap<QString, QString> named { { "a.gif", "a.gif" }, { "b.gif", "b.gif" },
        { "pic1.gif", "pic1.gif" } };
    const auto stranded = fixture::snapshot(dir.path());
    QVERIFY(stranded != named);
    const QString record = journal + QStringLiteral("/job");
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    QVERIFY(QFile::remove(record));
    if (damage == u"seal") {
        QFile cut(record);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(bytes.left(bytes.lastIndexOf("quilvane-end\t")));
    }

    NextStart start(state.path(), answer);
    FakeMessages &messages = start.messages;
    JobStore &jobs = start.jobs;
    start.run();
    if (damage == u"removed") {
        QVERIFY(messages.asked.isEmpty());
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown.first().startsWith(QStringLiteral("这项作业无法恢复")),
            qPrintable(messages.shown.first()));
    } else {
        QCOMPARE(messages.asked.size(), 1);
        QVERIFY2(messages.asked.first().startsWith(QStringLiteral("这项作业的日志已损坏")),
            qPrintable(messages.asked.first()));
        QCOMPARE(messages.shown.size(), answer < 0 ? 0 : 1);
    }
    if (answer == 0) {
        // Every name back, but the journal cannot show it named them all: it stays.
        QCOMPARE(fixture::snapshot(dir.path()), named);
        QVERIFY2(messages.shown.first().contains(QStringLiteral("日志已损坏")),
            qPrintable(messages.shown.first()));
    } else {
        QCOMPARE(fixture::snapshot(dir.path()), stranded);
    }
    const QList<JobInfo> left = jobs.jobs(true);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().state, JobState::Damaged);
    QVERIFY(!jobs.blocking(dir.path()).isEmpty());
}

QTEST_MAIN(JobRecoveryTest)
#include "tst_jobrecovery.moc"
