// Kills a job at each change it makes (the journal's own writes included), then recovers it
// both ways and checks the disk: before recovery every page is wholly old or new and every
// name old, temporary or new; a retry is refused; afterwards the folder is exactly as before
// the job (rollback) or after it (finish), with no work file, temporary name or unfinished
// journal left, and a finished job can still be undone.

#include "backgroundfixture.h"
#include "core/journal.h"
#include "renamefixture.h"
#include "testfiles.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <unistd.h>

namespace {
using Tree = QMap<QString, QString>;
using testfiles::Files;
using testfiles::makeTree;

enum class Check { Pages, Names };

struct Run
{
    bool crashed = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program in folder with the journal and settings in state.
Run run(const QString &program, const QString &folder, const QString &state,
    const QStringList &arguments, int killAt = 0, const QString &changes = QString(),
    qint64 tear = 0, int signal = 0, int again = 0, bool twice = false)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), state + QStringLiteral("/state"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), state + QStringLiteral("/config"));
    environment.insert(QStringLiteral("QUILVANE_KILL_AT"), QString::number(killAt));
    if (!changes.isEmpty())
        environment.insert(QStringLiteral("QUILVANE_CHANGES"), changes);
    environment.insert(QStringLiteral("QUILVANE_TEAR"), QString::number(tear));
    environment.insert(QStringLiteral("QUILVANE_SIGNAL"), QString::number(signal));
    environment.insert(QStringLiteral("QUILVANE_SIGNAL_AGAIN"), QString::number(again));
    environment.insert(QStringLiteral("QUILVANE_SIGNAL_TWICE"), twice ? "1" : "0");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(60000))
        return result;
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = result.crashed ? -1 : process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

Run cli(const QString &folder, const QString &state, const QStringList &arguments)
{
    return run(QStringLiteral(QUILVANE_CLI), folder, state, arguments);
}

// The number (1-based) of the last change of a kind (any kind: empty) in a folder below root,
// the journal's own aside; 0 when there is none.
int lastChangeIn(const QStringList &changes, const QString &kind, const QString &root)
{
    int last = 0;
    for (int i = 0; i < changes.size(); ++i) {
        if (changes.at(i).startsWith(kind) && changes.at(i).contains(root + u'/')
            && !changes.at(i).contains("/jobs/"))
            last = i + 1;
    }
    return last;
}

// Modification times of the files, to the millisecond.
QMap<QString, qint64> times(const QString &root)
{
    QMap<QString, qint64> found;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        found.insert(path.mid(root.size() + 1), QFileInfo(path).lastModified().toMSecsSinceEpoch());
    }
    return found;
}

// Permissions of the files.
QMap<QString, int> modes(const QString &root)
{
    QMap<QString, int> found;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        found.insert(path.mid(root.size() + 1), int(QFileInfo(path).permissions()));
    }
    return found;
}

// The key of tree whose value is content.
QString whereIs(const Tree &tree, const QString &content)
{
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        if (it.value() == content)
            return it.key();
    }
    return QString();
}

// A background job: each page and image holds its old or its new content, or (an image the job
// adds or removes) is absent; anything else is one of the program's work files.
QString checkPages(const Tree &before, const Tree &after, const Tree &now)
{
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const bool old = before.value(it.key()) == it.value() && before.contains(it.key());
        const bool fresh = after.value(it.key()) == it.value() && after.contains(it.key());
        if (!old && !fresh && !isWorkFileName(QFileInfo(it.key()).fileName()))
            return QStringLiteral("%1 holds neither its old nor its new content").arg(it.key());
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!now.contains(it.key()) && after.contains(it.key()))
            return QStringLiteral("%1 is missing").arg(it.key());
    }
    return QString();
}

// A rename job: every file holds its own content once, under a path whose every part is the
// old name, the temporary name or the new one.
QString checkNames(const Tree &before, const Tree &after, const Tree &now)
{
    QStringList seen;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (it.value() == u"dir")
            continue;
        const QString old = whereIs(before, it.value());
        const QString fresh = whereIs(after, it.value());
        if (old.isEmpty() || seen.contains(old))
            return QStringLiteral("%1 holds unknown or repeated content").arg(it.key());
        seen.append(old);
        const QStringList parts = it.key().split(u'/');
        const QStringList oldParts = old.split(u'/');
        const QStringList newParts = fresh.split(u'/');
        if (parts.size() != oldParts.size() || parts.size() != newParts.size())
            return QStringLiteral("%1 is in the wrong folder").arg(it.key());
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (parts.at(i) != oldParts.at(i) && parts.at(i) != newParts.at(i)
                && parts.at(i) != QStringLiteral("wexom") + oldParts.at(i))
                return QStringLiteral("%1 has a name that is neither old nor new").arg(it.key());
        }
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.value() != u"dir" && !seen.contains(it.key()))
            return QStringLiteral("the content of %1 is lost").arg(it.key());
    }
    return QString();
}

// A job record's bytes with one kind of damage: cut short at a line of the plan or in its seal,
// its seal taken off, one byte of a plan line or of the seal changed, or emptied.
QByteArray damageRecord(const QByteArray &bytes, const QString &damage)
{
    const auto middleOf
        = [&bytes](qsizetype from) { return (from + bytes.indexOf('\n', from)) / 2; };
    const auto flipped = [&bytes](qsizetype at) {
        QByteArray changed = bytes;
        changed[at] = char(changed.at(at) ^ 0x04);
        return changed;
    };
    QList<qsizetype> steps; // where each step line begins
    for (qsizetype at = bytes.indexOf("\ns\t"); at >= 0; at = bytes.indexOf("\ns\t", at + 1))
        steps.append(at + 1);
    const qsizetype firstEntry = bytes.indexOf("\ne\t") + 1;
    const qsizetype lastEntry = bytes.lastIndexOf("\ne\t") + 1;
    const qsizetype seal = bytes.lastIndexOf("quilvane-end\t");
    if (damage == u"cut after its header")
        return bytes.left(bytes.indexOf("\n\n") + 2);
    if (damage == u"cut in its last entry line")
        return bytes.left(middleOf(lastEntry));
    if (damage == u"cut in its middle step line")
        return bytes.left(middleOf(steps.at(steps.size() / 2)));
    if (damage == u"cut after its middle step line")
        return bytes.left(steps.at(steps.size() / 2 + 1));
    if (damage == u"cut in its seal")
        return bytes.left(seal + 20);
    if (damage == u"without its seal")
        return bytes.left(seal);
    if (damage == u"a byte changed in its first entry line")
        return flipped(middleOf(firstEntry));
    if (damage == u"a byte changed in its last step line")
        return flipped(middleOf(steps.last()));
    if (damage == u"a byte changed in its seal")
        return flipped(seal + 20);
    return QByteArray(); // emptied
}
} // namespace

class JobCrashTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedAtEveryChange_data();
    void killedAtEveryChange();
    void pageEditedAfterAKill();
    void inPlaceWriteCutShort_data();
    void inPlaceWriteCutShort();
    void stoppedBySignal_data();
    void stoppedBySignal();
    void aDamagedJournalNeverCostsTheWayBack_data();
    void aDamagedJournalNeverCostsTheWayBack();
    void aDamagedPlanRollsBackWhatItReads_data();
    void aDamagedPlanRollsBackWhatItReads();
    void recoverWaitsForAnotherProgramsJob();
    void oneSignalDeliveredTwice_data();
    void oneSignalDeliveredTwice();
};

void JobCrashTest::killedAtEveryChange_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("folder"); // the folder the job works in
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("check");
    // The change that makes the job's plan part of its journal: a kill after it leaves a job
    // that recovery can finish; before it, there is nothing to finish.
    QTest::addColumn<QString>("planned");

    QTest::newRow("batch apply") << Files {
        { "web/p1.htm", "<html><body background=\"p1.gif\">one</body></html>\n" },
        { "web/p1.gif", "p1's own old background" },
        { "web/p2.htm", "<html><BODY bgcolor=white>two</BODY></html>\n" },
        { "web/p3.htm", "<html><body>three</body></html>\n" },
        // Left as it is, though the apply reads it and writes a work file for it.
        { "web/p4.htm", "<frameset rows=\"*\"><noframes><body>four</body></noframes></frameset>\n" },
        { "pics/a.gif", "GIF89a the new background" },
    } << "web"
                                 << QStringList { "background", "--image", "pics/a.gif", "--name",
                                        "bg", "web/p1.htm", "web/p2.htm", "web/p3.htm",
                                        "web/p4.htm" }
                                 << int(Check::Pages) << "/apply.new -> ";
    QTest::newRow("numbering") << Files {
        { "n/c.gif", "c" },
        { "n/pic1.gif", "pic1" }, // its own name goes to another file
        { "n/b.GIF", "b" },
        { "n/a.jpg", "a" },
        { "n/keep.txt", "keep" },
    } << "n"
                               << QStringList { "number", "--prefix", "pic", "n/c.gif",
                                      "n/pic1.gif", "n/b.GIF", "n/a.jpg" }
                               << int(Check::Names) << "/job.new -> ";
    QTest::newRow("folder lowercasing")
        << Files {
               { "L/A.TXT", "A" },
               { "L/x.txt", "x" },
               { "L/Sub/B.TXT", "B" },
               { "L/Sub/Deep/C.TXT", "C" },
               { "L/Sub/Deep/d.txt", "d" },
           }
        << "L" << QStringList { "lowercase", "--folder", "L", "--recursive" } << int(Check::Names)
        << "/job.new -> ";
}

void JobCrashTest::killedAtEveryChange()
{
    QFETCH(Files, files);
    QFETCH(QString, folder);
    QFETCH(QStringList, arguments);
    QFETCH(int, check);
    QFETCH(QString, planned);
    const QString killed = QStringLiteral(QUILVANE_KILLED_CLI);

    // The whole job once, for the state after it and the list of its changes.
    QTemporaryDir whole;
    makeTree(whole.path(), files);
    const Tree before = fixture::snapshot(whole.path() + u'/' + folder);
    const QString changesFile = whole.filePath(QStringLiteral("changes"));
    const Run full = run(killed, whole.path(), whole.path(), arguments, 0, changesFile);
    QVERIFY2(full.exitCode == 0, qPrintable(full.err));
    const Tree after = fixture::snapshot(whole.path() + u'/' + folder);
    QVERIFY(after != before);
    QFile changesList(changesFile);
    QVERIFY(changesList.open(QIODevice::ReadOnly));
    const QStringList changes = QString::fromUtf8(changesList.readAll()).split(u'\n');
    qsizetype plannedAt = -1; // the change, 1-based, after which the plan is journaled
    for (qsizetype i = 0; i < changes.size() && plannedAt < 0; ++i) {
        if (changes.at(i).contains(planned))
            plannedAt = i + 1;
    }
    QVERIFY2(plannedAt > 0, qPrintable(changes.join(u'\n')));

    for (int killAt = 1; killAt <= changes.size(); ++killAt) {
        for (const bool finish : { true, false }) {
            const QString where = QStringLiteral("killed at change %1 (%2), then %3")
                                      .arg(killAt)
                                      .arg(changes.at(killAt - 1), finish ? "finish" : "rollback");
            QTemporaryDir scratch;
            makeTree(scratch.path(), files);
            const QString root = scratch.path() + u'/' + folder;
            const QMap<QString, qint64> timesBefore = times(root);
            const Run cut = run(killed, scratch.path(), scratch.path(), arguments, killAt);
            QVERIFY2(cut.crashed, qPrintable(where));

            const Tree now = fixture::snapshot(root);
            const QString broken = check == int(Check::Pages) ? checkPages(before, after, now)
                                                              : checkNames(before, after, now);
            QVERIFY2(broken.isEmpty(), qPrintable(where + QStringLiteral(": ") + broken));

            const Run listed = cli(scratch.path(), scratch.path(), { "history" });
            const bool unfinished = listed.out.contains(QStringLiteral("unfinished"));
            if (unfinished && finish) {
                const Run retry = cli(scratch.path(), scratch.path(), arguments);
                QVERIFY2(retry.exitCode == 1 && retry.err.contains(QStringLiteral("recover")),
                    qPrintable(where + QStringLiteral(": the retry gave ") + retry.err));
                QCOMPARE(fixture::snapshot(root), now);
            }

            const Run recovered = cli(scratch.path(), scratch.path(),
                { "recover", "-v", finish ? "--finish" : "--rollback" });
            QVERIFY2(recovered.exitCode == 0, qPrintable(where + u'\n' + recovered.err));
            // Each rename listed took its entry where it now is, once.
            QStringList moved;
            for (const QString &line : recovered.out.split(u'\n')) {
                if (!line.contains(QStringLiteral(" → ")))
                    continue;
                const QString to = line.section(QStringLiteral(" → "), 1);
                QVERIFY2(QFileInfo::exists(to) && !moved.contains(to),
                    qPrintable(where + u'\n' + recovered.out));
                moved.append(to);
            }
            const bool toAfter = finish && killAt > plannedAt;
            // A job cut before its plan has nothing to finish, and says so.
            if (finish && !toAfter)
                QVERIFY2(!recovered.out.contains(QStringLiteral("Finished")),
                    qPrintable(where + u'\n' + recovered.out));
            QVERIFY2(fixture::snapshot(root) == (toAfter ? after : before), qPrintable(where));
            if (!toAfter)
                QVERIFY2(times(root) == timesBefore, qPrintable(where));
            const Run history = cli(scratch.path(), scratch.path(), { "history" });
            QVERIFY2(!history.out.contains(QStringLiteral("unfinished"))
                    && !history.out.contains(QStringLiteral("running")),
                qPrintable(where + u'\n' + history.out));
            if (!toAfter) {
                QVERIFY2(history.out.contains(QStringLiteral("No journaled job")),
                    qPrintable(where + u'\n' + history.out));
                continue;
            }
            // A finished job stays undoable.
            const Run undone = cli(scratch.path(), scratch.path(), { "undo" });
            QVERIFY2(undone.exitCode == 0, qPrintable(where + u'\n' + undone.err));
            QVERIFY2(
                fixture::snapshot(root) == before, qPrintable(where + QStringLiteral(", undone")));
        }
    }
}

