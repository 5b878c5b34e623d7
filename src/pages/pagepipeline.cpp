#include "pages/pagepipeline.h"

#include <QThreadPool>

#include <array>
#include <condition_variable>
#include <mutex>

namespace quilvane::pageengine {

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

void noteBodyTag(const BodyTag &tag, const PageEncoding &encoding, PageRewriteInfo &info)
{
    ++info.bodyTags;
    info.oldBackgrounds.append(decodeAttributeValue(tag.backgroundValue(), encoding));
}

bool feedBlock(
    BodyTagScanner &scanner, QByteArrayView block, qsizetype pieceSize, BodyTagSink &sink)
{
    const qsizetype step = pieceSize > 0 ? pieceSize : qMax<qsizetype>(block.size(), 1);
    for (qsizetype at = 0; at < block.size(); at += step) {
        if (!scanner.feed(block.sliced(at, qMin(step, block.size() - at)), sink))
            return false;
    }
    return true;
}

namespace {
// A block of a page on its way through the pipeline: read, then scanned, then written.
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
    BlockSink(const QList<QByteArray> &values, const PageEncoding &encoding, PageRewriteInfo &info)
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
        noteBodyTag(tag, m_encoding, m_info);
        m_block->pieces.append({ QByteArrayView(), m_block->rewritten.size() });
        for (const QByteArray &value : m_values)
            m_block->rewritten.append(rewriteBodyTag(tag, value));
        return true;
    }

private:
    const QList<QByteArray> &m_values;
    const PageEncoding &m_encoding;
    PageRewriteInfo &m_info;
    PipelineBlock *m_block = nullptr;
};

// The ring of blocks and the hand-over between the three stages.
class Ring
{
public:
    static constexpr int size = 4;

    PipelineBlock &at(qsizetype k) { return m_blocks[size_t(k % size)]; }
    // Waits until the block reaches stage; false once the pipeline stopped.
    bool await(PipelineBlock &block, PipelineBlock::Stage stage)
    {
        std::unique_lock lock(m_mutex);
        m_reached[stage].wait(lock, [&] { return m_stopped || block.stage == stage; });
        return !m_stopped;
    }
    // Hands the block on; from then on it is another stage's.
    void pass(PipelineBlock &block, PipelineBlock::Stage stage)
    {
        {
            const std::lock_guard lock(m_mutex);
            block.stage = stage;
        }
        m_reached[stage].notify_one();
    }
    void stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        for (std::condition_variable &condition : m_reached)
            condition.notify_one();
    }

private:
    std::array<PipelineBlock, size> m_blocks;
    std::mutex m_mutex;
    // One waiting thread per stage: the reader for Free blocks, the scanner for Read, the
    // writer for Scanned.
    std::array<std::condition_variable, 3> m_reached;
    bool m_stopped = false;
};
} // namespace

void streamRestPipelined(QIODevice &page, const QList<QIODevice *> &outputs,
    BodyTagScanner &scanner, const QList<QByteArray> &values, const PageEncoding &encoding,
    qint64 consumed, const RewriteOptions &options, RewriteResult &result)
{
    const qsizetype blockSize = options.pipelineBlock;
    Ring ring;
    // Two threads of the program's own: a busy global pool must not hold the reader back.
    QThreadPool pool;
    pool.setMaxThreadCount(2);
    pool.start([&] {
        for (qsizetype k = 0;; ++k) {
            PipelineBlock &block = ring.at(k);
            if (!ring.await(block, PipelineBlock::Free))
                return;
            block.data.resize(blockSize);
            block.size = fill(page, block.data.data(), blockSize);
            block.readFailed = block.size < 0;
            block.atEnd = block.readFailed || block.size < blockSize;
            const bool last = block.atEnd;
            ring.pass(block, PipelineBlock::Read);
            if (last)
                return;
        }
    });
    int writeFailed = -1;
    pool.start([&] {
        for (qsizetype k = 0;; ++k) {
            PipelineBlock &block = ring.at(k);
            if (!ring.await(block, PipelineBlock::Scanned))
                return;
            for (const PipelineBlock::Piece &piece : std::as_const(block.pieces)) {
                for (int i = 0; i < outputs.size(); ++i) {
                    const QByteArrayView bytes
                        = piece.tag < 0 ? piece.bytes : block.rewritten.at(piece.tag + i);
                    if (outputs.at(i)->write(bytes.data(), bytes.size()) != bytes.size()) {
                        writeFailed = i;
                        ring.stop();
                        return;
                    }
                }
            }
            if (options.afterBlock)
                options.afterBlock(block.consumed);
            const bool last = block.atEnd;
            block.pieces.clear();
            block.kept.clear();
            block.rewritten.clear();
            ring.pass(block, PipelineBlock::Free);
            if (last)
                return;
        }
    });

    BlockSink sink(values, encoding, result.info);
    bool readFailed = false;
    for (qsizetype k = 0;; ++k) {
        PipelineBlock &block = ring.at(k);
        if (!ring.await(block, PipelineBlock::Read))
            break;
        if (block.readFailed) {
            readFailed = true;
            ring.stop();
            break;
        }
        consumed += block.size;
        block.consumed = consumed;
        sink.collectInto(&block);
        // A BlockSink never fails.
        feedBlock(
            scanner, QByteArrayView(block.data.constData(), block.size), options.pieceSize, sink);
        const bool last = block.atEnd;
        if (last)
            scanner.finish(sink);
        ring.pass(block, PipelineBlock::Scanned);
        if (last)
            break;
    }
    pool.waitForDone();
    if (writeFailed >= 0) {
        result.failure = RewriteFailure::Write;
        result.failedOutput = writeFailed;
        result.reason = outputs.at(writeFailed)->errorString();
    } else if (readFailed) {
        result.failure = RewriteFailure::Read;
        result.reason = page.errorString();
    }
}

} // namespace quilvane::pageengine
