#include "background/applybackground.h"
#include "background/applyjournal.h"
#include "background/backgroundstate.h"
#include "background/pagescan.h"
#include "backgroundfixture.h"
#include "core/fileselection.h"
#include "core/pathrules.h"
#include "faultyfileoperations.h"

#include <QFile>
#include <QtTest>

using namespace quilvane;

using Files = QMap<QString, QByteArray>;

namespace {
const QByteArray imageA = "GIF89a-first-image";
const QByteArray imageB = "GIF89a-second-image";

// Chooses pages and images as the windows do and shows image `shown`; false when any step
// did not accept the choice (the reason in *why).
bool choose(FileOperations &files, BackgroundState &state, const Scratch &s,
    const QStringList &pages, const QStringList &images, const QString &commonName, QString *why,
    int shown = 1)
{
    QStringList pagePaths;
    for (const QString &page : pages)
        pagePaths.append(s.web() + page);
    splitSelection(pagePaths, state.pageSelection);
    setSelectionSeparator(state.pageSelection);
    NullProgress progress;
    const PageScanResult scan = scanChosenPages(files, state, ScanOptions(), progress);
    if (scan.outcome != ScanOutcome::Accepted) {
        *why = QStringLiteral("scan: ") + scan.message;
        return false;
    }
    QStringList imagePaths;
    for (const QString &image : images)
        imagePaths.append(s.pics() + image);
    splitSelection(imagePaths, state.imageSelection);
    setSelectionSeparator(state.imageSelection);
    if (const QString refusal = checkImageChoice(files, state, s.path(QStringLiteral("program")));
        !refusal.isEmpty()) {
        *why = QStringLiteral("images: ") + refusal;
        return false;
    }
    choosePreviewPage(state);
    if (!copyWorkImage(files, state, shown, why))
        return false;
    state.commonName = commonName;
    return true;
}

void writeAll(const Scratch &s, const Files &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        s.write(QStringLiteral("web/") + it.key(), it.value());
    s.write(QStringLiteral("pics/a.gif"), imageA);
    s.write(QStringLiteral("pics/b.gif"), imageB);
}

QStringList workFilesIn(const Files &files)
{
    QStringList found;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (isWorkFileName(it.key()))
            found.append(it.key());
    }
    return found;
}
} // namespace

class BackgroundLogicTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commonNameChecks_data();
    void commonNameChecks();
    void scan_data();
    void scan();
    void applyOnDisk_data();
    void applyOnDisk();
    void foreignWorkFiles_data();
    void foreignWorkFiles();
    void everyFailureKeepsPagesWhole_data();
    void everyFailureKeepsPagesWhole();
    void everyFailureCanBeUndone_data() { everyFailureKeepsPagesWhole_data(); }
    void everyFailureCanBeUndone();
};

void BackgroundLogicTest::commonNameChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("expected"); // a part of the message, empty when accepted

    const QString badName = QStringLiteral("文件名不能含有");
    QTest::newRow("empty") << ""
                           << ""
                           << "请输入文件名";
    QTest::newRow("with an extension") << "bg.jpg"
                                       << ""
                                       << "请不要输入扩展名";
    QTest::newRow("dot dot") << ".."
                             << ""
                             << "请不要输入扩展名";
    QTest::newRow("trailing dot") << "bg."
                                  << ""
                                  << "请不要输入扩展名";
    QTest::newRow("taken with the image extension") << "bg"
                                                    << "bg.gif"
                                                    << "该文件已存在，请用其它文件名！";
    QTest::newRow("taken by a folder") << "bg"
                                       << "bg.gif/"
                                       << "该文件已存在，请用其它文件名！";
    QTest::newRow("only the other extension taken") << "bg"
                                                    << "bg.jpg"
                                                    << "";
    QTest::newRow("path separator") << "sub/bg"
                                    << "" << badName;
    QTest::newRow("backslash") << "sub\\bg"
                               << "" << badName;
    QTest::newRow("colon") << "a:b"
                           << "" << badName;
    QTest::newRow("wildcard") << "b*"
                              << "" << badName;
    QTest::newRow("vertical bar") << "a|b"
                                  << "" << badName;
    QTest::newRow("control character") << "a\tb"
                                       << "" << badName;
    QTest::newRow("trailing blank") << "bg "
                                    << "" << badName;
    QTest::newRow("Chinese name") << "背景"
                                  << ""
                                  << "";
    QTest::newRow("blank inside") << "my bg"
                                  << ""
                                  << "";
}

