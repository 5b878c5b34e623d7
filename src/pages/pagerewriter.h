#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace quilvane {

// Gives web pages a new body background. Pages are streamed as bytes, never decoded and
// re-encoded: a rewritten page differs from the original only inside the <body start tags.
// This is the engine alone, on devices: what files the bytes come from and go to, and how a
// page takes its new content, is the background changer's.

// What a rewrite found in a page.
struct PageRewriteInfo
{
    int bodyTags = 0; // body start tags rewritten
    bool frameset = false; // a frameset start tag was seen: the page is left as it is
    QStringList oldBackgrounds; // each tag's background value before the rewrite ("" when none)
};

// Pages are read in blocks of this size; the encoding is told from the first block.
inline constexpr qsizetype pageReadSize = 256 * 1024;

enum class RewriteFailure { None, Read, Write, Name };

struct RewriteOptions
{
    // > 0: the tokeniser is handed the page in pieces of this size.
    qsizetype pieceSize = 0;
    // > 0: the page after its first block is read, scanned and written on three threads, in
    // blocks of this size (for big pages).
    qsizetype pipelineBlock = 0;
    // Called with the bytes of the page read so far, after each block is written.
    std::function<void(qint64)> afterBlock;
};

struct RewriteResult
{
    RewriteFailure failure = RewriteFailure::None;
    int failedOutput = -1; // Write: which output
    QString reason; // the device's or the encoding's words
    PageRewriteInfo info; // None: what the page held

    bool ok() const { return failure == RewriteFailure::None; }
};

// Streams page into outputs[i] with every body start tag's background set to newNames[i].
// newNames are written in the page's encoding; a character the encoding cannot hold is written
// as a character reference, which browsers resolve alike. The output is the same for any
// piece and block sizes.
RewriteResult rewriteStream(QIODevice &page, const QList<QIODevice *> &outputs,
    const QStringList &newNames, const RewriteOptions &options = {});

// page rewritten in memory; an empty result with *error set when newName is refused.
QByteArray rewritePageBytes(const QByteArray &page, const QString &newName,
    PageRewriteInfo *info = nullptr, QString *error = nullptr, qsizetype pieceSize = 0,
    qsizetype pipelineBlock = 0);

// The pipeline block size worth taking for a page rewritten on its own: 0 for one too small.
qsizetype pipelineBlockFor(const QIODevice &page);

struct FramesetSearch
{
    bool read = false; // false: the page could not be read (reason says why)
    bool frameset = false;
    QString reason;
};

// Whether the page has a <frameset> start tag, in any letter case, where the tokeniser reads
// tags (not in text, comments, attribute values or raw text).
FramesetSearch findFramesetTag(QIODevice &page);

} // namespace quilvane
