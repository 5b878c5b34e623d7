/*
 * Exercises the background feature end to end against real folders made for each test: checking
 * the common name, scanning chosen pages for framesets and odd files, checking images, planning
 * and applying the change, and journaling and undoing it. Most tests build a page tree with
 * writeAll and pass the choice through choose, which calls scanChosenPages, checkImageChoice,
 * choosePreviewPage and copyWorkImage in the order the windows use. They then run planBackground
 * or applyBackground and compare the folder snapshot with the expected files. FaultyFileOperations
 * fails the n-th file change (failAt) or runs a hook before each change (beforeChange), and the
 * tests loop n upward until an apply finishes untouched. JobStore keeps the journal that
 * runBackgroundJob later undoes or rolls back.
 */
#include "background/applybackground.h"
#include "background/applyjournal.h"
#include "background/backgroundplan.h"
#include "background/backgroundstate.h"
#include "background/pagescan.h"
#include "background/workfilenames.h"
#include "backgroundfixture.h"
#include "core/filenames.h"
#include "core/fileselection.h"
#include "core/pathrules.h"
#include "core/uilanguage.h"
#include "faultyfileoperations.h"
#include "rawnametree.h"
#include "smallfilesystem.h"
#include "testfiles.h"

#include <QFile>
#include <QScopeGuard>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace quilvane;

using Files = QMap<QString, QByteArray>;

namespace {
// imageA and imageB differ so a snapshot shows which image became the background: choose's default
// shown=1 copies the first chosen image, as everyFailureKeepsPagesWhole expects, while applyOnDisk
// passes 2 and expects imageB.
const QByteArray imageA = "GIF89a-first-image";
// Used where a test image's extension is a JPEG one, so the content check of checkImageChoice
// agrees with the name (see imageExtension).
const QByteArray jpegA = "\xFF\xD8\xFF\xE0-first-image";
const QByteArray imageB = "GIF89a-second-image";

// Chooses pages and images as the windows do and shows image `shown`; false when any step
// did not accept the choice (the reason in *why).
bool choose(FileOperations &files, BackgroundState &state, const Scratch &s,
    const QStringList &pages, const QStringList &images, const QString &commonName, QString *why,
    int shown = 1, const ScanOptions &options = ScanOptions())
{
    // Selections are names relative to the scratch folders, so each is prefixed with the web or
    // pics path to build the absolute paths the selection expects.
    QStringList pagePaths;
    for (const QString &page : pages)
        pagePaths.append(s.web() + page);
    // Each call to splitSelection in this file is followed by setSelectionSeparator, and the scan
    // reads the page selection the two leave in the state.
    splitSelection(pagePaths, state.pageSelection);
    setSelectionSeparator(state.pageSelection);
    NullProgress progress;
    // Refusals get a stage prefix ("scan: ", "images: ") so foreignWorkFiles and
    // onlyGifAndJpegAreImages can tell which step refused, by checking that why starts with the
    // stage name and a colon.
    const PageScanResult scan = scanChosenPages(files, state, options, progress);
    if (scan.outcome != ScanOutcome::Accepted) {
        *why = QStringLiteral("scan: ") + scan.message;
        return false;
    }
    QStringList imagePaths;
    for (const QString &image : images)
        imagePaths.append(s.pics() + image);
    splitSelection(imagePaths, state.imageSelection);
    setSelectionSeparator(state.imageSelection);
    // The image check gets the program's own path under the scratch root, beside the web and pics
    // folders.
    if (const QString refusal = checkImageChoice(files, state, s.path(QStringLiteral("program")));
        !refusal.isEmpty()) {
        *why = QStringLiteral("images: ") + refusal;
        return false;
    }
    // The preview page has to be chosen before copyWorkImage, which copies image number `shown`
    // and writes its own reason into *why, so that failure carries no stage prefix.
    choosePreviewPage(state);
    if (!copyWorkImage(files, state, shown, why))
        return false;
    // The common name is stored without going through checkCommonName; a background file that
    // appears after the choice is for the apply itself to notice, as the "taken since the name was
    // accepted" row tests.
    state.commonName = commonName;
    return true;
}

// Pages in web/ and two images in pics/. A value "link:NAME" makes a symbolic link to NAME,
// "hard:NAME" a second name of NAME, made after every other page.
void writeAll(const Scratch &s, const Files &files)
{
    // makeTree turns the "link:" and "hard:" values into links; the two images are written
    // afterwards into pics, beside the page folder rather than inside it.
    testfiles::makeTree(s.path(QStringLiteral("web")), files);
    s.write(QStringLiteral("pics/a.gif"), imageA);
    s.write(QStringLiteral("pics/b.gif"), imageB);
}

// ::stat follows symbolic links, so for a link this gives the owner, mode and inode of the file it
// names; pageKeepsWhatItIs passes the real file in any case.
struct stat statOf(const QString &path)
{
    // Zero-initialised so the returned struct has defined fields whatever stat does.
    struct stat st = {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

QByteArray attribute(const QString &path, const char *name)
{
    // A 256-byte buffer; a missing attribute, or one longer than the buffer, makes getxattr return
    // a negative size and the result is an empty array.
    QByteArray value(256, 0);
    const ssize_t size
        = ::getxattr(QFile::encodeName(path).constData(), name, value.data(), size_t(value.size()));
    // On success only the first `size` bytes hold the value, so the zero padding is cut off.
    return size < 0 ? QByteArray() : value.left(size);
}

// Snapshot keys are names relative to the snapshotted folder; isWorkFileName picks out the preview
// pages, work pages and work image, so an empty result means the job left none of them behind.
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

// Each test slot that has a _data slot runs once per data row; QTest finds the slots through the
// moc output included at the end of the file.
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
    void framesetPagesFoundByTheApply_data();
    void framesetPagesFoundByTheApply();
    void foreignWorkFiles_data();
    void foreignWorkFiles();
    void everyFailureKeepsPagesWhole_data();
    void everyFailureKeepsPagesWhole();
    void batchCutShortInEachLanguage_data();
    void batchCutShortInEachLanguage();
    // Reuses the rows of everyFailureKeepsPagesWhole, so both tests run over the same page sets.
    void everyFailureCanBeUndone_data() { everyFailureKeepsPagesWhole_data(); }
    void everyFailureCanBeUndone();
    void secondNamesOfAPageAreUndone();
    void dryRunPlanIsWhatTheJournalRecords_data();
    void dryRunPlanIsWhatTheJournalRecords();
    void imageExtension_data();
    void imageExtension();
    void pageNamesThatAreNotUtf8();
    void pageKeepsWhatItIs_data();
    void pageKeepsWhatItIs();
    void fileAppearingAfterTheChecks_data();
    void fileAppearingAfterTheChecks();
    void onlyOrdinaryFilesArePages_data();
    void onlyOrdinaryFilesArePages();
    void onlyGifAndJpegAreImages_data();
    void onlyGifAndJpegAreImages();
    void fullOrReadOnlyDisk_data();
    void fullOrReadOnlyDisk();
};

void BackgroundLogicTest::commonNameChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("expected"); // a part of the message, empty when accepted

    // Shared message fragment for every row whose name holds a character the check forbids:
    // separators, a colon, a wildcard, a bar, a control character or a trailing blank.
    const QString badName = QStringLiteral("文件名不能含有");
    QTest::newRow("empty") << ""
                           << ""
                           << "请输入文件名";
    QTest::newRow("with an extension") << "bg.jpg"
                                       << ""
                                       << "请不要输入扩展名";
    // ".." and "bg." count as names with an extension because each contains a dot, while a blank
    // inside or Chinese letters are accepted.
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
    // An existing value ending in '/' makes a folder of that name in web; any other non-empty
    // value makes a one-byte file.
    Scratch s;
    if (existing.endsWith(u'/'))
        QDir(s.web()).mkpath(existing);
    else if (!existing.isEmpty())
        s.write(QStringLiteral("web/") + existing, "x");
    // Only the page folder and the image selection are filled in, with no scan, because
    // checkCommonName needs nothing more from the state here.
    BackgroundState state;
    state.pageDirectory = s.web();
    splitSelection({ s.pics() + QStringLiteral("a.gif"), s.pics() + QStringLiteral("b.gif") },
        state.imageSelection);
    LocalFileOperations files;
    const QString message = checkCommonName(files, state, name);
    // The expected text only has to appear in the message, so the checker may add the name or
    // other detail around it.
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

