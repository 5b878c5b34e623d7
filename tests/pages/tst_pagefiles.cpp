#include "core/pathrules.h"
#include "faultyfileoperations.h"
#include "pages/pagerewriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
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
    void bigPageOnItsOwn();
    void batch();
    void batchOnAnyNumberOfThreads_data();
    void batchOnAnyNumberOfThreads();
    void batchPageStreamFailure_data();
    void batchPageStreamFailure();
    void batchCancelled();
    void workFileNamesAreNeverPages();
    void frameset_data();
    void frameset();
    void everyFailedStepLeavesPagesWhole_data();
    void everyFailedStepLeavesPagesWhole();
};

namespace {
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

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
    bool step(qint64 done, const QString &) override { return done != m_cancelAt; }
    void setCancellable(bool) override { }
    void end() override { }

private:
    qint64 m_cancelAt;
};

// Records what the batch reports, and from which thread.
class RecordingProgress : public ProgressSink
{
public:
    void begin(const QString &, qint64, bool) override { }
    bool step(qint64 done, const QString &note) override
    {
        steps.append(QString::number(done) + ' ' + note);
        if (QThread::currentThread() != thread)
            steps.append("step from another thread");
        return true;
    }
    void setCancellable(bool) override { }
    void end() override { }

    QStringList steps;
    QThread *thread = QThread::currentThread();
};

// A device whose every read and write fails, as on a disk going bad.
class BrokenDevice : public QIODevice
{
public:
    explicit BrokenDevice(OpenMode mode) { open(mode); }

protected:
    qint64 readData(char *, qint64) override { return fail(); }
    qint64 writeData(const char *, qint64) override { return fail(); }

private:
    qint64 fail()
    {
        setErrorString("Input/output error");
        return -1;
    }
};

// Real file operations, but the reading of one page, or the writing of one work file (which is
// created on the disk all the same), fails.
class FailingStream : public LocalFileOperations
{
public:
    QString brokenPage; // path whose reading fails
    QString brokenWorkFile; // path whose writing fails

    std::unique_ptr<QIODevice> openForReading(const QString &path, QString *error) override
    {
        if (path == brokenPage)
            return std::make_unique<BrokenDevice>(QIODevice::ReadOnly);
        return LocalFileOperations::openForReading(path, error);
    }
    std::unique_ptr<QIODevice> createFile(const QString &path, QString *error) override
    {
        std::unique_ptr<QIODevice> file = LocalFileOperations::createFile(path, error);
        if (file && path == brokenWorkFile)
            return std::make_unique<BrokenDevice>(QIODevice::WriteOnly);
        return file;
    }
};

// A batch of pages with their lengths all over the place, so that the threads finish them out
// of order: every third page is the given one, the others plain pages of up to 192 KiB.
QList<QPair<QString, QByteArray>> mixedBatch(const QByteArray &page, int count)
{
    QList<QPair<QString, QByteArray>> pages;
    for (int i = 0; i < count; ++i) {
        const QString name = QString("page%1.htm").arg(i, 2, 10, QChar('0'));
        pages.append({ name,
            i % 3 == 0
                ? page
                : "<body text=black>" + QByteArray((i % 4) * 64 * 1024 + i, 'y') + "</body>" });
    }
    return pages;
}

// Pages of a small site, before and after their background becomes "all.gif".
struct Page
{
    QString name;
    QByteArray before;
    QByteArray after;
};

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

    QVERIFY2(writePreviewPages(files, folder + "index.htm", folder, &error), qPrintable(error));

    QCOMPARE(readFile(folder + "tempgif.htm"), gifPreview);
    // The two previews are the same page but for the image's extension.
    QCOMPARE(readFile(folder + "tempjpg.htm"),
        QByteArray(gifPreview).replace("bj2000.gif", "bj2000.jpg"));
    QCOMPARE(readFile(folder + "index.htm"), page);
    QCOMPARE(listing(folder), QStringList({ "index.htm", "tempgif.htm", "tempjpg.htm" }));
}

