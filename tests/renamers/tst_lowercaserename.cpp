/*
 * Tests the lowercase renamer in its two modes: renameSelectionToLowercase over a folder and names
 * chosen in it, and renameFolderToLowercase over a folder with or without its sub-folders. Each
 * test builds a tree in a temporary folder with fixture::make, snapshots it, and compares the
 * result with fixture::renamed, which applies a map from old relative path to new name.
 * FaultyFileOperations keeps a log of the renames asked of it and fails the call set by failAt.
 * IgnoresCase and UnreadableFolders stand in for a file system that drops case changes and for
 * folders that cannot be read.
 */
#include "renamers/lowercaserename.h"
#include "renamers/renamemessages.h"

#include "faultyfileoperations.h"
#include "renamefixture.h"

#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace quilvane;
using testfiles::hasProblem;

namespace {
// The folder comes first in parts and count includes it, so two names give a count of 3;
// setSelectionSeparator is called only once parts and count are filled.
LowercaseRenameState chosen(const QString &folder, const QStringList &names)
{
    LowercaseRenameState state;
    state.selection.parts = QStringList { folder } + names;
    state.selection.count = int(state.selection.parts.size());
    setSelectionSeparator(state.selection);
    return state;
}

// Reports every rename as done but changes nothing, as some file systems do with case changes.
class IgnoresCase : public LocalFileOperations
{
public:
    // A rename that differs only in case compares equal here, so it returns true with nothing on
    // disk changed; every other rename goes to the real implementation.
    bool renameFile(const QString &from, const QString &to, QString *error = nullptr) override
    {
        if (from.compare(to, Qt::CaseInsensitive) == 0)
            return true;
        return LocalFileOperations::renameFile(from, to, error);
    }
};

// Relative paths and what is said about each.
using PathNotes = QMap<QString, QString>;

// The tree of the folder-mode examples: R with A and B, A holding A1, B holding B1.
const QStringList nestedTree = { "R/X.TXT", "R/A/Y.TXT", "R/A/A1/Z.TXT", "R/B/B1/", "R/B/W.Txt",
    "R/.Hidden.TXT", "R/A/.HIDE/Q.TXT", "R/already.txt" };
} // namespace

class LowercaseRenameTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void chosenFilesGetLowerCaseNames();
    void folderMode_data();
    void folderMode();
    void foldersAreRenamedAfterFilesBreadthFirst();
    void collisionsAreRefused_data();
    void collisionsAreRefused();
    void linkToParentIsRenamedNotEntered();
    void unreadableFolderIsReported();
    void rootFolderIsRefused_data();
    void rootFolderIsRefused();
    void unreadableFolderOnDisk();
    void failureUndoesEveryRename();
    void nameTheDiskDidNotTakeIsAFailure();
    void dryRunOnlyPlans();
    void dryRunTellsWhatItLeavesAlone_data();
    void dryRunTellsWhatItLeavesAlone();
};

// Six names are chosen and Other.TXT is not, so it keeps its name. low.txt is already lower case,
// and the folder-less 中文 has no letter to lower, so only four renames reach the file operations,
// as the log size confirms.
void LowercaseRenameTest::chosenFilesGetLowerCaseNames()
{
    QTemporaryDir dir;
    fixture::make(dir.path(),
        { "Web/Index.HTM", "Web/Logo.GIF", "Web/Other.TXT", "Web/low.txt", "Web/Ä.TXT",
            "Web/中文.TXT", "Web/中文" });
    const auto before = fixture::snapshot(dir.path());
    LowercaseRenameState state = chosen(dir.path() + QStringLiteral("/Web"),
        { "Index.HTM", "Logo.GIF", "low.txt", "Ä.TXT", "中文.TXT", "中文" });
    FaultyFileOperations files;
    LocalFolderReader reader;
    const RenameReport report = renameSelectionToLowercase(state, { &files, &reader });
    QCOMPARE(report.outcome, RenameOutcome::Done);
    const auto expected = fixture::renamed(before,
        { { "Web/Index.HTM", "index.htm" }, { "Web/Logo.GIF", "logo.gif" },
            { "Web/Ä.TXT", "ä.txt" }, { "Web/中文.TXT", "中文.txt" } });
    QCOMPARE(fixture::snapshot(dir.path()), expected);
    // Names already in lower case are left alone.
    QCOMPARE(files.log.size(), 4);
}

