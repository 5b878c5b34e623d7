/*
 * Exercises the page-file operations on real files in a temporary folder: the preview pair, the
 * single rewrite, the two-phase batch, the frameset check, and the state of the folder after a
 * failed step. Each test writes its pages with writeFile and runs an operation through
 * LocalFileOperations, or through FaultyFileOperations for failures. It then compares the bytes
 * read back with readFile, and the folder's file names with listing. The batch tests call
 * prepareBatch, check that the pages are still unchanged, and only then call commitBatch. The
 * failure test first runs an apply with no fault to count its changes, then reruns it once per
 * change with that change failing.
 */
#include "pages/pagerewriter.h"
#include "core/pathrules.h"
#include "faultyfileoperations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace quilvane;

// The rewriting operations on real files: the preview pair, the single and the batch apply,
// the frameset test, and what is on the disk after any one step of an apply fails.
class PageFilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void previewPair_data();
    void previewPair();
    void previewPairFailure();
    void singlePage();
    void batch();
    void batchCancelled();
    void workFileNamesAreNeverPages();
    void frameset_data();
    void frameset();
    // Each row picks the single or the batch apply; the test itself then runs every failing step
    // of that apply.
    void everyFailedStepLeavesPagesWhole_data();
    void everyFailedStepLeavesPagesWhole();
};

namespace {
// On a failed check these macros return only from this helper; the calling test goes on, but
// QtTest has already marked it failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as "<missing>", so it never compares equal to an expected
// content, not even to the empty page's empty bytes.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// Only files are listed, hidden and system ones included so that no leftover work file escapes the
// check, and they are sorted by name so the result can be compared with a fixed list.
QStringList listing(const QString &directory)
{
    return QDir(directory).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Cancels at the given step.
class CancellingProgress : public ProgressSink
{
public:
    explicit CancellingProgress(qint64 cancelAt)
        : m_cancelAt(cancelAt)
    { }
    void begin(const QString &, qint64, bool) override { }
    // Any step whose count equals cancelAt returns false, which batchCancelled expects to make the
    // operation fail; a cancelAt that is never reached cancels nothing.
    bool step(qint64 done, const QString &) override { return done != m_cancelAt; }
    void setCancellable(bool) override { }
    void end() override { }

private:
    qint64 m_cancelAt;
};

// Pages of a small site, before and after their background becomes "all.gif".
struct Page
{
    QString name;
    QByteArray before;
    QByteArray after;
};

// The order matters: batch reads infos by index, and the failure test takes the first replaced
// pages as new. index.htm gets the attribute inserted with two blanks before BGCOLOR and keeps its
// GBK bytes, news.htm has its value replaced, and empty.htm has no body tag and stays empty.
QList<Page> sitePages()
{
    return {
        { "index.htm", "<html>\r\n<BODY BGCOLOR=\"#FFFFFF\">\r\n\xCA\xD7\xD2\xB3\r\n</html>\r\n",
            "<html>\r\n<BODY background=\"all.gif\"  "
            "BGCOLOR=\"#FFFFFF\">\r\n\xCA\xD7\xD2\xB3\r\n</html>\r\n" },
        { "news.htm", "<body background=\"news.jpg\">\n<p>news</p>",
            "<body background=\"all.gif\">\n<p>news</p>" },
        { "empty.htm", "", "" },
    };
}
} // namespace

// Both previews use the name bj2000; the gif column holds the expected tempgif.htm, and the test
// derives the jpg preview from it.
void PageFilesTest::previewPair_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("gifPreview");

    QTest::newRow("page without background")
        << QByteArray("<html>\r\n  <body text=black>\r\n</html>")
        << QByteArray("<html>\r\n  <body background=\"bj2000.gif\"  text=black>\r\n</html>");
    QTest::newRow("page with a background")
        << QByteArray("<body background='images/old.jpg'>\n\xD6\xD0\n")
        << QByteArray("<body background='bj2000.gif'>\n\xD6\xD0\n");
    QTest::newRow("empty page") << QByteArray() << QByteArray();
}

