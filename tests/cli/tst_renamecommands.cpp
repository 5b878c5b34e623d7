/*
 * Tests the command-line renamer by running it as a child process on temporary folder trees and
 * checking its exit code, its stdout and stderr text, and the tree it leaves. Most tests build a
 * tree with fixture::make, take a snapshot, run the CLI through runQuilvaneCli, then compare
 * snapshots or printed plans. When the CLI must get argument bytes that are not UTF-8, the tests
 * go through /bin/sh and rawtree instead. One test makes the same choice through the in-process
 * renamers and requires both trees to match. Across the tests, a dry run must leave the snapshot
 * unchanged, and the verbose and JSON runs must repeat the dry run's plan.
 */
#include "core/filenames.h"
#include "renamers/lowercaserename.h"
#include "renamers/sequentialrename.h"

#include "clirun.h"
#include "rawnametree.h"
#include "renamefixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace quilvane;

namespace {
// Passes only the folder and arguments, so the other runQuilvaneCli parameters keep their
// defaults; tests that need a locale call runQuilvaneCli directly.
CliRun cli(const QString &folder, const QStringList &arguments)
{
    return runQuilvaneCli(folder, arguments);
}

// The shared starting tree has mixed-case names two folder levels deep, so lowercase renames both
// files and folders, while a.gif is already lower-case and stays as it is.
const QStringList tree = { "P/B.GIF", "P/a.gif", "P/C.Jpg", "P/Sub/D.TXT", "P/Sub/Deep/E.TXT" };
} // namespace

// Each private slot is one test; a slot ending in _data fills the rows that the same-named test
// reads with QFETCH.
class RenameCommandsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameResultAsTheWindows_data();
    void sameResultAsTheWindows();
    void dryRunPrintsAndChangesNothing();
    void exitCodes_data();
    void exitCodes();
    void namesThatAreNotUtf8_data();
    void namesThatAreNotUtf8();
    void folderWhereFilesGo_data();
    void folderWhereFilesGo();
    void numberingOrder_data();
    void numberingOrder();
    void verboseRunListsTheDryRunsPlan_data();
    void verboseRunListsTheDryRunsPlan();
    void jsonKeepsBytesThatAreNotUtf8();
};

void RenameCommandsTest::sameResultAsTheWindows_data()
{
    QTest::addColumn<QStringList>("arguments"); // relative to the copy's top folder
    // The files are numbered in the order given here, not by name: C.Jpg, then B.GIF, then a.gif.
    QTest::newRow("number") << QStringList { "number", "--prefix", "pic", "P/C.Jpg", "P/B.GIF",
        "P/a.gif" };
    // An empty prefix must be accepted as a value; arguments.at(2) then hands the same empty
    // string to the logic.
    QTest::newRow("number, empty prefix")
        << QStringList { "number", "--prefix", "", "P/B.GIF", "P/a.gif" };
    QTest::newRow("lowercase files") << QStringList { "lowercase", "P/B.GIF", "P/C.Jpg" };
    QTest::newRow("lowercase folder") << QStringList { "lowercase", "--folder", "P" };
    QTest::newRow("lowercase tree") << QStringList { "lowercase", "--folder", "P", "--recursive" };
}

