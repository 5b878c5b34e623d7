#include "pages/pagerewriter.h"

#include "core/journal.h"
#include "core/pathrules.h"
#include "pages/backgroundreference.h"
#include "pages/bodytag.h"
#include "pages/pageencoding.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace quilvane {

namespace {
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool samePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath())
        == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// Reads until size bytes are in or the page ends; -1 on a read error.
qint64 fill(QIODevice &device, char *data, qint64 size)
{
    qint64 total = 0;
    while (total < size) {
        const qint64 n = device.read(data + total, size - total);
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        total += n;
    }
    return total;
}

void note(const BodyTag &tag, const PageEncoding &encoding, PageRewriteInfo *info)
{
    if (info) {
        ++info->bodyTags;
        info->oldBackgrounds.append(decodeAttributeValue(tag.backgroundValue(), encoding));
    }
}

// Writes what the tokeniser passes on into every output, each body start tag with its own name.
class OutputSink : public BodyTagSink
{
public:
    OutputSink(const QList<QIODevice *> &outputs, const QList<QByteArray> &values,
        const PageEncoding &encoding, PageRewriteInfo *info)
        : m_outputs(outputs)
        , m_values(values)
        , m_encoding(encoding)
        , m_info(info)
    { }

    bool copy(QByteArrayView bytes) override
    {
        for (int i = 0; i < m_outputs.size(); ++i) {
            if (!write(i, bytes))
                return false;
        }
        return true;
    }

    bool bodyTag(const BodyTag &tag) override
    {
        note(tag, m_encoding, m_info);
        for (int i = 0; i < m_outputs.size(); ++i) {
            if (!write(i, rewriteBodyTag(tag, m_values.at(i))))
                return false;
        }
        return true;
    }

    int failedOutput = -1;

private:
    bool write(int i, QByteArrayView bytes)
    {
        if (m_outputs.at(i)->write(bytes.data(), bytes.size()) == bytes.size())
            return true;
        failedOutput = i;
        return false;
    }

    QList<QIODevice *> m_outputs;
    QList<QByteArray> m_values;
    PageEncoding m_encoding;
    PageRewriteInfo *m_info;
};

void closeAndRemove(FileOperations &files, QIODevice *device, const QString &path)
{
    if (device && device->isOpen())
        device->close();
    files.deleteFile(path);
}
} // namespace

namespace {
// A block of a page on its way through the pipeline below: read, then scanned, then written.
struct PipelineBlock
{
    enum Stage { Free, Read, Scanned };
    // What the tokeniser passed on: bytes of the block itself, or (tag >= 0) a rewritten body
    // tag, one form per output from rewritten[tag] on.
    struct Piece
    {
        QByteArrayView bytes;
        qsizetype tag = -1;
    };

    QByteArray data;
    qint64 size = 0;
    qint64 consumed = 0; // bytes of the page up to the end of this block
    bool atEnd = false;
    bool readFailed = false;
    Stage stage = Free;
    QList<Piece> pieces;
    QList<QByteArray> kept; // bytes the tokeniser passed on from its own store (a held tag)
    QList<QByteArray> rewritten;
};

// Keeps what the tokeniser passes on for one block, for the writing thread.
class BlockSink : public BodyTagSink
{
public:
    BlockSink(const QList<QByteArray> &values, const PageEncoding &encoding, PageRewriteInfo *info)
        : m_values(values)
        , m_encoding(encoding)
        , m_info(info)
    { }

    void collectInto(PipelineBlock *block) { m_block = block; }

    bool copy(QByteArrayView bytes) override
    {
        const char *begin = m_block->data.constData();
        if (bytes.data() < begin || bytes.data() + bytes.size() > begin + m_block->size) {
            m_block->kept.append(bytes.toByteArray());
            bytes = m_block->kept.constLast();
        }
        m_block->pieces.append({ bytes, -1 });
        return true;
    }