// A batch killed after its first page was replaced, that page then edited by the user: neither
// way may take the edit, nor may the job stay unsettled for ever. The page stays as the user
// made it, the background file it names stays, the other pages go back or forward, and the
// folder takes new jobs again.
void JobCrashTest::pageEditedAfterAKill()
{
    const Files files {
        { "web/p1.htm", "<html><body>one</body></html>\n" },
        { "web/p2.htm", "<html><body>two</body></html>\n" },
        { "web/p3.htm", "<html><body>three</body></html>\n" },
        { "pics/a.gif", "GIF89a the new background" },
    };
    const QStringList arguments { "background", "--image", "pics/a.gif", "--name", "bg",
        "web/p1.htm", "web/p2.htm", "web/p3.htm" };
    const QString killed = QStringLiteral(QUILVANE_KILLED_CLI);
    QTemporaryDir whole;
    makeTree(whole.path(), files);
    const Tree before = fixture::snapshot(whole.path() + QStringLiteral("/web"));
    const QString changesFile = whole.filePath(QStringLiteral("changes"));
    QCOMPARE(run(killed, whole.path(), whole.path(), arguments, 0, changesFile).exitCode, 0);
    const Tree after = fixture::snapshot(whole.path() + QStringLiteral("/web"));
    QFile changesList(changesFile);
    QVERIFY(changesList.open(QIODevice::ReadOnly));
    const QStringList changes = QString::fromUtf8(changesList.readAll()).split(u'\n');
    int killAt = 0; // the second page's replacement
    for (int i = 0; i < changes.size() && killAt == 0; ++i) {
        if (changes.at(i).startsWith(QStringLiteral("replace "))
            && changes.at(i).endsWith(QStringLiteral("/web/p2.htm")))
            killAt = i + 1;
    }
    QVERIFY2(killAt > 0, qPrintable(changes.join(u'\n')));

    for (const bool finish : { false, true }) {
        QTemporaryDir scratch;
        makeTree(scratch.path(), files);
        QVERIFY(run(killed, scratch.path(), scratch.path(), arguments, killAt).crashed);
        const QString web = scratch.path() + QStringLiteral("/web");
        QCOMPARE(fixture::snapshot(web).value("p1.htm"), after.value("p1.htm"));
        {
            QFile page(web + QStringLiteral("/p1.htm"));
            QVERIFY(page.open(QIODevice::Append));
            page.write("<p>the user's edit</p>\n");
        }
        const QString edited = after.value("p1.htm") + QStringLiteral("<p>the user's edit</p>\n");

        const Run recovered = cli(
            scratch.path(), scratch.path(), { "recover", finish ? "--finish" : "--rollback" });
        QVERIFY2(recovered.exitCode == 0, qPrintable(recovered.err));
        QVERIFY2(recovered.err.contains(QStringLiteral("left as they are"))
                && recovered.err.contains(QStringLiteral("p1.htm"))
                && !recovered.err.contains(QStringLiteral("p2.htm")),
            qPrintable(recovered.err));
        const Tree now = fixture::snapshot(web);
        QCOMPARE(now.value("p1.htm"), edited);
        const Tree &others = finish ? after : before;
        QCOMPARE(now.value("p2.htm"), others.value("p2.htm"));
        QCOMPARE(now.value("p3.htm"), others.value("p3.htm"));
        QCOMPARE(now.value("bg.gif"), after.value("bg.gif"));
        // No work file left: only the pages and the background file.
        for (const QString &name : now.keys())
            QVERIFY2(name == u"bg.gif" || (name.startsWith(u'p') && name.endsWith(u".htm")),
                qPrintable(name));

        // Settled: nothing left to recover, and the folder takes a new job.
        const Run history = cli(scratch.path(), scratch.path(), { "history" });
        QVERIFY2(!history.out.contains(QStringLiteral("unfinished")), qPrintable(history.out));
        const Run again = cli(scratch.path(), scratch.path(),
            { "background", "--image", "pics/a.gif", "--name", "bg2", "web/p2.htm", "web/p3.htm" });
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    }

    // Killed once its plan was written but before any page was replaced, then every page edited:
    // a finish has nothing left to change, so it makes no background file either.
    int planned = 0;
    for (int i = 0; i < changes.size() && planned == 0; ++i) {
        if (changes.at(i).contains(QStringLiteral("/apply.new -> ")))
            planned = i + 1;
    }
    QVERIFY(planned > 0 && planned < killAt);
    QTemporaryDir scratch;
    makeTree(scratch.path(), files);
    QVERIFY(run(killed, scratch.path(), scratch.path(), arguments, planned + 1).crashed);
    const QString web = scratch.path() + QStringLiteral("/web");
    for (const char *name : { "/p1.htm", "/p2.htm", "/p3.htm" }) {
        QFile page(web + QLatin1String(name));
        QVERIFY(page.open(QIODevice::Append));
        page.write("<p>the user's edit</p>\n");
    }
    Tree edited = fixture::snapshot(web);
    QVERIFY(edited.remove(QStringLiteral("bj2000.gif")) == 1); // the job's work image goes
    const Run finished = cli(scratch.path(), scratch.path(), { "recover", "--finish" });
    QVERIFY2(finished.exitCode == 0, qPrintable(finished.err));
    QVERIFY2(finished.out.contains(QStringLiteral("had not changed anything yet"))
            && finished.err.contains(QStringLiteral("p3.htm")),
        qPrintable(finished.out + finished.err));
    QCOMPARE(fixture::snapshot(web), edited);
    QVERIFY(cli(scratch.path(), scratch.path(), { "history" })
                .out.contains(QStringLiteral("No journaled job")));
}