void RenameCommandsTest::sameResultAsTheWindows()
{
    QFETCH(QStringList, arguments);
    // There are two copies of one tree: the CLI changes the first, the in-process logic the
    // second.
    QTemporaryDir byCli;
    QTemporaryDir byLogic;
    fixture::make(byCli.path(), tree);
    fixture::make(byLogic.path(), tree);
    const CliRun run = cli(byCli.path(), arguments);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));

    // The same choice made through the logic the windows use.
    LocalFileOperations files;
    LocalFolderReader reader;
    const RenameContext context { &files, &reader };
    const QString root = byLogic.path();
    QStringList names;
    // Only arguments that start with "P/" are file names, and that prefix is cut so the names are
    // relative to folder P; for example "P/C.Jpg" becomes "C.Jpg", while options and the value
    // "pic" are skipped.
    for (const QString &argument : arguments.mid(1)) {
        if (argument.startsWith(QStringLiteral("P/")))
            names.append(argument.mid(2));
    }
    RenameReport report;
    if (arguments.first() == u"number") {
        SequentialRenameState state;
        // The first part is the folder and the rest are names within it, and count includes the
        // folder; for the first row that is {root/P, C.Jpg, B.GIF, a.gif} with a count of 4.
        state.selection.parts = QStringList { root + QStringLiteral("/P") } + names;
        state.selection.count = int(state.selection.parts.size());
        // Every "number" row puts --prefix at index 1, so its value is at index 2.
        state.prefix = arguments.at(2);
        report = renameInSequence(state, context);
    } else if (arguments.contains(QStringLiteral("--folder"))) {
        report = renameFolderToLowercase(root + QStringLiteral("/P"),
            arguments.contains(QStringLiteral("--recursive")), context);
    } else {
        LowercaseRenameState state;
        state.selection.parts = QStringList { root + QStringLiteral("/P") } + names;
        state.selection.count = int(state.selection.parts.size());
        report = renameSelectionToLowercase(state, context);
    }
    QVERIFY(report.succeeded());
    QCOMPARE(fixture::snapshot(byCli.path()), fixture::snapshot(byLogic.path()));
    // This rules out a pass where both trees are equal only because neither renamer changed
    // anything.
    QVERIFY(!report.changes.isEmpty());
}

void RenameCommandsTest::dryRunPrintsAndChangesNothing()
{
    QTemporaryDir dir;
    fixture::make(dir.path(), tree);
    const auto before = fixture::snapshot(dir.path());
    // The paths as given: relative to the working folder.
    const QString p = QStringLiteral("P");

    // B.GIF is given first, so it becomes x1, and the extension is lower-cased from GIF to gif.
    CliRun run = cli(dir.path(), { "number", "--dry-run", "--prefix", "x", "P/B.GIF", "P/a.gif" });
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("%1/B.GIF → %1/x1.gif\n%1/a.gif → %1/x2.gif\n").arg(p));

    run = cli(dir.path(), { "lowercase", "--dry-run", "--folder", "P", "--recursive" });
    QCOMPARE(run.exitCode, 0);
    // All files come first, then folders from outer to inner; each source shows the names as they
    // are now, each target the names as they end up, so P/Sub/Deep goes to P/sub/deep.
    QCOMPARE(run.out.split(u'\n', Qt::SkipEmptyParts),
        QStringList({ p + "/B.GIF → " + p + "/b.gif", p + "/C.Jpg → " + p + "/c.jpg",
            p + "/Sub/D.TXT → " + p + "/sub/d.txt",
            p + "/Sub/Deep/E.TXT → " + p + "/sub/deep/e.txt", p + "/Sub → " + p + "/sub",
            p + "/Sub/Deep → " + p + "/sub/deep" }));
    // Neither dry run may touch the tree.
    QCOMPARE(fixture::snapshot(dir.path()), before);

    // A line break in a name is shown escaped: one line a rename.
    QTemporaryDir odd;
    fixture::make(odd.path(), { "New\nLine.TXT", "Tab\tX.TXT" });
    // "--" ends the options so the odd names are taken literally; tab and newline print as \t and
    // \n.
    run = cli(odd.path(), { "lowercase", "--dry-run", "--", "New\nLine.TXT", "Tab\tX.TXT" });
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(
        run.out, QStringLiteral("New\\nLine.TXT → new\\nline.txt\nTab\\tX.TXT → tab\\tx.txt\n"));
}