    bool bodyTag(const BodyTag &tag) override
    {
        note(tag, m_encoding, m_info);
        m_block->pieces.append({ QByteArrayView(), m_block->rewritten.size() });
        for (const QByteArray &value : m_values)
            m_block->rewritten.append(rewriteBodyTag(tag, value));
        return true;
    }

private:
    QList<QByteArray> m_values;
    PageEncoding m_encoding;
    PageRewriteInfo *m_info;
    PipelineBlock *m_block = nullptr;
};

void feedBlock(
    BodyTagScanner &scanner, QByteArrayView block, qsizetype pieceSize, BodyTagSink &sink, bool *ok)
{
    const qsizetype step = pieceSize > 0 ? pieceSize : qMax<qsizetype>(block.size(), 1);
    for (qsizetype at = 0; *ok && at < block.size(); at += step)
        *ok = scanner.feed(block.sliced(at, qMin(step, block.size() - at)), sink);
}

// The rest of a page, from where the first block ended, on three threads: one reads the page
// into a ring of blocks, this one scans them, one writes them out. A big page so gets a core for
// the tokeniser and another for the copying in and out of the system.
RewriteFailure streamRestPipelined(QIODevice &page, const QList<QIODevice *> &outputs,
    BodyTagScanner &scanner, BlockSink &sink, qint64 consumed, qsizetype blockSize,
    qsizetype pieceSize, const std::function<void(qint64)> &afterBlock, int *failedOutput,
    QString *reason)
{
    constexpr int ringSize = 4;
    std::array<PipelineBlock, ringSize> ring;
    std::mutex mutex;
    // One waiting thread per stage: the reader for Free blocks, this one for Read, the writer for
    // Scanned.
    std::array<std::condition_variable, 3> reached;
    bool stopped = false;
    const auto await = [&](PipelineBlock &block, PipelineBlock::Stage stage) {
        std::unique_lock lock(mutex);
        reached[stage].wait(lock, [&] { return stopped || block.stage == stage; });
        return !stopped;
    };
    const auto pass = [&](PipelineBlock &block, PipelineBlock::Stage stage) {
        {
            const std::lock_guard lock(mutex);
            block.stage = stage;
        }
        reached[stage].notify_one();
    };
    const auto stop = [&] {
        {
            const std::lock_guard lock(mutex);
            stopped = true;
        }
        for (std::condition_variable &condition : reached)
            condition.notify_one();
    };

    std::thread reader([&] {
        for (qsizetype k = 0;; ++k) {
            PipelineBlock &block = ring[size_t(k % ringSize)];
            if (!await(block, PipelineBlock::Free))
                return;
            block.data.resize(blockSize);
            block.size = fill(page, block.data.data(), blockSize);
            block.readFailed = block.size < 0;
            block.atEnd = block.readFailed || block.size < blockSize;
            // Once passed on, the block is another thread's.
            const bool last = block.atEnd;
            pass(block, PipelineBlock::Read);
            if (last)
                return;
        }
    });
    int writeFailed = -1;
    std::thread writer([&] {
        for (qsizetype k = 0;; ++k) {
            PipelineBlock &block = ring[size_t(k % ringSize)];
            if (!await(block, PipelineBlock::Scanned))
                return;
            for (const PipelineBlock::Piece &piece : std::as_const(block.pieces)) {
                for (int i = 0; i < outputs.size(); ++i) {
                    const QByteArrayView bytes
                        = piece.tag < 0 ? piece.bytes : block.rewritten.at(piece.tag + i);
                    if (outputs.at(i)->write(bytes.data(), bytes.size()) != bytes.size()) {
                        writeFailed = i;
                        stop();
                        return;
                    }
                }
            }
            if (afterBlock)
                afterBlock(block.consumed);
            const bool last = block.atEnd;
            block.pieces.clear();
            block.kept.clear();
            block.rewritten.clear();
            pass(block, PipelineBlock::Free);
            if (last)
                return;
        }
    });

    bool readFailed = false;
    for (qsizetype k = 0;; ++k) {
        PipelineBlock &block = ring[size_t(k % ringSize)];
        if (!await(block, PipelineBlock::Read))
            break;
        if (block.readFailed) {
            readFailed = true;
            stop();
            break;
        }
        consumed += block.size;
        block.consumed = consumed;
        sink.collectInto(&block);
        bool ok = true; // a BlockSink never fails
        feedBlock(
            scanner, QByteArrayView(block.data.constData(), block.size), pieceSize, sink, &ok);
        const bool last = block.atEnd;
        if (last)
            scanner.finish(sink);
        pass(block, PipelineBlock::Scanned);
        if (last)
            break;
    }
    reader.join();
    writer.join();
    if (writeFailed >= 0) {
        if (failedOutput)
            *failedOutput = writeFailed;
        fail(reason, outputs.at(writeFailed)->errorString());
        return RewriteFailure::Write;
    }
    if (readFailed) {
        fail(reason, page.errorString());
        return RewriteFailure::Read;
    }
    return RewriteFailure::None;
}

// rewriteStream; afterBlock, when given, is called with the bytes of the page read so far after
// each block is written.
RewriteFailure streamPage(QIODevice &page, const QList<QIODevice *> &outputs,
    const QStringList &newNames, PageRewriteInfo *info, int *failedOutput, QString *reason,
    qsizetype pieceSize, qsizetype pipelineBlock, const std::function<void(qint64)> &afterBlock)
{
    PageRewriteInfo found;
    QByteArray buffer(pageReadSize, Qt::Uninitialized);
    qint64 got = fill(page, buffer.data(), buffer.size());
    if (got < 0) {
        fail(reason, page.errorString());
        return RewriteFailure::Read;
    }
    bool atEnd = got < buffer.size();
    qint64 consumed = 0;
    const PageEncoding encoding
        = PageEncoding::detect(QByteArrayView(buffer.constData(), got), atEnd);

    QList<QByteArray> values;
    for (const QString &name : newNames) {
        if (name.isEmpty()) {
            fail(reason, QStringLiteral("背景文件名不能为空"));
            return RewriteFailure::Name;
        }
        QByteArray value = encoding.attributeText(backgroundReference(name), reason);
        if (value.isEmpty())
            return RewriteFailure::Name;
        values.append(value);
    }

    OutputSink sink(outputs, values, encoding, &found);
    BodyTagScanner scanner;
    const auto writeFailure = [&] {
        if (failedOutput)
            *failedOutput = sink.failedOutput;
        const int i = qMax(sink.failedOutput, 0);
        fail(reason, i < outputs.size() ? outputs.at(i)->errorString() : QString());
        return RewriteFailure::Write;
    };
    for (;;) {
        bool ok = true;
        feedBlock(scanner, QByteArrayView(buffer.constData(), got), pieceSize, sink, &ok);
        if (!ok)
            return writeFailure();
        consumed += got;
        if (afterBlock)
            afterBlock(consumed);
        if (atEnd)
            break;
        // The first block told the encoding and is written; the pipeline takes the rest.
        if (pipelineBlock > 0) {
            BlockSink blockSink(values, encoding, &found);
            const RewriteFailure failure = streamRestPipelined(page, outputs, scanner, blockSink,
                consumed, pipelineBlock, pieceSize, afterBlock, failedOutput, reason);
            found.frameset = scanner.sawFrameset();
            if (failure == RewriteFailure::None && info)
                *info = found;
            return failure;
        }
        got = fill(page, buffer.data(), buffer.size());
        if (got < 0) {
            fail(reason, page.errorString());
            return RewriteFailure::Read;
        }
        atEnd = got < buffer.size();
    }
    if (!scanner.finish(sink))
        return writeFailure();
    found.frameset = scanner.sawFrameset();
    if (info)
        *info = found;
    return RewriteFailure::None;
}

// Has the system write a file system's waiting data out on a thread of its own, each time
// another step of bytes is complete, while the caller goes on writing: the sync that makes the
// result durable then finds little left to do, and the disk's own cache is emptied along the
// way rather than all at the end. The system's writeback of a whole file system takes many
// small files in few large writes; a writeback started for each work file cost a request each
// and, on this system, took more time than it saved.
class FileSystemWriteback
{
public:
    FileSystemWriteback(FileOperations &files, const QString &directory, qint64 step)
        : m_files(files)
        , m_directory(directory)
        , m_step(step)
        , m_thread([this] { run(); })
    { }
    ~FileSystemWriteback() { finish(); }
    FileSystemWriteback(const FileSystemWriteback &) = delete;
    FileSystemWriteback &operator=(const FileSystemWriteback &) = delete;

