#include "background/batchrewrite.h"

#include "background/applyjournal.h"
#include "background/filesystemwriteback.h"
#include "background/pathtext.h"
#include "background/workfilenames.h"
#include "core/pathrules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace quilvane {

namespace {
// Replacing a page frees its old content when the last handle on it goes. On a file system
// mounted with "discard" each free waits for the disk, and right after the batch's sync that
// can take milliseconds per page. So the batch keeps the pages open from their reading on and
// lets go of them at the end, on several threads, where those waits overlap.
struct OpenFileBudget
{
    qsizetype held = 0; // pages kept open until the end
    qsizetype window = 1; // pages open for rewriting at once, two files each
};

OpenFileBudget openFileBudget(qsizetype pages, qsizetype window)
{
    OpenFileBudget budget;
    budget.window = std::max<qsizetype>(1, window);
#ifdef Q_OS_UNIX
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return budget;
    const rlim_t needed = rlim_t(pages) + 2 * rlim_t(budget.window);
    const rlim_t wanted = needed * 2 + 64;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted
        && limit.rlim_max > limit.rlim_cur) {
        rlimit raised = limit;
        raised.rlim_cur
            = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    // Half of what may be open, so the rest of the program has room.
    const qsizetype room
        = limit.rlim_cur == RLIM_INFINITY ? qsizetype(needed) : qsizetype(limit.rlim_cur / 2);
    budget.window = std::clamp<qsizetype>(room / 4, 1, budget.window);
    budget.held = std::clamp<qsizetype>(room - 2 * budget.window, 0, pages);
#else
    Q_UNUSED(pages);
    // An open page cannot be replaced there.
#endif
    return budget;
}

// Passes a page on as it is read and takes the journal's digest of it on the way, so that
// keeping the page need not read it again.
class DigestingInput : public QIODevice
{
public:
    explicit DigestingInput(QIODevice &in)
        : m_in(in)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    KeptDigest &digest() { return m_digest; }
    qint64 bytes() const { return m_bytes; }

protected:
    qint64 readData(char *data, qint64 size) override
    {
        const qint64 got = m_in.read(data, size);
        if (got < 0) {
            setErrorString(m_in.errorString());
            return -1;
        }
        m_digest.add(QByteArrayView(data, got));
        m_bytes += got;
        return got;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &m_in;
    KeptDigest m_digest;
    qint64 m_bytes = 0;
};

// One page of a batch on its way into its work file.
struct BatchPage
{
    std::unique_ptr<QIODevice> in;
    std::unique_ptr<QIODevice> out;
    FileIdentity identity; // the page as it was opened
    RewriteResult rewrite;
    QByteArray digest; // of the work file's content
    QByteArray readDigest; // the journal's, of the page as read (PageDigests::Kept)
    qint64 readBytes = -1;
    bool done = false; // under the pool's lock
};

// A few threads that read, rewrite and write the pages the calling thread has opened, taking
// them in page order. The file operations themselves (open, create, finish, delete) stay on
// the calling thread, in an order that does not depend on timing; the threads only move bytes.
class RewritePool
{
public:
    RewritePool(FileOperations &files, const QString &newName, std::vector<BatchPage> &pages,
        int threads, PageDigests digests)
        : m_files(files)
        , m_newName(newName)
        , m_pages(pages)
        , m_digests(digests)
    {
        m_pool.setMaxThreadCount(threads);
    }
    ~RewritePool() { stop(); }
    RewritePool(const RewritePool &) = delete;
    RewritePool &operator=(const RewritePool &) = delete;