void PageFilesTest::previewPairFailure()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    LocalFileOperations files;
    QString error;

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
    const QFile::Permissions permissions = QFile::permissions(page);
    LocalFileOperations files;
    PageRewriteInfo info;
    QString error;

    QVERIFY2(rewriteSinglePage(files, page, folder, "index.gif", &info, &error), qPrintable(error));

    QCOMPARE(readFile(page), QByteArray("<body background=\"index.gif\">\r\n<p>x</p>\r\n"));
    QCOMPARE(QFile::permissions(page), permissions);
    QCOMPARE(info.oldBackgrounds, QStringList({ "index.jpg" }));
    QCOMPARE(listing(folder), QStringList({ "index.htm" }));

    // A page named like the work file is refused, not emptied.
    writeFile(folder + "tempokhtm.htm", "<body>");
    QVERIFY(!rewriteSinglePage(files, folder + "tempokhtm.htm", folder, "a.gif", nullptr, &error));
    QCOMPARE(readFile(folder + "tempokhtm.htm"), QByteArray("<body>"));
}

void PageFilesTest::bigPageOnItsOwn()
{
    // A page of several megabytes is read, scanned and written on threads of its own, in
    // blocks; body tags across the block boundaries come out as in the plain rewrite.
    QByteArray page = "<html><body bgcolor=white>\r\n";
    for (int i = 1; i <= 5; ++i) {
        page += QByteArray((i << 20) - 9 - page.size(), 'x');
        page += "<BODY background='old" + QByteArray::number(i) + ".gif'>";
    }
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    writeFile(folder + "big.htm", page);
    LocalFileOperations files;
    QString error;

    QVERIFY2(writePreviewPages(files, folder + "big.htm", folder, &error), qPrintable(error));
    QCOMPARE(readFile(folder + "tempgif.htm"), rewritePageBytes(page, "bj2000.gif"));
    QCOMPARE(readFile(folder + "tempjpg.htm"), rewritePageBytes(page, "bj2000.jpg"));

    PageRewriteInfo info;
    QVERIFY2(rewriteSinglePage(files, folder + "big.htm", folder, "big.gif", &info, &error),
        qPrintable(error));
    PageRewriteInfo expected;
    QCOMPARE(readFile(folder + "big.htm"), rewritePageBytes(page, "big.gif", &expected));
    QCOMPARE(info.oldBackgrounds, expected.oldBackgrounds);
    QCOMPARE(info.bodyTags, 6);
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
    QCOMPARE(batch.replaced, 3);
    QCOMPARE(batch.infos.size(), 3);
    QCOMPARE(batch.infos.at(1).oldBackgrounds, QStringList({ "news.jpg" }));
    QCOMPARE(batch.infos.at(2).bodyTags, 0);
    QCOMPARE(listing(folder), QStringList({ "empty.htm", "index.htm", "news.htm" }));
}

void PageFilesTest::batchOnAnyNumberOfThreads_data()
{
    QTest::addColumn<QByteArray>("page");

    QTest::newRow("body tag with a background")
        << QByteArray("<body background=\"old.jpg\">\n<p>x</p>");
    QTest::newRow("body tag in capitals without one")
        << QByteArray("<html>\r\n<BODY BGCOLOR=\"#FFFFFF\">\r\n\xCA\xD7\xD2\xB3\r\n</html>\r\n");
    QTest::newRow("several body tags") << QByteArray("<body><p>1</p><body background=a.gif>");
    QTest::newRow("no body tag") << QByteArray("<p>no body here</p>");
    QTest::newRow("empty page") << QByteArray();
    QTest::newRow("GBK page declaring its charset")
        << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
                      "<body>\xD6\xD0\xCE\xC4");
    QTest::newRow("UTF-8 page with a byte order mark")
        << QByteArray("\xEF\xBB\xBF<body>\xE4\xB8\xAD\xE6\x96\x87");
    QTest::newRow("Big5 page") << QByteArray("<meta charset=big5><body>");
    QTest::newRow("body tag across two reads")
        << QByteArray(pageReadSize - 10, 'x') + "<body background=\"old.gif\" text=black>";
    QTest::newRow("body tags in several reads")
        << QByteArray(pageReadSize, 'x') + "<body>" + QByteArray(pageReadSize, 'x') + "<BODY>";
    // Megabytes in all, so the batch's writeback goes on while pages are written.
    QTest::newRow("page of a megabyte") << "<body>" + QByteArray(1 << 20, 'x');
}