void RenameCommandsTest::exitCodes_data()
{
    // A usage error must exit with 2, while a failure found when checking the files exits with 1.
    QTest::addColumn<QStringList>("extra"); // files made besides the tree
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("help") << QStringList() << QStringList { "number", "--help" } << 0;
    QTest::newRow("no prefix") << QStringList() << QStringList { "number", "P/a.gif" } << 2;
    QTest::newRow("no files") << QStringList() << QStringList { "number", "--prefix", "x" } << 2;
    QTest::newRow("files of two folders")
        << QStringList() << QStringList { "number", "--prefix", "x", "P/a.gif", "P/Sub/D.TXT" }
        << 2;
    QTest::newRow("unknown option")
        << QStringList() << QStringList { "lowercase", "--all", "P/a.gif" } << 2;
    QTest::newRow("recursive without folder")
        << QStringList() << QStringList { "lowercase", "--recursive", "P/a.gif" } << 2;
    QTest::newRow("folder and files")
        << QStringList() << QStringList { "lowercase", "--folder", "P", "P/a.gif" } << 2;
    QTest::newRow("folder that is not there")
        << QStringList() << QStringList { "lowercase", "--folder", "Q" } << 1;
    // The extra P/x2.gif is the name B.GIF would get as the second file, so the plan collides with
    // an existing entry.
    QTest::newRow("final name taken")
        << QStringList { "P/x2.gif" }
        << QStringList { "number", "--prefix", "x", "P/a.gif", "P/B.GIF" } << 1;
    QTest::newRow("prefix leaves the folder")
        << QStringList() << QStringList { "number", "--prefix", "../x", "P/a.gif", "P/B.GIF" } << 1;
    QTest::newRow("missing file") << QStringList() << QStringList { "lowercase", "P/Gone.TXT" }
                                  << 1;
    // Lower-casing Deep/E.TXT would land on the extra Deep/e.txt.
    QTest::newRow("case collision")
        << QStringList { "P/Sub/Deep/e.txt" }
        << QStringList { "lowercase", "--folder", "P", "--recursive" } << 1;
}

void RenameCommandsTest::exitCodes()
{
    QFETCH(QStringList, extra);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    fixture::make(dir.path(), tree + extra);
    const auto before = fixture::snapshot(dir.path());
    const CliRun run = cli(dir.path(), arguments);
    QCOMPARE(run.exitCode, exitCode);
    // Every row must leave the tree as it was, so each failing check has to stop the run before
    // any rename is made.
    QCOMPARE(fixture::snapshot(dir.path()), before);
    // The only row that exits with 0 is --help, whose text must mention --prefix; each error must
    // begin with the program name and the command.
    if (exitCode != 0)
        QVERIFY(run.err.startsWith(QStringLiteral("quilvane-cli ") + arguments.first()));
    else
        QVERIFY(run.out.contains(QStringLiteral("--prefix")));
}