    // frame.htm has mixed-case FrameSet to show the tag is found whatever its case; one.htm and
    // two.htm are ordinary pages whose text marks which one became the preview.
    const Files three { { "frame.htm", "<html><FrameSet cols=\"*\"></FrameSet>" },
        { "one.htm", "<body>one" }, { "two.htm", "<body>two" } };
    QTest::newRow("single page") << three << QStringList { "one.htm" } << int(ScanOutcome::Accepted)
                                 << QStringList { "one.htm" } << QByteArray("one");
    QTest::newRow("single frameset page refused")
        << three << QStringList { "frame.htm" } << int(ScanOutcome::Frameset) << QStringList()
        << QByteArray();
    // A frameset word inside a comment or in text is not a tag, and the page is accepted; a real
    // tag after a comment is still found.
    QTest::newRow("the word in a comment is no frameset")
        << Files { { "c.htm", "<!-- no <FRAMESET> here --><body>in a comment" } }
        << QStringList { "c.htm" } << int(ScanOutcome::Accepted) << QStringList { "c.htm" }
        << QByteArray("in a comment");
    QTest::newRow("the word in text is no frameset")
        << Files { { "t.htm", "<body><p>Frameset pages are old.</p>" } } << QStringList { "t.htm" }
        << int(ScanOutcome::Accepted) << QStringList { "t.htm" } << QByteArray("are old.</p>");
    QTest::newRow("a real frameset after a comment")
        << Files { { "r.htm", "<!-- frameset -->\n<frameset rows=\"*\">" } }
        << QStringList { "r.htm" } << int(ScanOutcome::Frameset) << QStringList() << QByteArray();
    // In a batch a frameset page is dropped instead of refusing the whole choice, and the template
    // becomes the first usable page, so the preview ends with "one".
    QTest::newRow("batch skips a first frameset page")
        << three << QStringList { "frame.htm", "one.htm", "two.htm" } << int(ScanOutcome::Accepted)
        << QStringList { "one.htm", "two.htm" } << QByteArray("one");
    // When every page of a batch is a frameset the batch is refused like a single frameset page.
    QTest::newRow("batch of frameset pages only")
        << Files { { "f1.htm", "<frameset>" }, { "f2.htm", "<FRAMESET>" } }
        << QStringList { "f1.htm", "f2.htm" } << int(ScanOutcome::Frameset) << QStringList()
        << QByteArray();
    // The tag starts at byte 262141, so its first three bytes lie before the 262144-byte mark and
    // the rest after it; a search that looked at each read block alone would miss it.
    QTest::newRow("frameset tag across a read block")
        << Files { { "big.htm", QByteArray(256 * 1024 - 3, 'x') + "<FrameSet>" } }
        << QStringList { "big.htm" } << int(ScanOutcome::Frameset) << QStringList() << QByteArray();
    // Under the declared GBK charset the 0x81 byte and the 'f' after it read as one character, so
    // the following letters do not spell the tag and the page is accepted; its preview ends with
    // the same bytes.
    QTest::newRow("the letters inside a GBK character are no frameset") << Files { { "gbk.htm",
        "<meta charset=\"gbk\"><body>\x81"
        "frameset" } } << QStringList { "gbk.htm" } << int(ScanOutcome::Accepted)
                                                                        << QStringList { "gbk.htm" }
                                                                        << QByteArray("\x81"
                                                                                      "frameset");
    // A missing page fails the scan with a message, and no usable pages or preview pages result.
    QTest::newRow("missing page fails")
        << three << QStringList { "gone.htm" } << int(ScanOutcome::Failed) << QStringList()
        << QByteArray();
    // One file under two names through a symbolic link is one page, changed under the first.
    Files linked = three;
    linked.insert("lnk.htm", "link:one.htm");
    linked.insert("lnk2.htm", "link:one.htm");
    linked.insert("hard.htm", "hard:one.htm");
    // The link is chosen before one.htm, so the link's name is kept and one.htm is dropped as the
    // same page.
    QTest::newRow("batch of a link and its page")
        << linked << QStringList { "lnk.htm", "one.htm", "two.htm" } << int(ScanOutcome::Accepted)
        << QStringList { "lnk.htm", "two.htm" } << QByteArray("one");
    QTest::newRow("batch of two links to one page")
        << linked << QStringList { "lnk.htm", "lnk2.htm" } << int(ScanOutcome::Accepted)
        << QStringList { "lnk.htm" } << QByteArray("one");
    // Two hard links are both kept as names of their own, while lnk.htm, a symbolic link to one of
    // them, is dropped; secondNamesOfAPageAreUndone covers what this means for the journal.
    QTest::newRow("batch of two hard links, and a symbolic link to one of them")
        << linked << QStringList { "hard.htm", "one.htm", "lnk.htm" } << int(ScanOutcome::Accepted)
        << QStringList { "hard.htm", "one.htm" } << QByteArray("one");