void JobCrashTest::inPlaceWriteCutShort_data()
{
    QTest::addColumn<bool>("torn"); // killed inside the write; else once it is all written
    QTest::addColumn<bool>("rollbackCut"); // then a rollback killed inside its own write back
    QTest::addColumn<bool>("finish"); // how it is settled at last
    for (const bool finish : { true, false }) {
        const char *settled = finish ? ", then finished" : ", then rolled back";
        QTest::newRow(QByteArray("killed inside the write").append(settled).constData())
            << true << false << finish;
        QTest::newRow(QByteArray("killed before its time was set").append(settled).constData())
            << false << false << finish;
        QTest::newRow(
            QByteArray("a rollback killed inside its write too").append(settled).constData())
            << true << true << finish;
    }
}

// A page with a second hard link is written over in place, which a kill can cut short: the page
// then holds part of its new content and part of its old. That is the job's own doing: a finish
// or a rollback completes it for both names, says nothing is left as it is, and settles the job.
void JobCrashTest::inPlaceWriteCutShort()
{
    QFETCH(bool, torn);
    QFETCH(bool, rollbackCut);
    QFETCH(bool, finish);
    QByteArray big = "<html>\n<body>\n";
    for (int i = 0; i < 20000; ++i)
        big += "old line " + QByteArray::number(i) + " ..............................\n";
    const Files files {
        { "web/p1.htm", big + "</body></html>\n" },
        { "web/p2.htm", "<html><body>two</body></html>\n" },
        { "pics/a.gif", "GIF89a the new background" },
    };
    const QStringList arguments { "background", "--image", "pics/a.gif", "--name", "bg",
        "web/p1.htm", "web/p2.htm" };
    const QString killed = QStringLiteral(QUILVANE_KILLED_CLI);
    // The site in dir/site, its second name for p1.htm in mirror; the journal in dir.
    const auto site = [&](const QTemporaryDir &dir) {
        const QString root = dir.filePath(QStringLiteral("site"));
        makeTree(root, files);
        QDir(root).mkpath(QStringLiteral("mirror"));
        const bool linked
            = ::link(QFile::encodeName(root + QStringLiteral("/web/p1.htm")).constData(),
                  QFile::encodeName(root + QStringLiteral("/mirror/p1.htm")).constData())
            == 0;
        return linked ? root : QString();
    };
    // Runs the killing program in dir's site; with a list, returns the change (1-based) that
    // writes over p1.htm in place.
    const auto runIn = [&](const QTemporaryDir &dir, const QStringList &words, int killAt,
                           qint64 tear, bool list) {
        const QString changes = list ? dir.filePath(QStringLiteral("changes")) : QString();
        const Run result = run(
            killed, dir.filePath(QStringLiteral("site")), dir.path(), words, killAt, changes, tear);
        if (!list)
            return result.crashed ? -1 : 0;
        QFile file(changes);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).startsWith(QStringLiteral("overwrite "))
                && lines.at(i).endsWith(QStringLiteral("/web/p1.htm")))
                return i + 1;
        }
        return 0;
    };

    QTemporaryDir whole;
    const QString wholeSite = site(whole);
    QVERIFY(!wholeSite.isEmpty());
    const Tree before = fixture::snapshot(wholeSite);
    const int overwrite = runIn(whole, arguments, 0, 0, true);
    QVERIFY(overwrite > 0);
    const Tree after = fixture::snapshot(wholeSite);
    QCOMPARE(after.value("mirror/p1.htm"), after.value("web/p1.htm"));
    QVERIFY(after.value("web/p1.htm") != before.value("web/p1.htm"));

    QTemporaryDir scratch;
    const QString root = site(scratch);
    QVERIFY(!root.isEmpty());
    const qint64 half = big.size() / 2;
    QCOMPARE(runIn(scratch, arguments, overwrite, torn ? half : -1, false), -1);
    const QString cut = fixture::snapshot(root).value("web/p1.htm");
    QVERIFY(cut != before.value("web/p1.htm"));
    QCOMPARE(cut != after.value("web/p1.htm"), torn);

    if (rollbackCut) {
        // Where the rollback writes the old content back, found on a copy cut the same way.
        QTemporaryDir probe;
        QVERIFY(!site(probe).isEmpty());
        QCOMPARE(runIn(probe, arguments, overwrite, half, false), -1);
        const int back = runIn(probe, { "recover", "--rollback" }, 0, 0, true);
        QVERIFY(back > 0);
        QCOMPARE(runIn(scratch, { "recover", "--rollback" }, back, half / 2, false), -1);
        QVERIFY(fixture::snapshot(root).value("web/p1.htm") != cut);
    }

    const Run recovered = run(QStringLiteral(QUILVANE_CLI), root, scratch.path(),
        { "recover", finish ? "--finish" : "--rollback" });
    QVERIFY2(recovered.exitCode == 0, qPrintable(recovered.err));
    QVERIFY2(
        !recovered.err.contains(QStringLiteral("left as they are")), qPrintable(recovered.err));
    QCOMPARE(fixture::snapshot(root), finish ? after : before);
    const Run history = run(QStringLiteral(QUILVANE_CLI), root, scratch.path(), { "history" });
    QVERIFY2(
        history.out.contains(finish ? QStringLiteral("done") : QStringLiteral("No journaled job")),
        qPrintable(history.out));
}