void RenameCommandsTest::namesThatAreNotUtf8_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("arguments"); // shell words; printf gives the bytes
    QTest::addColumn<QStringList>("planned"); // lines of the dry run, folder P as "P"
    QTest::addColumn<QStringList>("renamed"); // relative paths afterwards, as shown

    // Each row is added twice, for the C locale and for C.UTF-8, so the byte handling must not
    // depend on the locale.
    for (const QByteArray locale : { "C", "C.UTF-8" }) {
        // printf's octal escapes \351 and \377 give the bytes E9 and FF used in the tree; the plan
        // shows each undecodable byte as \x with lower-case hex.
        QTest::addRow("number, %s", locale.constData())
            << locale
            << QByteArray("number --prefix x \"$(printf 'P/Caf\\351.GIF')\" "
                          "\"$(printf 'P/\\377.TXT')\" P/ok.GIF")
            << QStringList { "P/Caf\\xe9.GIF → P/x1.gif", "P/\\xff.TXT → P/x2.txt",
                   "P/ok.GIF → P/x3.gif" }
            << QStringList { "P", "P/Sub\\xe9", "P/Sub\\xe9/D\\xff.TXT", "P/x1.gif", "P/x2.txt",
                   "P/x3.gif" };
        QTest::addRow("lowercase files, %s", locale.constData())
            << locale << QByteArray("lowercase \"$(printf 'P/Caf\\351.GIF')\" P/ok.GIF")
            << QStringList { "P/Caf\\xe9.GIF → P/caf\\xe9.gif", "P/ok.GIF → P/ok.gif" }
            << QStringList { "P", "P/Sub\\xe9", "P/Sub\\xe9/D\\xff.TXT", "P/\\xff.TXT",
                   "P/caf\\xe9.gif", "P/ok.gif" };
        // In the recursive run, the folder Sub\xe9 is planned after the file inside it.
        QTest::addRow("lowercase tree, %s", locale.constData())
            << locale << QByteArray("lowercase --folder P --recursive")
            << QStringList { "P/Caf\\xe9.GIF → P/caf\\xe9.gif", "P/ok.GIF → P/ok.gif",
                   "P/\\xff.TXT → P/\\xff.txt", "P/Sub\\xe9/D\\xff.TXT → P/sub\\xe9/d\\xff.txt",
                   "P/Sub\\xe9 → P/sub\\xe9" }
            << QStringList { "P", "P/\\xff.txt", "P/caf\\xe9.gif", "P/ok.gif", "P/sub\\xe9",
                   "P/sub\\xe9/d\\xff.txt" };
    }
}

// Names from an old Windows disk, given as bytes on the command line, in the C locale and in a
// UTF-8 one: the dry run shows each undecodable byte escaped, and the run then does just that.
void RenameCommandsTest::namesThatAreNotUtf8()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, arguments);
    QFETCH(QStringList, planned);
    QFETCH(QStringList, renamed);
    QTemporaryDir dir;
    // rawtree works on native bytes, so names that are not UTF-8 are made exactly as written.
    const QByteArray root = QFile::encodeName(dir.path());
    // Entries that end in "/" are folders.
    rawtree::make(root,
        { "P/", "P/Caf\xE9.GIF", "P/\xFF.TXT", "P/ok.GIF", "P/Sub\xE9/", "P/Sub\xE9/D\xFF.TXT" });
    const auto before = rawtree::snapshot(root);
    // A separate empty folder is used for the XDG state and config, so the test never writes to
    // the user's own.
    const QTemporaryDir state;
    // The shell turns the printf escapes into bytes of the arguments.
    const auto run = [&](const QString &option) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        // The jobs' journal stays out of the user's own state folder.
        environment.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), state.path());
        process.setProcessEnvironment(environment);
        const QString words = QString::fromLatin1(arguments);
        // The shell expands $(printf ...) into raw bytes, and "$0" is the CLI path passed after
        // the script; for example, with "--dry-run" the first row runs exec "$0" number --dry-run
        // --prefix x followed by the file words.
        const QString script = QStringLiteral("exec \"$0\" %1 %2 %3")
                                   .arg(words.section(u' ', 0, 0), option, words.section(u' ', 1));
        process.start(QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), script, QStringLiteral(QUILVANE_CLI) });
        CliRun result;
        if (!process.waitForFinished(60000))
            return result;
        // A crash counts as exit code -1, so it can never pass as 0.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    };

    const CliRun dry = run(QStringLiteral("--dry-run"));
    QVERIFY2(dry.exitCode == 0, qPrintable(dry.err));
    QStringList lines = dry.out.split(u'\n', Qt::SkipEmptyParts);
    // Any absolute prefix of the temporary folder is removed so the lines compare as relative
    // paths; both lists are sorted because this test does not check the plan's order.
    lines.replaceInStrings(dir.path() + u'/', QString());
    lines.sort();
    planned.sort();
    QCOMPARE(lines, planned);
    QCOMPARE(rawtree::snapshot(root), before);

    const CliRun real = run(QString());
    QVERIFY2(real.exitCode == 0, qPrintable(real.err));
    QStringList now;
    const auto after = rawtree::snapshot(root);
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        now.append(displayName(nameFromNative(it.key())));
    now.sort();
    renamed.sort();
    QCOMPARE(now, renamed);
    // Every file kept its content under its new name.
    QCOMPARE(after.values().count("dir"), before.values().count("dir"));
    QList<QByteArray> contents = after.values();
    QList<QByteArray> original = before.values();
    // Sorting both value lists compares the contents as a multiset: each file's bytes must survive
    // under some name, whatever it is now called.
    std::sort(contents.begin(), contents.end());
    std::sort(original.begin(), original.end());
    QCOMPARE(contents, original);
}

