/*
 * Tests renameInSequence, which gives the chosen files of one folder the name prefix + zero-padded
 * number + lower-cased extension, and also tests sequenceNumber and resetSequentialRename. Each
 * test builds a scratch folder with fixture::make and fills a SequentialRenameState through
 * chosen. It then runs the rename over real or fault-injecting file operations and a
 * LocalFolderReader, and compares fixture::snapshot of the folder with the expected map. In each
 * expected map the key is a file's current name and the value its original name. The fault cases
 * count renameFile calls, so a failure can be placed in the first pass to temporary names, the
 * second pass to final names, or the undo that follows. The journal cases add a JobStore and check
 * which jobs it keeps.
 */
#include "renamers/renamejournal.h"
#include "renamers/sequentialrename.h"

#include "core/pathrules.h"

#include "faultyfileoperations.h"
#include "renamefixture.h"

#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <set>

using namespace quilvane;
using testfiles::hasProblem;

namespace {
// Chooses the named files of folder, in the given order.
SequentialRenameState chosen(const QString &folder, const QStringList &names, const QString &prefix)
{
    // The state comes back with width and extension untouched; renameInSequence fills them, as
    // widthFollowsTheElementCount and eachFileOfABatchKeepsItsExtension check.
    SequentialRenameState state;
    // parts holds the folder first and then the names, so count is one more than the number of
    // names; refusedPlanChangesNothing expects choice.size() + 1 for that reason.
    state.selection.parts = QStringList { folder } + names;
    state.selection.count = int(state.selection.parts.size());
    setSelectionSeparator(state.selection);
    state.prefix = prefix;
    return state;
}

// A rename that fails at the given change numbers (1-based), undo included.
class FailingAt : public LocalFileOperations
{
public:
    // Numbers of renameFile calls, counted from 1 over the object's whole life with the undo's
    // calls included; since the counter never goes back, each listed number fails just once.
    std::set<int> failures;
    // Never reset between runs: in journalFollowsTheOutcome the second run reuses this object, and
    // its calls are numbered after those of the first run and its undo.
    int changes = 0;
    bool renameFile(const QString &from, const QString &to, QString *error = nullptr) override
    {
        // The pre-increment numbers this call before the lookup, so the first call is 1, and
        // set::count gives 0 or 1. An injected failure returns false without touching the disk and
        // fills error only when the caller passed one.
        if (failures.count(++changes)) {
            if (error)
                *error = QStringLiteral("injected failure");
            return false;
        }
        return LocalFileOperations::renameFile(from, to, error);
    }
};
} // namespace

// QTest runs each private slot as a test function; a slot ending in _data supplies rows, and its
// namesake runs once for each row.
class SequentialRenameTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sequenceNumber_data();
    void sequenceNumber();
    void widthFollowsTheElementCount_data();
    void widthFollowsTheElementCount();
    void extensionFollowsTheLastDot_data();
    void extensionFollowsTheLastDot();
    void batchReusesItsOwnNames();
    void longNameIsNumberedToo();
    void eachFileOfABatchKeepsItsExtension();
    void refusedPlanChangesNothing_data();
    void refusedPlanChangesNothing();
    void failureUndoesEveryRename();
    void failedUndoListsWhereEachFileIs();
    void journalFollowsTheOutcome();
    void strandedNamesAreRecovered_data();
    void strandedNamesAreRecovered();
    void dryRunOnlyPlans();
    void resetKeepsTheNames();
};

void SequentialRenameTest::sequenceNumber_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("width 1 unpadded") << 7 << 1 << "7";
    QTest::newRow("width 2 pads one zero") << 7 << 2 << "07";
    QTest::newRow("width 2 two digits") << 10 << 2 << "10";
    QTest::newRow("width 4 pads three zeros") << 9 << 4 << "0009";
    // The rows pin the edges: width 5 with a one-digit number expects four characters, 12 at width
    // 5 expects five, and width 0 expects an empty string even for a non-zero number.
    QTest::newRow("width 5 keeps four characters for one digit") << 1 << 5 << "0001";
    QTest::newRow("width 5 pads larger numbers") << 12 << 5 << "00012";
    QTest::newRow("width 0 gives nothing") << 3 << 0 << "";
}

