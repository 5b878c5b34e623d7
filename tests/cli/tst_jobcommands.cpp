// undo, history and recover as the user runs them: undo after each kind of job, and refused
// (with nothing changed, the changed file named) after a later change to one file.

#include "clirun.h"
#include "core/journal.h"
#include "renamefixture.h"
#include "testfiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using testfiles::Files;

using testfiles::makeTree;

// p1.htm names p1.gif as its background while p2.htm names none, and the image lies outside web;
// the batch job takes p1.gif away, which the row about its name being taken relies on.
const Files site = {
    { "web/p1.htm", "<html><body background=\"p1.gif\">one</body></html>\n" },
    { "web/p1.gif", "p1's old background" },
    { "web/p2.htm", "<html><body>two</body></html>\n" },
    { "pics/a.gif", "GIF89a new" },
};
// index.htm names index.gif, which a job given no --name replaces with the chosen image.
const Files single = {
    { "web/index.htm", "<html><body background=\"index.gif\">home</body></html>\n" },
    { "web/index.gif", "the page's old background" },
    { "pics/a.gif", "GIF89a new" },
};
// pic1.gif is already one of the inputs, so numbering c.gif, pic1.gif, b.GIF as pic1, pic2, pic3
// must move pic1.gif aside: c→pic1, pic1→pic2, b.GIF→pic3.
const Files numbered = {
    { "n/c.gif", "c" },
    { "n/pic1.gif", "pic1" },
    { "n/b.GIF", "b" },
};
// The recursive lowercasing renames Sub to sub, which the row renaming L/sub depends on.
const Files tree = {
    { "L/A.TXT", "A" },
    { "L/Sub/B.TXT", "B" },
    { "L/Sub/Deep/", "" },
};
} // namespace

// Runs undo, history and recover as separate processes against trees built per test, comparing
// snapshots of the folder before the job, after it and after the undo.
class JobCommandsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before every test function and every data row, so each row gets its own
    // folder, journal and settings.
    void init();
    void undo_data();
    void undo();
    void undoStack_data();
    void undoStack();
    void waitsForAnotherProgramsJob();
    void undoChecksWhatTheJobWrote_data();
    void undoChecksWhatTheJobWrote();
    void aLinkAtTheBackgroundNameIsReplacedAsAName_data();
    void aLinkAtTheBackgroundNameIsReplacedAsAName();
    void historyAndLimits();
    void nothingToDo();
    void historyColumnsLineUp();
    void historyOfOneJob_data();
    void historyOfOneJob();
    void historyAsJson();

private:
    // Replacing it in init deletes the previous row's folder along with its journal.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void JobCommandsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The commands' journal and settings, for this test only.
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("state"))));
    // Settings are kept apart too, so the history limits set in historyAndLimits reach no other
    // test.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("config"))));
}

void JobCommandsTest::undo_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("folder"); // what the job changes, relative to the top
    // The command line of the job whose undo is tried.
    QTest::addColumn<QStringList>("job");
    // After the job: "write PATH" new content, "rename FROM TO", "replace PATH" by a new file
    // under the same name; empty for no change.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("refusal"); // a part of the message; empty: the undo succeeds

    // --name bg makes the job write web/bg.gif, which one row edits afterwards.
    const QStringList batch { "background", "--image", "pics/a.gif", "--name", "bg", "web/p1.htm",
        "web/p2.htm" };
    const QStringList one { "background", "--image", "pics/a.gif", "web/index.htm" };
    const QStringList number { "number", "--prefix", "pic", "n/c.gif", "n/pic1.gif", "n/b.GIF" };
    const QStringList lower { "lowercase", "--folder", "L", "--recursive" };
    // Rows with an empty change and refusal expect the undo to give back the exact tree from
    // before the job.
    QTest::newRow("batch apply") << site << "web" << batch << ""
                                 << "";
    QTest::newRow("batch apply, a page edited since")
        << site << "web" << batch << "write web/p2.htm"
        << "web/p2.htm' was changed";
    QTest::newRow("batch apply, the background file edited since")
        << site << "web" << batch << "write web/bg.gif"
        << "web/bg.gif' was changed";
    // Appending to web/p1.gif creates it again after the job took it away, so the old name now
    // holds a file the undo would overwrite.
    QTest::newRow("batch apply, the removed image's name taken since")
        << site << "web" << batch << "write web/p1.gif"
        << "web/p1.gif' now holds another file";
    // One file under two chosen names: changed once, given back once.
    Files linked = site;
    linked.insert("web/lnk.htm", "link:p1.htm");
    // Both names reach p1.htm; the job changes the file once, and the undo must give it back once.
    QTest::newRow("batch apply on a page and a link to it")
        << linked << "web"
        << QStringList { "background", "--image", "pics/a.gif", "--name", "bg", "web/lnk.htm",
               "web/p1.htm", "web/p2.htm" }
        << ""
        << "";
    // lnk.htm points at p2.htm and p2b.htm is a second name of it, so the two chosen names are one
    // file.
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
    // The replacement keeps the name but is a new file, and the undo reports it as changed.
    QTest::newRow("one page, its background file replaced since")
        << single << "web" << one << "replace web/index.gif"
        << "web/index.gif' was changed";
    QTest::newRow("numbering") << numbered << "n" << number << ""
                               << "";
    // pic2.gif is a name the numbering wrote; once it is gone, the undo cannot take it back.
    QTest::newRow("numbering, a new name renamed since")
        << numbered << "n" << number << "rename n/pic2.gif n/other.gif"
        << "n/pic2.gif' is gone";
    // c.gif was renamed away by the job; recreating it blocks the undo from giving that name back.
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
    // L/sub is the name the job gave to L/Sub.
    QTest::newRow("lowercasing a tree, a folder renamed since")
        << tree << "L" << lower << "rename L/sub L/other"
        << "L/sub' is gone";
}