    // Pages are searched many at a time: the result still follows the order chosen.
    Files many;
    QStringList manyChosen;
    QStringList manyUsable;
    // Names run from p299 down to p0 in chosen order, so sorting by name would reverse the
    // expected list; i % 7 == 3 makes i = 3, 10, ..., 297 frameset pages, 43 of them, leaving 257
    // usable.
    for (int i = 0; i < 300; ++i) {
        const QString name = QStringLiteral("p%1.htm").arg(299 - i);
        const bool frameset = i % 7 == 3;
        many.insert(name, frameset ? QByteArray("<FRAMESET>") : "<body>" + name.toLatin1());
        manyChosen.append(name);
        if (!frameset)
            manyUsable.append(name);
    }
    // p299.htm (i = 0) is the first usable page, and its content "<body>p299.htm" ends with the
    // expected preview marker.
    QTest::newRow("batch of many pages, framesets among them")
        << many << manyChosen << int(ScanOutcome::Accepted) << manyUsable
        << manyUsable.first().toLatin1();
    // 250 pages that exist and one missing at the end still fail the whole scan, with no partial
    // list of usable pages.
    QTest::newRow("batch of many pages with one missing late")
        << many << QStringList(manyChosen.mid(0, 250)) + QStringList { "gone.htm" }
        << int(ScanOutcome::Failed) << QStringList() << QByteArray();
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
    // Every page read-only: choosing pages changes none of them, not even its permissions.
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
    // Every non-accepted outcome leaves the state without a page folder and writes neither preview
    // page.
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
    // Batch mode follows the number of names chosen, not the usable ones: "batch of two links to
    // one page" is a batch with a single usable page.
    QCOMPARE(state.batchMode, chosen.size() > 1);
    QCOMPARE(pagesToChange(state), usable);
    QCOMPARE(state.templatePage, s.web() + usable.first());
    // Page name and stem are only checked for a single page; nameStem is the helper the apply also
    // uses to name a single page's background.
    if (!state.batchMode) {
        QCOMPARE(state.pageName, usable.first());
        QCOMPARE(state.pageStem, nameStem(usable.first()));
    }
    // The gif preview names the work image bj2000.gif and the jpg preview bj2000.jpg, and the gif
    // preview ends with the template page's content.
    QVERIFY(s.read(QStringLiteral("web/tempgif.htm")).contains("bj2000.gif"));
    QVERIFY(s.read(QStringLiteral("web/tempgif.htm")).endsWith(previewOf));
    QVERIFY(s.read(QStringLiteral("web/tempjpg.htm")).contains("bj2000.jpg"));
    // 0x7077 keeps the owner, group and other bits of QFile::Permissions and drops the 0x0700
    // "user" bits, which Qt takes from the running user's access; only ReadOwner must remain.
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        QCOMPARE(QFileInfo(s.web() + it.key()).permissions() & 0x7077,
            QFile::ReadOwner | QFile::Permissions());
}

void BackgroundLogicTest::applyOnDisk_data()
{
    QTest::addColumn<Files>("before");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<Files>("after"); // every file of the page folder afterwards

    // named is an attribute added to a tag that had none: it goes in right after "<body", so
    // "<body>" becomes <body background="X" > with a blank before '>'; replaced is a tag whose
    // existing value was swapped in place.
    const QByteArray b = "<body>";
    const auto named
        = [](const char *value) { return QByteArray("<body background=\"") + value + "\" >"; };
    const auto replaced
        = [](const char *value) { return QByteArray("<body background=\"") + value + "\">"; };

    // With no common name a single page's background takes the page's stem, so index.htm gets
    // index.gif, and a.b.htm gets a.gif because the stem ends at the first dot.
    QTest::newRow("single: background file made from the page's name")
        << Files { { "index.htm", b } } << QStringList { "index.htm" } << ""
        << int(ApplyStatus::Applied)
        << Files { { "index.htm", named("index.gif") }, { "index.gif", imageB } };
    QTest::newRow("single: stem stops at the first dot")
        << Files { { "a.b.htm", b } } << QStringList { "a.b.htm" } << ""
        << int(ApplyStatus::Applied)
        << Files { { "a.b.htm", named("a.gif") }, { "a.gif", imageB } };
    // index.gif is the page's own background already, so it is overwritten with the new image and
    // the tag keeps its form.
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
    // one.gif was one.htm's background and is removed, while one.jpg, two.gif and the unchosen
    // other.htm stay as they were; both pages then name bg.gif.
    QTest::newRow("batch: stem images go only when they were the page's background")
        << Files { { "one.htm", replaced("one.gif") }, { "one.gif", "old" }, { "one.jpg", "photo" },
               { "two.htm", b }, { "two.gif", "logo" }, { "other.htm", b } }
        << QStringList { "one.htm", "two.htm" } << "bg" << int(ApplyStatus::Applied)
        << Files { { "one.htm", replaced("bg.gif") }, { "one.jpg", "photo" },
               { "two.htm", named("bg.gif") }, { "two.gif", "logo" }, { "other.htm", b },
               { "bg.gif", imageB } };
    // A page called bj2000 shares its stem with the work image; the batch still names bg.gif and
    // no bj2000 file is left.
    QTest::newRow("batch: a page named bj2000 keeps the previewed image")
        << Files { { "bj2000.htm", replaced("bj2000.gif") }, { "x.htm", b } }
        << QStringList { "bj2000.htm", "x.htm" } << "bg" << int(ApplyStatus::Applied)
        << Files { { "bj2000.htm", replaced("bg.gif") }, { "x.htm", named("bg.gif") },
               { "bg.gif", imageB } };
    const QByteArray noTag = "<p>text only</p>";
    // A page with no body tag is refused in single mode and not changed; the preview pages copied
    // from it stay until the user goes back.
    QTest::newRow("single: a page without a body tag is left alone, nothing is made")
        << Files { { "note.htm", noTag } } << QStringList { "note.htm" } << ""
        << int(ApplyStatus::Refused)
        << Files { { "note.htm", noTag }, { "tempgif.htm", noTag }, { "tempjpg.htm", noTag },
               { "bj2000.gif", imageB } };
    QTest::newRow("single: a body tag that never closes is none")
        << Files { { "open.htm", "<body bgcolor=\"white" } } << QStringList { "open.htm" } << ""
        << int(ApplyStatus::Refused)
        << Files { { "open.htm", "<body bgcolor=\"white" },
               { "tempgif.htm", "<body bgcolor=\"white" },
               { "tempjpg.htm", "<body bgcolor=\"white" }, { "bj2000.gif", imageB } };
    // empty.htm has no bytes, bin.htm has seven bytes including NUL and a cut-off "<bod", and
    // open.htm's tag never closes; only one.htm has a usable tag, so only it changes.
    QTest::newRow("batch: pages without a body tag stay, the others name the file")
        << Files { { "one.htm", b }, { "empty.htm", "" },
               { "bin.htm", QByteArray("\0\x01\xFF<bod", 7) },
               { "open.htm", "<body bgcolor=\"white" }, { "text.htm", noTag } }
        << QStringList { "one.htm", "empty.htm", "bin.htm", "open.htm", "text.htm" } << "bg"
        << int(ApplyStatus::Applied)
        << Files { { "one.htm", named("bg.gif") }, { "empty.htm", "" },
               { "bin.htm", QByteArray("\0\x01\xFF<bod", 7) },
               { "open.htm", "<body bgcolor=\"white" }, { "text.htm", noTag },
               { "bg.gif", imageB } };
    // Saved as UTF-16, a page has its tags two bytes a letter: left alone, and said to be so.
    const QByteArray utf16 = QByteArray("\xFF\xFE<\0b\0o\0d\0y\0>\0", 14);
    QTest::newRow("single: a UTF-16 page is left alone, nothing is made")
        << Files { { "wide.htm", utf16 } } << QStringList { "wide.htm" } << ""
        << int(ApplyStatus::Refused)
        << Files { { "wide.htm", utf16 }, { "tempgif.htm", utf16 }, { "tempjpg.htm", utf16 },
               { "bj2000.gif", imageB } };
    QTest::newRow("batch: a UTF-16 page stays, the others name the file")
        << Files { { "one.htm", b }, { "wide.htm", utf16 } }
        << QStringList { "one.htm", "wide.htm" } << "bg" << int(ApplyStatus::Applied)
        << Files { { "one.htm", named("bg.gif") }, { "wide.htm", utf16 }, { "bg.gif", imageB } };
    // When no page of a batch has a tag the batch is refused and nothing is made beyond the
    // previews and work image.
    QTest::newRow("batch: no page has a body tag, nothing is made")
        << Files { { "a.htm", noTag }, { "b.htm", "" } } << QStringList { "a.htm", "b.htm" } << "bg"
        << int(ApplyStatus::Refused)
        << Files { { "a.htm", noTag }, { "b.htm", "" }, { "tempgif.htm", noTag },
               { "tempjpg.htm", noTag }, { "bj2000.gif", imageB } };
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
    // The dry run is made before the apply, and its verdicts are compared with the apply's result
    // at the end of the test.
    const ApplyPlan plan = planBackground(files, state, true);
    NullProgress progress;
    const ApplyResult result = applyBackground(files, state, progress);
    QCOMPARE(int(result.status), status);
    QCOMPARE(s.snapshot(), after);
    // A page is changed when it names the background file afterwards; each other page is
    // named in a note.
    QStringList changed;
    for (const QString &page : pages) {
        if (after.value(page).contains(newBackgroundName(state).toUtf8()))
            changed.append(page);
    }
    // These two phrases mark a result that reports pages without a tag or in UTF-16, refused or
    // not.
    const bool noBodyTag = result.message.contains(QStringLiteral("没有 <body> 标记"))
        || result.message.contains(QStringLiteral("UTF-16 编码"));
    // A page left as it was for its encoding is told so, not as one without a tag.
    for (const QString &page : pages) {
        if (before.value(page).startsWith("\xFF\xFE"))
            QVERIFY2(result.message.contains(s.web() + page + QStringLiteral("”是 UTF-16 编码")),
                qPrintable(result.message));
    }
    // After an applied batch, or a refusal for missing tags, every page that was not changed must
    // be named with its full path in the message.
    if (status == int(ApplyStatus::Applied) || noBodyTag) {
        for (const QString &page : pages) {
            if (!changed.contains(page))
                QVERIFY2(result.message.contains(s.web() + page), qPrintable(result.message));
        }
    }
    if (status == int(ApplyStatus::Applied)) {
        // The report names the new background file and the page folder, and changedPages lists the
        // changed pages in chosen order.
        QCOMPARE(result.report,
            QStringLiteral("已将选择的背景文件复制命名为%1存在网页所在的目录(%2)中。"
                           "同时对所选择的网页进行更新。")
                .arg(newBackgroundName(state), s.web()));
        QCOMPARE(result.changedPages, changed);
    } else {
        // A refusal for any other reason names the path of the background file that stood in the
        // way.
        QVERIFY(noBodyTag || result.message.contains(backgroundFilePath(state)));
    }
    // The dry run before the apply said the same.
    QCOMPARE(plan.ok, status == int(ApplyStatus::Applied));
    for (const PagePlan &page : plan.pages)
        QCOMPARE(page.noBodyTag, !changed.contains(page.page));
}

void BackgroundLogicTest::framesetPagesFoundByTheApply_data()
{
    QTest::addColumn<Files>("before");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("changed");

    // A frameset page that also has a body tag inside noframes; a changed tag would show the page
    // was not left alone.
    const QByteArray frameset = "<FrameSet cols=\"*\"><noframes><body>old</body></noframes>";
    QTest::newRow("batch: a frameset page is left as it is")
        << Files { { "frame.htm", frameset }, { "one.htm", "<body>one" } }
        << QStringList { "frame.htm", "one.htm" } << int(ApplyStatus::Applied)
        << QStringList { "one.htm" };
    QTest::newRow("batch: frameset pages only, nothing is made")
        << Files { { "f1.htm", frameset }, { "f2.htm", "<frameset rows=\"*\">" } }
        << QStringList { "f1.htm", "f2.htm" } << int(ApplyStatus::Refused) << QStringList();
    QTest::newRow("single: a frameset page is refused, nothing is made")
        << Files { { "frame.htm", frameset } } << QStringList { "frame.htm" }
        << int(ApplyStatus::Refused) << QStringList();
}

// The command line does not read the pages for frameset tags before the apply: the apply's own
// reading finds them and leaves them as they are.
void BackgroundLogicTest::framesetPagesFoundByTheApply()
{
    QFETCH(Files, before);
    QFETCH(QStringList, pages);
    QFETCH(int, status);
    QFETCH(QStringList, changed);
    Scratch s;
    writeAll(s, before);
    const Files untouched = s.snapshot();
    LocalFileOperations files;
    BackgroundState state;
    ScanOptions options;
    options.writePreviews = false;
    options.findFramesets = false;
    QString why;
    // A batch needs a common name, a single page takes its stem, so "bg" is given only when more
    // than one page is chosen.
    QVERIFY2(choose(files, state, s, pages, { "a.gif", "b.gif" }, pages.size() > 1 ? "bg" : "",
                 &why, 1, options),
        qPrintable(why));
    NullProgress progress;
    const ApplyResult result = applyBackground(files, state, progress);
    QCOMPARE(int(result.status), status);
    // Work files are removed before the snapshot so the comparison only sees the user's pages and
    // the background file.
    removeWorkFiles(files, state, nullptr);
    const Files after = s.snapshot();
    for (const QString &page : pages) {
        if (changed.contains(page)) {
            QVERIFY(after.value(page).contains("bg.gif"));
        } else {
            QCOMPARE(after.value(page), before.value(page));
            if (status == int(ApplyStatus::Applied))
                QVERIFY2(result.message.contains(s.web() + page), qPrintable(result.message));
        }
    }
    // A refusal uses the same frameset message as the scan and leaves the folder exactly as before
    // the choice.
    if (status == int(ApplyStatus::Refused)) {
        QCOMPARE(result.message, framesetMessage());
        QCOMPARE(after, untouched);
    }
}

void BackgroundLogicTest::foreignWorkFiles_data()
{
    QTest::addColumn<QString>("foreign"); // a user's file under a work file name
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("refusedAt"); // "scan", "images", "apply" or "" (no refusal)

    // Work names used: the two preview pages, the work page names for single and batch, and the
    // work image for each image type; "later:" marks a file written between the choice and the
    // apply.
    const QStringList single { "index.htm" };
    const QStringList batch { "index.htm", "two.htm" };
    QTest::newRow("preview page name") << "tempgif.htm" << single << "scan";
    QTest::newRow("second preview page name") << "tempjpg.htm" << batch << "scan";
    QTest::newRow("single work page name") << "tempokhtm.htm" << single << "scan";
    QTest::newRow("batch work page name") << "tempweb.htm" << batch << "scan";
    QTest::newRow("work image name for the chosen type") << "bj2000.gif" << single << "images";
    // The images are GIFs, so a user's bj2000.jpg is not a name the job uses and the apply goes
    // through without touching it.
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
    // "later:" is six characters, so mid(6) leaves the file name itself.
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
    // For the scan and image stages the refusal comes from choose, and it must name the user's
    // file by its full path.
    if (refusedAt == u"scan" || refusedAt == u"images") {
        QVERIFY(!chosen);
        QVERIFY2(why.startsWith(refusedAt + u':'), qPrintable(why));
        QVERIFY2(why.contains(s.web() + name), qPrintable(why));
    } else {
        QVERIFY2(chosen, qPrintable(why));
        // Written only after the checks passed, so the apply itself has to notice the file before
        // it would create a work page under that name.
        if (later)
            s.write(QStringLiteral("web/") + name, theirs);
        NullProgress progress;
        const ApplyResult result = applyBackground(files, state, progress);
        if (refusedAt == u"apply") {
            QCOMPARE(int(result.status), int(ApplyStatus::Refused));
            QVERIFY2(result.message.contains(s.web() + name), qPrintable(result.message));
            // The refusal leaves the page unchanged, and the job's own work files are then removed
            // as the user's Back would do.
            QCOMPARE(s.read(QStringLiteral("web/index.htm")), QByteArray("<body>"));
            removeWorkFiles(files, state, nullptr);
        } else {
            QCOMPARE(int(result.status), int(ApplyStatus::Applied));
        }
    }
    // Whichever stage refused, or none did, the user's file keeps its content.
    QCOMPARE(s.read(QStringLiteral("web/") + name), theirs);
}

void BackgroundLogicTest::everyFailureKeepsPagesWhole_data()
{
    QTest::addColumn<Files>("before");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("name");

    // The CRLF line ends and the bgcolor attribute give the rewritten page more than the tag to
    // keep intact.
    QTest::newRow("single page, new background file")
        << Files { { "index.htm", "<html>\r\n<body bgcolor=\"#fff\">\r\nhi" } }
        << QStringList { "index.htm" } << "";
    QTest::newRow("single page replacing its own background")
        << Files { { "index.htm", "<body background=\"./index.gif\">" }, { "index.gif", "old" } }
        << QStringList { "index.htm" } << "";
    // one.gif is one.htm's own background and is removed by the apply, two.jpg is not two.htm's
    // and stays, so a failure can interrupt a removal too.
    QTest::newRow("batch") << Files { { "one.htm", "<body background=\"one.gif\">1" },
        { "one.gif", "old" }, { "two.htm", "<BODY>2" }, { "two.jpg", "photo" },
        { "three.htm", "<body>3" } }
                           << QStringList { "one.htm", "two.htm", "three.htm" } << "bg";
    QTest::newRow("batch with a page without a body tag")
        << Files { { "one.htm", "<body>1" }, { "note.htm", "<p>no tag</p>" } }
        << QStringList { "one.htm", "note.htm" } << "bg";
}

// Fails each file operation of the apply in turn. Whatever fails: every page is wholly old or
// wholly new, a new page has its background file beside it, no other file of the user's is
// lost, no work file is left, and the user is told what happened.
void BackgroundLogicTest::everyFailureKeepsPagesWhole()
{
    QFETCH(Files, before);
    QFETCH(QStringList, pages);
    QFETCH(QString, name);

    // A full apply with ordinary file operations first gives the expected new files and the
    // background name that the failing runs are measured against.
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

    // failAt counts upward: each pass fails the failAt-th change of the apply; the loop ends at
    // the first pass in which the apply makes fewer changes than failAt, which must have applied.
    for (int failAt = 1;; ++failAt) {
        Scratch s;
        writeAll(s, before);
        // The choice is made with ordinary operations so that only the apply's changes are counted
        // and failed.
        LocalFileOperations setUp;
        BackgroundState state;
        QString why;
        QVERIFY2(choose(setUp, state, s, pages, { "a.gif", "b.gif" }, name, &why), qPrintable(why));

        FaultyFileOperations files;
        files.failAt = failAt;
        NullProgress progress;
        const ApplyResult result = applyBackground(files, state, progress);
        // changes counts the changes attempted; when it never reached failAt no failure was
        // injected in this pass.
        const bool injected = files.changes >= failAt;
        // log is zero-based, so entry failAt-1 is the operation that failed, kept as context for
        // any failing check.
        const QByteArray context
            = QByteArray::number(failAt) + ": " + files.log.value(failAt - 1).toUtf8();
        if (!injected) {
            QCOMPARE(int(result.status), int(ApplyStatus::Applied));
            // The first pass must have hit a change, or the apply made no change at all and
            // nothing would have been tested.
            QVERIFY(failAt > 1);
            break;
        }
        const Files after = s.snapshot();

        // Pages whose content an apply changes; a page without a body tag is not among them.
        QStringList changing; // the pages an apply changes
        for (const QString &page : pages) {
            if (expectedNew.value(page) != before.value(page))
                changing.append(page);
        }
        // Each chosen page must be byte for byte either the old or the new version, never a mix.
        for (const QString &page : pages) {
            const QByteArray bytes = after.value(page);
            const bool isNew = bytes == expectedNew.value(page);
            QVERIFY2(isNew || bytes == before.value(page), context + " page " + page.toUtf8());
            // A new page's background file is there: the chosen image, or, when the page named
            // that file before, possibly still the old one.
            if (isNew && expectedNew.value(page) != before.value(page))
                QVERIFY2(after.value(background) == imageA
                        || (before.contains(background)
                            && after.value(background) == before.value(background)),
                    context);
            // A page that an apply leaves as it was is never among the changed ones.
            if (expectedNew.value(page) != before.value(page))
                QCOMPARE(isNew, result.changedPages.contains(page));
            else
                QVERIFY2(!result.changedPages.contains(page), context);
        }
        // The user's other files: as before, or, once every page is new, as an apply leaves them.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (pages.contains(it.key()))
                continue;
            const bool kept = after.value(it.key()) == it.value();
            const bool asApplied = after.contains(it.key()) == expectedNew.contains(it.key())
                && after.value(it.key()) == expectedNew.value(it.key());
            QVERIFY2(kept || (asApplied && result.changedPages == changing),
                context + " file " + it.key().toUtf8());
        }
        // A work file stays only when deleting that very file was what failed, and then the
        // user is told about it.
        for (const QString &left : workFilesIn(after)) {
            QVERIFY2(files.log.value(failAt - 1) == QStringLiteral("delete ") + s.web() + left,
                context + " left " + left.toUtf8());
            QVERIFY2(result.message.contains(left), context);
        }
        // A failed result begins with the Simplified Chinese phrase that introduces an unfinished
        // change, the language the tests run in, and names every page already changed.
        if (result.status == ApplyStatus::Failed) {
            QVERIFY2(result.message.startsWith(QStringLiteral("更改没有完成：")), context);
            for (const QString &page : result.changedPages)
                QVERIFY2(result.message.contains(page), context);
        } else {
            // Otherwise the apply recovered and finished but still reports something, such as the
            // work file it could not delete.
            QCOMPARE(int(result.status), int(ApplyStatus::Applied));
            QVERIFY2(!result.message.isEmpty(), context);
        }
    }
}