void SequentialRenameTest::sequenceNumber()
{
    QFETCH(int, i);
    QFETCH(int, width);
    QFETCH(QString, expected);
    // The quilvane:: qualification reaches the function under test, which the slot of the same
    // name hides inside this member.
    QCOMPARE(quilvane::sequenceNumber(i, width), expected);
}

void SequentialRenameTest::widthFollowsTheElementCount_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // width is the digit count of selection.count, and chosen makes that count files + 1. So 9
    // files give count 10 and width 2, 98 give 99 and keep width 2, and 99 give 100 and width 3.
    QTest::newRow("1 file") << 1 << 1 << "pic1.gif"
                            << "pic1.gif";
    QTest::newRow("8 files") << 8 << 1 << "pic1.gif"
                             << "pic8.gif";
    QTest::newRow("9 files count 10") << 9 << 2 << "pic01.gif"
                                      << "pic09.gif";
    QTest::newRow("10 files") << 10 << 2 << "pic01.gif"
                              << "pic10.gif";
    QTest::newRow("98 files") << 98 << 2 << "pic01.gif"
                              << "pic98.gif";
    QTest::newRow("99 files count 100") << 99 << 3 << "pic001.gif"
                                        << "pic099.gif";
    QTest::newRow("999 files count 1000") << 999 << 4 << "pic0001.gif"
                                          << "pic0999.gif";
}

void SequentialRenameTest::widthFollowsTheElementCount()
{
    QFETCH(int, files);
    QFETCH(int, width);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QTemporaryDir dir;
    QStringList names;
    QMap<QString, QString> expected;
    for (int i = 1; i <= files; ++i) {
        // The originals are F0001.GIF and so on, upper case and never equal to a pic name, so
        // every file gets a new name.
        const QString name = QStringLiteral("F%1.GIF").arg(i, 4, 10, QLatin1Char('0'));
        names.append(name);
        // Each key is built the way the renamer is expected to build it: the index right-justified
        // to the row's width with zeros, after pic, and GIF lowered to gif. The value is the
        // original name.
        expected.insert(QStringLiteral("pic") + QString::number(i).rightJustified(width, u'0')
                + QStringLiteral(".gif"),
            name);
    }
    fixture::make(dir.path(), names);
    SequentialRenameState state = chosen(dir.path(), names, QStringLiteral("pic"));
    // Named files_ because files is the fetched count.
    LocalFileOperations files_;
    LocalFolderReader reader;
    const RenameReport report = renameInSequence(state, { &files_, &reader });
    QCOMPARE(report.outcome, RenameOutcome::Done);
    QCOMPARE(state.width, width);
    QCOMPARE(fixture::snapshot(dir.path()), expected);
    // first and last only have to be keys of expected, whose whole content the snapshot comparison
    // above has already checked.
    QVERIFY(expected.contains(first));
    QVERIFY(expected.contains(last));
}

void SequentialRenameTest::extensionFollowsTheLastDot_data()
{
    // The extension is what follows the last dot, lower-cased. A name with no dot, or whose only
    // dot leads or ends it, gets a bare number with no dot. For site.backup.tar.gz only gz
    // survives; for .config.INI the last dot gives ini.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("three-letter extension as before") << "a.GIF"
                                                      << "p1.gif";
    QTest::newRow("four-letter extension") << "photo.jpeg"
                                           << "p1.jpeg";
    QTest::newRow("upper-case four-letter extension") << "Photo.JPEG"
                                                      << "p1.jpeg";
    QTest::newRow("html page") << "index.html"
                               << "p1.html";
    QTest::newRow("several dots") << "site.backup.tar.gz"
                                  << "p1.gz";
    QTest::newRow("one-letter extension") << "notes.C"
                                          << "p1.c";
    QTest::newRow("no dot") << "README"
                            << "p1";
    QTest::newRow("short name without a dot") << "ab"
                                              << "p1";
    QTest::newRow("only a leading dot") << ".htaccess"
                                        << "p1";
    QTest::newRow("trailing dot") << "draft."
                                  << "p1";
    QTest::newRow("leading dot and an extension") << ".config.INI"
                                                  << "p1.ini";
    QTest::newRow("Chinese name") << "图片.Jpg"
                                  << "p1.jpg";
}

