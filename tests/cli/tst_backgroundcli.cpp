#include "backgroundfixture.h"
#include "background/applybackground.h"
#include "background/backgroundstate.h"
#include "background/pagescan.h"
#include "core/fileselection.h"

#include "clirun.h"

#include <QProcess>
#include <QtTest>

using namespace quilvane;

using Files = QMap<QString, QByteArray>;

namespace {
// Runs the built command in the scratch folder; paths in the arguments are relative to it.
CliRun runCli(const Scratch &s, const QStringList &arguments)
{
    return runQuilvaneCli(s.root(), QStringList { QStringLiteral("background") } + arguments);
}

const Files pages { { "index.htm", "<html>\r\n<body background=\"index.jpg\">\r\nhi" },
    { "index.jpg", "old" }, { "frame.htm", "<FRAMESET>" }, { "two.htm", "<body class=\"x\">" },
    { "two.jpg", "photo" }, { "notes.txt", "left alone" } };

void setUp(const Scratch &s)
{
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        s.write(QStringLiteral("web/") + it.key(), it.value());
    s.write(QStringLiteral("pics/a.jpg"), "\xFF\xD8\xFF" "JPEG-a");
    s.write(QStringLiteral("pics/b.jpg"), "\xFF\xD8\xFF" "JPEG-b");
}
} // namespace

class BackgroundCliTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameFilesAsTheWizard_data();
    void sameFilesAsTheWizard();
    void dryRunChangesNothing_data();
    void dryRunChangesNothing();
    void exitCodes_data();
    void exitCodes();
};

void BackgroundCliTest::sameFilesAsTheWizard_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("name");
    QTest::newRow("one page") << QStringList { "index.htm" } << "";
    QTest::newRow("a batch with a frameset page")
        << QStringList { "frame.htm", "index.htm", "two.htm" } << "bg";
}

void BackgroundCliTest::sameFilesAsTheWizard()
{
    QFETCH(QStringList, chosen);
    QFETCH(QString, name);

    // The wizard's way, second image shown.
    Scratch wizard;
    setUp(wizard);
    {
        LocalFileOperations files;
        BackgroundState state;
        QStringList paths;
        for (const QString &page : chosen)
            paths.append(wizard.web() + page);
        splitSelection(paths, state.pageSelection);
        setSelectionSeparator(state.pageSelection);
        NullProgress progress;
        QCOMPARE(int(scanChosenPages(files, state, ScanOptions(), progress).outcome),
            int(ScanOutcome::Accepted));
        splitSelection({ wizard.pics() + "a.jpg", wizard.pics() + "b.jpg" }, state.imageSelection);
        setSelectionSeparator(state.imageSelection);
        QVERIFY(checkImageChoice(files, state, wizard.path("program")).isEmpty());
        choosePreviewPage(state);
        QVERIFY(copyWorkImage(files, state, 1, nullptr));
        QVERIFY(copyWorkImage(files, state, 2, nullptr));
        state.commonName = name;
        QCOMPARE(int(applyBackground(files, state, progress).status), int(ApplyStatus::Applied));
    }

    Scratch cli;
    setUp(cli);
    QStringList arguments { "--image", "pics/b.jpg" };
    if (!name.isEmpty())
        arguments << "--name" << name;
    for (const QString &page : chosen)
        arguments.append("web/" + page);
    const CliRun run = runCli(cli, arguments);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("已将选择的背景文件复制命名为")), qPrintable(run.out));
    QCOMPARE(cli.snapshot(), wizard.snapshot());
    QVERIFY(cli.snapshot() != pages);
    if (chosen.contains("frame.htm"))
        QVERIFY2(run.err.contains("frame.htm"), qPrintable(run.err));
}

void BackgroundCliTest::dryRunChangesNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expectedLines");

    QTest::newRow("one page") << QStringList { "--image", "pics/a.jpg", "web/index.htm" }
                              << QStringList { "web/index.htm: \"index.jpg\" -> \"index.jpg\"",
                                     "replace web/index.jpg" };
    QTest::newRow("batch") << QStringList { "--image", "pics/a.jpg", "--name", "bg",
        "web/index.htm", "web/two.htm" }
                           << QStringList { "web/index.htm: \"index.jpg\" -> \"bg.jpg\"",
                                  "  remove web/index.jpg", "web/two.htm: (none) -> \"bg.jpg\"",
                                  "create web/bg.jpg" };
}

