#include "background/batchrewrite.h"
#include "background/pagefiles.h"
#include "background/workfilenames.h"
#include "core/pathrules.h"
#include "faultyfileoperations.h"
#include "smallfilesystem.h"

#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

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
    void hardLinkedPagesRewrittenInPlace_data();
    void hardLinkedPagesRewrittenInPlace();
    void hardLinkedPagePutBackOnAFullDisk();
    void editDuringTheRewriteIsKept_data();
    void editDuringTheRewriteIsKept();
};

namespace {
using testfiles::readFile;
using testfiles::writeFile;

QStringList listing(const QString &directory)
{
    return QDir(directory).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

struct stat statOf(const QString &path)
{
    struct stat st = {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

bool hardLink(const QString &existing, const QString &name)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(name).constData())
        == 0;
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

    std::unique_ptr<QIODevice> openForReading(
        const QString &path, QString *error, FileIdentity *identity) override
    {
        if (path == brokenPage)
            return std::make_unique<BrokenDevice>(QIODevice::ReadOnly);
        return LocalFileOperations::openForReading(path, error, identity);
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

// The operations with their failure as a message, as the cases below read them.
bool prepareAll(FileOperations &files, const QString &folder, const QStringList &names,
    const QString &newName, BatchRewrite &batch, ProgressSink &progress, QString *error,
    int threads = 0)
{
    const StepResult result = prepareBatch(files, folder, names,
        chooseBatchWorkFiles(files, folder, names.size()), newName, batch, progress, threads);
    *error = result.error;
    return bool(result);
}

bool commitAll(FileOperations &files, BatchRewrite &batch, ProgressSink &progress, QString *error)
{
    const StepResult result = commitBatch(files, batch, progress);
    *error = result.error;
    return bool(result);
}

bool rewriteSingle(FileOperations &files, const QString &page, const QString &folder,
    const QString &newName, RewrittenPage *info, QString *error)
{
    const PageRewriteResult result = rewriteSinglePage(files, page, folder, newName);
    *error = result.error;
    if (info)
        *info = result.page;
    return bool(result);
}

bool writePreviews(
    FileOperations &files, const QString &templatePage, const QString &folder, QString *error)
{
    const StepResult result = writePreviewPages(files, templatePage, folder);
    *error = result.error;
    return bool(result);
}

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

    QVERIFY2(writePreviews(files, folder + "index.htm", folder, &error), qPrintable(error));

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

    QVERIFY(!writePreviews(files, folder + "missing.htm", folder, &error));
    QVERIFY(error.contains("missing.htm"));
    QCOMPARE(listing(folder), QStringList());

    // A page that bears a preview's name would be emptied before it is read.
    writeFile(folder + "tempgif.htm", "<body>");
    QVERIFY(!writePreviews(files, folder + "tempgif.htm", folder, &error));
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
    RewrittenPage info;
    QString error;

    QVERIFY2(rewriteSingle(files, page, folder, "index.gif", &info, &error), qPrintable(error));

    QCOMPARE(readFile(page), QByteArray("<body background=\"index.gif\">\r\n<p>x</p>\r\n"));
    QCOMPARE(QFile::permissions(page), permissions);
    QCOMPARE(info.oldBackgrounds, QStringList({ "index.jpg" }));
    QCOMPARE(listing(folder), QStringList({ "index.htm" }));

    // A page named like the work file is refused, not emptied.
    writeFile(folder + "tempokhtm.htm", "<body>");
    QVERIFY(!rewriteSingle(files, folder + "tempokhtm.htm", folder, "a.gif", nullptr, &error));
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

    QVERIFY2(writePreviews(files, folder + "big.htm", folder, &error), qPrintable(error));
    QCOMPARE(readFile(folder + "tempgif.htm"), rewritePageBytes(page, "bj2000.gif"));
    QCOMPARE(readFile(folder + "tempjpg.htm"), rewritePageBytes(page, "bj2000.jpg"));

    RewrittenPage info;
    QVERIFY2(rewriteSingle(files, folder + "big.htm", folder, "big.gif", &info, &error),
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
        prepareAll(files, folder, names, "all.gif", batch, progress, &error), qPrintable(error));
    // Nothing is replaced before every work file is complete.
    for (const Page &page : sitePages())
        QCOMPARE(readFile(folder + page.name), page.before);
    QVERIFY2(commitAll(files, batch, progress, &error), qPrintable(error));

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

        QVERIFY2(prepareAll(files, folder, names, newName, batch, progress, &error, threads),
            qPrintable(error));
        progressSteps.append(progress.steps);
        QVERIFY2(commitAll(files, batch, progress, &error), qPrintable(error));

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

    QVERIFY(!prepareAll(files, folder, names, "x.gif", batch, progress, &error, threads));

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

    QVERIFY(!prepareAll(files, folder, names, "all.gif", batch, progress, &error));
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

    QVERIFY2(prepareAll(files, folder, names, "x.gif", batch, progress, &error), qPrintable(error));
    QVERIFY2(commitAll(files, batch, progress, &error), qPrintable(error));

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

    const FramesetPage found = isFramesetPage(files, dir.filePath("page.htm"));
    QVERIFY2(found, qPrintable(found.error));
    QCOMPARE(found.frameset, frameset);
    const FramesetPage missing = isFramesetPage(files, dir.filePath("missing.htm"));
    QVERIFY(!missing);
    QVERIFY(!missing.error.isEmpty());
}

void PageFilesTest::everyFailedStepLeavesPagesWhole_data()
{
    QTest::addColumn<bool>("batchMode");
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<bool>("hardLinked"); // the first page has a second name, "mirror.htm"
    QTest::newRow("single apply") << false << 0 << 1 << false;
    QTest::newRow("batch apply on one thread") << true << 1 << 3 << false;
    QTest::newRow("batch apply on three threads") << true << 3 << 3 << false;
    QTest::newRow("single apply, hard-linked page") << false << 0 << 1 << true;
    QTest::newRow("batch apply, hard-linked page") << true << 3 << 3 << true;
    // More pages than the batch opens at once (sixteen a thread), so pages are still being
    // opened while others are rewritten and finished when a step fails.
    QTest::newRow("batch of twenty pages on one thread") << true << 1 << 20 << false;
    QTest::newRow("batch of forty pages on two threads") << true << 2 << 40 << false;
}

void PageFilesTest::everyFailedStepLeavesPagesWhole()
{
    QFETCH(bool, batchMode);
    QFETCH(int, threads);
    QFETCH(int, pageCount);
    QFETCH(bool, hardLinked);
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
    if (hardLinked)
        expectedListing << "mirror.htm";
    expectedListing.sort();

    // Runs the apply once with the failAt-th change failing; returns the number of changes made.
    const auto run = [&](int failAt) {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        for (const Page &page : pages)
            writeFile(folder + page.name, page.before);
        writeFile(folder + "all.gif", "GIF89a");
        writeFile(folder + "other.txt", "keep");
        if (hardLinked)
            [&] { QVERIFY(hardLink(folder + pages[0].name, folder + "mirror.htm")); }();
        FaultyFileOperations files;
        files.failAt = failAt;
        NullProgress progress;
        QString error;
        bool ok = false;
        int replaced = 0;
        RewrittenPage info;
        QStringList batchNotes;
        if (batchMode) {
            BatchRewrite batch;
            ok = prepareAll(files, folder, names, "all.gif", batch, progress, &error, threads)
                && commitAll(files, batch, progress, &error);
            replaced = batch.replaced;
            batchNotes = batch.notes;
        } else {
            ok = rewriteSingle(files, folder + names.first(), folder, "all.gif", &info, &error);
            replaced = ok ? 1 : 0;
        }
        const QString step = failAt ? files.log.value(failAt - 1) : QString("none");
        const bool injected = failAt > 0 && failAt <= files.changes;
        // A failure is always reported, and with a message: a copy that could not be removed
        // after its page was rewritten in place is named among the notes.
        const QStringList notes = batchMode ? batchNotes : info.notes;
        const QString leftOver = step.startsWith("delete ") ? step.mid(7) : QString();
        const bool noted = !leftOver.isEmpty() && notes.join('\n').contains(leftOver);
        if (injected && !noted)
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
        // No work file left behind but one that is named in the notes, nothing else deleted.
        QStringList expectedNow = expectedListing;
        if (noted) {
            expectedNow << QFileInfo(leftOver).fileName();
            expectedNow.sort();
        }
        [&] {
            QVERIFY2(listing(folder) == expectedNow,
                qPrintable(listing(folder).join(' ') + " after failing " + step));
        }();
        [&] { QCOMPARE(readFile(folder + "other.txt"), QByteArray("keep")); }();
        // Every name of a page shows the same, whole page.
        if (hardLinked)
            [&] {
                QVERIFY2(readFile(folder + "mirror.htm") == readFile(folder + pages[0].name),
                    qPrintable("mirror.htm after failing " + step));
                QCOMPARE(statOf(folder + "mirror.htm").st_nlink, nlink_t(2));
            }();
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

void PageFilesTest::hardLinkedPagesRewrittenInPlace_data()
{
    QTest::addColumn<bool>("batchMode");
    QTest::newRow("single apply") << false;
    QTest::newRow("batch apply") << true;
}

// Replacing a page that has several names would leave the others with the old page: it is
// rewritten in place, so every name shows the new page, and no copy is left behind.
void PageFilesTest::hardLinkedPagesRewrittenInPlace()
{
    QFETCH(bool, batchMode);
    QTemporaryDir dir;
    const QString folder = dir.path() + "/web/";
    const QString elsewhere = dir.path() + "/elsewhere/";
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(elsewhere));
    const QList<Page> pages = batchMode ? sitePages() : sitePages().mid(0, 1);
    QStringList names;
    for (const Page &page : pages) {
        writeFile(folder + page.name, page.before);
        names << page.name;
    }
    // The first page also in another folder; the second page twice in this one, both chosen.
    QVERIFY(hardLink(folder + names[0], elsewhere + "mirror.htm"));
    if (batchMode) {
        QVERIFY(hardLink(folder + names[1], folder + "same.htm"));
        names << "same.htm";
    }
    const ino_t inode = statOf(folder + names[0]).st_ino;
    LocalFileOperations files;
    NullProgress progress;
    QString error;

    if (batchMode) {
        BatchRewrite batch;
        QVERIFY2(prepareAll(files, folder, names, "all.gif", batch, progress, &error)
                && commitAll(files, batch, progress, &error),
            qPrintable(error));
    } else {
        QVERIFY2(rewriteSingle(files, folder + names[0], folder, "all.gif", nullptr, &error),
            qPrintable(error));
    }

    for (const Page &page : pages)
        QCOMPARE(readFile(folder + page.name), page.after);
    QCOMPARE(readFile(elsewhere + "mirror.htm"), pages[0].after);
    QCOMPARE(statOf(folder + names[0]).st_ino, inode);
    QCOMPARE(statOf(folder + names[0]).st_nlink, nlink_t(2));
    if (batchMode)
        QCOMPARE(readFile(folder + "same.htm"), pages[1].after);
    QStringList expected = names;
    expected.sort();
    QCOMPARE(listing(folder), expected);
    QCOMPARE(listing(elsewhere), QStringList { "mirror.htm" });
}

// The disk fills while a hard-linked page is written in place: the page is put back from the
// copy kept beside it, and the user learns why, in the system's words.
void PageFilesTest::hardLinkedPagePutBackOnAFullDisk()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/web";
    SmallFileSystem small(folder, 256 * 1024);
    if (!small.isMounted())
        QSKIP(qPrintable(small.why()));
    // Two whole blocks: the new page, a few bytes longer, needs a third.
    QByteArray before = "<html><body bgcolor=\"white\">";
    before += QByteArray(8192 - before.size(), 'x');
    const QString page = folder + "/index.htm";
    writeFile(page, before);
    QVERIFY(hardLink(page, folder + "/mirror.htm"));
    FaultyFileOperations files;
    files.beforeChange = [&](int, const QString &what) {
        if (what.startsWith("overwrite ") && what.contains("tempokhtm.htm"))
            [&] { QVERIFY(small.fill("filler")); }();
    };
    QString error;

    QVERIFY(!rewriteSingle(files, page, folder + '/', "all.gif", nullptr, &error));

    QVERIFY2(files.log.filter("overwrite ").size() == 2, qPrintable(files.log.join('\n')));
    QVERIFY2(error.contains(page) && error.contains(systemErrorText(ENOSPC)), qPrintable(error));
    QCOMPARE(readFile(page), before);
    QCOMPARE(readFile(folder + "/mirror.htm"), before);
    QCOMPARE(listing(folder), QStringList({ "filler", "index.htm", "mirror.htm" }));
}

void PageFilesTest::editDuringTheRewriteIsKept_data()
{
    QTest::addColumn<bool>("batchMode");
    QTest::addColumn<bool>("hardLinked");
    QTest::addColumn<QString>("editAt"); // the change before which the user saves the page
    QTest::addColumn<int>("edited"); // which page
    QTest::addColumn<int>("replaced"); // pages that hold their new content afterwards

    QTest::newRow("single page, saved while its work file is finished")
        << false << false << "finish" << 0 << 0;
    QTest::newRow("single hard-linked page, saved while its old content is kept")
        << false << true << "copy " << 0 << 0;
    QTest::newRow("batch, a page saved before the pages are replaced")
        << true << false << "syncfs " << 2 << 0;
    QTest::newRow("batch, a page saved while the pages are replaced")
        << true << false << "replace " << 1 << 1;
}

// A page the user saves while the job runs keeps the user's edit: its rewrite, made from what
// was read before, does not take its place, and the user is told which page it was.
void PageFilesTest::editDuringTheRewriteIsKept()
{
    QFETCH(bool, batchMode);
    QFETCH(bool, hardLinked);
    QFETCH(QString, editAt);
    QFETCH(int, edited);
    QFETCH(int, replaced);
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    const QList<Page> pages = batchMode ? sitePages() : sitePages().mid(0, 1);
    QStringList names;
    for (const Page &page : pages) {
        writeFile(folder + page.name, page.before);
        names << page.name;
    }
    if (hardLinked)
        QVERIFY(hardLink(folder + names[0], folder + "mirror.htm"));
    const QByteArray saved = "<body>the user's latest words";
    FaultyFileOperations files;
    bool done = false;
    files.beforeChange = [&](int, const QString &what) {
        if (!done && what.startsWith(editAt)) {
            done = true;
            QFile file(folder + names[edited]);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(saved);
        }
    };
    NullProgress progress;
    QString error;

    bool ok = false;
    if (batchMode) {
        BatchRewrite batch;
        ok = prepareAll(files, folder, names, "all.gif", batch, progress, &error)
            && commitAll(files, batch, progress, &error);
        QCOMPARE(batch.replaced, replaced);
    } else {
        ok = rewriteSingle(files, folder + names[0], folder, "all.gif", nullptr, &error);
    }

    QVERIFY(done);
    QVERIFY(!ok);
    QVERIFY2(error.contains(folder + names[edited]), qPrintable(error));
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(readFile(folder + names[i]),
            i == edited        ? saved
                : i < replaced ? pages[i].after
                               : pages[i].before);
    if (hardLinked)
        QCOMPARE(readFile(folder + "mirror.htm"), saved);
    QStringList expected = names;
    if (hardLinked)
        expected << "mirror.htm";
    expected.sort();
    QCOMPARE(listing(folder), expected);
}

QTEST_GUILESS_MAIN(PageFilesTest)
#include "tst_pagefiles.moc"