// Runs the row's job, makes the row's later change, checks that history predicts the undo's
// outcome, then runs the undo and checks the tree.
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
    // A job that changed nothing would make the undo checks prove nothing.
    QVERIFY(fixture::snapshot(root) != before);

    // File times come from a coarse clock: a change within a few milliseconds of the job's end
    // cannot be told from the job's own.
    QTest::qWait(50);
    // Expects "verb path [path]"; an empty change yields no parts and skips every branch.
    const QStringList parts = change.split(u' ', Qt::SkipEmptyParts);
    // Append mode creates the file if the job had moved it away, which the "name taken" rows rely
    // on.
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
        // The rename puts the new file under the old name in one step, so the name never goes
        // missing in between.
        QVERIFY(std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(top + u'/' + parts.at(1)).constData())
            == 0);
    }
    const auto changed = fixture::snapshot(root);

    // The job's history foretells the undo, and changes nothing.
    const QJsonValue listed = QJsonDocument::fromJson(
        runQuilvaneCli(top, { "history", "--json" }).out.toUtf8())["jobs"][0];
    const CliRun shown = runQuilvaneCli(top, { "history", "--json", listed["id"].toString() });
    QCOMPARE(shown.exitCode, 0);
    const QJsonValue undo = QJsonDocument::fromJson(shown.out.toUtf8())["undo"];
    // History must say undo is possible exactly when the row expects it to succeed.
    QCOMPARE(undo["possible"].toBool(), refusal.isEmpty());
    const QStringList reasons = undo["reasons"].toVariant().toStringList();
    QVERIFY2(refusal.isEmpty() ? reasons.isEmpty() : reasons.join(u'\n').contains(refusal),
        qPrintable(reasons.join(u'\n')));
    // Asking history must leave the tree as the change left it.
    QCOMPARE(fixture::snapshot(root), changed);

    // Undo without --job takes the newest finished job.
    const CliRun undone = runQuilvaneCli(top, { "undo" });
    if (refusal.isEmpty()) {
        QVERIFY2(undone.exitCode == 0, qPrintable(undone.err));
        QVERIFY(undone.out.startsWith(QStringLiteral("Undid job ")));
        QCOMPARE(fixture::snapshot(root), before);
        // A finished undo removes the job from the journal.
        QVERIFY(
            runQuilvaneCli(top, { "history" }).out.contains(QStringLiteral("No journaled job")));
        return;
    }
    // A refused undo exits with 1 and leaves the changed tree exactly as it was.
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

    // Each job takes the names the one before left: lowercase gives a.txt and b.jpg, numberP turns
    // those into p1.txt and p2.jpg, and numberQ renumbers those.
    const QStringList lower { "lowercase", "A.TXT", "B.JPG" };
    const QStringList numberP { "number", "--prefix", "p", "a.txt", "b.jpg" };
    const QStringList numberQ { "number", "--prefix", "q", "p1.txt", "p2.jpg" };
    // Undoing newest first should walk all the way back to the starting tree.
    QTest::newRow("two jobs") << QList<QStringList> { lower, numberP } << "" << false;
    QTest::newRow("three jobs") << QList<QStringList> { lower, numberP, numberQ } << "" << false;
    // First tries the oldest job's undo, which a newer job on the same files must block.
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

// Runs the row's chain in d, optionally changes the mode or owner of the file that was A.TXT, then
// undoes every job and checks the tree and those attributes.
void JobCommandsTest::undoStack()
{
    QFETCH(QList<QStringList>, jobs);
    QFETCH(QString, between);
    QFETCH(bool, oldestFirst);
    // Changing a file's owner needs root, so the row is skipped for other users.
    if (between == u"chown" && ::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    const QString top = m_dir->filePath(QStringLiteral("top"));
    const QString folder = top + QStringLiteral("/d");
    // d/other is touched by no job; the snapshots check that it stays as it was.
    makeTree(top, { { "d/A.TXT", "a" }, { "d/B.JPG", "b" }, { "d/other", "c" } });
    const auto before = fixture::snapshot(folder);
    // Each job runs inside d, so its file names are relative to d.
    for (const QStringList &job : jobs) {
        const CliRun run = runQuilvaneCli(folder, job);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    }
    // The ids, newest first.
    QStringList ids;
    // Job rows start with their numeric ID and the header does not, so only job rows are kept,
    // each by its first word.
    for (const QString &line :
        runQuilvaneCli(top, { "history" }).out.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.front().isDigit())
            ids.append(line.section(u' ', 0, 0));
    }
    QCOMPARE(ids.size(), jobs.size());

    // The file that was "A.TXT", under its name now.
    QString holder;
    // The file is found by its content "a", since its name depends on how many jobs ran.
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

    // ids.last() is the oldest job; the refusal must name the job just after it, as with three
    // jobs [Q, P, L], where undoing L names P rather than Q.
    if (oldestFirst) {
        const CliRun refused = runQuilvaneCli(top, { "undo", "--job", ids.last() });
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(
            refused.err.contains(QStringLiteral("undo job %1 first").arg(ids.at(ids.size() - 2))),
            qPrintable(refused.err));
        // The refusal is due to the later job alone; no file counts as missing.
        QVERIFY2(!refused.err.contains(QStringLiteral("is gone")), qPrintable(refused.err));
        QCOMPARE(fixture::snapshot(folder), changed);
    }
    // Each plain undo takes the newest job left, so the IDs are undone in the listed newest-first
    // order.
    for (const QString &id : std::as_const(ids)) {
        const CliRun undone = runQuilvaneCli(top, { "undo" });
        QVERIFY2(undone.exitCode == 0, qPrintable(undone.err));
        QVERIFY2(
            undone.out.startsWith(QStringLiteral("Undid job %1").arg(id)), qPrintable(undone.out));
    }
    QCOMPARE(fixture::snapshot(folder), before);
    struct stat st = {};
    // After every undo the file is back as A.TXT, and lstat reads its own mode and owner.
    QVERIFY(::lstat(QFile::encodeName(folder + QStringLiteral("/A.TXT")).constData(), &st) == 0);
    if (between == u"chmod")
        QCOMPARE(st.st_mode & 07777, mode_t(0604));
    if (between == u"chown") {
        QCOMPARE(st.st_uid, uid_t(12345));
        QCOMPARE(st.st_gid, gid_t(23456));
    }
}