void RenameCommandsTest::folderWhereFilesGo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err"); // all of it
    QTest::addColumn<QStringList>("renamed"); // the tree afterwards, when it changes

    // Errors are compared word for word, so the English rows pin the locale.
    const QStringList english { "LC_ALL=C.UTF-8" };
    // An empty "renamed" list means the tree must stay exactly as it was.
    const QStringList same;
    QTest::newRow("lowercase, a folder as a file")
        << QStringList { "lowercase", "P/Sub" } << english << 1
        << "quilvane-cli lowercase: 'P/Sub' is a folder, not a file; to lower-case the names in "
           "it, use '--folder=P/Sub' (add -r for everything below it)\n"
           "quilvane-cli lowercase: nothing was renamed\n"
        << same;
    // Once it printed "Renamed 0 of 1 files." for a folder whose name was lower-case already.
    QTest::newRow("lowercase, a lower-case folder among files, in Chinese")
        << QStringList { "lowercase", "P/B.GIF", "P/low/" } << QStringList { "LC_ALL=zh_CN.UTF-8" }
        << 1
        << "quilvane-cli lowercase: “P/low/”是文件夹，不是文件；要把其中的名字改为小写，请用"
           "“--folder=P/low/”（加 -r 包括其下的全部）\n"
           "quilvane-cli lowercase: 没有更改任何文件\n"
        << same;
    // A file given to --folder is refused without the "nothing was renamed" line.
    QTest::newRow("lowercase --folder, a file as the folder")
        << QStringList { "lowercase", "--folder", "P/B.GIF" } << english << 1
        << "quilvane-cli lowercase: 'P/B.GIF' is not a folder; to lower-case its own name, give "
           "it without --folder\n"
        << same;
    // Even "." is refused as a file, with a hint to name the files inside it.
    QTest::newRow("number, the working folder as a file")
        << QStringList { "number", "--prefix", "x", "." } << english << 1
        << "quilvane-cli number: '.' is a folder, not a file; to number the files in it, give "
           "them ('./*')\n"
           "quilvane-cli number: nothing was renamed\n"
        << same;
    // A link to a folder is an entry of its own: renamed, never entered.
    QTest::newRow("lowercase, a link to a folder")
        << QStringList { "lowercase", "P/LINK" } << english << 0 << ""
        << QStringList { "P/B.GIF", "P/a.gif", "P/C.Jpg", "P/Sub/D.TXT", "P/Sub/Deep/E.TXT",
               "P/low/", "P/link -> Sub" };
}

void RenameCommandsTest::folderWhereFilesGo()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, locale);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    QFETCH(QStringList, renamed);
    QTemporaryDir dir;
    // The extra entries are a folder whose name is already lower-case and a link named LINK that
    // points to Sub.
    const QStringList made = tree + QStringList { "P/low/", "P/LINK -> Sub" };
    fixture::make(dir.path(), made);
    const auto before = fixture::snapshot(dir.path());
    const CliRun run = runQuilvaneCli(dir.path(), arguments, QByteArray(), locale);
    // The whole of stderr is compared before the exit code, so a wrong message shows first.
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, exitCode);
    if (renamed.isEmpty()) {
        QCOMPARE(fixture::snapshot(dir.path()), before);
        return;
    }
    QTemporaryDir expected;
    fixture::make(expected.path(), renamed);
    // Only the paths are compared, which shows that the link was renamed to "link" and that Sub
    // was not entered.
    QCOMPARE(fixture::snapshot(dir.path()).keys(), fixture::snapshot(expected.path()).keys());
}

