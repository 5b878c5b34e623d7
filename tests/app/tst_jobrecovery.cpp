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
};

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
    const QStringList names = { "a.gif", "b.gif", "pic1.gif" };
    fixture::make(dir.path(), names);
    const auto before = fixture::snapshot(dir.path());
    {
        StrandingFiles stranding;
        JobStore jobs(stranding, state.path());
        LocalFolderReader reader;
        RenameContext context { &stranding, &reader };
        context.jobs = &jobs;
        SequentialRenameState job;
        job.selection.parts = QStringList { dir.path() } + names;
        job.selection.count = int(job.selection.parts.size());
        job.prefix = QStringLiteral("pic");
        QCOMPARE(renameInSequence(job, context).outcome, RenameOutcome::Failed);
    }
    const auto stranded = fixture::snapshot(dir.path());

    // The next start of the program.
    LocalFileOperations files;
    JobStore jobs(files, state.path());
    FakeMessages messages;
    messages.answers = { answer };
    Services services;
    services.files = &files;
    services.messages = &messages;
    services.jobs = &jobs;
    recoverUnfinishedJobs(services, nullptr);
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
        recoverUnfinishedJobs(services, nullptr);
        QCOMPARE(messages.asked.size(), 2);
    }
}

QTEST_MAIN(JobRecoveryTest)
#include "tst_jobrecovery.moc"
