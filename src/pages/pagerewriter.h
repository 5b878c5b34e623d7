#pragma once

#include "core/fileoperations.h"
#include "core/progress.h"
#include "pages/workfilenames.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace quilvane {

// Gives web pages a new body background. Pages are streamed as bytes, never decoded and
// re-encoded: a rewritten page differs from the original only inside the <body start tags.

// What a rewrite found in a page.
struct PageRewriteInfo
{
    int bodyTags = 0; // body start tags rewritten
    bool frameset = false; // a frameset start tag was seen: the page is left as it is
    QStringList oldBackgrounds; // each tag's background value before the rewrite ("" when none)
    FileIdentity page; // the page file as it was read (rewritePage)
    QStringList notes; // what went wrong without stopping the job (a copy left behind)
};

// Streams page into target (created or emptied) with every body start tag's background set to
// newName. With sync, target's data is on the disk when this returns. On failure target is
// removed and page is untouched. newName is written in the page's encoding; a character the
// encoding cannot hold is written as a character reference, which browsers resolve alike.
bool rewritePage(FileOperations &files, const QString &page, const QString &target,
    const QString &newName, bool sync, PageRewriteInfo *info, QString *error);

// What a job journal holds of a page before it is replaced: a hard link of its own is not one of
// the page's names, and a copy of the page as read stands in for the one an in-place rewrite
// would make (it stays the journal's).
struct KeptPage
{
    quint64 ownLinks = 0; // names of the page the journal gave it
    QString oldContent; // the journal's copy of the old content; empty: none
};

// Puts the rewritten work file in place of page, which must still be the file that was read
// (expected). The page keeps what it is (owner, permissions, attributes; a link stays a link).
// A page with several hard links is written in place, once its old content is safe, so every
// link sees the new page; the work file is gone afterwards (or, when it cannot be removed, a
// line in notes says so). On failure the page holds its old content and the work file stays for
// the caller to remove.
// A page rewritten in place under a journal takes the work file's modification time, as a page
// replaced by it does, so the journal can tell its new content.
bool replacePage(FileOperations &files, const QString &work, const QString &page,
    const FileIdentity &expected, QString *error, QStringList *notes, const KeptPage &kept = {});

// The preview pair, in one pass over the template: pageDirectory + "tempgif.htm" naming
// "bj2000.gif" and pageDirectory + "tempjpg.htm" naming "bj2000.jpg".
bool writePreviewPages(FileOperations &files, const QString &templatePage,
    const QString &pageDirectory, QString *error);

// Rewrites one page through pageDirectory + "tempokhtm.htm", then puts it in place of the page
// in one atomic step. On failure the page is as it was and no work file is left.
bool rewriteSinglePage(FileOperations &files, const QString &page, const QString &pageDirectory,
    const QString &newName, PageRewriteInfo *info, QString *error);

// A batch apply in two stages, so that nothing is replaced before every page is rewritten:
// prepareBatch writes every work file and syncs them once; commitBatch replaces the pages.
struct BatchRewrite
{
    QString pageDirectory;
    QStringList pageNames;
    QStringList workFiles; // full paths, one per page
    QList<PageRewriteInfo> infos; // one per page
    int prepared = 0; // work files complete
    int replaced = 0; // pages already replaced by their work file
    QStringList notes; // what went wrong without stopping the batch (a copy left behind)
    QList<KeptPage> kept; // one per page once a journal keeps them; else empty
    // Pages kept open from their reading until the end of the batch (see pagerewriter.cpp).
    QList<std::shared_ptr<QIODevice>> heldPages;
};

// The pages are rewritten by threads (one per processor for 0, at most 8), the file
// operations and progress stay on the calling thread; the work files are the same for any
// number of threads. On failure (or when progress is cancelled) the work files made so far are
// removed and no page has been touched. beforeWriting, when given, sees the work file names
// before the first is made and may stop the batch (a journal records them there).
using BatchHook = std::function<bool(const BatchRewrite &batch, QString *error)>;
bool prepareBatch(FileOperations &files, const QString &pageDirectory, const QStringList &pageNames,
    const QString &newName, BatchRewrite &batch, ProgressSink &progress, QString *error,
    const BatchHook &beforeWriting = {}, int threads = 0);
// Takes the pages without a body tag, and the frameset pages, out of a prepared batch, before
// commitBatch: their work files are removed (a removal that fails adds a line to *problems), and
// the pages stay as they are. Returns the names of those without a body tag; the frameset pages'
// go to *framesets (without it, they are returned too).
QStringList leaveOutUnchangedPages(FileOperations &files, BatchRewrite &batch,
    QStringList *problems, QStringList *framesets = nullptr);
// Replaces the pages in order, then makes the renames durable. Nothing is replaced when any
// page changed since its reading. On failure, batch.replaced tells how many pages are new; the
// remaining work files are removed and those pages are old.
bool commitBatch(
    FileOperations &files, BatchRewrite &batch, ProgressSink &progress, QString *error);
// Removes the work files that were not used.
void discardBatch(FileOperations &files, BatchRewrite &batch);

// True in *frameset when the page has a <frameset> start tag, in any letter case, where the
// tokeniser reads tags (not in text, comments, attribute values or raw text). Returns false when
// the page cannot be read.
bool isFramesetPage(FileOperations &files, const QString &page, bool *frameset, QString *error);

// Pages are read in blocks of this size; the encoding is told from the first block.
inline constexpr qsizetype pageReadSize = 256 * 1024;

// The engine on devices, for the operations above and for callers with pages in memory.
enum class RewriteFailure { None, Read, Write, Name };
// Streams page into outputs[i] with every body start tag's background set to newNames[i].
// On a write failure *failedOutput says which output. pieceSize > 0 hands the page to the
// tokeniser in pieces of that size; pipelineBlock > 0 reads, scans and writes the page after its
// first block on three threads, in blocks of that size (for big pages). The result is the same
// for any sizes.
RewriteFailure rewriteStream(QIODevice &page, const QList<QIODevice *> &outputs,
    const QStringList &newNames, PageRewriteInfo *info, int *failedOutput, QString *reason,
    qsizetype pieceSize = 0, qsizetype pipelineBlock = 0);
// page rewritten in memory; an empty result with *error set when newName is refused.
QByteArray rewritePageBytes(const QByteArray &page, const QString &newName,
    PageRewriteInfo *info = nullptr, QString *error = nullptr, qsizetype pieceSize = 0,
    qsizetype pipelineBlock = 0);

} // namespace quilvane
