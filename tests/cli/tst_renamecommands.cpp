#include "renamers/lowercaserename.h"
#include "renamers/sequentialrename.h"

#include "clirun.h"
#include "renamefixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace quilvane;

namespace {
CliRun cli(const QString &folder, const QStringList &arguments)
{
    return runQuilvaneCli(folder, arguments);
}

const QStringList tree = { "P/B.GIF", "P/a.gif", "P/C.Jpg", "P/Sub/D.TXT", "P/Sub/Deep/E.TXT" };
} // namespace

class RenameCommandsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameResultAsTheWindows_data();
    void sameResultAsTheWindows();
    void dryRunPrintsAndChangesNothing();
    void exitCodes_data();
    void exitCodes();
};

void RenameCommandsTest::sameResultAsTheWindows_data()
{
    QTest::addColumn<QStringList>("arguments"); // relative to the copy's top folder
    QTest::newRow("number") << QStringList { "number", "--prefix", "pic", "P/C.Jpg", "P/B.GIF",
        "P/a.gif" };
    QTest::newRow("number, empty prefix")
        << QStringList { "number", "--prefix", "", "P/B.GIF", "P/a.gif" };
    QTest::newRow("lowercase files") << QStringList { "lowercase", "P/B.GIF", "P/C.Jpg" };
    QTest::newRow("lowercase folder") << QStringList { "lowercase", "--folder", "P" };
    QTest::newRow("lowercase tree") << QStringList { "lowercase", "--folder", "P", "--recursive" };
}

void RenameCommandsTest::sameResultAsTheWindows()
{
    QFETCH(QStringList, arguments);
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
    for (const QString &argument : arguments.mid(1)) {
        if (argument.startsWith(QStringLiteral("P/")))
            names.append(argument.mid(2));
    }
    RenameReport report;
    if (arguments.first() == u"number") {
        SequentialRenameState state;
        state.selection.parts = QStringList { root + QStringLiteral("/P") } + names;
        state.selection.count = int(state.selection.parts.size());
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
    QVERIFY(!report.changes.isEmpty());
}

void RenameCommandsTest::dryRunPrintsAndChangesNothing()
{
    QTemporaryDir dir;
    fixture::make(dir.path(), tree);
    const auto before = fixture::snapshot(dir.path());
    // The paths as given: relative to the working folder.
    const QString p = QStringLiteral("P");

    CliRun run = cli(dir.path(), { "number", "--dry-run", "--prefix", "x", "P/B.GIF", "P/a.gif" });
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("%1/B.GIF → %1/x1.gif\n%1/a.gif → %1/x2.gif\n").arg(p));

    run = cli(dir.path(), { "lowercase", "--dry-run", "--folder", "P", "--recursive" });
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.split(u'\n', Qt::SkipEmptyParts),
        QStringList({ p + "/B.GIF → " + p + "/b.gif", p + "/C.Jpg → " + p + "/c.jpg",
            p + "/Sub/D.TXT → " + p + "/sub/d.txt",
            p + "/Sub/Deep/E.TXT → " + p + "/sub/deep/e.txt", p + "/Sub → " + p + "/sub",
            p + "/Sub/Deep → " + p + "/sub/deep" }));
    QCOMPARE(fixture::snapshot(dir.path()), before);
}

void RenameCommandsTest::exitCodes_data()
{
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
    QTest::newRow("final name taken")
        << QStringList { "P/x2.gif" }
        << QStringList { "number", "--prefix", "x", "P/a.gif", "P/B.GIF" } << 1;
    QTest::newRow("prefix leaves the folder")
        << QStringList() << QStringList { "number", "--prefix", "../x", "P/a.gif", "P/B.GIF" } << 1;
    QTest::newRow("missing file") << QStringList() << QStringList { "lowercase", "P/Gone.TXT" }
                                  << 1;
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
    QCOMPARE(fixture::snapshot(dir.path()), before);
    if (exitCode != 0)
        QVERIFY(run.err.startsWith(QStringLiteral("quilvane-cli ") + arguments.first()));
    else
        QVERIFY(run.out.contains(QStringLiteral("--prefix")));
}

QTEST_GUILESS_MAIN(RenameCommandsTest)
#include "tst_renamecommands.moc"