void BackgroundLogicTest::batchCutShortInEachLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("opening"); // of the first line, before the failure itself
    QTest::addColumn<QString>("updated"); // the second line
    QTest::addColumn<QString>("notUpdated");

    // The English row: the counts 2 and 4 come from the four pages p1.htm to p4.htm with the first
    // two changed; the message's second and third lines list the two groups.
    QTest::newRow("English") << int(UiLanguage::English)
                             << "the change was not completed: 2 of 4 pages were updated, the "
                                "others are as they were: "
                             << "pages updated: p1.htm, p2.htm"
                             << "pages not updated (as they were): p3.htm, p4.htm";
    QTest::newRow("Simplified Chinese")
        << int(UiLanguage::SimplifiedChinese)
        << QStringLiteral("更改没有完成：4个网页中已有2个更新，其余网页保持原样：")
        << QStringLiteral("已更新的网页：p1.htm、p2.htm")
        << QStringLiteral("未更新的网页（保持原样）：p3.htm、p4.htm");
    QTest::newRow("Traditional Chinese")
        << int(UiLanguage::TraditionalChinese)
        << QStringLiteral("更改沒有完成：4個網頁中已有2個更新，其餘網頁保持原樣：")
        << QStringLiteral("已更新的網頁：p1.htm、p2.htm")
        << QStringLiteral("未更新的網頁（保持原樣）：p3.htm、p4.htm");
}