void BackgroundLogicTest::commonNameChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, existing);
    QFETCH(QString, expected);
    Scratch s;
    if (existing.endsWith(u'/'))
        QDir(s.web()).mkpath(existing);
    else if (!existing.isEmpty())
        s.write(QStringLiteral("web/") + existing, "x");
    BackgroundState state;
    state.pageDirectory = s.web();
    splitSelection({ s.pics() + QStringLiteral("a.gif"), s.pics() + QStringLiteral("b.gif") },
        state.imageSelection);
    LocalFileOperations files;
    const QString message = checkCommonName(files, state, name);
    if (expected.isEmpty())
        QVERIFY2(message.isEmpty(), qPrintable(message));
    else
        QVERIFY2(message.contains(expected), qPrintable(message));
}

void BackgroundLogicTest::scan_data()
{
    QTest::addColumn<Files>("pages");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("usable");
    QTest::addColumn<QByteArray>("previewOf"); // a marker of the template page

    const Files three { { "frame.htm", "<html><FrameSet cols=\"*\"></FrameSet>" },
        { "one.htm", "<body>one" }, { "two.htm", "<body>two" } };
    QTest::newRow("single page") << three << QStringList { "one.htm" } << int(ScanOutcome::Accepted)
                                 << QStringList { "one.htm" } << QByteArray("one");
    QTest::newRow("single frameset page refused")
        << three << QStringList { "frame.htm" } << int(ScanOutcome::Frameset) << QStringList()
        << QByteArray();
    QTest::newRow("frameset in a comment counts")
        << Files { { "c.htm", "<!-- no FRAMESET here --><body>" } } << QStringList { "c.htm" }
        << int(ScanOutcome::Frameset) << QStringList() << QByteArray();
    QTest::newRow("batch skips a first frameset page")
        << three << QStringList { "frame.htm", "one.htm", "two.htm" } << int(ScanOutcome::Accepted)
        << QStringList { "one.htm", "two.htm" } << QByteArray("one");
    QTest::newRow("batch of frameset pages only")
        << Files { { "f1.htm", "<frameset>" }, { "f2.htm", "<FRAMESET>" } }
        << QStringList { "f1.htm", "f2.htm" } << int(ScanOutcome::Frameset) << QStringList()
        << QByteArray();
    QTest::newRow("frameset across a read block")
        << Files { { "big.htm", QByteArray(256 * 1024 - 3, 'x') + "FrameSet" } }
        << QStringList { "big.htm" } << int(ScanOutcome::Frameset) << QStringList() << QByteArray();
    QTest::newRow("the letters inside a GBK character are no frameset") << Files { { "gbk.htm",
        "<meta charset=\"gbk\"><body>\x81"
        "frameset" } } << QStringList { "gbk.htm" } << int(ScanOutcome::Accepted)
                                                                        << QStringList { "gbk.htm" }
                                                                        << QByteArray("\x81"
                                                                                      "frameset");
    QTest::newRow("missing page fails")
        << three << QStringList { "gone.htm" } << int(ScanOutcome::Failed) << QStringList()
        << QByteArray();
}