void SequentialRenameTest::extensionFollowsTheLastDot()
{
    QFETCH(QString, name);
    QFETCH(QString, renamed);
    QTemporaryDir dir;
    fixture::make(dir.path(), { name });
    SequentialRenameState state = chosen(dir.path(), { name }, QStringLiteral("p"));
    LocalFileOperations files;
    LocalFolderReader reader;
    QCOMPARE(renameInSequence(state, { &files, &reader }).outcome, RenameOutcome::Done);
    // Only the new name may be left in the folder, and its content must still be the original
    // name.
    QCOMPARE(fixture::snapshot(dir.path()), (QMap<QString, QString> { { renamed, name } }));
}

void SequentialRenameTest::batchReusesItsOwnNames()
{
    // pic2.gif is chosen first and another file's final name is pic2.gif: no collision,
    // because every file has its temporary name before any takes its final one.
    QTemporaryDir dir;
    // other.txt is in the folder but not chosen and must stay as it is. The chosen order, not the
    // name order, sets the numbers, so pic2.gif, chosen first, becomes pic1.gif.
    fixture::make(dir.path(), { "pic2.gif", "a.gif", "B.GIF", "other.txt" });
    SequentialRenameState state = chosen(dir.path(), { "pic2.gif", "a.gif", "B.GIF" }, "pic");
    LocalFileOperations files;
    LocalFolderReader reader;
    const RenameReport report = renameInSequence(state, { &files, &reader });
    QCOMPARE(report.outcome, RenameOutcome::Done);
    const QMap<QString, QString> expected = { { "pic1.gif", "pic2.gif" }, { "pic2.gif", "a.gif" },
        { "pic3.gif", "B.GIF" }, { "other.txt", "other.txt" } };
    QCOMPARE(fixture::snapshot(dir.path()), expected);
    // All three files count as changes, even the one whose old name reappears as another file's
    // new name; the first change goes to pic1.gif, following the chosen order.
    QCOMPARE(report.changes.size(), 3);
    QCOMPARE(report.changes.at(0).to, dir.path() + QStringLiteral("/pic1.gif"));
}

void SequentialRenameTest::eachFileOfABatchKeepsItsExtension()
{
    // Neighbours with the same extension, another one, none and a trailing dot, in one batch.
    const QStringList names { "a.GIF", "b.gif", "c.Jpg", "README", "d.GIF", "draft.", "e.GIF",
        ".config.INI" };
    QTemporaryDir dir;
    fixture::make(dir.path(), names);
    SequentialRenameState state = chosen(dir.path(), names, QStringLiteral("p"));
    LocalFileOperations files;
    LocalFolderReader reader;
    // Each file keeps its own lowered extension rather than one shared with its neighbours; README
    // and draft. get bare numbers.
    QCOMPARE(renameInSequence(state, { &files, &reader }).outcome, RenameOutcome::Done);
    const QMap<QString, QString> expected = { { "p1.gif", "a.GIF" }, { "p2.gif", "b.gif" },
        { "p3.jpg", "c.Jpg" }, { "p4", "README" }, { "p5.gif", "d.GIF" }, { "p6", "draft." },
        { "p7.gif", "e.GIF" }, { "p8.ini", ".config.INI" } };
    QCOMPARE(fixture::snapshot(dir.path()), expected);
    QCOMPARE(state.extension, QStringLiteral("ini")); // the last name's
}

void SequentialRenameTest::longNameIsNumberedToo()
{
    // 83 Chinese characters and ".txt" are 253 bytes: with "wexom" in front, more than a name may
    // be.
    const QString longName = QString(83, QChar(0x4E2D)) + QStringLiteral(".txt");
    // QFile::encodeName uses the local 8-bit encoding; if it does not give this name more than 250
    // bytes, the test stops here instead of testing nothing.
    QVERIFY(QFile::encodeName(longName).size() > 250);
    QTemporaryDir dir;
    fixture::make(dir.path(), { "b.TXT", longName, "c.txt" });
    SequentialRenameState state = chosen(dir.path(), { "b.TXT", longName, "c.txt" }, "p");
    LocalFileOperations files;
    LocalFolderReader reader;
    // The long name must still be renamed, keeping its chosen place as number 2 between its
    // neighbours.
    QCOMPARE(renameInSequence(state, { &files, &reader }).outcome, RenameOutcome::Done);
    const QMap<QString, QString> expected
        = { { "p1.txt", "b.TXT" }, { "p2.txt", longName }, { "p3.txt", "c.txt" } };
    QCOMPARE(fixture::snapshot(dir.path()), expected);
}