// A job another program runs on the folder (held, here, by the test itself) keeps undo off it:
// refused, naming that job, with nothing changed; once that job ends, the undo goes on.
void JobCommandsTest::waitsForAnotherProgramsJob()
{
    // Numbers two files in n, then holds a job on n in this process while undo is tried from the
    // command line.
    const QString top = m_dir->filePath(QStringLiteral("top"));
    makeTree(top, numbered);
    QVERIFY(runQuilvaneCli(top, { "number", "--prefix", "p", "n/c.gif", "n/b.GIF" }).exitCode == 0);
    const auto done = fixture::snapshot(top);
    // Opens the same journal the command line uses, through the file layer in this process.
    LocalFileOperations files;
    JobStore store(files);
    QString error;
    // Registers a lowercase job on top/n with a count of 1, standing for a job another program is
    // running there.
    std::unique_ptr<Job> other
        = store.create(QStringLiteral("lowercase"), top + QStringLiteral("/n"),
            QStringLiteral("another program's job"), 1, QByteArray("root\t/nowhere\n"), &error);
    // On failure create returns null and fills error, which the message then shows.
    QVERIFY2(other, qPrintable(error));
    const CliRun refused = runQuilvaneCli(top, { "undo" });
    QCOMPARE(refused.exitCode, 1);
    // The refusal must name the holding job's ID and say that another program runs it.
    QVERIFY2(refused.err.contains(other->id()) && refused.err.contains("another program"),
        qPrintable(refused.err));
    QCOMPARE(fixture::snapshot(top), done);
    // Ending the other job releases the folder, so the same undo must now go through.
    other->remove(nullptr);
    other.reset();
    const CliRun undone = runQuilvaneCli(top, { "undo" });
    QVERIFY2(undone.exitCode == 0, qPrintable(undone.err));
    QVERIFY(fixture::snapshot(top) != done);
}

// Each row changes a name the job wrote while keeping its size and modification time, then expects
// a refusal unless only permissions changed.
void JobCommandsTest::undoChecksWhatTheJobWrote_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QStringList>("job");
    // After the job, under a name the job wrote, keeping its size and modification time:
    // "link" a symbolic link to a file outside the folder, "hard" a second name of that file,
    // "edit" other bytes in the same file; "chmod" only its permissions changed.
    QTest::addColumn<QString>("change");
    // The name the job wrote, relative to the top folder.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("refused");

    const QStringList batch { "background", "--image", "pics/a.gif", "--name", "bg", "web/p1.htm",
        "web/p2.htm" };
    const QStringList one { "background", "--image", "pics/a.gif", "web/index.htm" };
    Files hardLinked = site;
    hardLinked.insert("web/p2b.htm", "hard:web/p2.htm");
    QTest::newRow("a page swapped for a link") << site << batch << "link"
                                               << "web/p2.htm" << true;
    // With a second name, the page's file has two names, and the swap replaces only the one under
    // path.
    QTest::newRow("a hard-linked page swapped for a link") << hardLinked << batch << "link"
                                                           << "web/p2.htm" << true;
    QTest::newRow("the background file swapped for a link") << single << one << "link"
                                                            << "web/index.gif" << true;
    QTest::newRow("a page swapped for another file's second name") << site << batch << "hard"
                                                                   << "web/p1.htm" << true;
    QTest::newRow("a hard-linked page swapped for another file's second name")
        << hardLinked << batch << "hard"
        << "web/p2.htm" << true;
    QTest::newRow("a page edited, size and time put back") << site << batch << "edit"
                                                           << "web/p1.htm" << true;
    QTest::newRow("a hard-linked page edited, size and time put back")
        << hardLinked << batch << "edit"
        << "web/p2.htm" << true;
    QTest::newRow("the background file edited, size and time put back") << single << one << "edit"
                                                                        << "web/index.gif" << true;
    // A change of permissions is no change of content, so the undo still runs and restores the
    // tree.
    QTest::newRow("a page's permissions changed") << site << batch << "chmod"
                                                  << "web/p1.htm" << false;
}