// Each rename is "old relative path=new name", the new name being the last component only; files
// is the fileCount the report must give.
void LowercaseRenameTest::folderMode_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<bool>("subfolders");
    QTest::addColumn<int>("files");
    QTest::addColumn<QStringList>("renames"); // "old path=new name"

    const QStringList simple = { "A/X.TXT", "A/B/Y.TXT" };
    // Without sub-folders only the folder's own file and its immediate folder B are renamed; Y.TXT
    // inside B is neither renamed nor counted, so the count is 1.
    QTest::newRow("unticked: own files and immediate folders")
        << simple << false << 1 << QStringList { "A/X.TXT=x.txt", "A/B=b" };
    QTest::newRow("ticked: the whole tree")
        << simple << true << 2 << QStringList { "A/X.TXT=x.txt", "A/B=b", "A/B/Y.TXT=y.txt" };
    QTest::newRow("ticked without sub-folders") << QStringList { "A/X.TXT", "A/Y.txt" } << true << 2
                                                << QStringList { "A/X.TXT=x.txt", "A/Y.txt=y.txt" };
    // Unticked, R's own files are X.TXT and already.txt, the hidden one being left out, so 2 files
    // are counted though only X.TXT changes; A and B are renamed but not entered.
    QTest::newRow("nested tree unticked")
        << nestedTree << false << 2 << QStringList { "R/X.TXT=x.txt", "R/A=a", "R/B=b" };
    // Ticked, the count is 5: X.TXT, already.txt, Y.TXT, Z.TXT and W.Txt. .Hidden.TXT and
    // everything under .HIDE are skipped, and the empty folder B1 is still renamed.
    QTest::newRow("nested tree ticked, hidden entries untouched")
        << nestedTree << true << 5
        << QStringList { "R/X.TXT=x.txt", "R/A=a", "R/B=b", "R/A/Y.TXT=y.txt", "R/A/A1=a1",
               "R/A/A1/Z.TXT=z.txt", "R/B/B1=b1", "R/B/W.Txt=w.txt" };
    // The folder 中文 has no cased letters, so only ÄRGER.TXT and ÉTÉ change, and one file is
    // counted.
    QTest::newRow("Unicode names") << QStringList { "U/ÄRGER.TXT", "U/中文/", "U/ÉTÉ/" } << true
                                   << 1 << QStringList { "U/ÄRGER.TXT=ärger.txt", "U/ÉTÉ=été" };
}

// Each model entry is split at the first '='. The chosen folder is the first component of the
// row's first path, so every row's tree must share one top folder.
void LowercaseRenameTest::folderMode()
{
    QFETCH(QStringList, tree);
    QFETCH(bool, subfolders);
    QFETCH(int, files);
    QFETCH(QStringList, renames);
    QTemporaryDir dir;
    fixture::make(dir.path(), tree);
    const auto before = fixture::snapshot(dir.path());
    QMap<QString, QString> model;
    for (const QString &rename : renames)
        model.insert(rename.section(u'=', 0, 0), rename.section(u'=', 1));
    const QString chosenFolder = dir.path() + u'/' + tree.first().section(u'/', 0, 0);
    LocalFileOperations operations;
    LocalFolderReader reader;
    const RenameReport report
        = renameFolderToLowercase(chosenFolder, subfolders, { &operations, &reader });
    QCOMPARE(report.outcome, RenameOutcome::Done);
    QCOMPARE(report.fileCount, files);
    QCOMPARE(fixture::snapshot(dir.path()), fixture::renamed(before, model));
}