    // bytes more are written.
    void written(qint64 bytes)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_pending += bytes;
        }
        m_wake.notify_one();
    }
    // Returns when the thread is done, after the pass it may be in.
    void finish()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_finishing = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void run()
    {
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return m_finishing || m_pending >= m_step; });
                if (m_finishing)
                    return;
                m_pending = 0;
            }
            m_files.writeBack(m_directory);
        }
    }

    FileOperations &m_files;
    const QString m_directory;
    const qint64 m_step;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    qint64 m_pending = 0;
    bool m_finishing = false;
    std::thread m_thread;
};

// Output of a big page written on its own between two writebacks, and of a batch's work files.
constexpr qint64 pageWritebackStep = 32 << 20;
constexpr qint64 batchWritebackStep = 4 << 20;

// Pages from this length on are worth the two threads of a pipeline, in blocks of this size.
constexpr qint64 pipelinedPageSize = 4 << 20;
constexpr qsizetype pipelineBlockSize = 1 << 20;

// The pipeline's block size for a page rewritten on its own, 0 for a page too small for it.
qsizetype pipelineBlockFor(const QIODevice &page)
{
    return !page.isSequential() && page.size() >= pipelinedPageSize ? pipelineBlockSize : 0;
}

// What the single apply, the plan and every page of a batch do: page streamed into out. alone
// says no other page is rewritten meanwhile, so a big page may take more than one thread. With
// writebackDirectory (out's folder), the file system is written out as a big page grows.
RewriteFailure rewriteInto(FileOperations &files, QIODevice &page, QIODevice &out,
    const QString &newName, bool alone, const QString &writebackDirectory, PageRewriteInfo *info,
    QString *reason)
{
    std::optional<FileSystemWriteback> writeback;
    qint64 reported = 0;
    const auto afterBlock = [&](qint64 consumed) {
        if (!writeback && consumed >= pageWritebackStep)
            writeback.emplace(files, writebackDirectory, pageWritebackStep);
        if (writeback)
            writeback->written(consumed - reported);
        reported = consumed;
    };
    return streamPage(page, { &out }, { newName }, info, nullptr, reason, 0,
        alone ? pipelineBlockFor(page) : 0,
        writebackDirectory.isEmpty() ? nullptr : std::function<void(qint64)>(afterBlock));
}