void PageFilesTest::previewPair()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, gifPreview);
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    writeFile(folder + "index.htm", page);
    LocalFileOperations files;
    QString error;

    // Writes tempgif.htm and tempjpg.htm into the folder beside the page.
    QVERIFY2(writePreviewPages(files, folder + "index.htm", folder, &error), qPrintable(error));

    QCOMPARE(readFile(folder + "tempgif.htm"), gifPreview);
    // The two previews are the same page but for the image's extension.
    QCOMPARE(readFile(folder + "tempjpg.htm"),
        QByteArray(gifPreview).replace("bj2000.gif", "bj2000.jpg"));
    // The page the previews were made from stays as it was, and the listing shows no other file
    // left behind.
    QCOMPARE(readFile(folder + "index.htm"), page);
    QCOMPARE(listing(folder), QStringList({ "index.htm", "tempgif.htm", "tempjpg.htm" }));
}

void PageFilesTest::previewPairFailure()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    LocalFileOperations files;
    QString error;

    // A missing source fails with an error naming the page and creates nothing in the folder.
    QVERIFY(!writePreviewPages(files, folder + "missing.htm", folder, &error));
    QVERIFY(error.contains("missing.htm"));
    QCOMPARE(listing(folder), QStringList());

    // A page that bears a preview's name would be emptied before it is read.
    writeFile(folder + "tempgif.htm", "<body>");
    QVERIFY(!writePreviewPages(files, folder + "tempgif.htm", folder, &error));
    QCOMPARE(readFile(folder + "tempgif.htm"), QByteArray("<body>"));
    QCOMPARE(listing(folder), QStringList({ "tempgif.htm" }));
}

void PageFilesTest::singlePage()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    const QString page = folder + "index.htm";
    writeFile(page, "<body background=\"index.jpg\">\r\n<p>x</p>\r\n");
    // Not the default mode, so a file made anew would show.
    QVERIFY(QFile::setPermissions(page, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // The permissions are read back rather than taken from the request, since the file system
    // decides which bits it keeps; the rewrite must leave exactly these.
    const QFile::Permissions permissions = QFile::permissions(page);
    LocalFileOperations files;
    PageRewriteInfo info;
    QString error;

    // The old value index.jpg is replaced by index.gif and reported in info.
    QVERIFY2(rewriteSinglePage(files, page, folder, "index.gif", &info, &error), qPrintable(error));

    QCOMPARE(readFile(page), QByteArray("<body background=\"index.gif\">\r\n<p>x</p>\r\n"));
    QCOMPARE(QFile::permissions(page), permissions);
    QCOMPARE(info.oldBackgrounds, QStringList({ "index.jpg" }));
    // No work file is left beside the page.
    QCOMPARE(listing(folder), QStringList({ "index.htm" }));

    // A page named like the work file is refused, not emptied.
    writeFile(folder + "tempokhtm.htm", "<body>");
    QVERIFY(!rewriteSinglePage(files, folder + "tempokhtm.htm", folder, "a.gif", nullptr, &error));
    QCOMPARE(readFile(folder + "tempokhtm.htm"), QByteArray("<body>"));
}

void PageFilesTest::batch()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    QStringList names;
    for (const Page &page : sitePages()) {
        writeFile(folder + page.name, page.before);
        names << page.name;
    }
    LocalFileOperations files;
    NullProgress progress;
    BatchRewrite batch;
    QString error;

    QVERIFY2(
        prepareBatch(files, folder, names, "all.gif", batch, progress, &error), qPrintable(error));
    // Nothing is replaced before every work file is complete.
    for (const Page &page : sitePages())
        QCOMPARE(readFile(folder + page.name), page.before);
    QVERIFY2(commitBatch(files, batch, progress, &error), qPrintable(error));

    for (const Page &page : sitePages())
        QCOMPARE(readFile(folder + page.name), page.after);
    // All three pages count as replaced, empty.htm too, though it has no body tag and its bytes do
    // not change.
    QCOMPARE(batch.replaced, 3);
    QCOMPARE(batch.infos.size(), 3);
    // infos follow the order of names: index 1 is news.htm, index 2 is empty.htm.
    QCOMPARE(batch.infos.at(1).oldBackgrounds, QStringList({ "news.jpg" }));
    QCOMPARE(batch.infos.at(2).bodyTags, 0);
    QCOMPARE(listing(folder), QStringList({ "empty.htm", "index.htm", "news.htm" }));
}