void BackgroundCliTest::dryRunChangesNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expectedLines);
    Scratch s;
    setUp(s);
    // A read-only page stays read-only: the dry run resets nothing.
    QFile::setPermissions(s.web() + "index.htm", QFile::ReadOwner | QFile::ReadUser);
    const CliRun run = runCli(s, arguments << "--dry-run");
    QCOMPARE(run.exitCode, 0);
    QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    for (QString &line : lines)
        line.replace(s.root() + u'/', QString());
    QCOMPARE(lines, expectedLines);
    QCOMPARE(s.snapshot(), pages);
    QVERIFY(!(QFileInfo(s.web() + "index.htm").permissions() & QFile::WriteOwner));
}

void BackgroundCliTest::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("userFile"); // made before the run
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message"); // a part of stderr

    QTest::newRow("help") << QStringList { "--help" } << "" << 0 << "";
    QTest::newRow("no page") << QStringList { "--image", "pics/a.jpg" } << "" << 2 << "no page";
    QTest::newRow("no image") << QStringList { "web/index.htm" } << "" << 2 << "--image";
    QTest::newRow("unknown option")
        << QStringList { "--colour", "web/index.htm" } << "" << 2 << "colour";
    QTest::newRow("several pages without a name")
        << QStringList { "--image", "pics/a.jpg", "web/index.htm", "web/two.htm" } << "" << 2
        << "--name";
    QTest::newRow("a name for one page") << QStringList { "--image", "pics/a.jpg", "--name", "bg",
        "web/index.htm" } << "" << 2 << "--name";
    QTest::newRow("pages in two folders")
        << QStringList { "--image", "pics/a.jpg", "--name", "bg", "web/index.htm", "pics/a.jpg" }
        << "" << 2 << "one folder";
    QTest::newRow("a frameset page") << QStringList { "--image", "pics/a.jpg", "web/frame.htm" }
                                     << "" << 1 << "您所选的文件为多框架";
    QTest::newRow("a missing page")
        << QStringList { "--image", "pics/a.jpg", "web/gone.htm" } << "" << 1 << "gone.htm";
    QTest::newRow("a missing image")
        << QStringList { "--image", "pics/gone.jpg", "web/index.htm" } << "" << 1 << "gone.jpg";
    QTest::newRow("an image from the page folder") << QStringList { "--image", "web/two.jpg",
        "web/index.htm" } << "" << 1 << "禁止选择正在修改的目录";
    QTest::newRow("a name with an extension") << QStringList { "--image", "pics/a.jpg", "--name",
        "bg.jpg", "web/index.htm", "web/two.htm" }
                                              << "" << 1 << "请不要输入扩展名";
    QTest::newRow("a name that escapes the folder") << QStringList { "--image", "pics/a.jpg",
        "--name", "sub/bg", "web/index.htm", "web/two.htm" }
                                                    << "" << 1 << "文件名不能含有";
    QTest::newRow("a name already taken")
        << QStringList { "--image", "pics/a.jpg", "--name", "two", "web/index.htm", "web/two.htm" }
        << "" << 1 << "该文件已存在";
    QTest::newRow("a work file name taken by the user") << QStringList { "--image", "pics/a.jpg",
        "web/index.htm" } << "web/tempokhtm.htm" << 1 << "tempokhtm.htm";
    QTest::newRow("the work image name taken by the user") << QStringList { "--image", "pics/a.jpg",
        "web/two.htm" } << "web/bj2000.jpg" << 1 << "bj2000.jpg";
    QTest::newRow("a background file that is not the page's background")
        << QStringList { "--image", "pics/a.jpg", "web/two.htm" } << "" << 1 << "two.jpg";
}

void BackgroundCliTest::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, userFile);
    QFETCH(int, code);
    QFETCH(QString, message);
    Scratch s;
    setUp(s);
    if (!userFile.isEmpty())
        s.write(userFile, "the user's");
    const Files before = s.snapshot();
    const CliRun run = runCli(s, arguments);
    QCOMPARE(run.exitCode, code);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    if (code == 0)
        QVERIFY(run.out.contains("--image"));
    QCOMPARE(s.snapshot(), before);
}

QTEST_GUILESS_MAIN(BackgroundCliTest)
#include "tst_backgroundcli.moc"