QString rewriteFailureMessage(
    RewriteFailure failure, const QString &page, const QString &target, const QString &reason)
{
    if (failure == RewriteFailure::Read)
        return QStringLiteral("无法读取“%1”：%2").arg(shown(page), reason);
    if (failure == RewriteFailure::Write)
        return QStringLiteral("无法写入“%1”：%2").arg(shown(target), reason);
    return reason;
}
} // namespace

RewriteFailure rewriteStream(QIODevice &page, const QList<QIODevice *> &outputs,
    const QStringList &newNames, PageRewriteInfo *info, int *failedOutput, QString *reason,
    qsizetype pieceSize, qsizetype pipelineBlock)
{
    return streamPage(
        page, outputs, newNames, info, failedOutput, reason, pieceSize, pipelineBlock, nullptr);
}

QByteArray rewritePageBytes(const QByteArray &page, const QString &newName, PageRewriteInfo *info,
    QString *error, qsizetype pieceSize, qsizetype pipelineBlock)
{
    QByteArray source = page;
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    QByteArray result;
    QBuffer out(&result);
    out.open(QIODevice::WriteOnly);
    if (rewriteStream(in, { &out }, { newName }, info, nullptr, error, pieceSize, pipelineBlock)
        != RewriteFailure::None)
        return QByteArray();
    return result;
}