void BackgroundLogicTest::scan()
{
    QFETCH(Files, pages);
    QFETCH(QStringList, chosen);
    QFETCH(int, outcome);
    QFETCH(QStringList, usable);
    QFETCH(QByteArray, previewOf);
    Scratch s;
    writeAll(s, pages);
    // Every page read-only: accepted pages become writable, the others stay as they were.
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        QFile::setPermissions(s.web() + it.key(), QFile::ReadOwner | QFile::ReadUser);

    LocalFileOperations files;
    BackgroundState state;
    QStringList paths;
    for (const QString &name : chosen)
        paths.append(s.web() + name);
    splitSelection(paths, state.pageSelection);
    setSelectionSeparator(state.pageSelection);
    NullProgress progress;
    const PageScanResult result = scanChosenPages(files, state, ScanOptions(), progress);

    QCOMPARE(int(result.outcome), outcome);
    if (outcome != int(ScanOutcome::Accepted)) {
        QVERIFY(!result.message.isEmpty());
        if (outcome == int(ScanOutcome::Frameset))
            QCOMPARE(result.message, QStringLiteral("您所选的文件为多框架，请选择其子页！"));
        QVERIFY(state.pageDirectory.isEmpty());
        QVERIFY(!s.exists(QStringLiteral("web/tempgif.htm")));
        QVERIFY(!s.exists(QStringLiteral("web/tempjpg.htm")));
        for (auto it = pages.cbegin(); it != pages.cend(); ++it)
            QVERIFY(!(QFileInfo(s.web() + it.key()).permissions() & QFile::WriteOwner));
        return;
    }
    QCOMPARE(state.pageDirectory, s.web());
    QCOMPARE(state.batchMode, chosen.size() > 1);
    QCOMPARE(pagesToChange(state), usable);
    QCOMPARE(state.templatePage, s.web() + usable.first());
    if (!state.batchMode) {
        QCOMPARE(state.pageName, usable.first());
        QCOMPARE(state.pageStem, nameStem(usable.first()));
    }
    QVERIFY(s.read(QStringLiteral("web/tempgif.htm")).contains("bj2000.gif"));
    QVERIFY(s.read(QStringLiteral("web/tempgif.htm")).endsWith(previewOf));
    QVERIFY(s.read(QStringLiteral("web/tempjpg.htm")).contains("bj2000.jpg"));
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        QCOMPARE(bool(QFileInfo(s.web() + it.key()).permissions() & QFile::WriteOwner),
            usable.contains(it.key()));
}

void BackgroundLogicTest::applyOnDisk_data()
{
    QTest::addColumn<Files>("before");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<Files>("after"); // every file of the page folder afterwards

    const QByteArray b = "<body>";
    const auto named
        = [](const char *value) { return QByteArray("<body background=\"") + value + "\" >"; };
    const auto replaced
        = [](const char *value) { return QByteArray("<body background=\"") + value + "\">"; };

    QTest::newRow("single: background file made from the page's name")
        << Files { { "index.htm", b } } << QStringList { "index.htm" } << ""
        << int(ApplyStatus::Applied)
        << Files { { "index.htm", named("index.gif") }, { "index.gif", imageB } };
    QTest::newRow("single: stem stops at the first dot")
        << Files { { "a.b.htm", b } } << QStringList { "a.b.htm" } << ""
        << int(ApplyStatus::Applied)
        << Files { { "a.b.htm", named("a.gif") }, { "a.gif", imageB } };
    QTest::newRow("single: the page's own old background is replaced")
        << Files { { "index.htm", replaced("index.gif") }, { "index.gif", "old" } }
        << QStringList { "index.htm" } << "" << int(ApplyStatus::Applied)
        << Files { { "index.htm", replaced("index.gif") }, { "index.gif", imageB } };
    QTest::newRow("single: an unrelated file of that name is never replaced")
        << Files { { "index.htm", replaced("photo.gif") }, { "index.gif", "logo" } }
        << QStringList { "index.htm" } << "" << int(ApplyStatus::Refused)
        << Files { { "index.htm", replaced("photo.gif") }, { "index.gif", "logo" },
               { "tempgif.htm", replaced("bj2000.gif") }, { "tempjpg.htm", replaced("bj2000.jpg") },
               { "bj2000.gif", imageB } };
    QTest::newRow("single: a page named bj2000")
        << Files { { "bj2000.htm", b } } << QStringList { "bj2000.htm" } << ""
        << int(ApplyStatus::Applied)
        << Files { { "bj2000.htm", named("bj2000.gif") }, { "bj2000.gif", imageB } };
    QTest::newRow("batch: stem images go only when they were the page's background")
        << Files { { "one.htm", replaced("one.gif") }, { "one.gif", "old" }, { "one.jpg", "photo" },
               { "two.htm", b }, { "two.gif", "logo" }, { "other.htm", b } }
        << QStringList { "one.htm", "two.htm" } << "bg" << int(ApplyStatus::Applied)
        << Files { { "one.htm", replaced("bg.gif") }, { "one.jpg", "photo" },
               { "two.htm", named("bg.gif") }, { "two.gif", "logo" }, { "other.htm", b },
               { "bg.gif", imageB } };
    QTest::newRow("batch: a page named bj2000 keeps the previewed image")
        << Files { { "bj2000.htm", replaced("bj2000.gif") }, { "x.htm", b } }
        << QStringList { "bj2000.htm", "x.htm" } << "bg" << int(ApplyStatus::Applied)
        << Files { { "bj2000.htm", replaced("bg.gif") }, { "x.htm", named("bg.gif") },
               { "bg.gif", imageB } };
    QTest::newRow("batch: the background file taken since the name was accepted")
        << Files { { "one.htm", b }, { "two.htm", b }, { "bg.gif", "theirs" } }
        << QStringList { "one.htm", "two.htm" } << "bg" << int(ApplyStatus::Refused)
        << Files { { "one.htm", b }, { "two.htm", b }, { "bg.gif", "theirs" },
               { "tempgif.htm", named("bj2000.gif") }, { "tempjpg.htm", named("bj2000.jpg") },
               { "bj2000.gif", imageB } };
}