void PageFilesTest::batchCancelled()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    QStringList names;
    for (const Page &page : sitePages()) {
        writeFile(folder + page.name, page.before);
        names << page.name;
    }
    LocalFileOperations files;
    // Cancels when step is called with a count of 2.
    CancellingProgress progress(2);
    BatchRewrite batch;
    QString error;

    // A cancelled prepare fails with a message and leaves every page and the listing as before,
    // with no work file.
    QVERIFY(!prepareBatch(files, folder, names, "all.gif", batch, progress, &error));
    QVERIFY(!error.isEmpty());
    for (const Page &page : sitePages())
        QCOMPARE(readFile(folder + page.name), page.before);
    QCOMPARE(listing(folder), QStringList({ "empty.htm", "index.htm", "news.htm" }));
}

void PageFilesTest::workFileNamesAreNeverPages()
{
    // Pages and a file of the user's that bear work-file names must not be written over.
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    // Two of the pages, and the user's file below, have names of the tempweb form; each must keep
    // its own contents.
    const QStringList names = { "tempweb1.htm", "a.htm", "tempweb.htm" };
    for (const QString &name : names)
        writeFile(folder + name, "<body>" + name.toLatin1());
    writeFile(folder + "tempweb2.htm", "mine");
    LocalFileOperations files;
    NullProgress progress;
    BatchRewrite batch;
    QString error;

    QVERIFY2(
        prepareBatch(files, folder, names, "x.gif", batch, progress, &error), qPrintable(error));
    QVERIFY2(commitBatch(files, batch, progress, &error), qPrintable(error));

    // Each bare <body> gets the attribute and one blank, whatever the page's name.
    for (const QString &name : names)
        QCOMPARE(readFile(folder + name), "<body background=\"x.gif\" >" + name.toLatin1());
    QCOMPARE(readFile(folder + "tempweb2.htm"), QByteArray("mine"));
    // Exactly the four files given remain, so no work file was left and none of them was removed.
    QCOMPARE(
        listing(folder), QStringList({ "a.htm", "tempweb.htm", "tempweb1.htm", "tempweb2.htm" }));
}

void PageFilesTest::frameset_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("frameset");

    // With pageReadSize - 5 fill bytes, the first 5 bytes of the 10-byte "<frameset>" fall inside
    // the first pageReadSize bytes and the rest fall after them. In the last row, the 4-byte
    // "<!--" plus the fill end one byte short of that boundary, so the comment opens before it and
    // the tag lies across it.
    const QByteArray fill(pageReadSize - 5, 'x');
    QTest::newRow("frameset tag") << QByteArray("<html><FRAMESET cols=\"*,*\">") << true;
    QTest::newRow("tag ended by a slash") << QByteArray("<frameset/>") << true;
    QTest::newRow("the word in text") << QByteArray("<p>Frameset pages are old.</p>") << false;
    QTest::newRow("the word in a comment") << QByteArray("<!-- no <FrameSet> here -->") << false;
    QTest::newRow("in an attribute value") << QByteArray("<a title=\"<frameset>\">x</a>") << false;
    QTest::newRow("in a script") << QByteArray("<script>w('<frameset>')</script>") << false;
    QTest::newRow("in noframes") << QByteArray("<noframes><frameset></noframes>") << false;
    QTest::newRow("after plaintext") << QByteArray("<plaintext><frameset>") << false;
    QTest::newRow("end tag only") << QByteArray("</frameset>") << false;
    QTest::newRow("a longer tag name") << QByteArray("<framesets>") << false;
    QTest::newRow("a tag never closed") << QByteArray("<frameset cols=\"*") << false;
    QTest::newRow("a real frameset after a comment")
        << QByteArray("<!-- <frameset> -->\n<frameset rows=\"*,*\">") << true;
    QTest::newRow("no frameset") << QByteArray("<body>frame set</body>") << false;
    QTest::newRow("empty page") << QByteArray() << false;
    QTest::newRow("after a GBK character") << QByteArray("\xD6\xD0<frameset>") << true;
    QTest::newRow("tag split across two reads") << fill + "<frameset>" << true;
    QTest::newRow("comment open across two reads") << "<!--" + fill + "<frameset>-->" << false;
}