// The log shows every file renamed before any folder: R's own files, then A's and B's, then A1's.
// Folders follow level by level, and those below the first level appear under paths like R/a/A1,
// because their parents were already renamed.
void LowercaseRenameTest::foldersAreRenamedAfterFilesBreadthFirst()
{
    QTemporaryDir dir;
    fixture::make(dir.path(), nestedTree);
    FaultyFileOperations files;
    LocalFolderReader reader;
    QStringList visited;
    RenameContext context { &files, &reader };
    context.visited = [&visited](const QString &folder) { visited.append(folder); };
    const QString root = dir.path() + QStringLiteral("/R");
    const RenameReport report = renameFolderToLowercase(root, true, context);
    QCOMPARE(report.outcome, RenameOutcome::Done);
    const QStringList order
        = { "R/X.TXT", "R/A/Y.TXT", "R/B/W.Txt", "R/A/A1/Z.TXT", "R/A", "R/B", "R/a/A1", "R/b/B1" };
    QStringList renamedFrom;
    // Each log entry is cut at " -> " to keep its source, then its seven leading characters, the
    // temporary path and its slash are dropped, leaving the relative path.
    for (const QString &entry : files.log)
        renamedFrom.append(
            entry.section(QStringLiteral(" -> "), 0, 0).mid(7 + dir.path().size() + 1));
    QCOMPARE(renamedFrom, order);
    // visited gets each folder the walk enters, breadth-first and under the name it had then; the
    // hidden .HIDE is never entered.
    QCOMPARE(visited, QStringList({ root + "/A", root + "/B", root + "/A/A1", root + "/B/B1" }));
    // The walk ends in the last folder it visited, under its new name.
    QCOMPARE(report.lastFolder, root + QStringLiteral("/b/b1"));
}

// The problem column holds the enum as an int, turned back with RenameProblem::Kind in the test.
void LowercaseRenameTest::collisionsAreRefused_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<bool>("folderMode");
    QTest::addColumn<int>("problem");
    // In the first row every file but a.txt is chosen, so A.txt would become a.txt, a name held by
    // a file not chosen: NameTaken. In the second, B.TXT and b.Txt would both become b.txt:
    // SameTarget. In folder mode the two READMEs deep in the tree meet as SameTarget, and the file
    // Data meets the folder data as NameTaken.
    QTest::newRow("chosen file meets an unchosen one") << QStringList { "D/A.txt", "D/a.txt",
        "D/B.TXT" } << false << int(RenameProblem::NameTaken);
    QTest::newRow("two chosen files meet")
        << QStringList { "D/B.TXT", "D/b.Txt" } << false << int(RenameProblem::SameTarget);
    QTest::newRow("folder mode, deep in the tree") << QStringList { "D/X.TXT", "D/S/T/Readme",
        "D/S/T/README" } << true << int(RenameProblem::SameTarget);
    QTest::newRow("folder mode, a file meets a folder")
        << QStringList { "D/Data", "D/data/" } << true << int(RenameProblem::NameTaken);
}

void LowercaseRenameTest::collisionsAreRefused()
{
    QFETCH(QStringList, tree);
    QFETCH(bool, folderMode);
    QFETCH(int, problem);
    QTemporaryDir dir;
    fixture::make(dir.path(), tree);
    const auto before = fixture::snapshot(dir.path());
    FaultyFileOperations files;
    LocalFolderReader reader;
    RenameReport report;
    if (folderMode) {
        report
            = renameFolderToLowercase(dir.path() + QStringLiteral("/D"), true, { &files, &reader });
    } else {
        // mid(2) drops the "D/" so names are relative to D, and a.txt is removed so it stays
        // unchosen in the first row.
        QStringList names;
        for (const QString &path : tree)
            names.append(path.mid(2));
        names.removeOne(QStringLiteral("a.txt"));
        LowercaseRenameState state = chosen(dir.path() + QStringLiteral("/D"), names);
        report = renameSelectionToLowercase(state, { &files, &reader });
    }
    // The refusal comes before any rename: the log stays empty and the tree unchanged.
    QCOMPARE(report.outcome, RenameOutcome::Refused);
    QVERIFY(hasProblem(report, RenameProblem::Kind(problem)));
    QVERIFY(files.log.isEmpty());
    QCOMPARE(fixture::snapshot(dir.path()), before);
}