void BackgroundLogicTest::applyOnDisk()
{
    QFETCH(Files, before);
    QFETCH(QStringList, pages);
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(Files, after);
    Scratch s;
    writeAll(s, before);
    LocalFileOperations files;
    BackgroundState state;
    QString why;
    // The name is checked by its window before; a file that appears later is the apply's to see.
    QVERIFY2(choose(files, state, s, pages, { "a.gif", "b.gif" }, name, &why, 2), qPrintable(why));
    NullProgress progress;
    const ApplyResult result = applyBackground(files, state, progress);
    QCOMPARE(int(result.status), status);
    QCOMPARE(s.snapshot(), after);
    if (status == int(ApplyStatus::Applied)) {
        QCOMPARE(result.report,
            QStringLiteral("已将选择的背景文件复制命名为%1存在网页所在的目录(%2)中。"
                           "同时对所选择的网页进行更新。")
                .arg(newBackgroundName(state), s.web()));
        QCOMPARE(result.changedPages, pages);
    } else {
        QVERIFY(result.message.contains(backgroundFilePath(state)));
    }
}

void BackgroundLogicTest::foreignWorkFiles_data()
{
    QTest::addColumn<QString>("foreign"); // a user's file under a work file name
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("refusedAt"); // "scan", "images", "apply" or "" (no refusal)

    const QStringList single { "index.htm" };
    const QStringList batch { "index.htm", "two.htm" };
    QTest::newRow("preview page name") << "tempgif.htm" << single << "scan";
    QTest::newRow("second preview page name") << "tempjpg.htm" << batch << "scan";
    QTest::newRow("single work page name") << "tempokhtm.htm" << single << "scan";
    QTest::newRow("batch work page name") << "tempweb.htm" << batch << "scan";
    QTest::newRow("work image name for the chosen type") << "bj2000.gif" << single << "images";
    QTest::newRow("work image name for the other type is left alone")
        << "bj2000.jpg" << batch << "";
    QTest::newRow("single work page made after the choice")
        << "later:tempokhtm.htm" << single << "apply";
    QTest::newRow("a chosen page under a preview name")
        << "tempgif.htm" << QStringList { "index.htm", "tempgif.htm" } << "scan";
}