// What the job wrote is known again by its file and its content, not by its size and time: a
// link, another file or other bytes under the name are never written over by the undo.
void JobCommandsTest::undoChecksWhatTheJobWrote()
{
    // Changes a name the job wrote so that size and time look unchanged, then checks whether the
    // undo refuses and leaves the outside file alone.
    QFETCH(Files, files);
    QFETCH(QStringList, job);
    QFETCH(QString, change);
    QFETCH(QString, path);
    QFETCH(bool, refused);
    const QString top = m_dir->filePath(QStringLiteral("top"));
    makeTree(top, files);
    const QString root = top + QStringLiteral("/web");
    const auto before = fixture::snapshot(root);
    const CliRun done = runQuilvaneCli(top, job);
    QVERIFY2(done.exitCode == 0, qPrintable(done.err));

    const QByteArray name = QFile::encodeName(top + u'/' + path);
    struct stat written = {};
    // Records what the job left under the name: its size and times are what each change then
    // keeps.
    QVERIFY(::lstat(name.constData(), &written) == 0);
    const QByteArray outsideName = QFile::encodeName(top + QStringLiteral("/outside"));
    // The outside file has exactly the written size, so a second name for it keeps the size too.
    const QByteArray outside(written.st_size, 'o');
    {
        QFile file(top + QStringLiteral("/outside"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(outside);
    }
    // Access time and modification time, in the order utimensat takes them.
    const timespec times[2] = { written.st_atim, written.st_mtim };
    if (change == u"link") {
        // A link as long as the file was, so its own size is the file's.
        const QByteArray tail = written.st_size % 2 ? "..//outside" : "../outside";
        // The link must be at least as long as the shorter tail; the padding cannot make it
        // shorter.
        QVERIFY(written.st_size >= tail.size());
        // Pads with pairs of "./" to the file's size: for 47 bytes the odd tail "..//outside" is
        // 11, and 18 pairs add 36, giving 47.
        const QByteArray target
            = QByteArray("./").repeated((written.st_size - tail.size()) / 2) + tail;
        QVERIFY(::unlink(name.constData()) == 0
            && ::symlink(target.constData(), name.constData()) == 0);
        // AT_SYMLINK_NOFOLLOW sets the times of the link itself, not of outside.
        QVERIFY(::utimensat(AT_FDCWD, name.constData(), times, AT_SYMLINK_NOFOLLOW) == 0);
    } else if (change == u"hard") {
        // outside first takes the job's times, so its new name shows them too.
        QVERIFY(::utimensat(AT_FDCWD, outsideName.constData(), times, 0) == 0);
        const QByteArray staged = name + ".new";
        // The new name is made under a side name and then renamed over, so the swap is a single
        // step.
        QVERIFY(::link(outsideName.constData(), staged.constData()) == 0);
        QVERIFY(::rename(staged.constData(), name.constData()) == 0);
    } else if (change == u"edit") {
        // As cp -p or touch -r would leave it.
        QFile file(top + u'/' + path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // Reversing the bytes changes the content but keeps the size.
        std::reverse(bytes.begin(), bytes.end());
        QVERIFY(file.seek(0));
        file.write(bytes);
        file.close();
        // The times are set back after writing, as copying with kept times would leave them.
        QVERIFY(::utimensat(AT_FDCWD, name.constData(), times, 0) == 0);
    } else if (change == u"chmod") {
        QVERIFY(::chmod(name.constData(), 0600) == 0);
    }
    struct stat changedStat = {};
    QVERIFY(::lstat(name.constData(), &changedStat) == 0);
    // The checks below confirm the change is hidden from size and time, so only a look at the file
    // and its bytes can find it.
    QCOMPARE(changedStat.st_size, written.st_size);
    QCOMPARE(changedStat.st_mtim.tv_nsec, written.st_mtim.tv_nsec);
    const auto changed = fixture::snapshot(root);

    const CliRun undone = runQuilvaneCli(top, { "undo" });
    // Only the chmod row expects the undo to run; it must restore the tree from before the job.
    if (!refused) {
        QVERIFY2(undone.exitCode == 0, qPrintable(undone.err));
        QCOMPARE(fixture::snapshot(root), before);
        return;
    }
    QCOMPARE(undone.exitCode, 1);
    QVERIFY2(undone.err.contains(QStringLiteral("nothing was changed")), qPrintable(undone.err));
    QVERIFY2(undone.err.contains(path + QStringLiteral("' was changed")), qPrintable(undone.err));
    QCOMPARE(fixture::snapshot(root), changed);
    // Neither a link nor a second name may lead the undo into writing the outside file.
    QFile kept(top + QStringLiteral("/outside"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), outside);
}

void JobCommandsTest::aLinkAtTheBackgroundNameIsReplacedAsAName_data()
{
    QTest::addColumn<QString>("points"); // "secret": a file outside the site; "nowhere": dangling
    // In a world-writable folder with the sticky bit, the link made by another user (nobody).
    QTest::addColumn<bool>("shared");
    // The link points at a file outside the site that the job must never touch.
    QTest::newRow("a link to a file outside the site") << "secret" << false;
    QTest::newRow("a dangling link") << "nowhere" << false;
    // Needs root, setpriv and the protected_symlinks setting, or the row is skipped.
    QTest::newRow("another user's link in a shared folder") << "secret" << true;
}

// The page names its old background, and a symbolic link stands under that name: the new image
// takes the link's place as a name, the journal keeps the link, and undo puts the link back.
// What the link names (another user's, root's) is never read, written or changed.
void JobCommandsTest::aLinkAtTheBackgroundNameIsReplacedAsAName()
{
    // Puts a symbolic link where the page's background should be, runs the job and its undo, and
    // checks that the link is replaced and given back while its target is never touched.
    QFETCH(QString, points);
    QFETCH(bool, shared);
    const QString top = m_dir->filePath(QStringLiteral("top"));
    makeTree(top, single);
    const QString web = top + QStringLiteral("/web");
    // secret lies outside web with mode 0600, a file the link can point at.
    const QString secret = top + QStringLiteral("/secret");
    {
        QFile file(secret);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("root's own file");
    }
    QVERIFY(::chmod(QFile::encodeName(secret).constData(), 0600) == 0);
    const QString image = web + QStringLiteral("/index.gif");
    const QByteArray imageName = QFile::encodeName(image);
    // The name index.gif is freed so that the link can take it.
    QVERIFY(QFile::remove(image));
    // The absolute path of secret or of nowhere; nowhere is never created, so that link dangles.
    const QByteArray linkText = QFile::encodeName(top + u'/' + points);
    // Holds the old setting only once it has been changed, so the guard writes it back only then,
    // even after a skip or a failed check.
    std::optional<QByteArray> protectedLinks;
    const auto restoreProtection = qScopeGuard([&protectedLinks] {
        if (protectedLinks) {
            QFile setting(QStringLiteral("/proc/sys/fs/protected_symlinks"));
            if (setting.open(QIODevice::WriteOnly))
                setting.write(*protectedLinks);
        }
    });
    if (shared) {
        if (::geteuid() != 0)
            QSKIP("another user's link needs root to make");
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QSKIP("setpriv is not installed");
        // Root follows another user's link in a sticky folder only without this protection,
        // which is what makes a link there dangerous to write through.
        QFile setting(QStringLiteral("/proc/sys/fs/protected_symlinks"));
        QVERIFY(setting.open(QIODevice::ReadOnly));
        const QByteArray was = setting.readAll().trimmed();
        setting.close();
        // The setting is written only when it is not already off; if it cannot be turned off, the
        // row is skipped.
        if (was != "0") {
            if (!setting.open(QIODevice::WriteOnly) || setting.write("0") != 1 || !setting.flush())
                QSKIP("fs.protected_symlinks cannot be turned off here");
            protectedLinks = was;
        }
        // The user nobody must be able to pass through these folders to make the link.
        for (const QString &folder : { m_dir->path(), top })
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        // Mode 01777 makes web world-writable with the sticky bit, a shared folder.
        QVERIFY(::chmod(QFile::encodeName(web).constData(), 01777) == 0);
        // ln runs as nobody, so the link is owned by another user.
        QProcess ln;
        ln.start(setpriv,
            { "--reuid=nobody", "--regid=nogroup", "--clear-groups", "ln", "-s",
                QString::fromLocal8Bit(linkText), image });
        QVERIFY(ln.waitForFinished(10000));
        QVERIFY2(ln.exitCode() == 0, ln.readAllStandardError().constData());
    } else {
        QVERIFY(::symlink(linkText.constData(), imageName.constData()) == 0);
    }
    // The link's inode and owner are kept to check, after the undo, that this same link is back.
    struct stat link = {};
    QVERIFY(::lstat(imageName.constData(), &link) == 0 && S_ISLNK(link.st_mode));
    struct stat secretBefore = {};
    QVERIFY(::stat(QFile::encodeName(secret).constData(), &secretBefore) == 0);
    // The target's mode, owner, modification time and bytes must all stay as they were.
    const auto secretUnchanged = [&] {
        struct stat now = {};
        QFile file(secret);
        return ::stat(QFile::encodeName(secret).constData(), &now) == 0
            && now.st_mode == secretBefore.st_mode && now.st_uid == secretBefore.st_uid
            && now.st_mtim.tv_sec == secretBefore.st_mtim.tv_sec
            && now.st_mtim.tv_nsec == secretBefore.st_mtim.tv_nsec && file.open(QIODevice::ReadOnly)
            && file.readAll() == "root's own file";
    };
    const auto before = fixture::snapshot(web);

    const CliRun done
        = runQuilvaneCli(top, { "background", "--image", "pics/a.gif", "web/index.htm" });
    QVERIFY2(done.exitCode == 0, qPrintable(done.err));
    QVERIFY(secretUnchanged());
    struct stat placed = {};
    // A regular file under the name shows the link was replaced as a name, not written through.
    QVERIFY(::lstat(imageName.constData(), &placed) == 0 && S_ISREG(placed.st_mode));
    QCOMPARE(
        fixture::snapshot(web).value(QStringLiteral("index.gif")), QStringLiteral("GIF89a new"));

    const CliRun undone = runQuilvaneCli(top, { "undo" });
    QVERIFY2(undone.exitCode == 0, qPrintable(undone.err));
    QVERIFY(secretUnchanged());
    QCOMPARE(fixture::snapshot(web), before);
    struct stat back = {};
    QVERIFY(::lstat(imageName.constData(), &back) == 0 && S_ISLNK(back.st_mode));
    // The same inode means the undo put back the link itself, not a new copy of it.
    QCOMPARE(back.st_ino, link.st_ino);
    QCOMPARE(back.st_uid, link.st_uid);
    // The buffer is 16 bytes longer than the expected text, so a longer target would show as a
    // mismatch; readlink returns the length to keep.
    QByteArray text(linkText.size() + 16, '\0');
    text.resize(::readlink(imageName.constData(), text.data(), size_t(text.size())));
    QCOMPARE(text, linkText);
}

// Runs three numberings, then checks the history listing, a kept-jobs limit that lasts for later
// commands, and the exit codes for a bad limit and an unknown job.
void JobCommandsTest::historyAndLimits()
{
    const QString top = m_dir->filePath(QStringLiteral("top"));
    makeTree(top, numbered);
    // The names in n change with every numbering, so each run lists the folder again and numbers
    // its first two files.
    for (const char *prefix : { "a", "b", "c" }) {
        const CliRun run = runQuilvaneCli(top,
            { "number", "--prefix", prefix, "n/" + QDir(top + "/n").entryList(QDir::Files).at(0),
                "n/" + QDir(top + "/n").entryList(QDir::Files).at(1) });
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    }
    // Job titles from the JSON listing, in the listing's newest-first order.
    const auto titles = [&top] {
        QStringList all;
        const CliRun run = runQuilvaneCli(top, { "history", "--json" });
        const QJsonArray jobs = QJsonDocument::fromJson(run.out.toUtf8())["jobs"].toArray();
        for (const QJsonValue job : jobs)
            all.append(job["title"].toString());
        return all;
    };
    CliRun history = runQuilvaneCli(top, { "history" });
    // Each job row shows its state between double spaces, so this counts the finished jobs.
    QCOMPARE(history.out.count(QStringLiteral("  done  ")), 3);
    // Newest first.
    QCOMPARE(titles(),
        QStringList({ "numbering with the prefix 'c'", "numbering with the prefix 'b'",
            "numbering with the prefix 'a'" }));

    // Keeping 2 jobs drops the oldest one, the numbering with prefix a.
    history = runQuilvaneCli(top, { "history", "--keep-jobs", "2" });
    QCOMPARE(history.exitCode, 0);
    QCOMPARE(history.out.count(QStringLiteral("  done  ")), 2);
    QCOMPARE(titles(),
        QStringList({ "numbering with the prefix 'c'", "numbering with the prefix 'b'" }));
    // The limit stays for later commands.
    const CliRun more = runQuilvaneCli(top,
        { "number", "--prefix", "d", "n/" + QDir(top + "/n").entryList(QDir::Files).at(0),
            "n/" + QDir(top + "/n").entryList(QDir::Files).at(1) });
    QCOMPARE(more.exitCode, 0);
    // Even after a fourth job, only two are kept.
    QCOMPARE(runQuilvaneCli(top, { "history" }).out.count(QStringLiteral("  done  ")), 2);

    // A negative number of days is a usage error, exit code 2.
    QCOMPARE(runQuilvaneCli(top, { "history", "--keep-days", "-1" }).exitCode, 2);
    // An unknown job ID is a refusal, exit code 1.
    QCOMPARE(runQuilvaneCli(top, { "undo", "--job", "nonesuch" }).exitCode, 1);
}

// Checks recover and undo on an empty journal, then that a numbering that renames nothing leaves
// no job.
void JobCommandsTest::nothingToDo()
{
    const QString top = m_dir->filePath(QStringLiteral("top"));
    QDir().mkpath(top);
    // With nothing to recover, --finish succeeds and says so.
    CliRun run = runQuilvaneCli(top, { "recover", "--finish" });
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.contains(QStringLiteral("No job needs recovery")));
    // recover without --finish or --rollback is a usage error.
    run = runQuilvaneCli(top, { "recover" });
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains(QStringLiteral("--finish or --rollback")));
    run = runQuilvaneCli(top, { "undo" });
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains(QStringLiteral("no finished job")));

    // A numbering that leaves every name as it was is no job: a later undo must not take it
    // for the last one.
    makeTree(top, { { "n/1.jpg", "one" }, { "n/2.jpg", "two" } });
    // An empty prefix numbers 1.jpg and 2.jpg as 1.jpg and 2.jpg, so nothing is renamed.
    run = runQuilvaneCli(top, { "number", "--prefix=", "n/1.jpg", "n/2.jpg" });
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.trimmed(), QStringLiteral("Renamed 0 of 2 files."));
    QVERIFY(runQuilvaneCli(top, { "history" }).out.contains(QStringLiteral("No journaled job")));
}