// A job or its undo given SIGINT, SIGTERM or SIGHUP at each of its changes up to its last one
// in the folder (for a rename job, its last rename) stops at its next step and takes itself
// back: the folder exactly as before it (content, times, modes), no journal of an unfinished
// job, and the exit status of the signal. A second signal while it goes back leaves the job
// for recover, which can still roll it back.
void JobCrashTest::stoppedBySignal_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("undo"); // stop the undo of the job instead of the job
    QTest::addColumn<int>("signal");
    QTest::addColumn<QStringList>("options"); // of the run stopped
    QTest::addColumn<QString>("lastStep"); // the kind of the last change a signal may stop at

    const Files numbered {
        { "n/c.gif", "c" },
        { "n/pic1.gif", "pic1" },
        { "n/b.GIF", "b" },
        { "n/keep.txt", "keep" },
    };
    const QStringList number { "number", "--prefix", "pic", "n/c.gif", "n/pic1.gif", "n/b.GIF" };
    const Files tree {
        { "L/A.TXT", "A" },
        { "L/Sub/B.TXT", "B" },
        { "L/Sub/Deep/C.TXT", "C" },
    };
    const QStringList lower { "lowercase", "--folder", "L", "--recursive" };
    const Files pages {
        { "web/p1.htm", "<html><body background=\"p1.gif\">one</body></html>\n" },
        { "web/p1.gif", "p1's own old background" },
        { "web/p2.htm", "<html><BODY bgcolor=white>two</BODY></html>\n" },
        { "web/p3.htm", "<html><body>three</body></html>\n" },
        { "web/pics/a.gif", "GIF89a the new background" },
    };
    const QStringList batch { "background", "--image", "web/pics/a.gif", "--name", "bg",
        "web/p1.htm", "web/p2.htm", "web/p3.htm" };
    const QStringList single { "background", "--image", "web/pics/a.gif", "web/p1.htm" };
    const QString anyChange; // any change in the folder
    QTest::newRow("batch background, SIGINT")
        << pages << "web" << batch << false << SIGINT << QStringList() << anyChange;
    QTest::newRow("batch background, SIGTERM")
        << pages << "web" << batch << false << SIGTERM << QStringList() << anyChange;
    QTest::newRow("batch background, SIGHUP, verbose")
        << pages << "web" << batch << false << SIGHUP << QStringList { "-v" } << anyChange;
    QTest::newRow("one page's background, SIGINT")
        << pages << "web" << single << false << SIGINT << QStringList() << anyChange;
    QTest::newRow("undo of a batch background, SIGINT")
        << pages << "web" << batch << true << SIGINT << QStringList() << anyChange;
    QTest::newRow("undo of one page's background, SIGHUP, verbose")
        << pages << "web" << single << true << SIGHUP << QStringList { "-v" } << anyChange;
    const QString rename = QStringLiteral("rename ");
    QTest::newRow("numbering, SIGINT")
        << numbered << "n" << number << false << SIGINT << QStringList() << rename;
    QTest::newRow("numbering, SIGTERM")
        << numbered << "n" << number << false << SIGTERM << QStringList() << rename;
    QTest::newRow("numbering, SIGHUP")
        << numbered << "n" << number << false << SIGHUP << QStringList() << rename;
    QTest::newRow("folder lowercasing, SIGINT")
        << tree << "L" << lower << false << SIGINT << QStringList() << rename;
    QTest::newRow("undo of a numbering, SIGINT")
        << numbered << "n" << number << true << SIGINT << QStringList() << rename;
    QTest::newRow("undo of a folder lowercasing, SIGTERM")
        << tree << "L" << lower << true << SIGTERM << QStringList() << rename;
    // Its lines tell how far it got, and still a signal stops it.
    QTest::newRow("numbering, verbose, SIGINT")
        << numbered << "n" << number << false << SIGINT << QStringList { "-v" } << rename;
    QTest::newRow("undo of a folder lowercasing, as JSON, SIGINT")
        << tree << "L" << lower << true << SIGINT << QStringList { "--json" } << rename;
}