namespace {
// The page's old content, copied beside it under a free work name, kept until the page is
// safely rewritten in place. A job journal is the place for this copy once there is one.
bool keepOldContent(FileOperations &files, const QString &page, QString *backup, QString *error)
{
    const QString directory = directoryOfPath(page);
    for (int i = 0;; ++i) {
        *backup = joinPath(directory,
            i == 0 ? QStringLiteral("tempbak.htm") : QStringLiteral("tempbak%1.htm").arg(i));
        if (!files.entryExists(*backup))
            break;
    }
    return files.copyFile(page, *backup, error);
}

// Replacing a page with several names would give only one of them the new content: it is
// written over in place instead, and put back from the kept copy when that fails. A journal's
// copy of the old content serves as that copy and stays the journal's.
bool rewriteInPlace(FileOperations &files, const QString &work, const QString &page,
    const FileIdentity &expected, QString *error, QStringList *notes, const QString &journalCopy)
{
    QString backup = journalCopy;
    if (backup.isEmpty() && !keepOldContent(files, page, &backup, error))
        return false;
    const auto dropBackup = [&](QString *problem) {
        QString reason;
        if (!journalCopy.isEmpty())
            return;
        if (!files.deleteFile(backup, &reason) && problem)
            *problem += QStringLiteral("\n网页“%1”原内容的副本“%2”未能删除：%3")
                            .arg(shown(page), shown(backup), reason);
    };
    // The copy is of the page as it was read, or the page is not touched.
    if (files.status(page).identity != expected) {
        fail(error, changedSinceReadingMessage(page));
        dropBackup(error);
        return false;
    }
    const FileStamp written = stampOf(work);
    if (!files.overwriteFile(work, page, error)) {
        QString restoreError;
        if (files.overwriteFile(backup, page, &restoreError))
            dropBackup(error);
        else if (error)
            *error += QStringLiteral("\n网页“%1”的原内容保存在“%2”中：%3")
                          .arg(shown(page), shown(backup), restoreError);
        return false;
    }
    if (!journalCopy.isEmpty())
        setModified(page, written.modified);
    QString left;
    dropBackup(&left);
    QString reason;
    if (!files.deleteFile(work, &reason))
        left += QStringLiteral("\n工作文件“%1”未能删除：%2").arg(shown(work), reason);
    if (notes && !left.isEmpty())
        notes->append(left.mid(1));
    return true;
}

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

// One page of a batch on its way into its work file.
struct BatchPage
{
    std::unique_ptr<QIODevice> in;
    std::unique_ptr<QIODevice> out;
    FileIdentity identity; // the page as it was opened
    PageRewriteInfo info;
    RewriteFailure failure = RewriteFailure::None;
    QString reason;
    bool done = false; // under the pool's lock
};

// A few threads that read, rewrite and write the pages the calling thread has opened, taking
// them in page order. The file operations themselves (open, create, finish, delete) stay on
// the calling thread, in an order that does not depend on timing; the threads only move bytes
// and start the writeback of what they wrote.
class RewritePool
{
public:
    RewritePool(
        FileOperations &files, const QString &newName, std::vector<BatchPage> &pages, int threads)
        : m_files(files)
        , m_newName(newName)
        , m_pages(pages)
    {
        for (int i = 0; i < threads; ++i)
            m_threads.emplace_back([this] { work(); });
    }
    ~RewritePool() { stop(); }
    RewritePool(const RewritePool &) = delete;
    RewritePool &operator=(const RewritePool &) = delete;

    // Pages before count are open and may be taken.
    void release(qsizetype count)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_released = count;
        }
        m_wake.notify_one();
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
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
        m_threads.clear();
    }

private:
    void work()
    {
        for (;;) {
            qsizetype index = 0;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return m_stopping || m_next < m_released; });
                if (m_stopping)
                    return;
                index = m_next++;
            }
            BatchPage &page = m_pages[size_t(index)];
            // No sync per page: the batch's FileSystemWriteback and its one final sync write the
            // work files out many at a time.
            page.failure = rewriteInto(m_files, *page.in, *page.out, m_newName, false, QString(),
                &page.info, &page.reason);
            {
                const std::lock_guard lock(m_mutex);
                page.done = true;
            }
            m_finished.notify_all();
        }
    }

    FileOperations &m_files;
    const QString m_newName;
    std::vector<BatchPage> &m_pages;
    std::mutex m_mutex;
    std::condition_variable m_wake; // for the threads: a page released, or stop
    std::condition_variable m_finished; // for the caller: a page done
    qsizetype m_released = 0;
    qsizetype m_next = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

int rewriteThreads(int threads, qsizetype pages)
{
    // The work is mostly copying between the page cache and the pool's buffers: more threads
    // than cores only take turns.
    if (threads <= 0)
        threads = std::min(QThread::idealThreadCount(), 8);
    return int(std::clamp<qsizetype>(threads, 1, std::max<qsizetype>(pages, 1)));
}