    // Page index is open and may be rewritten; pages are started in the order they come.
    void release(qsizetype index)
    {
        m_pool.start([this, index] {
            BatchPage &page = m_pages[size_t(index)];
            // No sync per page: the batch's FileSystemWriteback and its one final sync write the
            // work files out many at a time.
            if (m_digests == PageDigests::Kept) {
                DigestingInput in(*page.in);
                page.rewrite = rewritePageInto(
                    m_files, in, *page.out, m_newName, false, QString(), &page.digest);
                page.readDigest = in.digest().result();
                page.readBytes = in.bytes();
            } else {
                page.rewrite = rewritePageInto(
                    m_files, *page.in, *page.out, m_newName, false, QString(), &page.digest);
            }
            {
                const std::lock_guard lock(m_mutex);
                page.done = true;
            }
            m_finished.notify_all();
        });
    }
    // Blocks until the page is written (or failed).
    void waitFor(qsizetype page)
    {
        std::unique_lock lock(m_mutex);
        m_finished.wait(lock, [&] { return m_pages[size_t(page)].done; });
    }
    // Pages not yet taken are left alone; returns when no thread touches a page any more.
    void stop()
    {
        m_pool.clear();
        m_pool.waitForDone();
    }

private:
    FileOperations &m_files;
    const QString m_newName;
    std::vector<BatchPage> &m_pages;
    const PageDigests m_digests;
    std::mutex m_mutex;
    std::condition_variable m_finished; // for the caller: a page done
    QThreadPool m_pool;
};

int rewriteThreads(int threads, qsizetype pages)
{
    // The work is mostly copying between the page cache and the pool's buffers: more threads
    // than cores only take turns.
    if (threads <= 0)
        threads = std::min(QThread::idealThreadCount(), 8);
    return int(std::clamp<qsizetype>(threads, 1, std::max<qsizetype>(pages, 1)));
}

// What ended a batch's commit: a page, which tells how many were updated before it, the sync
// of pages all updated, or the background file before them.
QString commitFailureMessage(const BackgroundPlan &plan, const BackgroundCommit &commit)
{
    const JobProblem &problem = commit.problems.first();
    const QString why = problem.detail.isEmpty() ? describeJobProblem(problem) : problem.detail;
    qsizetype count = 0;
    bool page = false;
    for (const PlannedPage &planned : plan.pages) {
        count += planned.left ? 0 : 1;
        page = page || (!planned.left && planned.path == problem.path);
    }
    if (page)
        return QCoreApplication::translate(
            "BackgroundJob", "%2 of %1 pages were updated, the others are as they were: %3")
            .arg(count)
            .arg(commit.replaced)
            .arg(why);
    if (commit.replaced == count)
        return QCoreApplication::translate(
            "BackgroundJob", "every page was updated, but not confirmed written to the disk: %1")
            .arg(why);
    return why;
}

void releaseHeldPages(BatchRewrite &batch)
{
    QList<std::shared_ptr<QIODevice>> held;
    held.swap(batch.heldPages);
    if (held.isEmpty())
        return;
    // A close waits for the disk, not the processor, so many go at once: 2,000 pages let go of on
    // a busy disk took 9 s on one thread, 0.65 s on 8 and 0.35 s on 32; 64 gained nothing.
    QThreadPool pool;
    pool.setMaxThreadCount(int(std::min<qsizetype>(32, held.size() / 16 + 1)));
    std::atomic<qsizetype> next { 0 };
    const auto work = [&] {
        for (qsizetype i = next++; i < held.size(); i = next++)
            held[i]->close();
    };
    for (int w = 1; w < pool.maxThreadCount(); ++w)
        pool.start(work);
    work();
    pool.waitForDone();
}
} // namespace

QStringList chooseBatchWorkFiles(
    const FileOperations &files, const QString &pageDirectory, qsizetype count)
{
    QStringList workFiles;
    int next = 0;
    for (qsizetype i = 0; i < count; ++i) {
        QString work;
        do
            work = joinPath(pageDirectory, batchWorkFileName(next++));
        while (files.entryExists(work));
        workFiles.append(work);
    }
    return workFiles;
}

StepResult prepareBatch(FileOperations &files, const QString &pageDirectory,
    const QStringList &pageNames, const QStringList &workFiles, const QString &newName,
    BatchRewrite &batch, ProgressSink &progress, int threads, PageDigests digests)
{
    batch = BatchRewrite();
    batch.pageDirectory = pageDirectory;
    batch.pageNames = pageNames;
    batch.workFiles = workFiles;
    const qsizetype count = pageNames.size();
    threads = rewriteThreads(threads, count);
    // Enough pages open ahead that no thread waits for the next while one page takes long.
    const OpenFileBudget budget = openFileBudget(count, std::min<qsizetype>(count, threads * 16));
    std::vector<BatchPage> pages(static_cast<size_t>(count));
    qsizetype opened = 0; // pages with their work file created, in order
    RewritePool pool(files, newName, pages, threads, digests);
    FileSystemWriteback writeback(files, pageDirectory, batchWritebackStep);

    QString error;
    progress.begin(QCoreApplication::translate("BackgroundJob", "rewriting pages"), count, true);
    const auto stop = [&] {
        pool.stop();
        writeback.finish();
        for (qsizetype i = 0; i < count; ++i) {
            BatchPage &page = pages[size_t(i)];
            if (page.out && page.out->isOpen())
                page.out->close();
            if (page.in)
                page.in->close();
            if (i < opened)
                deleteIfExists(files, batch.workFiles.at(i));
        }
        releaseHeldPages(batch);
        batch.prepared = 0;
        progress.end();
        return StepResult::failed(error);
    };
    const auto openNext = [&] {
        BatchPage &page = pages[size_t(opened)];
        const QString path = joinPath(pageDirectory, pageNames.at(opened));
        const QString &work = batch.workFiles.at(opened);
        // Writing the page into itself would empty it before it is read.
        if (samePath(path, work)) {
            error = workFileNameMessage(path);
            return false;
        }
        page.in = files.openForReading(path, &error, &page.identity);
        if (!page.in)
            return false;
        page.out = files.createFile(work, &error);
        if (!page.out)
            return false;
        pool.release(opened++);
        return true;
    };

    while (opened < budget.window) {
        if (!openNext())
            return stop();
    }
    for (qsizetype i = 0; i < count; ++i) {
        pool.waitFor(i);
        BatchPage &page = pages[size_t(i)];
        if (!page.rewrite.ok()) {
            error = rewriteFailureMessage(
                page.rewrite, joinPath(pageDirectory, pageNames.at(i)), batch.workFiles.at(i));
            return stop();
        }
        const qint64 written = page.out->pos();
        if (!files.finishFile(*page.out, false, &error))
            return stop();
        page.out.reset();
        writeback.written(written);
        // A page kept open is what keeps its old content from being freed at the replacement.
        if (batch.heldPages.size() < budget.held)
            batch.heldPages.append(std::shared_ptr<QIODevice>(std::move(page.in)));
        else
            page.in.reset();
        RewrittenPage done;
        static_cast<PageRewriteInfo &>(done) = page.rewrite.info;
        done.page = page.identity;
        done.digest = page.digest;
        done.readDigest = page.readDigest;
        done.readBytes = page.readBytes;
        batch.infos.append(done);
        batch.prepared = int(i + 1);
        if (!progress.step(i + 1, pageNames.at(i))) {
            error = QCoreApplication::translate("BackgroundJob", "cancelled; no page was changed");
            return stop();
        }
        if (opened < count && !openNext())
            return stop();
    }
    pool.stop();
    writeback.finish();
    if (count > 0 && !files.syncFileSystem(pageDirectory, &error))
        return stop();
    progress.end();
    return {};
}

QStringList leaveOutUnchangedPages(
    FileOperations &files, BatchRewrite &batch, QStringList *problems, QStringList *framesets)
{
    QStringList left;
    if (batch.replaced != 0 || batch.prepared != batch.pageNames.size())
        return left;
    for (qsizetype i = batch.pageNames.size() - 1; i >= 0; --i) {
        const RewrittenPage &info = batch.infos.at(i);
        if (info.bodyTags > 0 && !info.frameset)
            continue;
        if (info.frameset && framesets)
            framesets->prepend(batch.pageNames.at(i));
        else
            left.prepend(batch.pageNames.at(i));
        QString error;
        if (!deleteIfExists(files, batch.workFiles.at(i), &error) && problems)
            problems->append(error);
        batch.pageNames.removeAt(i);
        batch.workFiles.removeAt(i);
        batch.infos.removeAt(i);
        --batch.prepared;
    }
    return left;
}

StepResult commitBatch(
    FileOperations &files, BatchRewrite &batch, ProgressSink &progress, bool stoppable)
{
    const int count = int(batch.pageNames.size());
    if (batch.prepared != count || batch.workFiles.size() != count)
        return StepResult::failed(QCoreApplication::translate(
            "BackgroundJob", "not every new page was made; no page was changed"));
    QStringList pages;
    for (const QString &name : std::as_const(batch.pageNames))
        pages.append(joinPath(batch.pageDirectory, name));
    const BackgroundPlan plan
        = plannedPages(files, batch.pageDirectory, pages, batch.workFiles, batch.infos);
    // A page edited while the batch was busy keeps that edit: then no page is replaced.
    if (const StepResult read = pagesAsRead(files, plan); !read) {
        discardBatch(files, batch);
        return StepResult::failed(
            QCoreApplication::translate("BackgroundJob", "%1; no page was changed")
                .arg(read.error));
    }
    CommitOptions options;
    options.label = QCoreApplication::translate("BackgroundJob", "replacing pages");
    options.stops = stoppable ? CommitStops::OnStop : CommitStops::Never;
    options.firstFailureEnds = true;
    return commitBatchPlan(files, nullptr, plan, batch, progress, options);
}

StepResult commitBatchPlan(FileOperations &files, Job *job, const BackgroundPlan &plan,
    BatchRewrite &batch, ProgressSink &progress, const CommitOptions &options)
{
    const BackgroundCommit commit = commitBackground(files, job, plan, progress, options);
    batch.replaced = int(commit.replaced);
    batch.placed = commit.placed;
    batch.stopped = commit.stopped;
    batch.notes.append(commit.notes);
    progress.end();
    if (commit.stopped)
        return StepResult::failed(QString());
    if (!commit.problems.isEmpty()) {
        discardBatch(files, batch);
        return StepResult::failed(commitFailureMessage(plan, commit));
    }
    releaseHeldPages(batch);
    return {};
}

void discardBatch(FileOperations &files, BatchRewrite &batch)
{
    releaseHeldPages(batch);
    for (int i = batch.replaced; i < batch.prepared && i < batch.workFiles.size(); ++i)
        deleteIfExists(files, batch.workFiles.at(i));
    batch.prepared = batch.replaced;
}

} // namespace quilvane