// A batch stopped at its third page tells which pages are new and which are not, each part
// worded in the run's language around the file layer's own reason.
void BackgroundLogicTest::batchCutShortInEachLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, opening);
    QFETCH(QString, updated);
    QFETCH(QString, notUpdated);
    // The scope guard puts Simplified Chinese back however the test ends, since the other tests
    // compare Chinese messages.
    QVERIFY(installTranslations(UiLanguage(language)));
    const auto restore = qScopeGuard([] { installTranslations(UiLanguage::SimplifiedChinese); });
    const QStringList pages { "p1.htm", "p2.htm", "p3.htm", "p4.htm" };
    // Tries each failAt until a failed batch has changed exactly two pages, the state the expected
    // lines describe.
    for (int failAt = 1;; ++failAt) {
        Scratch s;
        writeAll(s,
            { { "p1.htm", "<body>1" }, { "p2.htm", "<body>2" }, { "p3.htm", "<body>3" },
                { "p4.htm", "<body>4" } });
        LocalFileOperations setUp;
        BackgroundState state;
        QString why;
        QVERIFY2(choose(setUp, state, s, pages, { "a.gif", "b.gif" }, "bg", &why), qPrintable(why));
        FaultyFileOperations files;
        files.failAt = failAt;
        NullProgress progress;
        const ApplyResult result = applyBackground(files, state, progress);
        // Passing every change without such a result means no injected failure left two pages new,
        // and the test stops here.
        QVERIFY2(files.changes >= failAt, "no failure left two pages new");
        if (result.status != ApplyStatus::Failed || result.changedPages.size() != 2)
            continue;
        // The first line opens with the translated phrase and carries the file layer's reason
        // after it, hence the length check; the next two lines list the pages.
        const QStringList lines = result.message.split(u'\n');
        QVERIFY2(lines.size() >= 3, qPrintable(result.message));
        QVERIFY2(lines.at(0).startsWith(opening), qPrintable(lines.at(0)));
        QVERIFY2(lines.at(0).size() > opening.size(), qPrintable(lines.at(0)));
        QCOMPARE(lines.at(1), updated);
        QCOMPARE(lines.at(2), notUpdated);
        break;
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
        // Two stores over the same state folder: jobs writes the journal through the failing
        // operations, localJobs reads and undoes it afterwards with ordinary ones.
        JobStore localJobs(local, s.path(QStringLiteral("state")));
        FaultyFileOperations files;
        JobStore jobs(files, s.path(QStringLiteral("state")));
        BackgroundState state;
        state.jobs = &jobs;
        QString why;
        // The choice is made with ordinary operations, so only the apply's changes, journal writes
        // included, count toward failAt.
        QVERIFY2(choose(local, state, s, pages, { "a.gif", "b.gif" }, name, &why), qPrintable(why));

        files.failAt = failAt;
        NullProgress progress;
        const ApplyResult result = applyBackground(files, state, progress);
        const QByteArray context
            = QByteArray::number(failAt) + ": " + files.log.value(failAt - 1).toUtf8();
        const bool injected = files.changes >= failAt;
        if (!injected)
            QCOMPARE(int(result.status), int(ApplyStatus::Applied));
        // With no finished job the pass is undone the way the windows undo a choice, by removing
        // the work files.
        if (state.lastJob.isEmpty()) // nothing to undo: the pass goes back as the windows do
            removeWorkFiles(local, state, nullptr);
        // The state's job is released before localJobs opens the jobs in the same folder.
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
        // Whatever failed, the folder must be exactly as written and the store must hold no jobs
        // once they are undone.
        QVERIFY2(s.snapshot() == before, context);
        QVERIFY2(localJobs.jobs().isEmpty(), context);
        if (!injected)
            break;
    }
}

// Two names of one file chosen in a batch: the file gets the first name's new content. The
// journal must take that for the second name's new content too, however far apart the two
// work files were written, or the undo refuses the second name as changed since.
void BackgroundLogicTest::secondNamesOfAPageAreUndone()
{
    // uno.htm is a hard link to one.htm, so the batch rewrites the same file once under the name
    // one.htm.
    const Files before { { "one.htm", "<body>one" }, { "two.htm", "<body>two" },
        { "uno.htm", "hard:one.htm" } };
    Scratch s;
    writeAll(s, before);
    const auto original = s.snapshot();
    LocalFileOperations local;
    FaultyFileOperations files;
    JobStore jobs(files, s.path(QStringLiteral("state")));
    BackgroundState state;
    state.jobs = &jobs;
    QString why;
    QVERIFY2(choose(local, state, s, { "one.htm", "uno.htm", "two.htm" }, { "a.gif", "b.gif" },
                 QStringLiteral("bg"), &why),
        qPrintable(why));
    // The second name's work file finished some clock ticks after the first's, as on a busy
    // disk: the work files are finished in order, their last bytes written then.
    int finishes = 0;
    files.beforeChange = [&finishes](int, const QString &what) {
        if (what == u"finish" && ++finishes == 2)
            QThread::msleep(30);
    };
    NullProgress progress;
    // The apply must go through and uno.htm, read under its own name, must show the new page.
    QCOMPARE(int(applyBackground(files, state, progress).status), int(ApplyStatus::Applied));
    QVERIFY(s.read(QStringLiteral("web/uno.htm")).contains("bg.gif"));
    state.job.reset();

    // Exactly one job is journaled, and undoing it has to give every file its old content.
    const QList<JobInfo> done = jobs.jobs();
    QCOMPARE(done.size(), 1);
    std::unique_ptr<Job> job = jobs.open(done.first().id, &why);
    QVERIFY2(job, qPrintable(why));
    const JobOutcome outcome = runBackgroundJob(*job, JobAction::Undo);
    QVERIFY2(outcome.ok, qPrintable(undoFailureMessage(outcome)));
    QCOMPARE(s.snapshot(), original);
}

void BackgroundLogicTest::dryRunPlanIsWhatTheJournalRecords_data()
{
    QTest::addColumn<Files>("before");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("name"); // empty: one page
    // four.htm is a symbolic link to two.htm, so the recorded page is the link's target; three.htm
    // has no tag and is recorded as left.
    const QByteArray own = "<body background=\"one.gif\">one";
    QTest::newRow("batch: a page's own old background removed, one page without a tag")
        << Files { { "one.htm", own }, { "one.gif", "old" }, { "two.htm", "<BODY>two" },
               { "three.htm", "no tag" }, { "four.htm", "link:two.htm" } }
        << QStringList { "one.htm", "two.htm", "three.htm", "four.htm" } << "bg";
    QTest::newRow("batch: a frameset page left as it is")
        << Files { { "frame.htm", "<frameset cols=\"*\"><noframes><body>old</body></noframes>" },
               { "one.htm", "<body>one" } }
        << QStringList { "frame.htm", "one.htm" } << "bg";
    QTest::newRow("one page, its old background file replaced")
        << Files { { "one.htm", "<body background=\"one.gif\">one" }, { "one.gif", "old" } }
        << QStringList { "one.htm" } << "";
    QTest::newRow("one page, a new background file")
        << Files { { "one.htm", "<body>one" } } << QStringList { "one.htm" } << "";
}