void SequentialRenameTest::refusedPlanChangesNothing_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("choice");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("problem");
    const QStringList two = { "x.gif", "y.gif" };
    // A trailing slash in a tree entry makes a folder, as the row names say; a final name held by
    // an unchosen folder blocks the plan like one held by a file.
    QTest::newRow("unchosen file holds a final name") << QStringList { "x.gif", "y.gif",
        "pic2.gif" } << two << "pic" << int(RenameProblem::NameTaken);
    QTest::newRow("unchosen folder holds a final name") << QStringList { "x.gif", "y.gif",
        "pic1.gif/" } << two << "pic" << int(RenameProblem::NameTaken);
    // wexomy.gif is y.gif with the temporary wexom in front, as the comment in
    // longNameIsNumberedToo describes, so an unchosen file under that name blocks the plan too.
    QTest::newRow("unchosen file holds a temporary name") << QStringList { "x.gif", "y.gif",
        "wexomy.gif" } << two << "pic" << int(RenameProblem::NameTaken);
    QTest::newRow("prefix with a separator")
        << two << two << "sub/pic" << int(RenameProblem::PrefixLeavesFolder);
    QTest::newRow("prefix with a backslash")
        << two << two << "..\\pic" << int(RenameProblem::PrefixLeavesFolder);
    QTest::newRow("prefix of two dots")
        << two << two << ".." << int(RenameProblem::PrefixLeavesFolder);
    QTest::newRow("name too long for the file system")
        << two << two << QString(300, u'p') << int(RenameProblem::InvalidName);
    // The tree lacks y.gif, though the choice still names it.
    QTest::newRow("chosen file gone")
        << QStringList { "x.gif" } << two << "pic" << int(RenameProblem::Missing);
    QTest::newRow("chosen folder")
        << QStringList { "x.gif", "y.gif/" } << two << "pic" << int(RenameProblem::NotAFile);
}

void SequentialRenameTest::refusedPlanChangesNothing()
{
    QFETCH(QStringList, tree);
    QFETCH(QStringList, choice);
    QFETCH(QString, prefix);
    QFETCH(int, problem);
    QTemporaryDir dir;
    fixture::make(dir.path(), tree);
    const auto before = fixture::snapshot(dir.path());
    SequentialRenameState state = chosen(dir.path(), choice, prefix);
    // FaultyFileOperations keeps a log of the operations it is asked for; an empty log shows the
    // refusal came before any rename, not from a rename that was then undone.
    FaultyFileOperations files;
    LocalFolderReader reader;
    const RenameReport report = renameInSequence(state, { &files, &reader });
    QCOMPARE(report.outcome, RenameOutcome::Refused);
    QVERIFY(hasProblem(report, RenameProblem::Kind(problem)));
    QVERIFY2(files.log.isEmpty(), qPrintable(files.log.join(u'\n')));
    QCOMPARE(fixture::snapshot(dir.path()), before);
    // The state is not reset: the user can change the prefix and try again.
    QCOMPARE(state.prefix, prefix);
    QCOMPARE(state.selection.count, choice.size() + 1);
}

void SequentialRenameTest::failureUndoesEveryRename()
{
    const QStringList names = { "pic2.gif", "a.gif", "b.jpg" };
    // failAt runs from 1 to 6, twice the file count, so the failure falls in turn on each rename
    // of both passes: calls 1 to 3 move the files to temporary names, and calls 4 to 6 move them
    // to final names.
    for (int failAt = 1; failAt <= 2 * names.size(); ++failAt) {
        // Each round gets its own folder and file operations, so no name or counter carries over
        // from one round to the next.
        QTemporaryDir dir;
        fixture::make(dir.path(), names);
        const auto before = fixture::snapshot(dir.path());
        SequentialRenameState state = chosen(dir.path(), names, QStringLiteral("pic"));
        FaultyFileOperations files;
        files.failAt = failAt;
        LocalFolderReader reader;
        const RenameReport report = renameInSequence(state, { &files, &reader });
        QCOMPARE(report.outcome, RenameOutcome::Undone);
        QVERIFY(hasProblem(report, RenameProblem::RenameFailed));
        // Undone means the undo itself succeeded, so no file is reported as stranded under another
        // name.
        QVERIFY(report.leftOver.isEmpty());
        QCOMPARE(fixture::snapshot(dir.path()), before);
    }
}