void JobCrashTest::stoppedBySignal()
{
    QFETCH(Files, files);
    QFETCH(QString, folder);
    QFETCH(QStringList, arguments);
    QFETCH(bool, undo);
    QFETCH(int, signal);
    QFETCH(QStringList, options);
    QFETCH(QString, lastStep);
    const QString killed = QStringLiteral(QUILVANE_KILLED_CLI);
    const QString name = signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "SIGHUP";
    const QStringList stopped = (undo ? QStringList { "undo" } : arguments) + options;

    // The whole run once, for its changes; with undo, the job is done first and then undone.
    // Modes none of the program's own files get: a file made anew shows.
    const auto makeFiles = [&files](const QString &where) {
        makeTree(where, files);
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            QFile::setPermissions(
                where + u'/' + it.key(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    };
    QTemporaryDir whole;
    makeFiles(whole.path());
    const QString wholeRoot = whole.path() + u'/' + folder;
    const Tree before = fixture::snapshot(wholeRoot);
    if (undo)
        QCOMPARE(cli(whole.path(), whole.path(), arguments).exitCode, 0);
    const Tree start = fixture::snapshot(wholeRoot); // what the stopped run began with
    const QString changesFile = whole.filePath(QStringLiteral("changes"));
    const Run full = run(killed, whole.path(), whole.path(), stopped, 0, changesFile);
    QVERIFY2(full.exitCode == 0, qPrintable(full.err));
    QFile changesList(changesFile);
    QVERIFY(changesList.open(QIODevice::ReadOnly));
    const QStringList changes = QString::fromUtf8(changesList.readAll()).split(u'\n');
    const int lastRename = lastChangeIn(changes, lastStep, wholeRoot);
    QVERIFY2(lastRename > 0, qPrintable(changes.join(u'\n')));

    const auto prepare = [&](const QTemporaryDir &scratch) {
        makeFiles(scratch.path());
        if (undo)
            QCOMPARE(cli(scratch.path(), scratch.path(), arguments).exitCode, 0);
    };
    for (int at = 1; at <= lastRename; ++at) {
        const QString where
            = QStringLiteral("%1 at change %2 (%3)").arg(name).arg(at).arg(changes.at(at - 1));
        QTemporaryDir scratch;
        prepare(scratch);
        const QString root = scratch.path() + u'/' + folder;
        const QMap<QString, qint64> timesBefore = times(root);
        const QMap<QString, int> modesBefore = modes(root);
        const Run cut = run(killed, scratch.path(), scratch.path(), stopped, at, {}, 0, signal);
        QVERIFY2(cut.exitCode == 128 + signal, qPrintable(where + u'\n' + cut.err));
        QVERIFY2(cut.err.contains(QStringLiteral("stopped by %1").arg(name)),
            qPrintable(where + u'\n' + cut.err));
        QVERIFY2(fixture::snapshot(root) == start, qPrintable(where));
        QVERIFY2(times(root) == timesBefore, qPrintable(where));
        QVERIFY2(modes(root) == modesBefore, qPrintable(where));
        const Run history = cli(scratch.path(), scratch.path(), { "history" });
        QVERIFY2(!history.out.contains(QStringLiteral("unfinished"))
                && !history.out.contains(QStringLiteral("undo cut short")),
            qPrintable(where + u'\n' + history.out));
        QVERIFY2(history.out.contains(QStringLiteral("  done  ")) == undo,
            qPrintable(where + u'\n' + history.out));
    }

    // Stopped at its last rename, and again as it goes back: recover takes it from there.
    QTemporaryDir scratch;
    prepare(scratch);
    const QString root = scratch.path() + u'/' + folder;
    const Run cut = run(
        killed, scratch.path(), scratch.path(), stopped, lastRename, {}, 0, signal, lastRename + 1);
    QVERIFY2(cut.exitCode == 128 + signal, qPrintable(cut.err));
    QVERIFY2(cut.err.contains(QStringLiteral("recover")), qPrintable(cut.err));
    const Run listed = cli(scratch.path(), scratch.path(), { "history" });
    // The job waits: the second signal was taken (a one-page job may be wholly back by then).
    QVERIFY2(listed.out.contains(undo ? "undo cut short" : "unfinished"), qPrintable(listed.out));
    const Run recovered = cli(scratch.path(), scratch.path(), { "recover", "--rollback" });
    QVERIFY2(recovered.exitCode == 0, qPrintable(recovered.err));
    QCOMPARE(fixture::snapshot(root), start);
    if (undo) {
        QCOMPARE(cli(scratch.path(), scratch.path(), { "undo" }).exitCode, 0);
        QCOMPARE(fixture::snapshot(root), before);
    }
}

void JobCrashTest::aDamagedJournalNeverCostsTheWayBack_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("cutAfter"); // empty: the job is done; else killed after this change
    QTest::addColumn<QString>("record"); // in the job's folder
    QTest::addColumn<QString>("damage"); // cut, flip, remove

    const Files pages = {
        { "web/p1.htm", "<html><body background=\"p1.gif\">one</body></html>\n" },
        { "web/p1.gif", "p1's own old background" },
        { "web/p2.htm", "<html><body>two</body></html>\n" },
        { "pics/a.gif", "GIF89a the new background" },
    };
    const QStringList batch { "background", "--image", "pics/a.gif", "--name", "bg", "web/p1.htm",
        "web/p2.htm" };
    const Files names = { { "n/c.gif", "c" }, { "n/pic1.gif", "pic1" }, { "n/b.GIF", "b" } };
    const QStringList number { "number", "--prefix", "pic", "n/c.gif", "n/pic1.gif", "n/b.GIF" };
    const struct
    {
        const char *job;
        Files files;
        QString folder;
        QStringList arguments;
        QString cutAfter;
        QStringList records;
    } jobs[] = {
        { "done batch", pages, "web", batch, "",
            { "job", "apply", "prepared", "state", "ledger", "kept/page-0" } },
        { "batch cut after its first page", pages, "web", batch, "/web/p1.htm",
            { "job", "apply", "prepared", "ledger", "kept/page-0" } },
        { "done numbering", names, "n", number, "", { "job", "state", "ledger" } },
        { "numbering cut after its first rename", names, "n", number, "rename ",
            { "job", "ledger" } },
    };
    for (const auto &job : jobs) {
        for (const QString &record : job.records) {
            for (const char *damage : { "cut", "flip", "remove" })
                QTest::addRow("%s, %s %s", job.job, damage, qPrintable(record))
                    << job.files << job.folder << job.arguments << job.cutAfter << record
                    << QString::fromLatin1(damage);
        }
    }
}

// A record or kept file cut short, with a flipped bit or gone: undo (of a done job) or rollback
// (of one cut short) either puts everything back exactly or refuses, changing nothing and
// keeping the journal with what it kept.
void JobCrashTest::aDamagedJournalNeverCostsTheWayBack()
{
    QFETCH(Files, files);
    QFETCH(QString, folder);
    QFETCH(QStringList, arguments);
    QFETCH(QString, cutAfter);
    QFETCH(QString, record);
    QFETCH(QString, damage);
    const QString killed = QStringLiteral(QUILVANE_KILLED_CLI);
    QTemporaryDir scratch;
    makeTree(scratch.path(), files);
    const QString root = scratch.path() + u'/' + folder;
    const Tree before = fixture::snapshot(root);
    if (cutAfter.isEmpty()) {
        const Run done = cli(scratch.path(), scratch.path(), arguments);
        QVERIFY2(done.exitCode == 0, qPrintable(done.err));
    } else {
        QTemporaryDir whole;
        makeTree(whole.path(), files);
        const QString changesFile = whole.filePath(QStringLiteral("changes"));
        QVERIFY(run(killed, whole.path(), whole.path(), arguments, 0, changesFile).exitCode == 0);
        QFile list(changesFile);
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QStringList changes = QString::fromUtf8(list.readAll()).split(u'\n');
        qsizetype at = -1;
        for (qsizetype i = 0; i < changes.size() && at < 0; ++i) {
            const QString &change = changes.at(i);
            if ((change.startsWith(QStringLiteral("replace ")) || change.startsWith(cutAfter))
                && (change.endsWith(cutAfter) || change.startsWith(cutAfter))
                && !change.contains(QStringLiteral("/state/")))
                at = i;
        }
        QVERIFY2(at >= 0, qPrintable(changes.join(u'\n')));
        QVERIFY(run(killed, scratch.path(), scratch.path(), arguments, int(at) + 2).crashed);
    }
    const QString jobs = scratch.path() + QStringLiteral("/state/quilvane/jobs");
    const QStringList ids = QDir(jobs).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(ids.size(), 1);
    const QString job = jobs + u'/' + ids.first();
    const QString path = job + u'/' + record;
    QByteArray bytes;
    {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        bytes = file.readAll();
    }
    QVERIFY(QFile::remove(path));
    if (damage != u"remove") {
        if (damage == u"cut")
            bytes.chop(bytes.size() / 2);
        else
            bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x10);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const Tree damaged = fixture::snapshot(root);
    const Tree journal = fixture::snapshot(job);

    const Run back = cli(scratch.path(), scratch.path(),
        cutAfter.isEmpty() ? QStringList { "undo" } : QStringList { "recover", "--rollback" });
    if (back.exitCode == 0) {
        QCOMPARE(fixture::snapshot(root), before);
        return;
    }
    QVERIFY2(back.exitCode == 1, qPrintable(back.err));
    QVERIFY2(
        back.err.contains(QStringLiteral("damaged")) || back.err.contains(QStringLiteral("p1.htm")),
        qPrintable(back.err));
    QCOMPARE(fixture::snapshot(root), damaged);
    // What the journal held stays (a refused rollback may keep more, and its ledger grow), and
    // the next command, which prunes the journal, leaves it so.
    QCOMPARE(cli(scratch.path(), scratch.path(), { "history" }).exitCode, 0);
    const Tree kept = fixture::snapshot(job);
    for (auto it = journal.cbegin(); it != journal.cend(); ++it)
        QVERIFY2(kept.value(it.key()).startsWith(it.value()), qPrintable(it.key()));
}

void JobCrashTest::aDamagedPlanRollsBackWhatItReads_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("lastRename"); // killed after its last rename, else after its first
    QTest::addColumn<QString>("damage"); // to its job record
    QTest::addColumn<QString>("expect"); // "back": every name back; "untouched": nothing moved

    const Files names = { { "n/c.gif", "c" }, { "n/pic1.gif", "pic1" }, { "n/b.GIF", "b" },
        { "n/keep.txt", "keep" } };
    const QStringList number { "number", "--prefix", "pic", "n/c.gif", "n/pic1.gif", "n/b.GIF" };
    const Files tree = { { "L/A.TXT", "A" }, { "L/x.txt", "x" }, { "L/Sub/B.TXT", "B" },
        { "L/Sub/Deep/C.TXT", "C" } };
    const QStringList lower { "lowercase", "--folder", "L", "--recursive" };
    const struct
    {
        const char *job;
        Files files;
        QString folder;
        QStringList arguments;
        bool lastRename;
    } jobs[] = {
        { "numbering cut after its first rename", names, "n", number, false },
        { "numbering cut after its last rename", names, "n", number, true },
        { "tree lowercasing cut after its first rename", tree, "L", lower, false },
        { "tree lowercasing cut after its last rename", tree, "L", lower, true },
    };
    const QList<QPair<const char *, const char *>> damages {
        { "cut after its header", "untouched" },
        // Every entry line read: a renamed file is found by its inode, its steps lost or not.
        { "cut in its last entry line", "" },
        { "cut in its middle step line", "back" },
        { "cut after its middle step line", "back" },
        { "cut in its seal", "back" },
        { "without its seal", "back" },
        { "a byte changed in its first entry line", "untouched" },
        { "a byte changed in its last step line", "untouched" },
        { "a byte changed in its seal", "untouched" },
        { "emptied", "untouched" },
        { "removed", "untouched" },
    };
    for (const auto &job : jobs) {
        for (const auto &[damage, expect] : damages)
            QTest::addRow("%s, its plan %s", job.job, damage)
                << job.files << job.folder << job.arguments << job.lastRename
                << QString::fromLatin1(damage) << QString::fromLatin1(expect);
    }
}