// The job list has a header and fits 80 columns in either language, the same columns in
// both: a long folder gives up its middle, and in Chinese, where a character takes two columns,
// the columns still line up.
void JobCommandsTest::historyColumnsLineUp()
{
    const QString top = m_dir->filePath(QStringLiteral("top"));
    // A long path with characters two columns wide, so the folder column must be shortened while
    // the Chinese header still lines up.
    const QString deep = QStringLiteral("a-folder-with-a-long-name/网站的图片/sea-2026");
    makeTree(top, site);
    makeTree(top, { { deep + "/A.TXT", "a" } });
    // The background job runs first and the lowercase job second, so the listing shows lowercase
    // on the first job row and background on the second.
    QVERIFY(
        runQuilvaneCli(top,
            { "background", "--image", "pics/a.gif", "--name", "bg", "web/p1.htm", "web/p2.htm" })
            .exitCode
        == 0);
    QVERIFY(runQuilvaneCli(top, { "lowercase", deep + "/A.TXT" }).exitCode == 0);
    // Counts characters at or above U+1100 as two columns, except U+2026, which counts as one;
    // "网站" counts 4.
    const auto columns = [](const QString &text) {
        int count = 0;
        for (const QChar c : text)
            count += c.unicode() >= 0x1100 && c != QChar(0x2026) ? 2 : 1;
        return count;
    };
    // Each pair is the locale to run under and the header words expected in it.
    const QList<QPair<QStringList, QStringList>> languages {
        { { "LC_ALL=C.UTF-8" }, { "ID", "STATE", "COMMAND", "FILES", "FOLDER" } },
        { chineseLocale(), { "编号", "状态", "命令", "文件数", "目录" } },
    };
    for (const auto &[locale, header] : languages) {
        const CliRun history = runQuilvaneCli(top, { "history" }, QByteArray(), locale);
        const QStringList lines = history.out.split(u'\n', Qt::SkipEmptyParts);
        // The header line and the two job rows.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0).split(u' ', Qt::SkipEmptyParts), header);
        // After the ID and the state, the third word is the command.
        QCOMPARE(lines.at(1).split(u' ', Qt::SkipEmptyParts).at(2), QStringLiteral("lowercase"));
        QCOMPARE(lines.at(2).split(u' ', Qt::SkipEmptyParts).at(2), QStringLiteral("background"));
        QVERIFY(lines.at(2).endsWith(QStringLiteral("/web")));
        // The folder column starts where the header's last word does.
        const int folderColumn = columns(lines.at(0).left(lines.at(0).indexOf(header.last())));
        for (const QString &line : lines.mid(1)) {
            QVERIFY2(columns(line) <= 80, qPrintable(line));
            // Every folder starts with '/', so the text before the first '/' must fill exactly the
            // columns before the folder header.
            QCOMPARE(columns(line.left(line.indexOf(u'/'))), folderColumn);
        }
        // The lowercase job's folder is long enough to be shortened around an ellipsis.
        const QString folder = lines.at(1).mid(lines.at(1).indexOf(u'/'));
        QVERIFY2(folder.contains(QChar(0x2026)), qPrintable(folder));
        // The shortened folder keeps the start of the top path and the end of deep.
        QVERIFY(top.startsWith(folder.section(QChar(0x2026), 0, 0)));
        QVERIFY(deep.endsWith(folder.section(QChar(0x2026), 1)));
        QVERIFY(folder.endsWith(QStringLiteral("/sea-2026")));
    }
}

