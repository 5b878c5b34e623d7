// undo, history and recover as the user runs them: undo after each kind of job, and refused
// (with nothing changed, the changed file named) after a later change to one file.

#include "clirun.h"
#include "renamefixture.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {
using testfiles::Files;

using testfiles::makeTree;

const Files site = {
    { "web/p1.htm", "<html><body background=\"p1.gif\">one</body></html>\n" },
    { "web/p1.gif", "p1's old background" },
    { "web/p2.htm", "<html><body>two</body></html>\n" },
    { "pics/a.gif", "GIF89a new" },
};
const Files single = {
    { "web/index.htm", "<html><body background=\"index.gif\">home</body></html>\n" },
    { "web/index.gif", "the page's old background" },
    { "pics/a.gif", "GIF89a new" },
};
const Files numbered = {
    { "n/c.gif", "c" },
    { "n/pic1.gif", "pic1" },
    { "n/b.GIF", "b" },
};
const Files tree = {
    { "L/A.TXT", "A" },
    { "L/Sub/B.TXT", "B" },
    { "L/Sub/Deep/", "" },
};
} // namespace

class JobCommandsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void undo_data();
    void undo();
    void undoStack_data();
    void undoStack();
    void historyAndLimits();
    void nothingToDo();
    void historyColumnsLineUp();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void JobCommandsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The commands' journal and settings, for this test only.
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("state"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("config"))));
}

void JobCommandsTest::undo_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("folder"); // what the job changes, relative to the top
    QTest::addColumn<QStringList>("job");
    // After the job: "write PATH" new content, "rename FROM TO", "replace PATH" by a new file
    // under the same name; empty for no change.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("refusal"); // a part of the message; empty: the undo succeeds

    const QStringList batch { "background", "--image", "pics/a.gif", "--name", "bg", "web/p1.htm",
        "web/p2.htm" };
    const QStringList one { "background", "--image", "pics/a.gif", "web/index.htm" };
    const QStringList number { "number", "--prefix", "pic", "n/c.gif", "n/pic1.gif", "n/b.GIF" };
    const QStringList lower { "lowercase", "--folder", "L", "--recursive" };
    QTest::newRow("batch apply") << site << "web" << batch << ""
                                 << "";
    QTest::newRow("batch apply, a page edited since")
        << site << "web" << batch << "write web/p2.htm"
        << "web/p2.htm' was changed";
    QTest::newRow("batch apply, the background file edited since")
        << site << "web" << batch << "write web/bg.gif"
        << "web/bg.gif' was changed";
    QTest::newRow("batch apply, the removed image's name taken since")
        << site << "web" << batch << "write web/p1.gif"
        << "web/p1.gif' now holds another file";
    // One file under two chosen names: changed once, given back once.
    Files linked = site;
    linked.insert("web/lnk.htm", "link:p1.htm");
    QTest::newRow("batch apply on a page and a link to it")
        << linked << "web"
        << QStringList { "background", "--image", "pics/a.gif", "--name", "bg", "web/lnk.htm",
               "web/p1.htm", "web/p2.htm" }
        << ""
        << "";
    Files linkedAndHard = site;
    linkedAndHard.insert("web/lnk.htm", "link:p2.htm");
    linkedAndHard.insert("web/p2b.htm", "hard:web/p2.htm");
    QTest::newRow("batch apply on a link to a page and the page's second name")
        << linkedAndHard << "web"
        << QStringList { "background", "--image", "pics/a.gif", "--name", "bg", "web/lnk.htm",
               "web/p2b.htm" }
        << ""
        << "";
    QTest::newRow("one page replacing its old background") << single << "web" << one << ""
                                                           << "";
    QTest::newRow("one page, its background file replaced since")
        << single << "web" << one << "replace web/index.gif"
        << "web/index.gif' was changed";
    QTest::newRow("numbering") << numbered << "n" << number << ""
                               << "";
    QTest::newRow("numbering, a new name renamed since")
        << numbered << "n" << number << "rename n/pic2.gif n/other.gif"
        << "n/pic2.gif' is gone";
    QTest::newRow("numbering, an old name taken since")
        << numbered << "n" << number << "write n/c.gif"
        << "n/c.gif' now holds another file";
    QTest::newRow("numbering, a file replaced under its new name since")
        << numbered << "n" << number << "replace n/pic1.gif"
        << "n/pic1.gif' was changed";
    QTest::newRow("numbering, a file's content edited since")
        << numbered << "n" << number << "write n/pic3.gif"
        << "n/pic3.gif' was changed";
    QTest::newRow("lowercasing a tree") << tree << "L" << lower << ""
                                        << "";
    QTest::newRow("lowercasing a tree, a folder renamed since")
        << tree << "L" << lower << "rename L/sub L/other"
        << "L/sub' is gone";
}