// A rename job cut short whose plan record is damaged: a rollback puts back what the plan still
// reads, and no more. Every file ends under its old name with its own bytes, or is named in
// what recover says (itself or a folder above it), or counted among those the journal lost; the
// job stays listed as damaged, holding its folder, its record as it was, until it is removed by
// hand.
void JobCrashTest::aDamagedPlanRollsBackWhatItReads()
{
    QFETCH(Files, files);
    QFETCH(QString, folder);
    QFETCH(QStringList, arguments);
    QFETCH(bool, lastRename);
    QFETCH(QString, damage);
    QFETCH(QString, expect);
    const QString killed = QStringLiteral(QUILVANE_KILLED_CLI);
    QTemporaryDir whole;
    makeTree(whole.path(), files);
    const QString changesFile = whole.filePath(QStringLiteral("changes"));
    QCOMPARE(run(killed, whole.path(), whole.path(), arguments, 0, changesFile).exitCode, 0);
    const Tree after = fixture::snapshot(whole.path() + u'/' + folder);
    QFile changesList(changesFile);
    QVERIFY(changesList.open(QIODevice::ReadOnly));
    const QStringList changes = QString::fromUtf8(changesList.readAll()).split(u'\n');
    int killAt
        = lastRename ? lastChangeIn(changes, QStringLiteral("rename "), whole.path()) + 1 : 0;
    for (int i = 0; i < changes.size() && killAt == 0; ++i) {
        if (changes.at(i).startsWith(QStringLiteral("rename "))
            && !changes.at(i).contains("/jobs/"))
            killAt = i + 2;
    }
    QVERIFY2(killAt > 1, qPrintable(changes.join(u'\n')));

    QTemporaryDir scratch;
    makeTree(scratch.path(), files);
    const QString root = scratch.path() + u'/' + folder;
    const Tree before = fixture::snapshot(root);
    QVERIFY(run(killed, scratch.path(), scratch.path(), arguments, killAt).crashed);
    const QString jobs = scratch.path() + QStringLiteral("/state/quilvane/jobs");
    const QStringList ids = QDir(jobs).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(ids.size(), 1);
    const QString record = jobs + u'/' + ids.first() + QStringLiteral("/job");
    const QByteArray bytes = testfiles::readFile(record);
    QVERIFY(QFile::remove(record));
    if (damage != u"removed")
        testfiles::writeFile(record, damageRecord(bytes, damage));
    const QByteArray damagedRecord = testfiles::readFile(record);
    const Tree cut = fixture::snapshot(root);
    QVERIFY(cut != before);

    const Run back = cli(scratch.path(), scratch.path(), { "recover", "--rollback", "-v" });
    const Tree now = fixture::snapshot(root);
    QVERIFY2(back.exitCode == 1, qPrintable(back.out + back.err));
    QVERIFY2(back.err.contains(QStringLiteral("damaged")), qPrintable(back.err));
    QVERIFY2(checkNames(before, after, now).isEmpty(), qPrintable(checkNames(before, after, now)));
    if (expect == u"back")
        QCOMPARE(now, before);
    if (expect == u"untouched" || back.err.contains(QStringLiteral("nothing was changed")))
        QCOMPARE(now, cut);
    // What is not back is named, or counted among the files the journal lost.
    const QRegularExpression lostLine(QStringLiteral("no longer names\\D*(\\d+)"));
    const qsizetype lost = lostLine.match(back.err).captured(1).toInt();
    qsizetype unnamed = 0;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (now.value(it.key()) == it.value() && now.contains(it.key()))
            continue;
        bool named = false;
        for (QString path = folder + u'/' + it.key(); path.contains(u'/') && !named;
             path = path.section(u'/', 0, -2))
            named = back.err.contains(u'/' + path + u'\'');
        unnamed += named ? 0 : 1;
    }
    if (!back.err.contains(QStringLiteral("nothing was changed")))
        QVERIFY2(unnamed <= lost, qPrintable(back.err));

    // The job stays, damaged, with its record as it was, and holds its folder; a second rollback
    // finds nothing more to do.
    QCOMPARE(testfiles::readFile(record), damagedRecord);
    const Run history = cli(scratch.path(), scratch.path(), { "history" });
    QVERIFY2(history.out.contains(ids.first()) && history.out.contains(QStringLiteral("damaged")),
        qPrintable(history.out));
    const Run blocked = cli(scratch.path(), scratch.path(), arguments);
    QVERIFY2(blocked.exitCode == 1 && blocked.err.contains(ids.first()), qPrintable(blocked.err));
    const Run again = cli(scratch.path(), scratch.path(), { "recover", "--rollback" });
    QCOMPARE(again.exitCode, 1);
    QCOMPARE(fixture::snapshot(root), now);
}

