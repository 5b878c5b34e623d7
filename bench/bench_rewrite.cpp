// Speed and memory of the body-tag rewriting on generated pages. Run by run-engine-bench.sh:
//
//   bench_rewrite generate-batch DIR COUNT BYTES   COUNT pages of about BYTES each
//   bench_rewrite generate-page FILE BYTES          one page of about BYTES
//   bench_rewrite batch DIR                         batch apply: all work files, one sync, renames
//   bench_rewrite batch-sync-each DIR               each page applied alone, synced one by one
//   bench_rewrite single FILE                       single apply of one page
//   bench_rewrite engine COUNT BYTES                the engine alone, in memory: COUNT rewrites
//                                                   of a page with and one without a declaration
#include "background/batchrewrite.h"
#include "background/pagefiles.h"
#include "core/pathrules.h"
#include "pages/pagerewriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <sys/resource.h>

using namespace quilvane;

namespace {
// Ordinary lines of a Chinese page (GBK text, tags, attributes), about 4 KiB.
QByteArray ordinaryLines()
{
    // The line and link numbers make each of the 48 lines differ, and every page is built from
    // whole copies of this one block, so pages of any size hold the same text in the same order.
    QByteArray block;
    for (int i = 0; i < 48; ++i) {
        block += "  <p class=\"text\">\xD6\xD0\xCE\xC4\xCD\xF8\xD2\xB3 line "
            + QByteArray::number(i) + ", <a href=\"page" + QByteArray::number(i)
            + ".htm\">\xC1\xB4\xBD\xD3</a></p>\r\n";
    }
    return block;
}

// Only pageInMemory passes false: writePage always writes the charset meta line, while the engine
// mode times one page with it and one without.
QByteArray pageHead(bool declared)
{
    return QByteArray("<html>\r\n<head>\r\n")
        + (declared ? "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
                    : "")
        + "<title>\xB2\xE2\xCA\xD4</title>\r\n</head>\r\n"
          "<body bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n";
}

// A page of about bytes in memory, as writePage writes it.
QByteArray pageInMemory(qint64 bytes, bool declared)
{
    const QByteArray tail = "</body>\r\n</html>\r\n";
    const QByteArray block = ordinaryLines();
    QByteArray page = pageHead(declared);
    // Only whole blocks go in, so the page gets the largest n with head + n blocks + tail <=
    // bytes; if head and tail alone exceed bytes, the page is just head and tail.
    while (page.size() + block.size() + tail.size() <= bytes)
        page += block;
    return page + tail;
}

bool writePage(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray head = pageHead(true);
    const QByteArray tail = "</body>\r\n</html>\r\n";
    const QByteArray block = ordinaryLines();
    // The chunk is a whole number of blocks, about a megabyte, so a big page goes out in few large
    // writes; the single-block loop then fills to the same block count that pageInMemory reaches,
    // giving the same bytes for the same size.
    QByteArray big;
    while (big.size() < (1 << 20))
        big += block;
    qint64 written = file.write(head);
    while (written + big.size() + tail.size() <= bytes)
        written += file.write(big);
    while (written + block.size() + tail.size() <= bytes)
        written += file.write(block);
    // The writes are not checked one by one; the result rests on the device's error state after
    // the last one.
    file.write(tail);
    return file.error() == QFileDevice::NoError;
}

double peakMiB()
{
    // The peak covers the whole life of this process, not only the timed part, so report shows the
    // highest use up to the moment it is called.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // KiB on Linux
}

// nanoseconds already includes the syncs; syncNanoseconds is shown beside it as their share, and
// MB/s is the page bytes over the whole wall time.
void report(const char *what, int pages, qint64 bytes, qint64 nanoseconds, qint64 syncNanoseconds)
{
    const double seconds = nanoseconds / 1e9;
    std::printf(
        "%-16s %5d pages %9.1f MB %8.3f s %9.1f MB/s   peak memory %.1f MiB   (syncs %.3f s)\n",
        what, pages, bytes / 1e6, seconds, bytes / 1e6 / seconds, peakMiB(), syncNanoseconds / 1e9);
}

QStringList pagesIn(const QString &directory)
{
    // Bare file names ending in .htm, sorted by name; subfolders and other files are left out.
    return QDir(directory).entryList({ "*.htm" }, QDir::Files, QDir::Name);
}

qint64 totalBytes(const QString &directory, const QStringList &names)
{
    // Sizes are taken before any rewrite, so the MB figures count the pages as they were.
    qint64 total = 0;
    for (const QString &name : names)
        total += QFileInfo(joinPath(directory, name)).size();
    return total;
}

// The real file operations, timing the syncs.
class TimedFileOperations : public LocalFileOperations
{
public:
    // Each override times the real call and adds its time whether it succeeded or not.
    bool syncFileSystem(const QString &path, QString *error = nullptr) override
    {
        QElapsedTimer timer;
        timer.start();
        const bool ok = LocalFileOperations::syncFileSystem(path, error);
        syncNanoseconds += timer.nsecsElapsed();
        return ok;
    }
    bool syncDirectory(const QString &directory, QString *error = nullptr) override
    {
        QElapsedTimer timer;
        timer.start();
        const bool ok = LocalFileOperations::syncDirectory(directory, error);
        syncNanoseconds += timer.nsecsElapsed();
        return ok;
    }
    bool finishFile(QIODevice &file, bool sync, QString *error = nullptr) override
    {
        QElapsedTimer timer;
        timer.start();
        const bool ok = LocalFileOperations::finishFile(file, sync, error);
        // Only a finish that syncs counts, so closing a file without a sync adds nothing to the
        // sync time.
        if (sync)
            syncNanoseconds += timer.nsecsElapsed();
        return ok;
    }