void PageFilesTest::frameset()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, frameset);
    QTemporaryDir dir;
    writeFile(dir.filePath("page.htm"), page);
    LocalFileOperations files;
    // found starts as the opposite of the expected answer, so the row passes only if
    // isFramesetPage writes found.
    bool found = !frameset;
    QString error;

    QVERIFY2(isFramesetPage(files, dir.filePath("page.htm"), &found, &error), qPrintable(error));
    QCOMPARE(found, frameset);
    // A missing page fails with a message rather than answering false.
    QVERIFY(!isFramesetPage(files, dir.filePath("missing.htm"), &found, &error));
    QVERIFY(!error.isEmpty());
}

void PageFilesTest::everyFailedStepLeavesPagesWhole_data()
{
    QTest::addColumn<bool>("batchMode");
    QTest::newRow("single apply") << false;
    QTest::newRow("batch apply") << true;
}

void PageFilesTest::everyFailedStepLeavesPagesWhole()
{
    QFETCH(bool, batchMode);
    // The single apply uses index.htm alone.
    const QList<Page> pages = batchMode ? sitePages() : sitePages().mid(0, 1);
    QStringList names;
    for (const Page &page : pages)
        names << page.name;
    // Besides the pages, all.gif and other.txt are in the folder; the list is sorted to match
    // listing's name order.
    QStringList expectedListing = names + QStringList { "all.gif", "other.txt" };
    expectedListing.sort();

    // Runs the apply once with the failAt-th change failing; returns the number of changes made.
    const auto run = [&](int failAt) {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        for (const Page &page : pages)
            writeFile(folder + page.name, page.before);
        writeFile(folder + "all.gif", "GIF89a");
        writeFile(folder + "other.txt", "keep");
        FaultyFileOperations files;
        // A failAt of 0 injects no fault; run(0) is the clean run that counts the changes.
        files.failAt = failAt;
        NullProgress progress;
        QString error;
        bool ok = false;
        int replaced = 0;
        if (batchMode) {
            BatchRewrite batch;
            ok = prepareBatch(files, folder, names, "all.gif", batch, progress, &error)
                && commitBatch(files, batch, progress, &error);
            replaced = batch.replaced;
        } else {
            ok = rewriteSinglePage(
                files, folder + names.first(), folder, "all.gif", nullptr, &error);
            replaced = ok ? 1 : 0;
        }
        // The log entry of the failed change is named in failure messages; log is indexed from
        // zero, failAt from one.
        const QString step = failAt ? files.log.value(failAt - 1) : QString("none");
        // A failAt beyond the changes this run made was never reached, so the apply must succeed.
        const bool injected = failAt > 0 && failAt <= files.changes;
        // A failure is always reported, and with a message.
        if (injected)
            [&] { QVERIFY2(!ok && !error.isEmpty(), qPrintable(step)); }();
        else
            [&] { QVERIFY2(ok, qPrintable(error)); }();
        // Pages replaced so far are wholly new, all others wholly old.
        for (int i = 0; i < pages.size(); ++i) {
            // Pages are replaced in their listed order, so the first replaced ones must hold after
            // and the rest before.
            const QByteArray &expected = i < replaced ? pages[i].after : pages[i].before;
            // Every check in run is wrapped in a lambda called at once: a failing QVERIFY2 returns
            // from the lambda only, so run still checks the listing and returns its count.
            [&] {
                QVERIFY2(readFile(folder + pages[i].name) == expected,
                    qPrintable(pages[i].name + " after failing " + step));
            }();
        }
        // No work file left behind, nothing else deleted.
        [&] {
            QVERIFY2(listing(folder) == expectedListing,
                qPrintable(listing(folder).join(' ') + " after failing " + step));
        }();
        [&] { QCOMPARE(readFile(folder + "other.txt"), QByteArray("keep")); }();
        // files.changes after this run; the value from run(0) bounds the loop below.
        return files.changes;
    };

    const int changes = run(0);
    QVERIFY(changes > 0);
    // Reruns the apply once per change, with that one change failing.
    for (int failAt = 1; failAt <= changes; ++failAt) {
        run(failAt);
        // Stops at the first failing rerun, whose messages already name the failed step.
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_GUILESS_MAIN(PageFilesTest)
#include "tst_pagefiles.moc"