void PageFilesTest::batchOnAnyNumberOfThreads()
{
    QFETCH(QByteArray, page);
    const auto pages = mixedBatch(page, 14);
    QStringList names;
    for (const auto &[name, bytes] : pages)
        names << name;
    // A name each encoding writes its own way.
    const QString newName = QStringLiteral("背景.gif");

    QList<QStringList> progressSteps;
    for (const int threads : { 1, 2, 5 }) {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        for (const auto &[name, bytes] : pages)
            writeFile(folder + name, bytes);
        LocalFileOperations files;
        RecordingProgress progress;
        BatchRewrite batch;
        QString error;

        QVERIFY2(prepareBatch(files, folder, names, newName, batch, progress, &error, threads),
            qPrintable(error));
        progressSteps.append(progress.steps);
        QVERIFY2(commitBatch(files, batch, progress, &error), qPrintable(error));

        // Each page as the engine rewrites it in memory, with what it found in that page.
        for (int i = 0; i < pages.size(); ++i) {
            PageRewriteInfo expected;
            QCOMPARE(
                readFile(folder + names[i]), rewritePageBytes(pages[i].second, newName, &expected));
            QCOMPARE(batch.infos.at(i).bodyTags, expected.bodyTags);
            QCOMPARE(batch.infos.at(i).oldBackgrounds, expected.oldBackgrounds);
        }
        QCOMPARE(listing(folder), names);
    }
    // Progress comes in page order, from the calling thread, whatever the number of threads.
    QStringList inOrder;
    for (int i = 0; i < names.size(); ++i)
        inOrder << QString::number(i + 1) + ' ' + names[i];
    for (const QStringList &steps : progressSteps)
        QCOMPARE(steps.mid(0, names.size()), inOrder);
}

void PageFilesTest::batchPageStreamFailure_data()
{
    QTest::addColumn<bool>("reading");
    QTest::addColumn<int>("threads");

    QTest::newRow("a page cannot be read, one thread") << true << 1;
    QTest::newRow("a page cannot be read, three threads") << true << 3;
    QTest::newRow("a work file cannot be written, one thread") << false << 1;
    QTest::newRow("a work file cannot be written, three threads") << false << 3;
}

void PageFilesTest::batchPageStreamFailure()
{
    QFETCH(bool, reading);
    QFETCH(int, threads);
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    const auto pages = mixedBatch("<body background=\"old.jpg\">", 12);
    QStringList names;
    for (const auto &[name, bytes] : pages) {
        writeFile(folder + name, bytes);
        names << name;
    }
    FailingStream files;
    if (reading)
        files.brokenPage = folder + names[7];
    else
        files.brokenWorkFile = folder + batchWorkFileName(7);
    NullProgress progress;
    BatchRewrite batch;
    QString error;

    QVERIFY(!prepareBatch(files, folder, names, "x.gif", batch, progress, &error, threads));

    QCOMPARE(error,
        reading ? QString("无法读取“%1”：Input/output error").arg(folder + names[7])
                : QString("无法写入“%1”：Input/output error").arg(folder + batchWorkFileName(7)));
    QCOMPARE(batch.prepared, 0);
    for (const auto &[name, bytes] : pages)
        QCOMPARE(readFile(folder + name), bytes);
    QCOMPARE(listing(folder), names);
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
    CancellingProgress progress(2);
    BatchRewrite batch;
    QString error;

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

    for (const QString &name : names)
        QCOMPARE(readFile(folder + name), "<body background=\"x.gif\" >" + name.toLatin1());
    QCOMPARE(readFile(folder + "tempweb2.htm"), QByteArray("mine"));
    QCOMPARE(
        listing(folder), QStringList({ "a.htm", "tempweb.htm", "tempweb1.htm", "tempweb2.htm" }));
}