void SequentialRenameTest::failedUndoListsWhereEachFileIs()
{
    // The fourth rename fails (second pass, first file) and so does the first undo step.
    QTemporaryDir dir;
    const QStringList names = { "a.gif", "b.gif", "c.gif" };
    fixture::make(dir.path(), names);
    SequentialRenameState state = chosen(dir.path(), names, QStringLiteral("pic"));
    FailingAt files;
    // When call 4 fails, all three files are already under temporary names; call 5 is then the
    // undo's first rename.
    files.failures = { 4, 5 };
    LocalFolderReader reader;
    const RenameReport report = renameInSequence(state, { &files, &reader });
    QCOMPARE(report.outcome, RenameOutcome::Failed);
    QVERIFY(hasProblem(report, RenameProblem::UndoFailed));
    // Every file's content is still there, under its original name or the one reported.
    QMap<QString, QString> expected;
    for (const QString &name : names)
        expected.insert(name, name);
    // Start from every file under its original name, then move each leftover entry from its from
    // name to its to name. The snapshot must match exactly, so leftOver has to account for every
    // file that did not get its name back.
    for (const RenamedEntry &entry : report.leftOver) {
        const QString from = fileNameFromPath(entry.from);
        expected.remove(from);
        expected.insert(fileNameFromPath(entry.to), from);
    }
    // A failed undo that reported nothing left over would make the comparison below prove nothing.
    QVERIFY(!report.leftOver.isEmpty());
    QCOMPARE(fixture::snapshot(dir.path()), expected);
}

void SequentialRenameTest::journalFollowsTheOutcome()
{
    const QStringList names = { "pic2.gif", "a.gif", "b.jpg" };
    QTemporaryDir dir;
    QTemporaryDir state;
    fixture::make(dir.path(), names);
    FailingAt files;
    // Call 3 is the last temporary rename, so the first run fails in its first pass and is undone.
    files.failures = { 3 };
    // The store keeps its journal in a separate scratch folder and is given the same failing
    // operations.
    JobStore jobs(files, state.path());
    LocalFolderReader reader;
    RenameContext context { &files, &reader };
    context.jobs = &jobs;

    // Undone on the spot: nothing to journal any more.
    SequentialRenameState failing = chosen(dir.path(), names, QStringLiteral("pic"));
    RenameReport report = renameInSequence(failing, context);
    QCOMPARE(report.outcome, RenameOutcome::Undone);
    QVERIFY(report.jobId.isEmpty());
    QVERIFY(jobs.jobs().isEmpty());

    // The counter is past 3 by now, so this run over the same names succeeds.
    SequentialRenameState working = chosen(dir.path(), names, QStringLiteral("pic"));
    report = renameInSequence(working, context);
    QVERIFY(report.succeeded());
    QCOMPARE(jobs.jobs().size(), 1);
    QCOMPARE(jobs.jobs().first().id, report.jobId);
    QCOMPARE(jobs.jobs().first().state, JobState::Done);
    // count is the number of files in the job: the three chosen.
    QCOMPARE(jobs.jobs().first().count, 3);

    // A dry run writes no journal.
    SequentialRenameState dry
        = chosen(dir.path(), QStringList { "pic1.gif", "pic2.gif" }, QStringLiteral("x"));
    // The dry run chooses names that the successful run produced, so they exist.
    context.dryRun = true;
    QVERIFY(renameInSequence(dry, context).jobId.isEmpty());
    QCOMPARE(jobs.jobs().size(), 1);
}

void SequentialRenameTest::strandedNamesAreRecovered_data()
{
    QTest::addColumn<bool>("finish");
    QTest::newRow("finished") << true;
    QTest::newRow("rolled back") << false;
}

