/*
 * Tests the "background" subcommand by running the built command as a child process in scratch
 * folders and comparing the files it leaves behind. Every scratch folder starts from setUp: the
 * fixed web pages under web/ and two small JPEG-headed pictures under pics/. Checks compare the
 * web/ snapshot with the fixture, with the snapshot taken before a refused run, or with the result
 * of the wizard's own library calls on a second scratch folder. Exit codes and messages are
 * checked under Chinese, English (C.UTF-8) and Taiwanese locales. One test needs root to run the
 * command as an ordinary user through setpriv, and another ties -v output, undo -v and a streamed
 * --json run to the dry run's plan.
 */
#include "background/applybackground.h"
#include "background/backgroundstate.h"
#include "background/pagescan.h"
#include "backgroundfixture.h"
#include "core/fileselection.h"

#include "clirun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace quilvane;

using Files = QMap<QString, QByteArray>;

namespace {
// Runs the built command in the scratch folder; paths in the arguments are relative to it.
CliRun runCli(const Scratch &s, const QStringList &arguments,
    const QStringList &locale = { QStringLiteral("LC_ALL=C.UTF-8") })
{
    // The "background" subcommand is put in front of the arguments and stdin is empty. The default
    // locale, C.UTF-8, is the one the tests treat as English.
    return runQuilvaneCli(
        s.root(), QStringList { QStringLiteral("background") } + arguments, QByteArray(), locale);
}

// Whether a text holds Chinese: an English run must hold none.
bool holdsChinese(const QString &text)
{
    // The string is checked one UTF-16 unit at a time, so surrogate halves (0xd800 to 0xdfff)
    // never count as Chinese.
    for (const QChar c : text) {
        // The range 0x3000 to 0x9fff takes in CJK punctuation, kana and the unified ideographs,
        // and 0xff00 upward takes in fullwidth forms. For example, the Chinese colon "：" (U+FF1A)
        // counts, so a Chinese-style "page：" line fails the English check.
        if ((c.unicode() >= 0x3000 && c.unicode() <= 0x9fff) || c.unicode() >= 0xff00)
            return true;
    }
    return false;
}

// The expected state of web/ before any change, since tests compare s.snapshot() with this map
// directly. index.htm has CRLF line ends and uses index.jpg as its background, frame.htm is a
// frameset, two.htm has a body with no background even though two.jpg sits beside it, and
// notes.txt is not a page.
const Files pages { { "index.htm", "<html>\r\n<body background=\"index.jpg\">\r\nhi" },
    { "index.jpg", "old" }, { "frame.htm", "<FRAMESET>" }, { "two.htm", "<body class=\"x\">" },
    { "two.jpg", "photo" }, { "notes.txt", "left alone" } };

// Fills a fresh scratch folder. Both pictures start with the JPEG start-of-image bytes and end
// differently, so a snapshot shows which one was copied.
void setUp(const Scratch &s)
{
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        s.write(QStringLiteral("web/") + it.key(), it.value());
    s.write(QStringLiteral("pics/a.jpg"),
        "\xFF\xD8\xFF"
        "JPEG-a");
    s.write(QStringLiteral("pics/b.jpg"),
        "\xFF\xD8\xFF"
        "JPEG-b");
}
} // namespace

// Each test slot runs once per row that its _data function adds.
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
    void runAsAnotherUser_data();
    void runAsAnotherUser();
    void verboseAndJson_data();
    void verboseAndJson();
};

// One row has a single page and no common name, and the other has a three-page batch with a
// frameset page and the common name "bg".
void BackgroundCliTest::sameFilesAsTheWizard_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("name");
    QTest::newRow("one page") << QStringList { "index.htm" } << "";
    QTest::newRow("a batch with a frameset page")
        << QStringList { "frame.htm", "index.htm", "two.htm" } << "bg";
}