void JobCommandsTest::undo()
{
    QFETCH(Files, files);
    QFETCH(QString, folder);
    QFETCH(QStringList, job);
    QFETCH(QString, change);
    QFETCH(QString, refusal);
    const QString top = m_dir->filePath(QStringLiteral("top"));
    makeTree(top, files);
    const QString root = top + u'/' + folder;
    const auto before = fixture::snapshot(root);
    const CliRun done = runQuilvaneCli(top, job);
    QVERIFY2(done.exitCode == 0, qPrintable(done.err));
    QVERIFY(fixture::snapshot(root) != before);

    // File times come from a coarse clock: a change within a few milliseconds of the job's end
    // cannot be told from the job's own.
    QTest::qWait(50);
    const QStringList parts = change.split(u' ', Qt::SkipEmptyParts);
    if (parts.value(0) == u"write") {
        QFile file(top + u'/' + parts.at(1));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write(" and a later edit");
    } else if (parts.value(0) == u"rename") {
        QVERIFY(QFile::rename(top + u'/' + parts.at(1), top + u'/' + parts.at(2)));
    } else if (parts.value(0) == u"replace") {
        // As an editor saves: a new file takes the name.
        QFile file(top + QStringLiteral("/saved"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a new file");
        file.close();
        QVERIFY(std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(top + u'/' + parts.at(1)).constData())
            == 0);
    }
    const auto changed = fixture::snapshot(root);

    const CliRun undone = runQuilvaneCli(top, { "undo" });
    if (refusal.isEmpty()) {
        QVERIFY2(undone.exitCode == 0, qPrintable(undone.err));
        QVERIFY(undone.out.startsWith(QStringLiteral("Undid job ")));
        QCOMPARE(fixture::snapshot(root), before);
        QVERIFY(
            runQuilvaneCli(top, { "history" }).out.contains(QStringLiteral("No journaled job")));
        return;
    }
    QCOMPARE(undone.exitCode, 1);
    QVERIFY2(undone.err.contains(QStringLiteral("nothing was changed")), qPrintable(undone.err));
    QVERIFY2(undone.err.contains(refusal), qPrintable(undone.err));
    QCOMPARE(fixture::snapshot(root), changed);
    // Still there, still done: the user may put the file back and undo then.
    QVERIFY(runQuilvaneCli(top, { "history" }).out.contains(QStringLiteral("  done  ")));
}

// Jobs on the same files undo one at a time, newest first, back to the tree before the first;
// an older job is refused while a later one on its files stands, naming that job. A change of
// mode or owner in between is no change of the file: it stays through the undo.
void JobCommandsTest::undoStack_data()
{
    QTest::addColumn<QList<QStringList>>("jobs"); // run in the folder "d"
    QTest::addColumn<QString>("between"); // "chmod" or "chown" the file that held "a.txt"
    QTest::addColumn<bool>("oldestFirst"); // try the oldest job's undo first

    const QStringList lower { "lowercase", "A.TXT", "B.JPG" };
    const QStringList numberP { "number", "--prefix", "p", "a.txt", "b.jpg" };
    const QStringList numberQ { "number", "--prefix", "q", "p1.txt", "p2.jpg" };
    QTest::newRow("two jobs") << QList<QStringList> { lower, numberP } << "" << false;
    QTest::newRow("three jobs") << QList<QStringList> { lower, numberP, numberQ } << "" << false;
    QTest::newRow("an older job under a newer one")
        << QList<QStringList> { lower, numberP } << "" << true;
    QTest::newRow("the oldest of three under two newer ones")
        << QList<QStringList> { lower, numberP, numberQ } << "" << true;
    QTest::newRow("chmod between the job and its undo")
        << QList<QStringList> { lower } << "chmod" << false;
    QTest::newRow("chmod between two jobs and their undo")
        << QList<QStringList> { lower, numberP } << "chmod" << false;
    QTest::newRow("chown between two jobs and their undo")
        << QList<QStringList> { lower, numberP } << "chown" << false;
}

void JobCommandsTest::undoStack()
{
    QFETCH(QList<QStringList>, jobs);
    QFETCH(QString, between);
    QFETCH(bool, oldestFirst);
    if (between == u"chown" && ::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    const QString top = m_dir->filePath(QStringLiteral("top"));
    const QString folder = top + QStringLiteral("/d");
    makeTree(top, { { "d/A.TXT", "a" }, { "d/B.JPG", "b" }, { "d/other", "c" } });
    const auto before = fixture::snapshot(folder);
    for (const QStringList &job : jobs) {
        const CliRun run = runQuilvaneCli(folder, job);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    }
    // The ids, newest first.
    QStringList ids;
    for (const QString &line :
        runQuilvaneCli(top, { "history" }).out.split(u'\n', Qt::SkipEmptyParts))
        ids.append(line.section(u' ', 0, 0));
    QCOMPARE(ids.size(), jobs.size());

    // The file that was "A.TXT", under its name now.
    QString holder;
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        if (testfiles::readFile(folder + u'/' + name) == "a")
            holder = folder + u'/' + name;
    }
    const QByteArray native = QFile::encodeName(holder);
    if (between == u"chmod")
        QVERIFY(::chmod(native.constData(), 0604) == 0);
    else if (between == u"chown")
        QVERIFY(::chown(native.constData(), 12345, 23456) == 0);
    const auto changed = fixture::snapshot(folder);

    if (oldestFirst) {
        const CliRun refused = runQuilvaneCli(top, { "undo", "--job", ids.last() });
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(
            refused.err.contains(QStringLiteral("undo job %1 first").arg(ids.at(ids.size() - 2))),
            qPrintable(refused.err));
        QVERIFY2(!refused.err.contains(QStringLiteral("is gone")), qPrintable(refused.err));
        QCOMPARE(fixture::snapshot(folder), changed);
    }
    for (const QString &id : std::as_const(ids)) {
        const CliRun undone = runQuilvaneCli(top, { "undo" });
        QVERIFY2(undone.exitCode == 0, qPrintable(undone.err));
        QVERIFY2(
            undone.out.startsWith(QStringLiteral("Undid job %1").arg(id)), qPrintable(undone.out));
    }
    QCOMPARE(fixture::snapshot(folder), before);
    struct stat st = {};
    QVERIFY(::lstat(QFile::encodeName(folder + QStringLiteral("/A.TXT")).constData(), &st) == 0);
    if (between == u"chmod")
        QCOMPARE(st.st_mode & 07777, mode_t(0604));
    if (between == u"chown") {
        QCOMPARE(st.st_uid, uid_t(12345));
        QCOMPARE(st.st_gid, gid_t(23456));
    }
}

void JobCommandsTest::historyAndLimits()
{
    const QString top = m_dir->filePath(QStringLiteral("top"));
    makeTree(top, numbered);
    for (const char *prefix : { "a", "b", "c" }) {
        const CliRun run = runQuilvaneCli(top,
            { "number", "--prefix", prefix, "n/" + QDir(top + "/n").entryList(QDir::Files).at(0),
                "n/" + QDir(top + "/n").entryList(QDir::Files).at(1) });
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    }
    CliRun history = runQuilvaneCli(top, { "history" });
    QCOMPARE(history.out.count(QStringLiteral("  done  ")), 3);
    QVERIFY(history.out.indexOf(QStringLiteral("prefix 'c'"))
        < history.out.indexOf(QStringLiteral("prefix 'a'"))); // newest first

    history = runQuilvaneCli(top, { "history", "--keep-jobs", "2" });
    QCOMPARE(history.exitCode, 0);
    QCOMPARE(history.out.count(QStringLiteral("  done  ")), 2);
    QVERIFY(!history.out.contains(QStringLiteral("prefix 'a'")));
    // The limit stays for later commands.
    const CliRun more = runQuilvaneCli(top,
        { "number", "--prefix", "d", "n/" + QDir(top + "/n").entryList(QDir::Files).at(0),
            "n/" + QDir(top + "/n").entryList(QDir::Files).at(1) });
    QCOMPARE(more.exitCode, 0);
    QCOMPARE(runQuilvaneCli(top, { "history" }).out.count(QStringLiteral("  done  ")), 2);

    QCOMPARE(runQuilvaneCli(top, { "history", "--keep-days", "-1" }).exitCode, 2);
    QCOMPARE(runQuilvaneCli(top, { "undo", "--job", "nonesuch" }).exitCode, 1);
}

void JobCommandsTest::nothingToDo()
{
    const QString top = m_dir->filePath(QStringLiteral("top"));
    QDir().mkpath(top);
    CliRun run = runQuilvaneCli(top, { "recover", "--finish" });
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.contains(QStringLiteral("No job needs recovery")));
    run = runQuilvaneCli(top, { "recover" });
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains(QStringLiteral("--finish or --rollback")));
    run = runQuilvaneCli(top, { "undo" });
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains(QStringLiteral("no finished job")));

    // A numbering that leaves every name as it was is no job: a later undo must not take it
    // for the last one.
    makeTree(top, { { "n/1.jpg", "one" }, { "n/2.jpg", "two" } });
    run = runQuilvaneCli(top, { "number", "--prefix=", "n/1.jpg", "n/2.jpg" });
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.trimmed(), QStringLiteral("Renamed 0 of 2 files."));
    QVERIFY(runQuilvaneCli(top, { "history" }).out.contains(QStringLiteral("No journaled job")));
}