// The second make call adds links: Up to the temporary folder above R, Loop inside Sub back to R,
// and FileLink to F.TXT. Entering either folder link would revisit the tree, so the walk renames
// them without entering and still ends.
void LowercaseRenameTest::linkToParentIsRenamedNotEntered()
{
    QTemporaryDir dir;
    fixture::make(dir.path(), { "R/F.TXT", "R/Sub/G.TXT" });
    fixture::make(dir.path(),
        { "R/Up -> " + dir.path(), "R/Sub/Loop -> " + dir.path() + "/R",
            "R/FileLink -> " + dir.path() + "/R/F.TXT" });
    const auto before = fixture::snapshot(dir.path());
    LocalFileOperations files;
    LocalFolderReader reader;
    const RenameReport report
        = renameFolderToLowercase(dir.path() + QStringLiteral("/R"), true, { &files, &reader });
    QCOMPARE(report.outcome, RenameOutcome::Done);
    // The file link counts as a file; the folder links are renamed as folders.
    QCOMPARE(report.fileCount, 3);
    // The three counted files are F.TXT, G.TXT and FileLink; every entry, links included, gets its
    // lower-case name.
    const auto expected = fixture::renamed(before,
        { { "R/F.TXT", "f.txt" }, { "R/Sub", "sub" }, { "R/Sub/G.TXT", "g.txt" }, { "R/Up", "up" },
            { "R/Sub/Loop", "loop" }, { "R/FileLink", "filelink" } });
    QCOMPARE(fixture::snapshot(dir.path()), expected);
}

// Only R/A is unreadable, yet nothing is renamed, not even R's own F.TXT, so the walk's reads come
// before its renames. The single problem names the folder that failed.
void LowercaseRenameTest::unreadableFolderIsReported()
{
    QTemporaryDir dir;
    fixture::make(dir.path(), { "R/F.TXT", "R/A/G.TXT", "R/B/H.TXT" });
    const auto before = fixture::snapshot(dir.path());
    UnreadableFolders reader;
    reader.unreadable = { dir.path() + QStringLiteral("/R/A") };
    FaultyFileOperations files;
    const RenameReport report
        = renameFolderToLowercase(dir.path() + QStringLiteral("/R"), true, { &files, &reader });
    QCOMPARE(report.outcome, RenameOutcome::Refused);
    QCOMPARE(report.problems.size(), 1);
    QCOMPARE(report.problems.first().kind, RenameProblem::Unreadable);
    QCOMPARE(report.problems.first().path, dir.path() + QStringLiteral("/R/A"));
    QVERIFY(files.log.isEmpty());
    QCOMPARE(fixture::snapshot(dir.path()), before);
}