// Builds the same change twice, once through the scan, image-check, preview and apply calls and
// once through the command line, and requires identical web/ folders.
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
        // The chosen pages go through the same selection splitting and separator setup that the
        // image list gets further down.
        splitSelection(paths, state.pageSelection);
        setSelectionSeparator(state.pageSelection);
        NullProgress progress;
        QCOMPARE(int(scanChosenPages(files, state, ScanOptions(), progress).outcome),
            int(ScanOutcome::Accepted));
        splitSelection({ wizard.pics() + "a.jpg", wizard.pics() + "b.jpg" }, state.imageSelection);
        setSelectionSeparator(state.imageSelection);
        // An empty string from checkImageChoice means the two images were accepted.
        QVERIFY(checkImageChoice(files, state, wizard.path("program")).isEmpty());
        choosePreviewPage(state);
        // Work images 1 and 2 are both copied, matching the command's --image pics/b.jpg, which is
        // the second picture.
        QVERIFY(copyWorkImage(files, state, 1, nullptr));
        QVERIFY(copyWorkImage(files, state, 2, nullptr));
        // For the single-page row the name is empty, and the command line is then given no --name.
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
    // Runs under the Chinese locale so that the confirmation on stdout can be matched by its
    // Chinese text.
    const CliRun run = runCli(cli, arguments, chineseLocale());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("已将选择的背景文件复制命名为")), qPrintable(run.out));
    QCOMPARE(cli.snapshot(), wizard.snapshot());
    // Guards against both trees matching only because neither run changed anything.
    QVERIFY(cli.snapshot() != pages);
    // A frameset page in a batch must be named on stderr while the run still exits 0.
    if (chosen.contains("frame.htm"))
        QVERIFY2(run.err.contains("frame.htm"), qPrintable(run.err));
}

// With one page the background keeps its name, so the old index.jpg is replaced. With "--name bg"
// the old index.jpg is removed (the indented line under its page), two.htm gains a background, and
// bg.jpg is created.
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
    // The operator << appends to the local copy of the fetched row.
    const CliRun run = runCli(s, arguments << "--dry-run");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The paths as given: relative to the working folder.
    QCOMPARE(run.out.split(u'\n', Qt::SkipEmptyParts), expectedLines);
    QCOMPARE(s.snapshot(), pages);
    QVERIFY(!(QFileInfo(s.web() + "index.htm").permissions() & QFile::WriteOwner));
}

// Code 2 is expected for option errors (missing, unknown or conflicting options, pages in two
// folders) and code 1 for refusals about the files themselves. In userFile, "fifo:" makes a named
// pipe, "png:" writes a PNG signature, and any other non-empty path gets a plain text file.
void BackgroundCliTest::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("userFile"); // made before the run
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message"); // a part of stderr, in Chinese

    QTest::newRow("help") << QStringList { "--help" } << "" << 0 << "";
    QTest::newRow("no page") << QStringList { "--image", "pics/a.jpg" } << "" << 2
                             << "没有给出网页";
    QTest::newRow("no image") << QStringList { "web/index.htm" } << "" << 2 << "--image";
    QTest::newRow("unknown option")
        << QStringList { "--colour", "web/index.htm" } << "" << 2 << "colour";
    QTest::newRow("several pages without a name")
        << QStringList { "--image", "pics/a.jpg", "web/index.htm", "web/two.htm" } << "" << 2
        << "--name";
    QTest::newRow("a name for one page") << QStringList { "--image", "pics/a.jpg", "--name", "bg",
        "web/index.htm" } << "" << 2 << "--name";
    // The same page reached through "web/../web" counts as a duplicate and is refused with code 1,
    // not 2.
    QTest::newRow("a page given twice, once through its folder") << QStringList { "--image",
        "pics/a.jpg", "--name", "bg", "web/index.htm", "web/../web/index.htm" }
                                                                 << "" << 1 << "被给出了两次";
    QTest::newRow("pages in two folders")
        << QStringList { "--image", "pics/a.jpg", "--name", "bg", "web/index.htm", "pics/a.jpg" }
        << "" << 2 << "同一个目录";
    QTest::newRow("a frameset page") << QStringList { "--image", "pics/a.jpg", "web/frame.htm" }
                                     << "" << 1 << "您所选的文件为多框架";
    QTest::newRow("a missing page")
        << QStringList { "--image", "pics/a.jpg", "web/gone.htm" } << "" << 1 << "gone.htm";
    // Once "has no extension".
    QTest::newRow("a folder as the image")
        << QStringList { "--image", "pics", "web/index.htm" } << "" << 1
        << "“pics”是文件夹，不是图像文件；请用 --image 给出一个 GIF 或 JPEG 文件";
    QTest::newRow("a folder as the page") << QStringList { "--image", "pics/a.jpg", "web" } << ""
                                          << 1 << "“web”是文件夹，不是网页文件";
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
    // A file the user already keeps under a name the run would use for its work file must make the
    // run refuse and leave that file alone.
    QTest::newRow("a work file name taken by the user") << QStringList { "--image", "pics/a.jpg",
        "web/index.htm" } << "web/tempokhtm.htm" << 1 << "tempokhtm.htm";
    QTest::newRow("the work image name taken by the user") << QStringList { "--image", "pics/a.jpg",
        "web/two.htm" } << "web/bj2000.jpg" << 1 << "bj2000.jpg";
    QTest::newRow("a FIFO as the page") << QStringList { "--image", "pics/a.jpg", "web/pipe.htm" }
                                        << "fifo:web/pipe.htm" << 1 << "pipe.htm";
    QTest::newRow("a folder as the page")
        << QStringList { "--image", "pics/a.jpg", "web" } << "" << 1 << "文件夹";
    QTest::newRow("a PNG as the image")
        << QStringList { "--image", "pics/logo.jpg", "web/index.htm" } << "png:pics/logo.jpg" << 1
        << "不是GIF或JPEG图像";
    QTest::newRow("a text file as the image") << QStringList { "--image", "pics/notes",
        "web/index.htm" } << "pics/notes" << 1 << "没有扩展名";
    QTest::newRow("a FIFO as the image")
        << QStringList { "--image", "pics/pipe.jpg", "web/index.htm" } << "fifo:pics/pipe.jpg" << 1
        << "是命名管道（FIFO），不是图像文件";
    // two.htm has no background and no --name is given, and the refusal must name two.jpg, which
    // already sits in web/.
    QTest::newRow("a background file that is not the page's background")
        << QStringList { "--image", "pics/a.jpg", "web/two.htm" } << "" << 1 << "two.jpg";
}