void PageFilesTest::frameset_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("frameset");

    const QByteArray fill(pageReadSize - 3, 'x');
    QTest::newRow("frameset tag") << QByteArray("<html><FRAMESET cols=\"*,*\">") << true;
    QTest::newRow("word in a comment") << QByteArray("<!-- no FrameSet here -->") << true;
    QTest::newRow("no frameset") << QByteArray("<body>frame set</body>") << false;
    QTest::newRow("empty page") << QByteArray() << false;
    QTest::newRow("after a GBK character") << QByteArray("\xD6\xD0"
                                                         "frameset")
                                           << true;
    QTest::newRow("f as a GBK trail byte") << QByteArray("\xB1"
                                                         "frameset \xD6\xD0")
                                           << false;
    QTest::newRow("F as a GBK trail byte") << QByteArray("<p>\xB1"
                                                         "Frameset</p>")
                                           << false;
    QTest::newRow("f after a UTF-8 character") << QByteArray("\xE4\xB8\xAD"
                                                             "frameset")
                                               << true;
    QTest::newRow("split across two reads") << fill + "frameset" << true;
    QTest::newRow("GBK trail f right after a read") << QByteArray(pageReadSize - 1, 'x')
            + "\xB1"
              "frameset \xD6\xD0" << false;
    QTest::newRow("GBK character cut by a read, then frameset") << QByteArray(pageReadSize - 1, 'x')
            + "\xB1\xB1"
              "frameset \xD6\xD0" << true;
}

void PageFilesTest::frameset()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, frameset);
    QTemporaryDir dir;
    writeFile(dir.filePath("page.htm"), page);
    LocalFileOperations files;
    bool found = !frameset;
    QString error;

    QVERIFY2(isFramesetPage(files, dir.filePath("page.htm"), &found, &error), qPrintable(error));
    QCOMPARE(found, frameset);
    QVERIFY(!isFramesetPage(files, dir.filePath("missing.htm"), &found, &error));
    QVERIFY(!error.isEmpty());
}

void PageFilesTest::everyFailedStepLeavesPagesWhole_data()
{
    QTest::addColumn<bool>("batchMode");
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("pageCount");
    QTest::newRow("single apply") << false << 0 << 1;
    QTest::newRow("batch apply on one thread") << true << 1 << 3;
    QTest::newRow("batch apply on three threads") << true << 3 << 3;
    // More pages than the batch opens at once (sixteen a thread), so pages are still being
    // opened while others are rewritten and finished when a step fails.
    QTest::newRow("batch of twenty pages on one thread") << true << 1 << 20;
    QTest::newRow("batch of forty pages on two threads") << true << 2 << 40;
}

void PageFilesTest::everyFailedStepLeavesPagesWhole()
{
    QFETCH(bool, batchMode);
    QFETCH(int, threads);
    QFETCH(int, pageCount);
    // The small site's pages over and over, each under a name of its own.
    QList<Page> pages;
    for (int i = 0; i < pageCount; ++i) {
        Page page = sitePages().at(i % 3);
        if (i >= 3)
            page.name = QString("p%1%2").arg(i, 2, 10, QChar('0')).arg(page.name);
        pages.append(page);
    }
    QStringList names;
    for (const Page &page : pages)
        names << page.name;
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
        files.failAt = failAt;
        NullProgress progress;
        QString error;
        bool ok = false;
        int replaced = 0;
        if (batchMode) {
            BatchRewrite batch;
            ok = prepareBatch(files, folder, names, "all.gif", batch, progress, &error, threads)
                && commitBatch(files, batch, progress, &error);
            replaced = batch.replaced;
        } else {
            ok = rewriteSinglePage(
                files, folder + names.first(), folder, "all.gif", nullptr, &error);
            replaced = ok ? 1 : 0;
        }
        const QString step = failAt ? files.log.value(failAt - 1) : QString("none");
        const bool injected = failAt > 0 && failAt <= files.changes;
        // A failure is always reported, and with a message.
        if (injected)
            [&] { QVERIFY2(!ok && !error.isEmpty(), qPrintable(step)); }();
        else
            [&] { QVERIFY2(ok, qPrintable(error)); }();
        // Pages replaced so far are wholly new, all others wholly old.
        for (int i = 0; i < pages.size(); ++i) {
            const QByteArray &expected = i < replaced ? pages[i].after : pages[i].before;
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
        return files.changes;
    };

    const int changes = run(0);
    QVERIFY(changes > 0);
    for (int failAt = 1; failAt <= changes; ++failAt) {
        run(failAt);
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_GUILESS_MAIN(PageFilesTest)
#include "tst_pagefiles.moc"