// Rows show one job's history in English or Chinese, optionally after a file changes, and give the
// exact text expected.
void JobCommandsTest::historyOfOneJob_data()
{
    QTest::addColumn<QStringList>("arguments"); // JOB stands for the job's ID
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<QString>("change"); // a file written after the job
    QTest::addColumn<QString>("out"); // TOP the top folder, TIME a date and time

    const QStringList english { "LC_ALL=C.UTF-8" };
    // The same numbering in every row; its rename list is undo's, from each new name back to the
    // old one.
    const QString job = QStringLiteral("Job:      JOB\n"
                                       "Command:  number (numbering with the prefix 'pic')\n"
                                       "Folder:   TOP/n\n"
                                       "Started:  TIME\n"
                                       "Ended:    TIME\n"
                                       "State:    done\n"
                                       "Files:    3\n"
                                       "Undo would rename:\n"
                                       "  TOP/n/pic1.gif → TOP/n/c.gif\n"
                                       "  TOP/n/pic2.gif → TOP/n/pic1.gif\n"
                                       "  TOP/n/pic3.gif → TOP/n/b.GIF\n");
    // With nothing changed, the text ends by saying undo is possible and giving the command line
    // for it.
    QTest::newRow("undoable") << QStringList { "history", "JOB" } << english << ""
                              << job + "Undo is possible now: quilvane-cli undo --job JOB\n";
    // The --job form gives the same text; the changed pic2.gif makes undo impossible and is named.
    QTest::newRow("a file changed since, by --job")
        << QStringList { "history", "--job", "JOB" } << english << "n/pic2.gif"
        << job + "Undo is not possible now:\n  'TOP/n/pic2.gif' was changed after the job\n";
    // Same job and change as the row above, with every label and state in Chinese.
    QTest::newRow("in Chinese") << QStringList { "history", "JOB" } << chineseLocale()
                                << "n/pic2.gif"
                                << "作业：    JOB\n"
                                   "命令：    number（按序更名，前缀“pic”）\n"
                                   "目录：    TOP/n\n"
                                   "开始：    TIME\n"
                                   "结束：    TIME\n"
                                   "状态：    已完成\n"
                                   "文件数：  3\n"
                                   "撤销将更名：\n"
                                   "  TOP/n/pic1.gif → TOP/n/c.gif\n"
                                   "  TOP/n/pic2.gif → TOP/n/pic1.gif\n"
                                   "  TOP/n/pic3.gif → TOP/n/b.GIF\n"
                                   "现在不能撤销：\n"
                                   "  “TOP/n/pic2.gif”在作业之后被改动过\n";
}

