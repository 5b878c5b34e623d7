/*
 * Rewrites the background of every body start tag of a page into one or more outputs in a single
 * pass. rewriteStream reads the first block, detects the encoding from it, turns each new name
 * into an attribute value, then feeds blocks to a BodyTagScanner whose OutputSink copies bytes to
 * each output and writes each body tag with that output's own value. Past the first block, pages
 * given a pipeline block size continue in streamRestPipelined. rewritePageBytes runs this over
 * in-memory buffers, and findFramesetTag runs the scanner with a sink that discards everything.
 */
#include "pages/pagerewriter.h"

#include "pages/backgroundreference.h"
#include "pages/bodytag.h"
#include "pages/pageencoding.h"
#include "pages/pagepipeline.h"

#include <QBuffer>
#include <QCoreApplication>

namespace quilvane {

using namespace pageengine;

namespace {
// Writes what the tokeniser passes on into every output, each body start tag with its own name.
class OutputSink : public BodyTagSink
{
public:
    // outputs and values are parallel lists, values.at(i) being the name for outputs.at(i); all
    // four references must outlive the sink.
    OutputSink(const QList<QIODevice *> &outputs, const QList<QByteArray> &values,
        const PageEncoding &encoding, PageRewriteInfo &info)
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
        // The tag is counted before any output is written.
        noteBodyTag(tag, m_encoding, m_info);
        for (int i = 0; i < m_outputs.size(); ++i) {
            if (!write(i, rewriteBodyTag(tag, m_values.at(i))))
                return false;
        }
        return true;
    }

    int failedOutput = -1;

private:
    // A short write counts as a failure; failedOutput keeps the failing index, and copy and
    // bodyTag stop there, so later outputs get nothing more from that call.
    bool write(int i, QByteArrayView bytes)
    {
        if (m_outputs.at(i)->write(bytes.data(), bytes.size()) == bytes.size())
            return true;
        failedOutput = i;
        return false;
    }

    const QList<QIODevice *> &m_outputs;
    const QList<QByteArray> &m_values;
    const PageEncoding &m_encoding;
    PageRewriteInfo &m_info;
};

RewriteResult readFailure(QIODevice &page)
{
    RewriteResult result;
    result.failure = RewriteFailure::Read;
    result.reason = page.errorString();
    return result;
}

// Pages from this length on are worth the two threads of a pipeline, in blocks of this size.
constexpr qint64 pipelinedPageSize = 4 << 20;
// A pipelined page is at least 4 MiB, which leaves at least four 1 MiB blocks after the first 256
// KiB one.
constexpr qsizetype pipelineBlockSize = 1 << 20;
} // namespace

qsizetype pipelineBlockFor(const QIODevice &page)
{
    // Sequential devices never pipeline, since their size is not the page's full length.
    return !page.isSequential() && page.size() >= pipelinedPageSize ? pipelineBlockSize : 0;
}