void BackgroundLogicTest::foreignWorkFiles()
{
    QFETCH(QString, foreign);
    QFETCH(QStringList, pages);
    QFETCH(QString, refusedAt);
    const bool later = foreign.startsWith(u"later:");
    const QString name = later ? foreign.mid(6) : foreign;
    const QByteArray theirs = "<body>the user's own file";
    Scratch s;
    writeAll(s, { { "index.htm", "<body>" }, { "two.htm", "<body>" } });
    if (!later)
        s.write(QStringLiteral("web/") + name, theirs);

    LocalFileOperations files;
    BackgroundState state;
    QString why;
    const bool chosen
        = choose(files, state, s, pages, { "a.gif", "b.gif" }, QStringLiteral("bg"), &why);
    if (refusedAt == u"scan" || refusedAt == u"images") {
        QVERIFY(!chosen);
        QVERIFY2(why.startsWith(refusedAt + u':'), qPrintable(why));
        QVERIFY2(why.contains(s.web() + name), qPrintable(why));
    } else {
        QVERIFY2(chosen, qPrintable(why));
        if (later)
            s.write(QStringLiteral("web/") + name, theirs);
        NullProgress progress;
        const ApplyResult result = applyBackground(files, state, progress);
        if (refusedAt == u"apply") {
            QCOMPARE(int(result.status), int(ApplyStatus::Refused));
            QVERIFY2(result.message.contains(s.web() + name), qPrintable(result.message));
            QCOMPARE(s.read(QStringLiteral("web/index.htm")), QByteArray("<body>"));
            removeWorkFiles(files, state, nullptr);
        } else {
            QCOMPARE(int(result.status), int(ApplyStatus::Applied));
        }
    }
    QCOMPARE(s.read(QStringLiteral("web/") + name), theirs);
}

void BackgroundLogicTest::everyFailureKeepsPagesWhole_data()
{
    QTest::addColumn<Files>("before");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("name");

    QTest::newRow("single page, new background file")
        << Files { { "index.htm", "<html>\r\n<body bgcolor=\"#fff\">\r\nhi" } }
        << QStringList { "index.htm" } << "";
    QTest::newRow("single page replacing its own background")
        << Files { { "index.htm", "<body background=\"./index.gif\">" }, { "index.gif", "old" } }
        << QStringList { "index.htm" } << "";
    QTest::newRow("batch") << Files { { "one.htm", "<body background=\"one.gif\">1" },
        { "one.gif", "old" }, { "two.htm", "<BODY>2" }, { "two.jpg", "photo" },
        { "three.htm", "<body>3" } }
                           << QStringList { "one.htm", "two.htm", "three.htm" } << "bg";
}