// One job's files, what its undo would do and whether it can now, as the undo itself then finds.
void JobCommandsTest::historyOfOneJob()
{
    // Runs the numbering, optionally edits a file, shows the job's history, and then checks that
    // the undo agrees.
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, locale);
    QFETCH(QString, change);
    QFETCH(QString, out);
    const QString top = m_dir->filePath(QStringLiteral("top"));
    makeTree(top, numbered);
    const CliRun done
        = runQuilvaneCli(top, { "number", "--prefix", "pic", "n/c.gif", "n/pic1.gif", "n/b.GIF" });
    QVERIFY2(done.exitCode == 0, qPrintable(done.err));
    QTest::qWait(50); // past the coarse clock of file times
    // The edit appends, so the content of a name the job wrote differs.
    if (!change.isEmpty()) {
        QFile file(top + u'/' + change);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write(" edited");
    }
    // The newest job's ID, which the arguments' JOB placeholder is replaced with.
    const QString id = QJsonDocument::fromJson(
        runQuilvaneCli(top, { "history", "--json" }).out.toUtf8())["jobs"][0]["id"]
                           .toString();
    QVERIFY(!id.isEmpty());
    const auto before = fixture::snapshot(top);
    const CliRun shown
        = runQuilvaneCli(top, arguments.replaceInStrings("JOB", id), QByteArray(), locale);
    QCOMPARE(shown.exitCode, 0);
    QString text = shown.out;
    // Start and end times vary from run to run, so each becomes TIME before the text is compared.
    text.replace(QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d")),
        QStringLiteral("TIME"));
    QCOMPARE(text.replace(top, QStringLiteral("TOP")).replace(id, QStringLiteral("JOB")), out);
    QCOMPARE(fixture::snapshot(top), before);

    // The undo agrees, and its verbose lines are the renames listed, each as it is made.
    CliRun undone = runQuilvaneCli(top, { "undo", "-v" });
    QCOMPARE(undone.exitCode, change.isEmpty() ? 0 : 1);
    // The verbose lines come in the reverse order of the listing, then the summary naming the job.
    if (change.isEmpty())
        QCOMPARE(undone.out.replace(top, QStringLiteral("TOP")),
            QStringLiteral("TOP/n/pic3.gif → TOP/n/b.GIF\n"
                           "TOP/n/pic2.gif → TOP/n/pic1.gif\n"
                           "TOP/n/pic1.gif → TOP/n/c.gif\n"
                           "Undid job %1 (numbering in 'TOP/n', 3 entries).\n")
                .arg(id));
}