    // Never reset, so it is the total over every sync of the run and is printed as such by report.
    qint64 syncNanoseconds = 0;
};

int fail(const QString &message)
{
    std::fprintf(stderr, "bench_rewrite: %s\n", qPrintable(message));
    return 1;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Arguments after the program name; each mode below wants an exact count of them, and anything
    // else falls through to the usage text with exit status 2.
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    TimedFileOperations files;
    NullProgress progress;
    QString error;
    QElapsedTimer timer;

    if (mode == "generate-batch" && args.size() == 4) {
        QDir().mkpath(args[1]);
        // Names are zero-padded to four digits, for example page 7 becomes page0007.htm, so up to
        // 10000 pages pagesIn sorts them in numeric order.
        for (int i = 0; i < args[2].toInt(); ++i) {
            if (!writePage(joinPath(args[1], QString("page%1.htm").arg(i, 4, 10, QChar('0'))),
                    args[3].toLongLong()))
                return fail("cannot write pages in " + args[1]);
        }
        return 0;
    }
    if (mode == "generate-page" && args.size() == 3)
        return writePage(args[1], args[2].toLongLong()) ? 0 : fail("cannot write " + args[1]);

    if (mode == "batch" && args.size() == 2) {
        // The trailing slash lets later code join the folder and a page name by plain
        // concatenation, as batch-sync-each does.
        const QString directory = args[1] + '/';
        const QStringList names = pagesIn(directory);
        const qint64 bytes = totalBytes(directory, names);
        BatchRewrite batch;
        // The timer runs across both steps; prepared marks where preparing ended, so the second
        // printed line splits the total into prepare and commit.
        timer.start();
        if (const StepResult prepared = prepareBatch(files, directory, names,
                chooseBatchWorkFiles(files, directory, names.size()), "x.gif", batch, progress);
            !prepared)
            return fail(prepared.error);
        const qint64 prepared = timer.nsecsElapsed();
        if (const StepResult committed = commitBatch(files, batch, progress); !committed)
            return fail(committed.error);
        report("batch", int(names.size()), bytes, timer.nsecsElapsed(), files.syncNanoseconds);
        std::printf("                 (prepare with its sync %.3f s, commit %.3f s)\n",
            prepared / 1e9, (timer.nsecsElapsed() - prepared) / 1e9);
        return 0;
    }
    if (mode == "batch-sync-each" && args.size() == 2) {
        const QString directory = args[1] + '/';
        const QStringList names = pagesIn(directory);
        const qint64 bytes = totalBytes(directory, names);
        timer.start();
        // Each page is rewritten alone and the folder synced after every one, the case the single
        // sync of batch mode is set against.
        for (const QString &name : names) {
            const PageRewriteResult rewritten
                = rewriteSinglePage(files, directory + name, directory, "x.gif");
            if (!rewritten)
                return fail(rewritten.error);
            if (!files.syncDirectory(directory, &error))
                return fail(error);
        }
        report(
            "sync per page", int(names.size()), bytes, timer.nsecsElapsed(), files.syncNanoseconds);
        return 0;
    }
    if (mode == "single" && args.size() == 2) {
        const qint64 bytes = QFileInfo(args[1]).size();
        timer.start();
        if (const PageRewriteResult rewritten
            = rewriteSinglePage(files, args[1], directoryOfPath(args[1]), "x.gif");
            !rewritten)
            return fail(rewritten.error);
        report("single page", 1, bytes, timer.nsecsElapsed(), files.syncNanoseconds);
        return 0;
    }
    if (mode == "engine" && args.size() == 3) {
        const int count = args[1].toInt();
        // The same rewrite is timed twice, on a page with a charset declaration and on one
        // without.
        for (const bool declared : { true, false }) {
            const QByteArray page = pageInMemory(args[2].toLongLong(), declared);
            rusage before {};
            getrusage(RUSAGE_SELF, &before);
            timer.start();
            qint64 written = 0;
            // The summed output sizes are printed as the bytes out.
            for (int i = 0; i < count; ++i)
                written += rewritePageBytes(page, "x.gif").size();
            const qint64 wall = timer.nsecsElapsed();
            rusage after {};
            getrusage(RUSAGE_SELF, &after);
            // Only user time is counted, so system time spent by the rewrites is left out of cpu
            // and of the MB/s figure.
            const double cpu = (after.ru_utime.tv_sec - before.ru_utime.tv_sec)
                + (after.ru_utime.tv_usec - before.ru_utime.tv_usec) / 1e6;
            // Input bytes, the page size times the rewrite count; for example a 50000-byte page
            // rewritten 1000 times counts as 50.0 MB.
            const double megabytes = double(page.size()) * count / 1e6;
            std::printf("engine %-10s %5d pages %9.1f MB  cpu %7.3f s %8.1f MB/s  (wall %.3f s, "
                        "%lld bytes out)\n",
                declared ? "declared" : "undeclared", count, megabytes, cpu, megabytes / cpu,
                wall / 1e9, written);
        }
        return 0;
    }
    std::fputs("usage: bench_rewrite generate-batch DIR COUNT BYTES | generate-page FILE BYTES |\n"
               "       batch DIR | batch-sync-each DIR | single FILE | engine COUNT BYTES\n",
        stderr);
    return 2;
}