// Fails each file operation of the apply in turn. Whatever fails: every page is wholly old or
// wholly new, a new page has its background file beside it, no other file of the user's is
// lost, no work file is left, and the user is told what happened.
void BackgroundLogicTest::everyFailureKeepsPagesWhole()
{
    QFETCH(Files, before);
    QFETCH(QStringList, pages);
    QFETCH(QString, name);

    Files expectedNew;
    QString background;
    {
        Scratch s;
        writeAll(s, before);
        LocalFileOperations files;
        BackgroundState state;
        QString why;
        QVERIFY2(choose(files, state, s, pages, { "a.gif", "b.gif" }, name, &why), qPrintable(why));
        NullProgress progress;
        QCOMPARE(int(applyBackground(files, state, progress).status), int(ApplyStatus::Applied));
        expectedNew = s.snapshot();
        background = newBackgroundName(state);
    }

    for (int failAt = 1;; ++failAt) {
        Scratch s;
        writeAll(s, before);
        LocalFileOperations setUp;
        BackgroundState state;
        QString why;
        QVERIFY2(choose(setUp, state, s, pages, { "a.gif", "b.gif" }, name, &why), qPrintable(why));

        FaultyFileOperations files;
        files.failAt = failAt;
        NullProgress progress;
        const ApplyResult result = applyBackground(files, state, progress);
        const bool injected = files.changes >= failAt;
        const QByteArray context
            = QByteArray::number(failAt) + ": " + files.log.value(failAt - 1).toUtf8();
        if (!injected) {
            QCOMPARE(int(result.status), int(ApplyStatus::Applied));
            QVERIFY(failAt > 1);
            break;
        }
        const Files after = s.snapshot();

        for (const QString &page : pages) {
            const QByteArray bytes = after.value(page);
            const bool isNew = bytes == expectedNew.value(page);
            QVERIFY2(isNew || bytes == before.value(page), context + " page " + page.toUtf8());
            // A new page's background file is there: the chosen image, or, when the page named
            // that file before, possibly still the old one.
            if (isNew)
                QVERIFY2(after.value(background) == imageA
                        || (before.contains(background)
                            && after.value(background) == before.value(background)),
                    context);
            QCOMPARE(isNew, result.changedPages.contains(page));
        }
        // The user's other files: as before, or, once every page is new, as an apply leaves them.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (pages.contains(it.key()))
                continue;
            const bool kept = after.value(it.key()) == it.value();
            const bool asApplied = after.contains(it.key()) == expectedNew.contains(it.key())
                && after.value(it.key()) == expectedNew.value(it.key());
            QVERIFY2(kept || (asApplied && result.changedPages == pages),
                context + " file " + it.key().toUtf8());
        }
        // A work file stays only when deleting that very file was what failed, and then the
        // user is told about it.
        for (const QString &left : workFilesIn(after)) {
            QVERIFY2(files.log.value(failAt - 1) == QStringLiteral("delete ") + s.web() + left,
                context + " left " + left.toUtf8());
            QVERIFY2(result.message.contains(left), context);
        }
        if (result.status == ApplyStatus::Failed) {
            QVERIFY2(result.message.startsWith(QStringLiteral("更改没有完成：")), context);
            for (const QString &page : result.changedPages)
                QVERIFY2(result.message.contains(page), context);
        } else {
            QCOMPARE(int(result.status), int(ApplyStatus::Applied));
            QVERIFY2(!result.message.isEmpty(), context);
        }
    }
}

// With a journal, whatever an apply left when one of its operations (its journal's own writes
// included) failed can be undone, back to exactly the files before the pass.
void BackgroundLogicTest::everyFailureCanBeUndone()
{
    QFETCH(Files, before);
    QFETCH(QStringList, pages);
    QFETCH(QString, name);

    for (int failAt = 1;; ++failAt) {
        Scratch s;
        writeAll(s, before);
        LocalFileOperations local;
        JobStore localJobs(local, s.path(QStringLiteral("state")));
        FaultyFileOperations files;
        JobStore jobs(files, s.path(QStringLiteral("state")));
        BackgroundState state;
        state.jobs = &jobs;
        QString why;
        QVERIFY2(choose(local, state, s, pages, { "a.gif", "b.gif" }, name, &why), qPrintable(why));

        files.failAt = failAt;
        NullProgress progress;
        const ApplyResult result = applyBackground(files, state, progress);
        const QByteArray context
            = QByteArray::number(failAt) + ": " + files.log.value(failAt - 1).toUtf8();
        const bool injected = files.changes >= failAt;
        if (!injected)
            QCOMPARE(int(result.status), int(ApplyStatus::Applied));
        if (state.lastJob.isEmpty()) // nothing to undo: the pass goes back as the windows do
            removeWorkFiles(local, state, nullptr);
        state.job.reset();
        // A finished job is undone; one whose end could not be written is rolled back.
        for (const JobInfo &info : localJobs.jobs()) {
            std::unique_ptr<Job> job = localJobs.open(info.id, &why);
            QVERIFY2(job, context + " " + why.toUtf8());
            QVERIFY2(info.isFinished() == (info.id == state.lastJob), context);
            const JobOutcome outcome
                = runBackgroundJob(*job, info.isFinished() ? JobAction::Undo : JobAction::Rollback);
            QVERIFY2(outcome.ok, context + " " + undoFailureMessage(outcome).toUtf8());
        }
        QVERIFY2(s.snapshot() == before, context);
        QVERIFY2(localJobs.jobs().isEmpty(), context);
        if (!injected)
            break;
    }
}

QTEST_GUILESS_MAIN(BackgroundLogicTest)
#include "tst_backgroundlogic.moc"