void LowercaseRenameTest::unreadableFolderOnDisk()
{
    if (::geteuid() == 0)
        QSKIP("root reads every folder; the fault double above covers this");
    QTemporaryDir dir;
    fixture::make(dir.path(), { "R/F.TXT", "R/A/G.TXT" });
    // Leaves R/A with only the owner's write bit, so listing it fails for any user but root, whom
    // the skip above excludes.
    QFile::setPermissions(dir.path() + QStringLiteral("/R/A"), QFile::WriteOwner);
    LocalFileOperations files;
    LocalFolderReader reader;
    const RenameReport report
        = renameFolderToLowercase(dir.path() + QStringLiteral("/R"), true, { &files, &reader });
    // Permissions are restored before the checks, since a failed check returns at once and the
    // temporary folder must then still be removable.
    QFile::setPermissions(dir.path() + QStringLiteral("/R/A"),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(report.outcome, RenameOutcome::Refused);
    QVERIFY(hasProblem(report, RenameProblem::Unreadable));
    // F.TXT keeps its upper-case name, so the refusal came before any rename.
    QVERIFY(QFile::exists(dir.path() + QStringLiteral("/R/F.TXT")));
}

// Fails the first rename, then the second, and so on through each of the eight; every failure must
// give an Undone report with nothing left over and the tree as it started. At failAt 9 no call
// fails and the run is Done, which ends the loop.
void LowercaseRenameTest::failureUndoesEveryRename()
{
    for (int failAt = 1;; ++failAt) {
        QTemporaryDir dir;
        fixture::make(dir.path(), nestedTree);
        const auto before = fixture::snapshot(dir.path());
        FaultyFileOperations files;
        files.failAt = failAt;
        LocalFolderReader reader;
        const RenameReport report
            = renameFolderToLowercase(dir.path() + QStringLiteral("/R"), true, { &files, &reader });
        if (report.outcome == RenameOutcome::Done) {
            QCOMPARE(failAt, 9); // eight renames, all failed in turn
            break;
        }
        QCOMPARE(report.outcome, RenameOutcome::Undone);
        QVERIFY(report.leftOver.isEmpty());
        QCOMPARE(fixture::snapshot(dir.path()), before);
    }
}

// IgnoresCase reports both renames as done though the names on disk are unchanged, so the renamer
// must notice the missing new name and report NotChanged instead of success.
void LowercaseRenameTest::nameTheDiskDidNotTakeIsAFailure()
{
    QTemporaryDir dir;
    fixture::make(dir.path(), { "D/A.TXT", "D/B.TXT" });
    LowercaseRenameState state = chosen(dir.path() + QStringLiteral("/D"), { "A.TXT", "B.TXT" });
    IgnoresCase files;
    LocalFolderReader reader;
    const RenameReport report = renameSelectionToLowercase(state, { &files, &reader });
    QVERIFY(!report.succeeded());
    QVERIFY(hasProblem(report, RenameProblem::NotChanged));
}

void LowercaseRenameTest::dryRunOnlyPlans()
{
    QTemporaryDir dir;
    fixture::make(dir.path(), nestedTree);
    const auto before = fixture::snapshot(dir.path());
    FaultyFileOperations files;
    LocalFolderReader reader;
    RenameContext context { &files, &reader };
    context.dryRun = true;
    const QString root = dir.path() + QStringLiteral("/R");
    const RenameReport report = renameFolderToLowercase(root, true, context);
    QCOMPARE(report.outcome, RenameOutcome::Done);
    // The 8 changes are the eight renames of the real walk; index 3 is Z.TXT, fourth in that order
    // after X.TXT, Y.TXT and W.Txt.
    QCOMPARE(report.changes.size(), 8);
    // Each change names the entry as it is and as it will be, parents' new names included.
    QCOMPARE(report.changes.at(3).from, root + QStringLiteral("/A/A1/Z.TXT"));
    QCOMPARE(report.changes.at(3).to, root + QStringLiteral("/a/a1/z.txt"));
    QVERIFY(files.log.isEmpty());
    QCOMPARE(fixture::snapshot(dir.path()), before);
}

// Each entry maps a relative path to its path after the run and the reason it is left alone; the
// after-path uses the parent's new name, as in sub/keep.txt.
void LowercaseRenameTest::dryRunTellsWhatItLeavesAlone_data()
{
    QTest::addColumn<bool>("subfolders");
    // Relative path before -> "path after: reason".
    QTest::addColumn<PathNotes>("passedOver");
    const PathNotes always = { { ".Hidden", ".Hidden: hidden" }, { ".Dot", ".Dot: hidden" },
        { "Pipe", "Pipe: special" }, { "same.txt", "same.txt: same" } };
    // Without sub-folders only R's direct entries are reported: the hidden file and folder, the
    // pipe and same.txt. Sub is renamed, so it is not listed, and nothing inside it is looked at.
    QTest::newRow("the folder only") << false << always;
    // Walking adds Link, renamed but not entered, and the entries inside Sub that are kept.
    auto walked = always;
    walked.insert("Link", "link: not entered");
    walked.insert("Sub/keep.txt", "sub/keep.txt: same");
    walked.insert("Sub/.In", "sub/.In: hidden");
    QTest::newRow("with the sub-folders") << true << walked;
}

// Up.TXT, Sub and Inner.TXT are changes and must not appear among passed-over entries; Pipe is
// made with mkfifo after the fixture so the tree holds a special file.
void LowercaseRenameTest::dryRunTellsWhatItLeavesAlone()
{
    QFETCH(bool, subfolders);
    QFETCH(PathNotes, passedOver);
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/R");
    fixture::make(dir.path(),
        { "R/Up.TXT", "R/same.txt", "R/.Hidden", "R/.Dot/X.TXT", "R/Sub/Inner.TXT",
            "R/Sub/keep.txt", "R/Sub/.In", "R/Link -> " + root + "/Sub" });
    QVERIFY(::mkfifo(QFile::encodeName(root + QStringLiteral("/Pipe")).constData(), 0600) == 0);
    FaultyFileOperations files;
    LocalFolderReader reader;
    RenameContext context { &files, &reader };
    context.dryRun = true;
    const RenameReport report = renameFolderToLowercase(root, subfolders, context);
    QCOMPARE(report.outcome, RenameOutcome::Done);
    // Turns each reason into the word the rows use, so shown can be compared with passedOver.
    static const QHash<int, QString> reasons
        = { { PassedOver::SameName, "same" }, { PassedOver::Hidden, "hidden" },
              { PassedOver::Special, "special" }, { PassedOver::LinkNotEntered, "not entered" } };
    PathNotes shown;
    for (const PassedOver &entry : report.passedOver) {
        // Both paths must lie under the root before its prefix is cut off.
        QVERIFY(entry.from.startsWith(root + u'/') && entry.to.startsWith(root + u'/'));
        shown.insert(entry.from.mid(root.size() + 1),
            entry.to.mid(root.size() + 1) + QStringLiteral(": ") + reasons.value(entry.reason));
    }
    QCOMPARE(shown, passedOver);
    QVERIFY(files.log.isEmpty());
}

void LowercaseRenameTest::rootFolderIsRefused_data()
{
    QTest::addColumn<QString>("folder"); // %1: a scratch folder holding a link to the root
    QTest::addColumn<bool>("subfolders");
    // Every row names the root, directly, with a dot or through the link top in the scratch
    // folder, and each must be refused whether sub-folders are walked or not.
    QTest::newRow("the root") << "/" << false;
    QTest::newRow("the root and everything below") << "/" << true;
    QTest::newRow("the root named with a dot") << "/." << true;
    QTest::newRow("a link to the root") << "%1/top" << true;
}

// The root's names are the system's own; as root, a walk from it would rename the machine.
void LowercaseRenameTest::rootFolderIsRefused()
{
    // The link is made in every row, but only the last row's %1 points at it; arg fills in the
    // scratch folder's path.
    QFETCH(QString, folder);
    QFETCH(bool, subfolders);
    QTemporaryDir dir;
    QVERIFY(QFile::link(QStringLiteral("/"), dir.filePath(QStringLiteral("top"))));
    FaultyFileOperations files;
    LocalFolderReader reader;
    const RenameReport report
        = renameFolderToLowercase(folder.arg(dir.path()), subfolders, { &files, &reader });
    // Exactly one problem, RootFolder, with its full message, and no rename attempted.
    QCOMPARE(report.outcome, RenameOutcome::Refused);
    QCOMPARE(report.problems.size(), 1);
    QCOMPARE(report.problems.first().kind, RenameProblem::RootFolder);
    QCOMPARE(describeRenameProblem(report.problems.first()),
        QStringLiteral(
            "the names in the root folder '/' are the system's own and may not be changed"));
    QVERIFY(files.log.isEmpty());
}

QTEST_GUILESS_MAIN(LowercaseRenameTest)
#include "tst_lowercaserename.moc"
