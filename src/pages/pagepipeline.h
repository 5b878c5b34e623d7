#pragma once

#include "pages/bodytag.h"
#include "pages/pageencoding.h"
#include "pages/pagerewriter.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QList>

// The page engine's own parts, shared by its streaming and its pipeline.
namespace quilvane::pageengine {

// Reads until size bytes are in or the page ends; -1 on a read error.
qint64 fill(QIODevice &device, char *data, qint64 size);
// Counts a body tag and its old background into info.
void noteBodyTag(const BodyTag &tag, const PageEncoding &encoding, PageRewriteInfo &info);
// Hands block to the scanner in pieces of pieceSize (0: whole); false when the sink failed.
bool feedBlock(
    BodyTagScanner &scanner, QByteArrayView block, qsizetype pieceSize, BodyTagSink &sink);

// The rest of a page, after consumed bytes, on three threads: one reads the page into a ring of
// blocks, the calling one scans them, one writes them out. values: one attribute value per
// output. result.info collects the body tags.
void streamRestPipelined(QIODevice &page, const QList<QIODevice *> &outputs,
    BodyTagScanner &scanner, const QList<QByteArray> &values, const PageEncoding &encoding,
    qint64 consumed, const RewriteOptions &options, RewriteResult &result);

} // namespace quilvane::pageengine
