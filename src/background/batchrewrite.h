#pragma once

#include "background/applyjournal.h"
#include "background/pagefiles.h"
#include "background/stepresult.h"
#include "core/fileoperations.h"
#include "core/progress.h"

#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace quilvane {

// A batch apply in two stages, so that nothing is replaced before every page is rewritten:
// prepareBatch writes every work file and syncs them once; commitBatch replaces the pages.
struct BatchRewrite
{
    QString pageDirectory;
    QStringList pageNames;
    QStringList workFiles; // full paths, one per page
    QList<RewrittenPage> infos; // one per page
    int prepared = 0; // work files complete
    int replaced = 0; // pages already replaced by their work file
    bool stopped = false; // commitBatch stopped at the user's request (see there)
    bool placed = false; // the commit put the background file in place
    QStringList notes; // what went wrong without stopping the batch (a copy left behind)
    // Pages kept open from their reading until the end of the batch (see batchrewrite.cpp).
    QList<std::shared_ptr<QIODevice>> heldPages;
};

// The work files of a batch of count pages, in order: the first free names of "tempweb.htm",
// "tempweb1.htm", ...
QStringList chooseBatchWorkFiles(
    const FileOperations &files, const QString &pageDirectory, qsizetype count);

// Kept: prepareBatch takes the journal's digest of each page as it reads it, for a journal that
// keeps the pages (see KnownContent).
enum class PageDigests { None, Kept };

// Rewrites every page into its work file (workFiles, one per page). The pages are rewritten by
// threads (one per processor for 0, at most 8), the file operations and progress stay on the
// calling thread; the work files are the same for any number of threads. On failure (or when
// progress is cancelled) the work files made so far are removed and no page has been touched.
StepResult prepareBatch(FileOperations &files, const QString &pageDirectory,
    const QStringList &pageNames, const QStringList &workFiles, const QString &newName,
    BatchRewrite &batch, ProgressSink &progress, int threads = 0,
    PageDigests digests = PageDigests::None);
// Takes the pages without a body tag, and the frameset pages, out of a prepared batch, before
// commitBatch: their work files are removed (a removal that fails adds a line to *problems), and
// the pages stay as they are. Returns the names of those without a body tag; the frameset pages'
// go to *framesets (without it, they are returned too).
QStringList leaveOutUnchangedPages(FileOperations &files, BatchRewrite &batch,
    QStringList *problems, QStringList *framesets = nullptr);
// Replaces the pages in order, then makes the renames durable. Nothing is replaced when any
// page changed since its reading. On failure, batch.replaced tells how many pages are new; the
// remaining work files are removed and those pages are old. stoppable: before each page it asks
// progress.stopRequested(), and stops there with batch.stopped set; the work files stay.
StepResult commitBatch(
    FileOperations &files, BatchRewrite &batch, ProgressSink &progress, bool stoppable = false);
// The same for a batch apply, as its plan says (see commitBackground), with its job when it has
// one: the background file too, batch.placed telling whether it was put in place.
StepResult commitBatchPlan(FileOperations &files, Job *job, const BackgroundPlan &plan,
    BatchRewrite &batch, ProgressSink &progress, const CommitOptions &options);
// Removes the work files that were not used.
void discardBatch(FileOperations &files, BatchRewrite &batch);

} // namespace quilvane