// The dry run's plan is the one the apply's journal records, record for record: the pages (a
// link's target) with their stamps and work files, the background file, the work image; and
// the pages left and images removed, as the preparation found them.
void BackgroundLogicTest::dryRunPlanIsWhatTheJournalRecords()
{
    QFETCH(Files, before);
    QFETCH(QStringList, pages);
    QFETCH(QString, name);
    Scratch s;
    writeAll(s, before);
    LocalFileOperations files;
    JobStore jobs(files, s.path(QStringLiteral("state")));
    BackgroundState state;
    state.jobs = &jobs;
    QString why;
    // As the command line chooses: frameset pages are the apply's to find.
    ScanOptions options;
    // Frameset pages pass the scan, so the "frameset page left as it is" row reaches the apply's
    // own reading.
    options.findFramesets = false;
    QVERIFY2(choose(files, state, s, pages, { "a.gif", "b.gif" }, name, &why, 1, options),
        qPrintable(why));
    const ApplyPlan dry = planBackground(files, state, true);
    QVERIFY2(dry.ok, qPrintable(dry.message));
    NullProgress progress;
    QCOMPARE(int(applyBackground(files, state, progress).status), int(ApplyStatus::Applied));
    state.job.reset();
    std::unique_ptr<Job> job = jobs.open(state.lastJob, &why);
    QVERIFY2(job, qPrintable(why));

    // Compared as strings so a mismatch prints both texts.
    QCOMPARE(QString::fromUtf8(applyRecordText(dry.plan)),
        QString::fromUtf8(job->record(applyRecordName())));
    const BackgroundPlan recorded = readBackgroundPlan(*job);
    QCOMPARE(dry.plan.replacing(), recorded.replacing());
    QStringList dryLeft;
    QStringList recordedLeft;
    // value(i) gives a default page, with left false, when the dry plan has fewer pages than the
    // recorded one, and the comparison of the two lists then fails instead of reading out of
    // range.
    for (qsizetype i = 0; i < recorded.pages.size(); ++i) {
        if (dry.plan.pages.value(i).left)
            dryLeft.append(dry.plan.pages.at(i).path);
        if (recorded.pages.at(i).left)
            recordedLeft.append(recorded.pages.at(i).path);
    }
    QCOMPARE(dryLeft, recordedLeft);
    // Removed images are compared by path and stamp in order; the stamps are compared with ==, not
    // QCOMPARE.
    QCOMPARE(dry.plan.removed.size(), recorded.removed.size());
    for (qsizetype i = 0; i < recorded.removed.size(); ++i) {
        QCOMPARE(dry.plan.removed.at(i).path, recorded.removed.at(i).path);
        QVERIFY(dry.plan.removed.at(i).stamp == recorded.removed.at(i).stamp);
    }
}

void BackgroundLogicTest::imageExtension_data()
{
    QTest::addColumn<QString>("image"); // the first of the two chosen images
    QTest::addColumn<QString>("previewPage"); // "" when the choice sets none
    QTest::addColumn<QString>("workImage");
    QTest::addColumn<QString>("background"); // "" when the choice is refused

    // The background keeps the image's extension in lower case, so a.JPG gives index.jpg and
    // photo.JPEG gives index.jpeg, while every JPEG extension shares tempjpg.htm and bj2000.jpg.
    QTest::newRow("gif") << "a.gif"
                         << "tempgif.htm"
                         << "bj2000.gif"
                         << "index.gif";
    QTest::newRow("jpg in capitals") << "a.JPG"
                                     << "tempjpg.htm"
                                     << "bj2000.jpg"
                                     << "index.jpg";
    QTest::newRow("jpeg is a JPEG image") << "a.jpeg"
                                          << "tempjpg.htm"
                                          << "bj2000.jpg"
                                          << "index.jpeg";
    QTest::newRow("JPEG in capitals") << "photo.JPEG"
                                      << "tempjpg.htm"
                                      << "bj2000.jpg"
                                      << "index.jpeg";
    QTest::newRow("jpe") << "a.jpe"
                         << "tempjpg.htm"
                         << "bj2000.jpg"
                         << "index.jpe";
    // a.b.gif counts by its last dot, so it is a GIF, unlike the page stem, which ends at the
    // first dot.
    QTest::newRow("several dots") << "a.b.gif"
                                  << "tempgif.htm"
                                  << "bj2000.gif"
                                  << "index.gif";
    // A PNG name or a name without an extension is refused by the image check, and the message
    // names the image.
    QTest::newRow("another type is refused") << "a.png"
                                             << ""
                                             << ""
                                             << "";
    QTest::newRow("no extension is refused") << "photo"
                                             << ""
                                             << ""
                                             << "";
}

// The image's extension, what follows its last dot, gives the preview page, the work image the
// preview shows and the background file the page names in the end.
void BackgroundLogicTest::imageExtension()
{
    QFETCH(QString, image);
    QFETCH(QString, previewPage);
    QFETCH(QString, workImage);
    QFETCH(QString, background);
    Scratch s;
    writeAll(s, { { "index.htm", "<body>" } });
    // Content of the type the name says, or the check of the content refuses it first.
    const QByteArray content = isJpegExtension(extensionOf(image)) ? jpegA : imageA;
    s.write(QStringLiteral("pics/") + image, content);
    LocalFileOperations files;
    BackgroundState state;
    QString why;
    // The image under test comes first and shown keeps its default of 1, so it is the one
    // previewed and copied as the background.
    const bool accepted = choose(files, state, s, { "index.htm" }, { image, "b.gif" }, "", &why);
    if (background.isEmpty()) {
        QVERIFY(!accepted);
        QVERIFY2(why.contains(image), qPrintable(why));
        return;
    }
    QVERIFY2(accepted, qPrintable(why));
    // previewPage is compared as an absolute path unless the row leaves it empty.
    QCOMPARE(state.previewPage, previewPage.isEmpty() ? QString() : s.web() + previewPage);
    QCOMPARE(workImagePath(state), s.web() + workImage);
    QCOMPARE(s.read(QStringLiteral("web/") + workImage), content);
    NullProgress progress;
    QCOMPARE(int(applyBackground(files, state, progress).status), int(ApplyStatus::Applied));
    // After the apply only the page and its background file remain; the work image and previews
    // are gone.
    QCOMPARE(s.snapshot(),
        (Files { { "index.htm", "<body background=\"" + background.toUtf8() + "\" >" },
            { background, content } }));
}

// Pages go through Qt's file classes, which cannot name them: they are refused before anything
// is read or written, each one named, whether the scan prepares a dry run or the real one.
void BackgroundLogicTest::pageNamesThatAreNotUtf8()
{
    Scratch s;
    const QByteArray web = QFile::encodeName(s.path(QStringLiteral("web")));
    // The names are raw bytes written without Qt; ok.htm is the only name of the three that can be
    // decoded.
    rawtree::make(web, { "\xE9t\xE9.htm", "ok.htm", "\xFF.htm" });
    const auto before = rawtree::snapshot(web);
    // Both a dry-run scan, which writes no previews, and a real one must refuse before anything is
    // touched.
    for (const bool dryRun : { true, false }) {
        LocalFileOperations files;
        BackgroundState state;
        splitSelection({ s.web() + nameFromNative("\xE9t\xE9.htm"), s.web() + "ok.htm",
                           s.web() + nameFromNative("\xFF.htm") },
            state.pageSelection);
        setSelectionSeparator(state.pageSelection);
        ScanOptions options;
        options.writePreviews = !dryRun;
        NullProgress progress;
        const PageScanResult scan = scanChosenPages(files, state, options, progress);
        QCOMPARE(int(scan.outcome), int(ScanOutcome::Refused));
        // The message shows each undecodable byte as an escape with lower-case hex and leaves out
        // the page that is fine.
        QVERIFY2(scan.message.contains(QStringLiteral("\\xe9t\\xe9.htm"))
                && scan.message.contains(QStringLiteral("\\xff.htm"))
                && !scan.message.contains(QStringLiteral("ok.htm")),
            qPrintable(scan.message));
        QCOMPARE(rawtree::snapshot(web), before);
    }
}

void BackgroundLogicTest::pageKeepsWhatItIs_data()
{
    QTest::addColumn<QString>("form"); // what the page is
    QTest::addColumn<bool>("batch");
    QTest::addColumn<bool>("journaled"); // with a journal, then undone
    // Each of the five forms runs in single and batch mode, with and without a journal, twenty
    // rows in all.
    for (const bool journaled : { false, true }) {
        for (const bool batch : { false, true }) {
            const QByteArray mode = QByteArray(batch ? "batch" : "single")
                + (journaled ? ", journaled and undone: " : ": ");
            // The row name is the mode prefix followed by the form's description, so the twenty
            // names are distinct.
            const auto row = [&](const char *name, const char *form) {
                QTest::newRow(QByteArray(mode).append(name).constData())
                    << QString(form) << batch << journaled;
            };
            row("a read-only page", "read-only");
            row("another user's set-group-ID page with an attribute (as root)", "other user");
            row("a symbolic link inside the folder", "link inside");
            row("a symbolic link outside the folder", "link outside");
            row("a page with a second hard link", "hard link");
        }
    }
}