void SequentialRenameTest::strandedNamesAreRecovered()
{
    // A rename and then its undo fail: the files are left under temporary names, and the job
    // stays for a recovery.
    QFETCH(bool, finish);
    // pic1.gif is chosen third and is meant to become pic3.gif, while a.gif takes its name as
    // pic1.gif.
    const QStringList names = { "a.gif", "b.gif", "pic1.gif" };
    QTemporaryDir dir;
    QTemporaryDir state;
    fixture::make(dir.path(), names);
    const auto before = fixture::snapshot(dir.path());
    FailingAt files;
    // As in failedUndoListsWhereEachFileIs, the first final rename and the first undo step fail,
    // leaving files under temporary names.
    files.failures = { 4, 5 };
    JobStore jobs(files, state.path());
    LocalFolderReader reader;
    RenameContext context { &files, &reader };
    context.jobs = &jobs;
    SequentialRenameState stranded = chosen(dir.path(), names, QStringLiteral("pic"));
    const RenameReport report = renameInSequence(stranded, context);
    QCOMPARE(report.outcome, RenameOutcome::Failed);
    QVERIFY(fixture::snapshot(dir.path()) != before);
    QCOMPARE(jobs.jobs().size(), 1);
    QCOMPARE(jobs.jobs().first().state, JobState::Unfinished);

    QString error;
    // The job is reopened from the journal by the id the report gave.
    std::unique_ptr<Job> job = jobs.open(report.jobId, &error);
    QVERIFY2(job, qPrintable(error));
    // Finish carries the renames through to the planned names; Rollback puts every file back under
    // its original name, as the expected snapshot below shows.
    const JobOutcome outcome
        = runRenameJob(*job, finish ? JobAction::Finish : JobAction::Rollback, reader);
    QVERIFY2(outcome.ok, qPrintable(undoFailureMessage(outcome)));
    job.reset();
    const QMap<QString, QString> after { { "pic1.gif", "a.gif" }, { "pic2.gif", "b.gif" },
        { "pic3.gif", "pic1.gif" } };
    QCOMPARE(fixture::snapshot(dir.path()), finish ? after : before);
    // Finished, it stays undoable; rolled back, it is gone.
    QCOMPARE(jobs.jobs().size(), finish ? 1 : 0);
}

void SequentialRenameTest::dryRunOnlyPlans()
{
    QTemporaryDir dir;
    // x3.gif is chosen third, so its planned name is x3.gif again.
    fixture::make(dir.path(), { "b.GIF", "a.gif", "x3.gif" });
    const auto before = fixture::snapshot(dir.path());
    SequentialRenameState state
        = chosen(dir.path(), { "b.GIF", "a.gif", "x3.gif" }, QStringLiteral("x"));
    FaultyFileOperations files;
    LocalFolderReader reader;
    RenameContext context { &files, &reader };
    context.dryRun = true;
    const RenameReport report = renameInSequence(state, context);
    QCOMPARE(report.outcome, RenameOutcome::Done);
    // Two changes, in chosen order: b.GIF to x1.gif and a.gif to x2.gif.
    QCOMPARE(report.changes.size(), 2);
    QCOMPARE(report.changes.at(0).from, dir.path() + QStringLiteral("/b.GIF"));
    QCOMPARE(report.changes.at(0).to, dir.path() + QStringLiteral("/x1.gif"));
    // The third file's new name is its own: it is listed as left alone.
    QCOMPARE(report.passedOver.size(), 1);
    QCOMPARE(report.passedOver.at(0).from, dir.path() + QStringLiteral("/x3.gif"));
    QCOMPARE(report.passedOver.at(0).reason, PassedOver::SameName);
    QVERIFY(files.log.isEmpty());
    QCOMPARE(fixture::snapshot(dir.path()), before);
}

void SequentialRenameTest::resetKeepsTheNames()
{
    // /pics need not exist: the reset works on the state alone and is given no file operations.
    SequentialRenameState state = chosen(QStringLiteral("/pics"), { "a.gif", "b.gif" }, "pic");
    state.width = 1;
    state.extension = QStringLiteral("gif");
    // The reset clears count, width, prefix, extension and separator, but leaves parts, the folder
    // and the names, as they were.
    resetSequentialRename(state);
    QCOMPARE(state.selection.count, 0);
    QCOMPARE(state.width, 0);
    QVERIFY(
        state.prefix.isEmpty() && state.extension.isEmpty() && state.selection.separator.isEmpty());
    QCOMPARE(state.selection.parts, QStringList({ "/pics", "a.gif", "b.gif" }));
}

QTEST_GUILESS_MAIN(SequentialRenameTest)
#include "tst_sequentialrename.moc"