// recover holds the folder as a job does: while another program's job runs there it refuses,
// naming that job, and changes nothing; once that job ends, the rollback goes through.
void JobCrashTest::recoverWaitsForAnotherProgramsJob()
{
    const Files files = { { "n/c.gif", "c" }, { "n/pic1.gif", "pic1" }, { "n/b.GIF", "b" } };
    const QStringList arguments { "number", "--prefix", "pic", "n/c.gif", "n/pic1.gif", "n/b.GIF" };
    const QString killed = QStringLiteral(QUILVANE_KILLED_CLI);
    QTemporaryDir whole;
    makeTree(whole.path(), files);
    const QString changesFile = whole.filePath(QStringLiteral("changes"));
    QCOMPARE(run(killed, whole.path(), whole.path(), arguments, 0, changesFile).exitCode, 0);
    QFile changesList(changesFile);
    QVERIFY(changesList.open(QIODevice::ReadOnly));
    const QStringList changes = QString::fromUtf8(changesList.readAll()).split(u'\n');
    int killAt = 0; // just after the first rename of a picture
    for (int i = 0; i < changes.size() && killAt == 0; ++i) {
        if (changes.at(i).startsWith(QStringLiteral("rename ")) && changes.at(i).contains(u"/n/"))
            killAt = i + 2;
    }
    QVERIFY2(killAt > 0, qPrintable(changes.join(u'\n')));

    QTemporaryDir scratch;
    makeTree(scratch.path(), files);
    const QString root = scratch.path() + QStringLiteral("/n");
    const Tree before = fixture::snapshot(root);
    QVERIFY(run(killed, scratch.path(), scratch.path(), arguments, killAt).crashed);
    const Tree cut = fixture::snapshot(root);
    QVERIFY(cut != before);

    // The commands never let two jobs work on one folder, so the killed job's journal is set
    // aside while the other program begins its job, as if it had begun first.
    const QByteArray state = QFile::encodeName(scratch.filePath(QStringLiteral("state")));
    const QByteArray oldState = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", state);
    const QString jobs = scratch.filePath(QStringLiteral("state/quilvane/jobs"));
    const QStringList ids = QDir(jobs).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(ids.size(), 1);
    const QString aside = scratch.filePath(QStringLiteral("aside"));
    QVERIFY(QDir().rename(jobs + u'/' + ids.first(), aside));
    quilvane::LocalFileOperations fileOperations;
    quilvane::JobStore store(fileOperations);
    QString error;
    std::unique_ptr<quilvane::Job> other = store.create(QStringLiteral("lowercase"), root,
        QStringLiteral("another program's job"), 1, QByteArray("root\t/nowhere\n"), &error);
    qputenv("XDG_STATE_HOME", oldState);
    QVERIFY2(other, qPrintable(error));
    QVERIFY(QDir().rename(aside, jobs + u'/' + ids.first()));

    const Run refused = cli(scratch.path(), scratch.path(), { "recover", "--rollback" });
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(other->id())
            && refused.err.contains(QStringLiteral("another program")),
        qPrintable(refused.err));
    QCOMPARE(fixture::snapshot(root), cut);
    QVERIFY(cli(scratch.path(), scratch.path(), { "history" }).out.contains(ids.first()));

    QVERIFY(other->remove(nullptr));
    other.reset();
    const Run rolledBack = cli(scratch.path(), scratch.path(), { "recover", "--rollback" });
    QVERIFY2(rolledBack.exitCode == 0, qPrintable(rolledBack.err));
    QCOMPARE(fixture::snapshot(root), before);
}

void JobCrashTest::oneSignalDeliveredTwice_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("lastStep");
    QTest::newRow("batch background")
        << Files { { "web/p1.htm", "<html><body>one</body></html>\n" },
               { "web/p2.htm", "<html><body>two</body></html>\n" },
               { "web/pics/a.gif", "GIF89a the new background" } }
        << "web"
        << QStringList { "background", "--image", "web/pics/a.gif", "--name", "bg", "web/p1.htm",
               "web/p2.htm" }
        << QString();
    QTest::newRow("numbering") << Files { { "n/c.gif", "c" }, { "n/b.GIF", "b" } } << "n"
                               << QStringList { "number", "--prefix", "pic", "n/c.gif", "n/b.GIF" }
                               << "rename";
}

// Closing a terminal sends SIGHUP twice at once (the kernel, then the shell to its jobs): one
// request, so the job still takes itself back instead of leaving itself to a recovery.
void JobCrashTest::oneSignalDeliveredTwice()
{
    QFETCH(Files, files);
    QFETCH(QString, folder);
    QFETCH(QStringList, arguments);
    QFETCH(QString, lastStep);
    const QString killed = QStringLiteral(QUILVANE_KILLED_CLI);
    QTemporaryDir whole;
    makeTree(whole.path(), files);
    const QString wholeRoot = whole.path() + u'/' + folder;
    const QString changesFile = whole.filePath(QStringLiteral("changes"));
    QCOMPARE(run(killed, whole.path(), whole.path(), arguments, 0, changesFile).exitCode, 0);
    QFile changesList(changesFile);
    QVERIFY(changesList.open(QIODevice::ReadOnly));
    const QStringList changes = QString::fromUtf8(changesList.readAll()).split(u'\n');
    const int last = lastChangeIn(changes, lastStep, wholeRoot);
    QVERIFY(last > 0);

    QTemporaryDir scratch;
    makeTree(scratch.path(), files);
    const QString root = scratch.path() + u'/' + folder;
    const Tree before = fixture::snapshot(root);
    const Run cut
        = run(killed, scratch.path(), scratch.path(), arguments, last, {}, 0, SIGHUP, 0, true);
    QVERIFY2(cut.exitCode == 128 + SIGHUP, qPrintable(cut.err));
    QVERIFY2(!cut.err.contains(QStringLiteral("recover")), qPrintable(cut.err));
    QCOMPARE(fixture::snapshot(root), before);
    const Run history = cli(scratch.path(), scratch.path(), { "history" });
    QVERIFY2(!history.out.contains(QStringLiteral("unfinished")), qPrintable(history.out));
}

QTEST_GUILESS_MAIN(JobCrashTest)
#include "tst_jobcrash.moc"