void releaseHeldPages(BatchRewrite &batch)
{
    QList<std::shared_ptr<QIODevice>> held;
    held.swap(batch.heldPages);
    std::atomic<qsizetype> next { 0 };
    const auto work = [&] {
        for (qsizetype i = next++; i < held.size(); i = next++)
            held[i]->close();
    };
    // A close waits for the disk, not the processor, so many go at once: 2,000 pages let go of on
    // a busy disk took 9 s on one thread, 0.65 s on 8 and 0.35 s on 32; 64 gained nothing.
    std::vector<std::thread> workers;
    for (qsizetype w = 1; w < std::min<qsizetype>(32, held.size() / 16 + 1); ++w)
        workers.emplace_back(work);
    work();
    for (std::thread &worker : workers)
        worker.join();
}
} // namespace

bool replacePage(FileOperations &files, const QString &work, const QString &page,
    const FileIdentity &expected, QString *error, QStringList *notes, const KeptPage &kept)
{
    const FileStatus now = files.status(page);
    if (now.kind == FileKind::Regular && now.links > 1 + kept.ownLinks)
        return rewriteInPlace(files, work, page, expected, error, notes, kept.oldContent);
    return files.replaceFile(work, page, error, &expected);
}

bool rewritePage(FileOperations &files, const QString &page, const QString &target,
    const QString &newName, bool sync, PageRewriteInfo *info, QString *error)
{
    // Writing the page into itself would empty it before it is read.
    if (samePath(page, target))
        return fail(error, QStringLiteral("网页“%1”与工作文件同名，无法改写").arg(shown(page)));
    FileIdentity identity;
    const std::unique_ptr<QIODevice> in = files.openForReading(page, error, &identity);
    if (!in)
        return false;
    const std::unique_ptr<QIODevice> out = files.createFile(target, error);
    if (!out)
        return false;
    QString reason;
    PageRewriteInfo found;
    // With sync a big page is written out while it grows, so the sync waits for little.
    const RewriteFailure failure = rewriteInto(files, *in, *out, newName, true,
        sync ? directoryOfPath(target) : QString(), &found, &reason);
    in->close();
    if (failure != RewriteFailure::None) {
        closeAndRemove(files, out.get(), target);
        return fail(error, rewriteFailureMessage(failure, page, target, reason));
    }
    if (!files.finishFile(*out, sync, error)) {
        closeAndRemove(files, out.get(), target);
        return false;
    }
    if (info) {
        *info = found;
        info->page = identity;
    }
    return true;
}

bool writePreviewPages(FileOperations &files, const QString &templatePage,
    const QString &pageDirectory, QString *error)
{
    const QStringList paths
        = { joinPath(pageDirectory, previewGifName()), joinPath(pageDirectory, previewJpgName()) };
    const QStringList names
        = { workImageName(QStringLiteral("gif")), workImageName(QStringLiteral("jpg")) };
    for (const QString &path : paths) {
        if (samePath(templatePage, path))
            return fail(
                error, QStringLiteral("网页“%1”与预览文件同名，无法预览").arg(shown(templatePage)));
    }
    const std::unique_ptr<QIODevice> in = files.openForReading(templatePage, error);
    if (!in)
        return false;
    std::unique_ptr<QIODevice> outputs[2];
    const auto removeWritten = [&] {
        for (int i = 0; i < 2; ++i) {
            if (outputs[i])
                closeAndRemove(files, outputs[i].get(), paths[i]);
        }
        return false;
    };
    for (int i = 0; i < 2; ++i) {
        outputs[i] = files.createFile(paths[i], error);
        if (!outputs[i])
            return removeWritten();
    }
    QString reason;
    int failedOutput = -1;
    const RewriteFailure failure = rewriteStream(*in, { outputs[0].get(), outputs[1].get() }, names,
        nullptr, &failedOutput, &reason, 0, pipelineBlockFor(*in));
    in->close();
    if (failure == RewriteFailure::Read)
        fail(error, QStringLiteral("无法读取“%1”：%2").arg(shown(templatePage), reason));
    else if (failure == RewriteFailure::Write)
        fail(error,
            QStringLiteral("无法写入“%1”：%2").arg(shown(paths[qMax(failedOutput, 0)]), reason));
    else if (failure == RewriteFailure::Name)
        fail(error, reason);
    if (failure != RewriteFailure::None)
        return removeWritten();
    for (int i = 0; i < 2; ++i) {
        if (!files.finishFile(*outputs[i], false, error))
            return removeWritten();
    }
    return true;
}