// Checks that the JSON history has the same fields in English and Chinese, apart from the title,
// and that it lists what blocks an undo and what the undo would rename.
void JobCommandsTest::historyAsJson()
{
    const QString top = m_dir->filePath(QStringLiteral("top"));
    makeTree(top, numbered);
    // Numbering c.gif and b.GIF with prefix q gives q1.gif and q2.gif, the names the later job
    // takes.
    QVERIFY(runQuilvaneCli(top, { "number", "--prefix", "q", "n/c.gif", "n/b.GIF" }).exitCode == 0);
    // The same values in every language, the title aside.
    const CliRun english = runQuilvaneCli(top, { "history", "--json" });
    const CliRun chinese
        = runQuilvaneCli(top, { "history", "--json" }, QByteArray(), chineseLocale());
    // The only job so far, the first in the jobs array.
    const QJsonObject job = QJsonDocument::fromJson(english.out.toUtf8())["jobs"][0].toObject();
    QCOMPARE(job["command"].toString(), QStringLiteral("number"));
    QCOMPARE(job["state"].toString(), QStringLiteral("done"));
    QCOMPARE(job["count"].toInt(), 2);
    QCOMPARE(job["folder"].toString(), top + QStringLiteral("/n"));
    QVERIFY(QDateTime::fromString(job["started"].toString(), Qt::ISODate).isValid());
    QJsonObject inChinese = QJsonDocument::fromJson(chinese.out.toUtf8())["jobs"][0].toObject();
    QCOMPARE(inChinese["title"].toString(), QStringLiteral("按序更名，前缀“q”"));
    // With the title copied across, every other field must be equal.
    inChinese["title"] = job["title"];
    QCOMPARE(inChinese, job);

    // A later job on the same files is what stands in the way of this one's undo, as undo says.
    QVERIFY(
        runQuilvaneCli(top, { "number", "--prefix", "r", "n/q1.gif", "n/q2.gif" }).exitCode == 0);
    // The newest job now is the one numbered with prefix r.
    const QString later = QJsonDocument::fromJson(
        runQuilvaneCli(top, { "history", "--json" }).out.toUtf8())["jobs"][0]["id"]
                              .toString();
    const QJsonValue under = QJsonDocument::fromJson(
        runQuilvaneCli(top, { "history", "--json", job["id"].toString() }).out.toUtf8())["undo"];
    QCOMPARE(under["possible"].toBool(), false);
    // Exactly one reason, naming the later job and the folder.
    QCOMPARE(under["reasons"].toArray(),
        QJsonArray { QStringLiteral("undo job %1 first: it changed the same files in '%2' later")
                         .arg(later, top + QStringLiteral("/n")) });
    // This undo takes the newest job, which removes what stood in the way.
    QCOMPARE(runQuilvaneCli(top, { "undo" }).exitCode, 0);

    const CliRun one = runQuilvaneCli(top, { "history", "--json", job["id"].toString() });
    const QJsonObject detail = QJsonDocument::fromJson(one.out.toUtf8()).object();
    // One job's detail repeats the listing's entry for it unchanged.
    QCOMPARE(detail["job"].toObject(), job);
    QCOMPARE(detail["undo"]["possible"].toBool(), true);
    QCOMPARE(detail["undo"]["reasons"].toArray(), QJsonArray());
    const QString n = top + QStringLiteral("/n/");
    // Each planned change goes from a name the job wrote back to the name it had before.
    QCOMPARE(detail["undo"]["changes"].toArray(),
        QJsonArray({ QJsonObject { { "from", n + "q1.gif" }, { "to", n + "c.gif" } },
            QJsonObject { { "from", n + "q2.gif" }, { "to", n + "b.GIF" } } }));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(JobCommandsTest)
#include "tst_jobcommands.moc"