void RenameCommandsTest::numberingOrder_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<QStringList>("numbered"); // the names given, in the order numbered

    // Given in the order a shell's glob gives them in a UTF-8 locale. IMG_2 and img_1 are as old
    // as each other, IMG_10 older; b.txt and IMG_10 are as large as each other.
    const QStringList english { "LC_ALL=C.UTF-8" };
    // This is the order a UTF-8 shell glob gives, and it also serves as the expected order for
    // "given" and for no --sort option at all.
    const QStringList all { "b.txt", "IMG_1.jpg", "img_1.jpg", "IMG_10.JPG", "IMG_2.JPG" };
    QTest::newRow("given") << QStringList() << english << all;
    QTest::newRow("--sort=given") << QStringList { "--sort=given" } << english << all;
    // In byte order, every upper-case letter sorts before every lower-case one, so b.txt and
    // img_1.jpg come last.
    QTest::newRow("name: by bytes, upper case first")
        << QStringList { "--sort", "name" } << english
        << QStringList { "IMG_1.jpg", "IMG_10.JPG", "IMG_2.JPG", "b.txt", "img_1.jpg" };
    // Number runs compare as numbers and case is ignored; IMG_1 and img_1 tie, and the bytes break
    // the tie, putting IMG_1 first.
    QTest::newRow("natural: 2 before 10, case aside, ties by bytes")
        << QStringList { "--sort", "natural" } << english
        << QStringList { "b.txt", "IMG_1.jpg", "img_1.jpg", "IMG_2.JPG", "IMG_10.JPG" };
    QTest::newRow("natural in Chinese")
        << QStringList { "--sort", "natural" } << QStringList { "LC_ALL=zh_CN.UTF-8" }
        << QStringList { "b.txt", "IMG_1.jpg", "img_1.jpg", "IMG_2.JPG", "IMG_10.JPG" };
    // The ages are 400 for IMG_10, 300 for both img_1 and IMG_2, 100 for b.txt and 50 for IMG_1;
    // the tie puts img_1 before IMG_2, which is not byte order.
    QTest::newRow("mtime: oldest first, equal times by name")
        << QStringList { "--sort", "mtime" } << english
        << QStringList { "IMG_10.JPG", "img_1.jpg", "IMG_2.JPG", "b.txt", "IMG_1.jpg" };
    // The sizes run from 1 to 4; b.txt and IMG_10 both have 4 bytes, and b.txt comes first.
    QTest::newRow("size: smallest first, equal sizes by name")
        << QStringList { "--sort", "size" } << english
        << QStringList { "IMG_1.jpg", "img_1.jpg", "IMG_2.JPG", "b.txt", "IMG_10.JPG" };
}