RewriteResult rewriteStream(QIODevice &page, const QList<QIODevice *> &outputs,
    const QStringList &newNames, const RewriteOptions &options)
{
    RewriteResult result;
    QByteArray buffer(pageReadSize, Qt::Uninitialized);
    qint64 got = fill(page, buffer.data(), buffer.size());
    if (got < 0)
        return readFailure(page);
    // A short first read means the whole page is in the buffer: a 10 KiB page gives got = 10240 <
    // 262144, so detect treats a multi-byte character cut at the end as invalid.
    bool atEnd = got < buffer.size();
    qint64 consumed = 0;
    const PageEncoding encoding
        = PageEncoding::detect(QByteArrayView(buffer.constData(), got), atEnd);

    QList<QByteArray> values;
    for (const QString &name : newNames) {
        // Set before each check so the early returns carry Name; reset to None once every name has
        // a value.
        result.failure = RewriteFailure::Name;
        if (name.isEmpty()) {
            result.reason
                = QCoreApplication::translate("Pages", "the background file name is empty");
            return result;
        }
        QByteArray value = encoding.attributeText(backgroundReference(name), &result.reason);
        // attributeText signals failure by an empty result, with its reason already in
        // result.reason.
        if (value.isEmpty())
            return result;
        values.append(value);
    }
    result.failure = RewriteFailure::None;

    OutputSink sink(outputs, values, encoding, result.info);
    BodyTagScanner scanner;
    const auto writeFailure = [&] {
        RewriteResult failed;
        failed.failure = RewriteFailure::Write;
        failed.failedOutput = sink.failedOutput;
        // failedOutput is clamped to a valid index before the device's error text is read; with no
        // outputs the reason stays empty.
        const int i = qMax(sink.failedOutput, 0);
        failed.reason = i < outputs.size() ? outputs.at(i)->errorString() : QString();
        return failed;
    };
    for (;;) {
        if (!feedBlock(scanner, QByteArrayView(buffer.constData(), got), options.pieceSize, sink))
            return writeFailure();
        // consumed is cumulative: 262144 after a first full block, 524288 after a second.
        consumed += got;
        if (options.afterBlock)
            options.afterBlock(consumed);
        if (atEnd)
            break;
        // The first block told the encoding and is written; the pipeline takes the rest.
        if (options.pipelineBlock > 0) {
            // The scanner carries its state into the pipeline, so a tag cut at the first block's
            // end is completed there; partial info is dropped on failure.
            streamRestPipelined(
                page, outputs, scanner, values, encoding, consumed, options, result);
            result.info.frameset = scanner.sawFrameset();
            if (!result.ok())
                result.info = PageRewriteInfo();
            return result;
        }
        got = fill(page, buffer.data(), buffer.size());
        if (got < 0)
            return readFailure(page);
        atEnd = got < buffer.size();
    }
    // finish passes on whatever the scanner still holds, so it can still fail on a write.
    if (!scanner.finish(sink))
        return writeFailure();
    result.info.frameset = scanner.sawFrameset();
    return result;
}

QByteArray rewritePageBytes(const QByteArray &page, const QString &newName, PageRewriteInfo *info,
    QString *error, qsizetype pieceSize, qsizetype pipelineBlock)
{
    // QBuffer needs a non-const QByteArray, so the const page goes through source.
    QByteArray source = page;
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    QByteArray output;
    QBuffer out(&output);
    out.open(QIODevice::WriteOnly);
    RewriteOptions options;
    options.pieceSize = pieceSize;
    options.pipelineBlock = pipelineBlock;
    // An empty page also gives an empty result, but leaves *error untouched.
    const RewriteResult result = rewriteStream(in, { &out }, { newName }, options);
    if (!result.ok()) {
        if (error)
            *error = result.reason;
        return QByteArray();
    }
    if (info)
        *info = result.info;
    return output;
}

FramesetSearch findFramesetTag(QIODevice &page)
{
    // Only what the tokeniser reads as a start tag counts: not the word in text, a comment,
    // an attribute value or raw text.
    class Discard : public BodyTagSink
    {
    public:
        bool copy(QByteArrayView) override { return true; }
        bool bodyTag(const BodyTag &) override { return true; }
    } sink;
    FramesetSearch search;
    BodyTagScanner scanner;
    QByteArray buffer(pageReadSize, Qt::Uninitialized);
    for (;;) {
        const qint64 got = fill(page, buffer.data(), buffer.size());
        if (got < 0) {
            search.reason = page.errorString();
            return search;
        }
        scanner.feed(QByteArrayView(buffer.constData(), got), sink);
        // Reading stops after the first block in which a frameset was seen; a short block means
        // the page ended.
        if (scanner.sawFrameset() || got < buffer.size())
            break;
    }
    scanner.finish(sink);
    search.read = true;
    search.frameset = scanner.sawFrameset();
    return search;
}

} // namespace quilvane