// Each row is run three times on the same scratch folder, and none of the runs may change anything
// the row's own setup made.
void BackgroundCliTest::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, userFile);
    QFETCH(int, code);
    QFETCH(QString, message);
    Scratch s;
    setUp(s);
    // mkfifo makes a named pipe at the given path, so opening it for reading would block until a
    // writer appears.
    if (userFile.startsWith("fifo:"))
        QVERIFY(::mkfifo(QFile::encodeName(s.path(userFile.mid(5))).constData(), 0644) == 0);
    else if (userFile.startsWith("link:")) {
        s.write("elsewhere.jpg", "someone else's");
        const QByteArray link = QFile::encodeName(s.path(userFile.mid(5)));
        QVERIFY(::unlink(link.constData()) == 0
            && ::symlink("../elsewhere.jpg", link.constData()) == 0);
    } else if (userFile.startsWith("png:"))
        s.write(userFile.mid(4), "\x89PNG\r\n\x1a\n");
    else if (!userFile.isEmpty())
        s.write(userFile, "the user's");
    // The snapshot is taken after the user's file is made, so that file is part of what must
    // survive.
    const Files before = s.snapshot();
    const CliRun run = runCli(s, arguments, chineseLocale());
    QCOMPARE(run.exitCode, code);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // Only the help row exits 0, and its usage text on stdout must mention --image.
    if (code == 0)
        QVERIFY(run.out.contains("--image"));
    QCOMPARE(s.snapshot(), before);
    if (userFile.startsWith("link:"))
        QCOMPARE(
            s.snapshot(QStringLiteral(".")).value("elsewhere.jpg"), QByteArray("someone else's"));

    // Under an English locale: the same outcome, and not a word of Chinese.
    const CliRun english = runCli(s, arguments);
    QCOMPARE(english.exitCode, code);
    QVERIFY2(!holdsChinese(english.out + english.err), qPrintable(english.out + english.err));
    QCOMPARE(s.snapshot(), before);

    // Under a Taiwanese locale: the same outcome, and a refusal in Traditional characters.
    const CliRun traditional = runCli(s, arguments, { QStringLiteral("LC_ALL=zh_TW.UTF-8") });
    QCOMPARE(traditional.exitCode, code);
    // These are Simplified forms whose Traditional forms differ (for example 这 against 這). Only
    // refusals (code 1) are checked, so option errors with code 2 may still use them.
    static const QRegularExpression simplifiedOnly(
        QStringLiteral("[这选择网页图请确关为览录称给须个]"));
    if (code == 1)
        QVERIFY2(!simplifiedOnly.match(traditional.err).hasMatch(), qPrintable(traditional.err));
    QCOMPARE(s.snapshot(), before);
}

// Rows say who owns the page and its old background, the page's mode, and whether the page has a
// second hard-linked name. An empty refusal means the run is expected to change the page.
void BackgroundCliTest::runAsAnotherUser_data()
{
    QTest::addColumn<uint>("owner"); // of the page
    QTest::addColumn<uint>("group");
    QTest::addColumn<uint>("mode");
    QTest::addColumn<bool>("hardLinked");
    QTest::addColumn<uint>("imageOwner"); // of the page's old background, index.jpg
    QTest::addColumn<QString>("refusal"); // part of the message; empty when the page is changed

    // The run is by user 12345, whose own group is 12345 and who is also in group 23456.
    QTest::newRow("a group member's run on another user's page")
        << 4242u << 23456u << 0664u << false << 4242u << "4242";
    QTest::newRow("the owner's run keeps the page's other group")
        << 12345u << 23456u << 0640u << false << 12345u << "";
    QTest::newRow("the owner's read-only page stays read-only")
        << 12345u << 12345u << 0444u << false << 12345u << "";
    QTest::newRow("the owner's read-only page with a second name is refused")
        << 12345u << 12345u << 0444u << true << 12345u << "hard links";
    QTest::newRow("the owner's page whose old background is another user's")
        << 12345u << 12345u << 0644u << false << 4242u << "index.jpg";
}