// After an apply the page is what it was, with new content: owner, group, permissions and
// extended attributes; a link is still a link and the file it names holds the new page; every
// name of a hard-linked page shows the new page.
void BackgroundLogicTest::pageKeepsWhatItIs()
{
    QFETCH(QString, form);
    QFETCH(bool, batch);
    QFETCH(bool, journaled);
    // chown to an arbitrary owner needs root, so that form is skipped for other users.
    if (form == u"other user" && ::geteuid() != 0)
        QSKIP("giving a page to another user needs root");
    Scratch s;
    // two.htm is there for the batch rows; only index.htm has a special form.
    writeAll(s, { { "two.htm", "<body>" } });
    QDir(s.root()).mkpath("web/sub");
    QDir(s.root()).mkpath("elsewhere");
    const QString page = s.web() + "index.htm";
    // For the link forms, real is the file the link names, so the later stat, mode and attribute
    // checks are made on the file that holds the content.
    QString real = page; // the file that holds the page
    if (form == u"link inside" || form == u"link outside") {
        const QString target = form == u"link inside" ? "sub/real.htm" : "../elsewhere/real.htm";
        real = QDir::cleanPath(s.web() + target);
        QVERIFY(
            ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(page).constData())
            == 0);
    }
    // Written relative to the scratch root, so a target outside web lands in elsewhere.
    s.write(QDir(s.root()).relativeFilePath(real), "<html><body bgcolor=\"white\">hi");
    const QByteArray native = QFile::encodeName(real);
    if (form == u"read-only")
        QVERIFY(::chmod(native.constData(), 0444) == 0);
    if (form == u"other user") {
        // chmod comes after chown, which can clear the set-group-ID bit; 02640 keeps that bit with
        // read and write for the owner and read for the group.
        QVERIFY(::chown(native.constData(), 12345, 23456) == 0);
        QVERIFY(::chmod(native.constData(), 02640) == 0);
        // File systems without user extended attributes skip the row instead of failing.
        if (::setxattr(native.constData(), "user.origin", "site", 4, 0) != 0)
            QSKIP("this file system keeps no extended attributes of users");
    }
    if (form == u"hard link")
        QVERIFY(::link(native.constData(), QFile::encodeName(s.path("elsewhere/mirror.htm"))) == 0);
    // Taken before the choice, so owner, group, mode and inode can be compared after the apply and
    // again after the undo.
    const struct stat before = statOf(real);

    LocalFileOperations files;
    JobStore jobs(files, s.path("state"));
    BackgroundState state;
    if (journaled)
        state.jobs = &jobs;
    QString why;
    QVERIFY2(choose(files, state, s,
                 batch ? QStringList { "index.htm", "two.htm" } : QStringList { "index.htm" },
                 { "a.gif", "b.gif" }, "bg", &why),
        qPrintable(why));
    NullProgress progress;
    const ApplyResult result = applyBackground(files, state, progress);
    QCOMPARE(int(result.status), int(ApplyStatus::Applied));
    // An empty message means the special form produced no warning.
    QVERIFY2(result.message.isEmpty(), qPrintable(result.message));

    // The attribute goes right after "<body" and ends with a blank, giving two blanks before
    // bgcolor.
    const QByteArray expected = "<html><body background=\"" + newBackgroundName(state).toUtf8()
        + "\"  bgcolor=\"white\">hi";
    QCOMPARE(s.read("web/index.htm"), expected);
    QCOMPARE(QFileInfo(page).isSymLink(), real != page);
    const struct stat after = statOf(real);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    // 07777 includes the set-ID and sticky bits as well as the permissions.
    QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
    if (form == u"other user")
        QCOMPARE(attribute(real, "user.origin"), QByteArray("site"));
    if (form == u"hard link") {
        // The inode must not change: writing a new file in the page's place would leave mirror.htm
        // with the old content.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(s.read("elsewhere/mirror.htm"), expected);
    }
    // No work file may be left in web or in elsewhere, where the link outside the folder points.
    QVERIFY2(workFilesIn(s.snapshot()).isEmpty(), qPrintable(workFilesIn(s.snapshot()).join(' ')));
    QVERIFY(workFilesIn(s.snapshot("elsewhere")).isEmpty());
    if (!journaled)
        return;

    // The journal's own name for the old page is not one of the page's: the undo gives every
    // name of the page its old content, and the page is still what it was.
    std::unique_ptr<Job> job = jobs.open(state.lastJob, &why);
    QVERIFY2(job, qPrintable(why));
    const JobOutcome outcome = runBackgroundJob(*job, JobAction::Undo);
    QVERIFY2(outcome.ok, qPrintable(undoFailureMessage(outcome)));
    // After the undo the page has its first content again, still with the same owner, mode,
    // attribute and inode.
    const QByteArray original = "<html><body bgcolor=\"white\">hi";
    QCOMPARE(s.read("web/index.htm"), original);
    QCOMPARE(QFileInfo(page).isSymLink(), real != page);
    const struct stat undone = statOf(real);
    QCOMPARE(undone.st_uid, before.st_uid);
    QCOMPARE(undone.st_gid, before.st_gid);
    QCOMPARE(undone.st_mode & 07777, before.st_mode & 07777);
    if (form == u"other user")
        QCOMPARE(attribute(real, "user.origin"), QByteArray("site"));
    if (form == u"hard link") {
        QCOMPARE(undone.st_ino, before.st_ino);
        QCOMPARE(s.read("elsewhere/mirror.htm"), original);
    }
    // The undone job is gone from the store.
    QVERIFY(jobs.jobs().isEmpty());
}

void BackgroundLogicTest::fileAppearingAfterTheChecks_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("name");
    QTest::newRow("single page") << QStringList { "index.htm" } << "";
    QTest::newRow("batch") << QStringList { "index.htm", "two.htm", "three.htm" } << "bg";
}

// Another program makes a file under a name the job is about to create (the work image, a work
// page, the background file), right before the job creates it. Whichever it is: that file is
// left exactly as the other program made it, the job ends with every page as it was and no work
// file of its own left, and the message names the file.
void BackgroundLogicTest::fileAppearingAfterTheChecks()
{
    QFETCH(QStringList, pages);
    QFETCH(QString, name);
    const Files before { { "index.htm", "<body>1" }, { "two.htm", "<body>2" },
        { "three.htm", "<body>3" } };
    // The job from the preview of the second image on, as a user would run it.
    const auto run = [&](FaultyFileOperations &files, const Scratch &s, BackgroundState &state,
                         QString *message) {
        QString error;
        if (!copyWorkImage(files, state, 2, &error)) {
            *message = error;
            removeWorkFiles(files, state, nullptr); // the user's Back after the message
            return ApplyStatus::Failed;
        }
        NullProgress progress;
        const ApplyResult result = applyBackground(files, state, progress);
        *message = result.message;
        Q_UNUSED(s);
        return result.status;
    };

    // A run that must apply fully, with no hook, records the log of every change operation the job
    // makes.
    QStringList log;
    {
        Scratch s;
        writeAll(s, before);
        LocalFileOperations setUp;
        BackgroundState state;
        QString why;
        QVERIFY2(choose(setUp, state, s, pages, { "a.gif", "b.gif" }, name, &why), qPrintable(why));
        FaultyFileOperations files;
        QString message;
        QCOMPARE(int(run(files, s, state, &message)), int(ApplyStatus::Applied));
        log = files.log;
    }

    int races = 0;
    // createdBy returns the path an operation creates, empty for other operations, so only
    // creations are raced.
    for (int n = 1; n <= log.size(); ++n) {
        const QString made = FaultyFileOperations::createdBy(log.at(n - 1));
        if (made.isEmpty())
            continue;
        ++races;
        Scratch s;
        writeAll(s, before);
        LocalFileOperations setUp;
        BackgroundState state;
        QString why;
        QVERIFY2(choose(setUp, state, s, pages, { "a.gif", "b.gif" }, name, &why), qPrintable(why));
        FaultyFileOperations files;
        const QByteArray theirs = "made by another program";
        // Only the file name is kept and the file planted in web, since the job makes its files
        // beside the pages.
        const QString planted = QFileInfo(made).fileName(); // the job makes files beside the pages
        // The hook writes the file just before the n-th change, the one that would create it.
        files.beforeChange = [&](int change, const QString &) {
            if (change == n)
                s.write("web/" + planted, theirs);
        };
        QString message;
        const ApplyStatus status = run(files, s, state, &message);
        const QByteArray context = log.at(n - 1).toUtf8() + ": " + message.toUtf8();

        // The job must fail or refuse, name the planted file, and leave it with the other
        // program's content.
        QVERIFY2(status == ApplyStatus::Failed || status == ApplyStatus::Refused, context);
        QVERIFY2(message.contains(s.web() + planted), context);
        Files after = s.snapshot();
        QCOMPARE(after.take(planted), theirs);
        // A refusal leaves the work files for the user's Back, so they are removed before the
        // folder is compared.
        if (status == ApplyStatus::Refused)
            removeWorkFiles(setUp, state, nullptr); // the user's Back after a refusal
        after = s.snapshot();
        after.remove(planted);
        QCOMPARE(after, before);
    }
    // At least three creations must have been raced: the work image, a work page and the
    // background file.
    QVERIFY2(races >= 3, qPrintable(log.join('\n')));
}

