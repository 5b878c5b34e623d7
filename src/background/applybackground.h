#pragma once

#include "background/backgroundplan.h"
#include "background/backgroundstate.h"
#include "core/fileoperations.h"
#include "core/progress.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace quilvane {

enum class ApplyStatus {
    Applied, // every page names the background file, which lies beside them
    Refused, // a check said no before anything was changed; the work files stay
    Cancelled, // stopped by the user before any page was replaced; nothing was changed
    // Stopped by the user once it had begun to change files: every file is as it was before,
    // and the work files are gone with the job.
    TakenBack,
    // Stopped, and stopped again on its way back: the job waits for a recovery; message
    // says what stands in the way when something other than the second request does.
    Left,
    Failed // a file operation failed; message says what and which pages were changed
};

struct ApplyResult
{
    ApplyStatus status = ApplyStatus::Failed;
    QString report; // Applied: the confirmation window's report
    QString message; // otherwise the text to show; Applied: problems cleaning up
    QStringList changedPages; // names of the pages that hold their new content
};

// What the user is told about a page that has no body tag to name a background in.
QString noBodyTagMessage(const QString &page); // one page: nothing was done
QString noBodyTagNote(const QString &page); // a page of a batch: left as it was
QString framesetNote(const QString &page); // a frameset page of a batch: left as it was

// "The chosen image was copied as…" for the state's background file and page directory.
QString applyReport(const BackgroundState &state);

// Gives every page of the state the new background: checks first (pages readable and
// writable, the work image present, work file names and the background file free), then
// rewrites the pages into work files, puts the background file in place, replaces the pages,
// removes the images named after a page only where they were that page's background, and
// finally removes the work files. After a failure every page is wholly old or wholly new,
// every new page has its background file beside it and no work file is left. A page without a
// body tag is left as it is: alone it is refused; in a batch it gets a note, and when no page
// has one the batch is refused. progress.stopRequested() stops it at its next step: before any
// page is replaced it is Cancelled, afterwards it takes itself back (TakenBack, or Left).
ApplyResult applyBackground(FileOperations &files, BackgroundState &state, ProgressSink &progress);

// What an apply would do, without changing anything of the user's.
struct PagePlan
{
    QString page; // name in the page directory
    QStringList oldBackgrounds; // each body tag's background before ("" when none)
    QStringList removedImages; // images named after the page that would be removed
    bool noBodyTag = false; // the page would be left as it is
    bool frameset = false; // a frameset page of a batch: left as it is
};

struct ApplyPlan
{
    bool ok = false;
    // What the apply's journal will record: the pages with their stamps and work files, the
    // background file, the work image; pages left as they are and images removed as its
    // preparation will find them.
    BackgroundPlan plan;
    QString message; // why the apply would be refused
    QString newBackground; // the value every page would name
    QString createdFile; // the background file, when it does not exist yet
    QString replacedFile; // the background file, when an old one would be replaced
    QList<PagePlan> pages;
};

// dryRun: the work image has not been made and the pages' attributes have not been reset.
ApplyPlan planBackground(FileOperations &files, const BackgroundState &state, bool dryRun);

// The images named after page (its stem + ".jpg" or ".gif", in directory) that a batch apply
// removes: those that were one of the page's old backgrounds, never the background file or a
// file isOurs claims.
QStringList imagesRemovedWith(const FileOperations &files, const QString &directory,
    const QString &page, const QStringList &oldBackgrounds, const QString &background,
    const std::function<bool(const QString &)> &isOurs);

} // namespace quilvane