// In Chinese the job list's columns still line up on a terminal, where a Chinese character
// takes two columns.
void JobCommandsTest::historyColumnsLineUp()
{
    const QString top = m_dir->filePath(QStringLiteral("top"));
    makeTree(top, site);
    makeTree(top, numbered);
    QVERIFY(
        runQuilvaneCli(top,
            { "background", "--image", "pics/a.gif", "--name", "bg", "web/p1.htm", "web/p2.htm" })
            .exitCode
        == 0);
    QVERIFY(runQuilvaneCli(top, { "number", "--prefix", "p", "n/c.gif", "n/b.GIF" }).exitCode == 0);
    const CliRun history = runQuilvaneCli(top, { "history" }, QByteArray(), chineseLocale());
    const QStringList lines = history.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // Where the job's folder starts, "更改网页背景" and "顺序更名" before it.
    const auto columnOfFolder = [&top](const QString &line) {
        const qsizetype end = line.indexOf(top);
        int columns = 0;
        for (qsizetype i = 0; i < end; ++i)
            columns += line.at(i).unicode() >= 0x1100 ? 2 : 1;
        return columns;
    };
    QCOMPARE(columnOfFolder(lines.at(0)), columnOfFolder(lines.at(1)));
}

QTEST_GUILESS_MAIN(JobCommandsTest)
#include "tst_jobcommands.moc"