// The dry run lists the plan in the order the files are numbered; the run does the same.
void RenameCommandsTest::numberingOrder()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, locale);
    QFETCH(QStringList, numbered);
    QTemporaryDir dir;
    // name -> size, age in seconds
    const QList<std::tuple<QString, int, int>> files { { "b.txt", 4, 100 }, { "IMG_1.jpg", 1, 50 },
        { "img_1.jpg", 2, 300 }, { "IMG_10.JPG", 4, 400 }, { "IMG_2.JPG", 3, 300 } };
    const QDateTime now = QDateTime::currentDateTime();
    QStringList given;
    // The time is set only after the content is written and the file closed, so no pending write
    // follows it.
    for (const auto &[name, size, age] : files) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.setFileTime(now.addSecs(-age), QFileDevice::FileModificationTime));
        given.append(name);
    }
    QStringList expected;
    // The expected line for each file uses its position, counting from 1; for example, IMG_10.JPG
    // in fourth place gives "IMG_10.JPG → x4.jpg".
    for (qsizetype i = 0; i < numbered.size(); ++i) {
        const QString extension = numbered.at(i).section(u'.', -1).toLower();
        expected.append(numbered.at(i) + QStringLiteral(" → x%1.").arg(i + 1) + extension);
    }
    // -n asks for the dry run, whose lines must be in the numbering order.
    const CliRun dry = runQuilvaneCli(dir.path(),
        QStringList { "number", "-n", "--prefix", "x" } + options + given, QByteArray(), locale);
    QVERIFY2(dry.exitCode == 0, qPrintable(dry.err));
    QCOMPARE(dry.out.split(u'\n', Qt::SkipEmptyParts), expected);

    const CliRun run = runQuilvaneCli(dir.path(),
        QStringList { "number", "--prefix", "x" } + options + given, QByteArray(), locale);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Each new name must hold the size of the file planned for it, showing that the real run
    // numbered in the same order.
    for (qsizetype i = 0; i < numbered.size(); ++i) {
        const int size = std::get<1>(*std::find_if(files.cbegin(), files.cend(),
            [&](const auto &file) { return std::get<0>(file) == numbered.at(i); }));
        QCOMPARE(
            QFileInfo(dir.filePath(expected.at(i).section(QStringLiteral(" → "), 1))).size(), size);
    }
}

void RenameCommandsTest::verboseRunListsTheDryRunsPlan_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("summary"); // the last line of the run
    QTest::addColumn<QStringList>("plan"); // as the dry run lists it

    // Numbers 8 to 10 are used, and 10 has two digits, so every number is padded to two: p08, p09,
    // p10.
    QTest::newRow("number from 8, two digits")
        << QStringList { "number", "--prefix", "p", "--start", "8", "P/C.Jpg", "P/B.GIF",
               "P/a.gif" }
        << "Renamed 3 files."
        << QStringList { "P/C.Jpg → P/p08.jpg", "P/B.GIF → P/p09.gif", "P/a.gif → P/p10.gif" };
    // From 0, the largest number is 1, so there is no padding.
    QTest::newRow("number from 0")
        << QStringList { "number", "--prefix", "p", "--start=0", "P/B.GIF", "P/a.gif" }
        << "Renamed 2 files." << QStringList { "P/B.GIF → P/p0.gif", "P/a.gif → P/p1.gif" };
    // 99 and 100 give a width of three, so the first name becomes p099.
    QTest::newRow("number from 99: the largest number sets the width")
        << QStringList { "number", "--prefix", "p", "--start", "99", "P/B.GIF", "P/a.gif" }
        << "Renamed 2 files." << QStringList { "P/B.GIF → P/p099.gif", "P/a.gif → P/p100.gif" };
    // a.gif is unchanged, so it makes no plan line and the summary counts 1 of 2.
    QTest::newRow("lowercase, a name already lower-case") << QStringList { "lowercase", "P/a.gif",
        "P/C.Jpg" } << "Renamed 1 of 2 files." << QStringList { "P/C.Jpg → P/c.jpg" };
    // Five files are found; four of them plus the two folders Sub and Deep make six renamed
    // entries, since a.gif stays.
    QTest::newRow("lowercase a tree: each entry as it is renamed")
        << QStringList { "lowercase", "--folder", "P", "-r" } << "Found 5 files; renamed 6 entries."
        << QStringList { "P/B.GIF → P/b.gif", "P/C.Jpg → P/c.jpg", "P/Sub/D.TXT → P/sub/d.txt",
               "P/Sub/Deep/E.TXT → P/sub/deep/e.txt", "P/Sub → P/sub", "P/Sub/Deep → P/sub/deep" };
}