bool rewriteSinglePage(FileOperations &files, const QString &page, const QString &pageDirectory,
    const QString &newName, PageRewriteInfo *info, QString *error)
{
    const QString work = joinPath(pageDirectory, singleWorkFileName());
    // The work file is on the disk before it takes the page's place, so the page holds its old
    // or its new content whatever happens.
    PageRewriteInfo found;
    if (!rewritePage(files, page, work, newName, true, &found, error))
        return false;
    if (!replacePage(files, work, page, found.page, error, &found.notes)) {
        files.deleteFile(work);
        return false;
    }
    if (info)
        *info = found;
    return true;
}

bool prepareBatch(FileOperations &files, const QString &pageDirectory, const QStringList &pageNames,
    const QString &newName, BatchRewrite &batch, ProgressSink &progress, QString *error,
    const BatchHook &beforeWriting, int threads)
{
    batch = BatchRewrite();
    batch.pageDirectory = pageDirectory;
    batch.pageNames = pageNames;
    const qsizetype count = pageNames.size();
    int next = 0;
    for (qsizetype i = 0; i < count; ++i) {
        QString work;
        do
            work = joinPath(pageDirectory, batchWorkFileName(next++));
        while (files.entryExists(work));
        batch.workFiles.append(work);
    }
    if (beforeWriting && !beforeWriting(batch, error))
        return false;

    threads = rewriteThreads(threads, count);
    // Enough pages open ahead that no thread waits for the next while one page takes long.
    const OpenFileBudget budget = openFileBudget(count, std::min<qsizetype>(count, threads * 16));
    std::vector<BatchPage> pages(static_cast<size_t>(count));
    qsizetype opened = 0; // pages with their work file created, in order
    RewritePool pool(files, newName, pages, threads);
    FileSystemWriteback writeback(files, pageDirectory, batchWritebackStep);

    progress.begin(QStringLiteral("正在改写网页"), count, true);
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
        return false;
    };
    const auto openNext = [&] {
        BatchPage &page = pages[size_t(opened)];
        const QString path = joinPath(pageDirectory, pageNames.at(opened));
        const QString &work = batch.workFiles.at(opened);
        // Writing the page into itself would empty it before it is read.
        if (samePath(path, work))
            return fail(error, QStringLiteral("网页“%1”与工作文件同名，无法改写").arg(shown(path)));
        page.in = files.openForReading(path, error, &page.identity);
        if (!page.in)
            return false;
        page.out = files.createFile(work, error);
        if (!page.out)
            return false;
        pool.release(++opened);
        return true;
    };

    while (opened < budget.window) {
        if (!openNext())
            return stop();
    }
    for (qsizetype i = 0; i < count; ++i) {
        pool.waitFor(i);
        BatchPage &page = pages[size_t(i)];
        if (page.failure != RewriteFailure::None) {
            fail(error,
                rewriteFailureMessage(page.failure, joinPath(pageDirectory, pageNames.at(i)),
                    batch.workFiles.at(i), page.reason));
            return stop();
        }
        const qint64 written = page.out->pos();
        if (!files.finishFile(*page.out, false, error))
            return stop();
        page.out.reset();
        writeback.written(written);
        // A page kept open is what keeps its old content from being freed at the replacement.
        if (batch.heldPages.size() < budget.held)
            batch.heldPages.append(std::shared_ptr<QIODevice>(std::move(page.in)));
        else
            page.in.reset();
        page.info.page = page.identity;
        batch.infos.append(page.info);
        batch.prepared = int(i + 1);
        if (!progress.step(i + 1, pageNames.at(i))) {
            fail(error, QStringLiteral("已取消，网页均未改动"));
            return stop();
        }
        if (opened < count && !openNext())
            return stop();
    }
    pool.stop();
    writeback.finish();
    if (count > 0 && !files.syncFileSystem(pageDirectory, error))
        return stop();
    progress.end();
    return true;
}

QStringList leaveOutUnchangedPages(
    FileOperations &files, BatchRewrite &batch, QStringList *problems, QStringList *framesets)
{
    QStringList left;
    if (batch.replaced != 0 || batch.prepared != batch.pageNames.size())
        return left;
    for (qsizetype i = batch.pageNames.size() - 1; i >= 0; --i) {
        const PageRewriteInfo &info = batch.infos.at(i);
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
        if (i < batch.kept.size())
            batch.kept.removeAt(i);
        --batch.prepared;
    }
    return left;
}