void BackgroundLogicTest::onlyOrdinaryFilesArePages_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("batch");
    // Four kinds, each as a single page and within a batch with an ordinary page, eight rows.
    for (const char *kind : { "folder", "FIFO", "socket", "device" }) {
        QTest::newRow(kind) << QString(kind) << false;
        QTest::newRow(QByteArray("batch with a ").append(kind).constData())
            << QString(kind) << true;
    }
}

// A page must be an ordinary file: anything else is refused at once, naming it, and is never
// opened (reading a FIFO would wait for ever).
void BackgroundLogicTest::onlyOrdinaryFilesArePages()
{
    QFETCH(QString, kind);
    QFETCH(bool, batch);
    Scratch s;
    writeAll(s, { { "index.htm", "<body>" } });
    const QString path = s.web() + "odd.htm";
    const QByteArray native = QFile::encodeName(path);
    if (kind == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == u"FIFO") {
        QVERIFY(::mkfifo(native.constData(), 0644) == 0);
    } else if (kind == u"socket") {
        // Binding a Unix socket to the path makes a socket file there; closing the descriptor
        // leaves that file in place.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        QVERIFY(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
        ::close(fd);
    } else {
        // A symbolic link to /dev/null, so the page name leads to a device file.
        QVERIFY(QFile::link("/dev/null", path));
    }
    LocalFileOperations files;
    BackgroundState state;
    splitSelection(batch ? QStringList { s.web() + "index.htm", path } : QStringList { path },
        state.pageSelection);
    setSelectionSeparator(state.pageSelection);
    NullProgress progress;
    const PageScanResult result = scanChosenPages(files, state, ScanOptions(), progress);
    // Refused rather than failed, naming the odd file by its path, and no page folder is set.
    QCOMPARE(int(result.outcome), int(ScanOutcome::Refused));
    QVERIFY2(result.message.contains(path), qPrintable(result.message));
    QVERIFY(state.pageDirectory.isEmpty());
    // Only the link is removed, so the comparison below sees web as it was.
    if (kind == u"device")
        QVERIFY(QFile::remove(path)); // the link, not the device
    QCOMPARE(s.snapshot(), (Files { { "index.htm", "<body>" } }));
}

void BackgroundLogicTest::onlyGifAndJpegAreImages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected"); // part of the refusal; empty when accepted

    const QByteArray png = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";
    const QByteArray jpeg = "\xFF\xD8\xFF\xE0\0\x10JFIF";
    QTest::newRow("a GIF87a") << "old.gif" << QByteArray("GIF87a...") << "";
    QTest::newRow("a JPEG") << "photo.jpg" << jpeg << "";
    QTest::newRow("a text file without extension")
        << "notes" << QByteArray("hello") << "没有扩展名";
    QTest::newRow("a JPEG named .jpeg") << "photo.jpeg" << jpeg << "";
    QTest::newRow("a PNG under a GIF's name") << "logo.gif" << png << "不是GIF";
    QTest::newRow("an empty file") << "empty.gif" << QByteArray() << "不是GIF";
    // The refusal for a GIF under a JPEG name contains ".gif".
    QTest::newRow("a GIF under a JPEG's name") << "wrong.jpg" << QByteArray("GIF89a") << ".gif";
    // The expected text for a FIFO, a folder or a missing file is built with the same helpers the
    // code uses, so it matches in any language.
    QTest::newRow("a FIFO") << "pipe.gif" << QByteArray("fifo") << fileKindName(FileKind::Fifo);
    QTest::newRow("a folder") << "folder.jpg" << QByteArray("folder")
                              << fileKindName(FileKind::Directory);
    QTest::newRow("a missing image")
        << "gone.gif" << QByteArray("missing") << systemErrorText(ENOENT);
}

// The windows and the command line choose images through the same checks: only what is a GIF or
// a JPEG by its content, and named as such, is accepted.
void BackgroundLogicTest::onlyGifAndJpegAreImages()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    Scratch s;
    writeAll(s, { { "index.htm", "<body>" } });
    const QString path = s.pics() + name;
    // "fifo", "folder" and "missing" are markers that choose the kind of file made instead of the
    // content written.
    if (content == "fifo")
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    else if (content == "folder")
        QVERIFY(QDir().mkdir(path));
    else if (content != "missing")
        s.write("pics/" + name, content);
    LocalFileOperations files;
    BackgroundState state;
    QString why;
    // The image under test is the second one chosen, so the first image alone cannot make the
    // choice pass.
    const bool chosen = choose(files, state, s, { "index.htm" }, { "a.gif", name }, "", &why);
    if (expected.isEmpty()) {
        QVERIFY2(chosen, qPrintable(why));
        return;
    }
    QVERIFY(!chosen);
    QVERIFY2(why.startsWith("images: ") && why.contains(path) && why.contains(expected),
        qPrintable(why));
    // A refused choice makes no work image.
    QVERIFY(!s.exists("web/bj2000.gif"));
}

void BackgroundLogicTest::fullOrReadOnlyDisk_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("status");

    // A full disk makes the apply fail, while a read-only one refuses it.
    QTest::newRow("single page on a full disk")
        << QStringList { "index.htm" } << "" << ENOSPC << int(ApplyStatus::Failed);
    QTest::newRow("batch on a full disk")
        << QStringList { "index.htm", "two.htm" } << "bg" << ENOSPC << int(ApplyStatus::Failed);
    QTest::newRow("batch on a read-only file system")
        << QStringList { "index.htm", "two.htm" } << "bg" << EROFS << int(ApplyStatus::Refused);
}

// The disk fills, or is made read-only, after the choice: the apply says why in the system's own
// words and names the file, and every page stays as it was.
void BackgroundLogicTest::fullOrReadOnlyDisk()
{
    QFETCH(QStringList, pages);
    QFETCH(QString, name);
    QFETCH(int, error);
    QFETCH(int, status);
    Scratch s;
    // A 1 MiB file system is mounted on web; where it cannot be mounted the test is skipped with
    // the reason.
    SmallFileSystem small(s.path("web"), 1 << 20);
    if (!small.isMounted())
        QSKIP(qPrintable(small.why()));
    // Pages of about 20 KB and 30 KB, so rewriting them needs space on the small file system.
    const Files before { { "index.htm", "<html><body>" + QByteArray(20000, 'x') },
        { "two.htm", "<body>" + QByteArray(30000, 'y') } };
    writeAll(s, before);
    LocalFileOperations files;
    BackgroundState state;
    QString why;
    QVERIFY2(choose(files, state, s, pages, { "a.gif", "b.gif" }, name, &why), qPrintable(why));
    // The disk fills, or becomes read-only, only after the choice, so the scan and the work image
    // were written normally.
    QVERIFY(error == ENOSPC ? small.fill("filler") : small.makeReadOnly());

    NullProgress progress;
    const ApplyResult result = applyBackground(files, state, progress);

    QCOMPARE(int(result.status), status);
    // The message holds the system's text for the error and the page folder's path.
    QVERIFY2(result.message.contains(systemErrorText(error)), qPrintable(result.message));
    QVERIFY2(result.message.contains(s.web()), qPrintable(result.message));
    Files after = s.snapshot();
    // The filler is not the user's file and is left out of the comparison.
    after.remove("filler");
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(after.value(it.key()), it.value());
    // After a failure no work file is left; a read-only refusal leaves its work files for the
    // user's Back.
    if (status == int(ApplyStatus::Failed))
        QVERIFY2(workFilesIn(after).isEmpty(), qPrintable(workFilesIn(after).join(' ')));
}

// Runs the tests without a GUI application; the moc file is included because the Q_OBJECT class is
// declared in this file.
QTEST_GUILESS_MAIN(BackgroundLogicTest)
#include "tst_backgroundlogic.moc"