// The command run by an ordinary user (through setpriv, as root): a page it may not give back
// to its owner and group is refused with nothing changed; otherwise the page keeps them.
void BackgroundCliTest::runAsAnotherUser()
{
    QFETCH(uint, owner);
    QFETCH(uint, group);
    QFETCH(uint, mode);
    QFETCH(bool, hardLinked);
    QFETCH(uint, imageOwner);
    QFETCH(QString, refusal);
    // chown to other users and setpriv's id switch both need an effective uid of 0.
    if (::geteuid() != 0)
        QSKIP("running as another user needs root");
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (setpriv.isEmpty())
        QSKIP("setpriv (util-linux) is not installed");
    Scratch s;
    setUp(s);
    const QString page = s.web() + "index.htm";
    const QByteArray native = QFile::encodeName(page);
    // A site folder of user 4242 that group 23456 may write to.
    QVERIFY(::chmod(QFile::encodeName(s.root()).constData(), 0755) == 0);
    QVERIFY(::chown(QFile::encodeName(s.path("web")).constData(), 4242, 23456) == 0);
    // Mode 02775 sets the setgid bit, so files made in web/ take group 23456, and that group may
    // write there.
    QVERIFY(::chmod(QFile::encodeName(s.path("web")).constData(), 02775) == 0);
    QVERIFY(::chown(native.constData(), owner, group) == 0);
    QVERIFY(::chmod(native.constData(), mode) == 0);
    // The old background gets the page's group but its own row-given owner.
    QVERIFY(::chown(QFile::encodeName(s.web() + "index.jpg").constData(), imageOwner, group) == 0);
    // The second name goes in pics/, outside web/, so web/index.htm's link count becomes 2.
    if (hardLinked)
        QVERIFY(::link(native.constData(), QFile::encodeName(s.path("pics/mirror.htm")).constData())
            == 0);
    const Files before = s.snapshot();

    // The jobs' journal in a folder of the user's own.
    QVERIFY(QDir(s.root()).mkpath("state"));
    QVERIFY(::chown(QFile::encodeName(s.path("state")).constData(), 12345, 12345) == 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The state and config folders point into the user-owned folder, so the job's journal is not
    // written under root's home.
    environment.insert("XDG_STATE_HOME", s.path("state"));
    environment.insert("XDG_CONFIG_HOME", s.path("state"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(s.root());
    // setpriv sets the real and effective user and group ids to 12345 and the supplementary groups
    // to just 23456 before it runs the command.
    process.start(setpriv,
        { "--reuid=12345", "--regid=12345", "--groups=23456", "--", QStringLiteral(QUILVANE_CLI),
            "background", "--image", "pics/a.jpg", "web/index.htm" });
    // The wait is bounded at 60 seconds.
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());

    struct stat after = {};
    QVERIFY(::stat(native.constData(), &after) == 0);
    QCOMPARE(after.st_uid, uid_t(owner));
    QCOMPARE(after.st_gid, gid_t(group));
    // Masking with 07777 compares the setuid, setgid and sticky bits as well as the permission
    // bits, whether the run was refused or not.
    QCOMPARE(after.st_mode & 07777, mode_t(mode));
    if (!refusal.isEmpty()) {
        QCOMPARE(process.exitCode(), 1);
        // The refusal must name the page by the relative path it was given and say why.
        QVERIFY2(err.contains("'web/") && err.contains(refusal), qPrintable(err));
        QCOMPARE(s.snapshot(), before);
        return;
    }
    QVERIFY2(process.exitCode() == 0, qPrintable(err));
    // With one page and no --name, the background keeps the name index.jpg.
    QVERIFY(s.read("web/index.htm").contains("background=\"index.jpg\""));
    Files expected = before;
    // Only the page's text and the old background's content may differ, and the background must
    // now hold pics/a.jpg's bytes.
    expected["index.htm"] = s.read("web/index.htm");
    expected["index.jpg"] = s.read("pics/a.jpg");
    QCOMPARE(s.snapshot(), expected);
}

// "out" is the exact stdout of the -v run. "undone" is the exact stdout of undo -v once the
// absolute pages' folder is turned into WEB and the job id into JOB.
void BackgroundCliTest::verboseAndJson_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<QString>("out"); // of the -v run
    QTest::addColumn<QString>("undone"); // of undo -v; WEB the pages' folder, JOB the job

    const QStringList english { "LC_ALL=C.UTF-8" };
    QTest::newRow("one page") << QStringList { "--image", "pics/a.jpg", "web/index.htm" } << english
                              << "web/index.htm: background index.jpg\n"
                                 "The chosen image was copied as index.jpg into the pages' folder "
                                 "(web/), and the chosen pages were updated.\n"
                              << "WEB/index.htm: old content back\n"
                                 "put back WEB/index.jpg\n"
                                 "Undid job JOB (background change in 'WEB', 1 page).\n";
    QTest::newRow("batch, in Chinese")
        << QStringList { "--image", "pics/a.jpg", "--name", "bg", "web/index.htm", "web/two.htm" }
        << chineseLocale()
        << "web/index.htm：背景 bg.jpg\n"
           "web/two.htm：背景 bg.jpg\n"
           "已将选择的背景文件复制命名为bg.jpg存在网页所在的目录(web/"
           ")中。同时对所选择的网页进行更新。\n"
        << "WEB/index.htm：恢复原来的内容\n"
           "WEB/two.htm：恢复原来的内容\n"
           "放回 WEB/index.jpg\n"
           "删除 WEB/bg.jpg\n"
           "已撤销作业 JOB（更改网页背景，目录“WEB”，2 个网页）。\n";
}

// -v lists each page as it holds its new background, in the run's language, and an undo -v
// each file it gives back; with --json the run's pages are the dry run's.
void BackgroundCliTest::verboseAndJson()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, locale);
    QFETCH(QString, out);
    QFETCH(QString, undone);
    Scratch s;
    setUp(s);
    // A dry run with JSON output gives the plan. Only each entry's page and background fields are
    // kept for the later comparison.
    const CliRun dry = runCli(s, arguments + QStringList { "-n", "--json" }, locale);
    QVERIFY2(dry.exitCode == 0, qPrintable(dry.err));
    QJsonArray planned;
    for (const QJsonValue page : QJsonDocument::fromJson(dry.out.toUtf8())["pages"].toArray())
        planned.append(
            QJsonObject { { "page", page["page"] }, { "background", page["background"] } });

    const CliRun run = runCli(s, arguments + QStringList { "-v" }, locale);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out, out);
    // The job id is read from the first entry of history's JSON "jobs" list.
    const QString job = QJsonDocument::fromJson(
        runQuilvaneCli(s.root(), { "history", "--json" }).out.toUtf8())["jobs"][0]["id"]
                            .toString();
    // undo is given no job id, and the expected text then names the run's job.
    const CliRun undo = runQuilvaneCli(s.root(), { "undo", "-v" }, QByteArray(), locale);
    QVERIFY2(undo.exitCode == 0, qPrintable(undo.err));
    // The absolute path and the job id differ on every run, so they are turned into placeholders
    // before the exact comparison.
    QCOMPARE(QString(undo.out)
                 .replace(s.root() + QStringLiteral("/web"), QStringLiteral("WEB"))
                 .replace(job, QStringLiteral("JOB")),
        undone);
    // After the undo, web/ must match the fixture byte for byte.
    QCOMPARE(s.snapshot(), pages);

    // A real run with --json prints one JSON object per changed page, one per line, and a final
    // summary object whose "changed" field is compared with the plan's page count.
    const CliRun streamed = runCli(s, arguments + QStringList { "--json" }, locale);
    QVERIFY2(streamed.exitCode == 0, qPrintable(streamed.err));
    QStringList lines = streamed.out.split(u'\n', Qt::SkipEmptyParts);
    const QJsonObject end = QJsonDocument::fromJson(lines.takeLast().toUtf8()).object();
    QCOMPARE(end["changed"].toInt(), planned.size());
    QJsonArray made;
    for (const QString &line : std::as_const(lines))
        made.append(QJsonDocument::fromJson(line.toUtf8()).object());
    // QJsonArray equality is ordered and needs identical keys, so each streamed line must hold
    // exactly page and background, in the plan's order.
    QCOMPARE(made, planned);
}

// QTEST_GUILESS_MAIN gives a main on QCoreApplication, so no display is needed. The moc include
// that follows is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(BackgroundCliTest)
#include "tst_backgroundcli.moc"