bool commitBatch(FileOperations &files, BatchRewrite &batch, ProgressSink &progress, QString *error)
{
    const int count = int(batch.pageNames.size());
    if (batch.prepared != count || batch.workFiles.size() != count)
        return fail(error, QStringLiteral("新网页尚未全部生成，网页均未改动"));
    // A page edited while the batch was busy keeps that edit: then no page is replaced.
    for (int i = batch.replaced; i < count; ++i) {
        const QString page = joinPath(batch.pageDirectory, batch.pageNames.at(i));
        if (files.status(page).identity != batch.infos.at(i).page) {
            discardBatch(files, batch);
            return fail(error,
                changedSinceReadingMessage(page)
                    + (batch.replaced == 0 ? QStringLiteral("。网页均未改动")
                                           : QStringLiteral("。其余网页保持原样")));
        }
    }
    progress.begin(QStringLiteral("正在替换网页"), count, false);
    QString reason;
    // The files of the pages before the one being replaced, through a set: batches run to
    // thousands of pages.
    QSet<std::pair<quint64, quint64>> earlier;
    for (int i = 0; i < batch.replaced; ++i)
        earlier.insert({ batch.infos.at(i).page.device, batch.infos.at(i).page.inode });
    for (int i = batch.replaced; i < count; ++i) {
        const QString page = joinPath(batch.pageDirectory, batch.pageNames.at(i));
        const FileIdentity read = batch.infos.at(i).page;
        // Two names of one file (a hard link, a symbolic link): the first gave it its new content.
        const bool seen = earlier.contains({ read.device, read.inode });
        earlier.insert({ read.device, read.inode });
        if (seen) {
            if (!files.deleteFile(batch.workFiles.at(i), &reason))
                batch.notes.append(QStringLiteral("工作文件“%1”未能删除：%2")
                                       .arg(shown(batch.workFiles.at(i)), reason));
            batch.replaced = i + 1;
            progress.step(i + 1, batch.pageNames.at(i));
            continue;
        }
        if (!replacePage(files, batch.workFiles.at(i), page, read, &reason, &batch.notes,
                batch.kept.value(i))) {
            discardBatch(files, batch);
            progress.end();
            return fail(error,
                QStringLiteral("%1个网页中已有%2个更新，其余网页保持原样：%3")
                    .arg(count)
                    .arg(batch.replaced)
                    .arg(reason));
        }
        batch.replaced = i + 1;
        progress.step(i + 1, batch.pageNames.at(i));
    }
    const bool synced = files.syncDirectory(batch.pageDirectory, &reason);
    releaseHeldPages(batch);
    if (!synced) {
        progress.end();
        return fail(error, QStringLiteral("网页已全部更新，但无法确认已写入磁盘：%1").arg(reason));
    }
    progress.end();
    return true;
}

void discardBatch(FileOperations &files, BatchRewrite &batch)
{
    releaseHeldPages(batch);
    for (int i = batch.replaced; i < batch.prepared && i < batch.workFiles.size(); ++i)
        deleteIfExists(files, batch.workFiles.at(i));
    batch.prepared = batch.replaced;
}

bool isFramesetPage(FileOperations &files, const QString &page, bool *frameset, QString *error)
{
    *frameset = false;
    const std::unique_ptr<QIODevice> in = files.openForReading(page, error);
    if (!in)
        return false;
    // Only what the tokeniser reads as a start tag counts: not the word in text, a comment,
    // an attribute value or raw text.
    class Discard : public BodyTagSink
    {
    public:
        bool copy(QByteArrayView) override { return true; }
        bool bodyTag(const BodyTag &) override { return true; }
    } sink;
    BodyTagScanner scanner;
    QByteArray buffer(pageReadSize, Qt::Uninitialized);
    for (;;) {
        const qint64 got = fill(*in, buffer.data(), buffer.size());
        if (got < 0)
            return fail(
                error, QStringLiteral("无法读取“%1”：%2").arg(shown(page), in->errorString()));
        scanner.feed(QByteArrayView(buffer.constData(), got), sink);
        if (scanner.sawFrameset() || got < buffer.size())
            break;
    }
    scanner.finish(sink);
    *frameset = scanner.sawFrameset();
    return true;
}

} // namespace quilvane
