#include "core/filenames.h"
#include "renamers/lowercaserename.h"
#include "renamers/sequentialrename.h"

#include "clirun.h"
#include "rawnametree.h"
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
    void namesThatAreNotUtf8_data();
    void namesThatAreNotUtf8();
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

    // A line break in a name is shown escaped: one line a rename.
    QTemporaryDir odd;
    fixture::make(odd.path(), { "New\nLine.TXT", "Tab\tX.TXT" });
    run = cli(odd.path(), { "lowercase", "--dry-run", "--", "New\nLine.TXT", "Tab\tX.TXT" });
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(
        run.out, QStringLiteral("New\\nLine.TXT → new\\nline.txt\nTab\\tX.TXT → tab\\tx.txt\n"));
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

void RenameCommandsTest::namesThatAreNotUtf8_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("arguments"); // shell words; printf gives the bytes
    QTest::addColumn<QStringList>("planned"); // lines of the dry run, folder P as "P"
    QTest::addColumn<QStringList>("renamed"); // relative paths afterwards, as shown

    for (const QByteArray locale : { "C", "C.UTF-8" }) {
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
    const QByteArray root = QFile::encodeName(dir.path());
    rawtree::make(root,
        { "P/", "P/Caf\xE9.GIF", "P/\xFF.TXT", "P/ok.GIF", "P/Sub\xE9/", "P/Sub\xE9/D\xFF.TXT" });
    const auto before = rawtree::snapshot(root);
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
        const QString script = QStringLiteral("exec \"$0\" %1 %2 %3")
                                   .arg(words.section(u' ', 0, 0), option, words.section(u' ', 1));
        process.start(QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), script, QStringLiteral(QUILVANE_CLI) });
        CliRun result;
        if (!process.waitForFinished(60000))
            return result;
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    };

    const CliRun dry = run(QStringLiteral("--dry-run"));
    QVERIFY2(dry.exitCode == 0, qPrintable(dry.err));
    QStringList lines = dry.out.split(u'\n', Qt::SkipEmptyParts);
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
    std::sort(contents.begin(), contents.end());
    std::sort(original.begin(), original.end());
    QCOMPARE(contents, original);
}

QTEST_GUILESS_MAIN(RenameCommandsTest)
#include "tst_renamecommands.moc"