// -v prints the dry run's lines, each as its rename is made, then the summary; --json gives the
// plan as one document and the run as JSON Lines, the same changes both ways.
void RenameCommandsTest::verboseRunListsTheDryRunsPlan()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, summary);
    QFETCH(QStringList, plan);
    QTemporaryDir byText;
    QTemporaryDir byJson;
    fixture::make(byText.path(), tree);
    fixture::make(byJson.path(), tree);

    // The dry run leaves byText as it was, so the -v run that follows works on the same tree.
    CliRun run = cli(byText.path(), arguments + QStringList { "--dry-run" });
    QCOMPARE(run.out.split(u'\n', Qt::SkipEmptyParts), plan);
    run = cli(byText.path(), arguments + QStringList { "-v" });
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The output must be exactly the plan lines and then the summary, each ending in a newline.
    QCOMPARE(run.out, (plan + QStringList { summary }).join(u'\n') + u'\n');

    run = cli(byJson.path(), arguments + QStringList { "--dry-run", "--json" });
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The dry run gives one JSON document, and its "changes" array lists each change's from and
    // to.
    QJsonArray planned = document.object().value("changes").toArray();
    QStringList lines;
    for (const QJsonValue change : std::as_const(planned))
        lines.append(change["from"].toString() + " → " + change["to"].toString());
    QCOMPARE(lines, plan);

    run = cli(byJson.path(), arguments + QStringList { "-v", "--json" });
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QJsonArray streamed;
    QJsonObject end;
    // Each line is one JSON object; the object that has a "summary" key ends the run, and every
    // other object is one change.
    for (const QString &line : run.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonDocument object = QJsonDocument::fromJson(line.toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        if (object.object().contains("summary"))
            end = object.object();
        else
            streamed.append(object.object());
    }
    // The streamed changes must equal the planned objects field for field.
    QCOMPARE(streamed, planned);
    QCOMPARE(end.value("summary").toString(), summary);
    QCOMPARE(end.value("changed").toInt(), plan.size());
    // The final object must name a non-empty job.
    QVERIFY(!end.value("job").toString().isEmpty());
    // Text and JSON runs must leave the same tree.
    QCOMPARE(fixture::snapshot(byJson.path()), fixture::snapshot(byText.path()));
}

// JSON text cannot hold a byte that is not UTF-8: the path shows it as the listing does, and
// "raw" gives the exact bytes.
void RenameCommandsTest::jsonKeepsBytesThatAreNotUtf8()
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    rawtree::make(root, { "P/", "P/Caf\xE9.GIF", "P/ok.GIF" });
    QProcess process;
    process.setWorkingDirectory(dir.path());
    // LC_ALL is set inside the script, and the shell's printf supplies the byte E9.
    process.start(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"),
            QStringLiteral("LC_ALL=C.UTF-8 exec \"$0\" number -n --json --prefix x "
                           "\"$(printf 'P/Caf\\351.GIF')\" P/ok.GIF"),
            QStringLiteral(QUILVANE_CLI) });
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QJsonArray changes
        = QJsonDocument::fromJson(process.readAllStandardOutput()).object()["changes"].toArray();
    QCOMPARE(changes.size(), 2);
    const QJsonObject odd = changes.at(0).toObject();
    // The "from" text shows the byte escaped, as the listing does, while raw.from holds the exact
    // bytes in base64.
    QCOMPARE(odd["from"].toString(), QStringLiteral("P/Caf\\xe9.GIF"));
    QCOMPARE(QByteArray::fromBase64(odd["raw"]["from"].toString().toLatin1()),
        QByteArray("P/Caf\xE9.GIF"));
    QCOMPARE(odd["to"].toString(), QStringLiteral("P/x1.gif"));
    // The new name is plain UTF-8, so raw has no "to", and the fully UTF-8 second change has no
    // raw at all.
    QVERIFY(!odd["raw"].toObject().contains("to"));
    QVERIFY(!changes.at(1).toObject().contains("raw"));
}

// This gives main without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(RenameCommandsTest)
#include "tst_renamecommands.moc"
