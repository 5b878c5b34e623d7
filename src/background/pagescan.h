#pragma once

#include "background/backgroundstate.h"
#include "core/fileoperations.h"
#include "core/progress.h"

#include <QString>
#include <QStringList>

namespace quilvane {

enum class ScanOutcome {
    Accepted, // the state describes the pages; Next may go on
    Frameset, // the single page, or every page of the batch, is a frameset page
    Refused, // a guard said no before anything was changed
    Failed, // a file operation failed
    Cancelled // the user stopped the scan; nothing was changed
};

struct PageScanResult
{
    ScanOutcome outcome = ScanOutcome::Failed;
    QString message; // what to tell the user when not accepted
    QStringList skippedFramesets; // batch: frameset pages left out
    QStringList skippedWorkFiles; // batch: this run's own work files chosen as pages, left out
    // Batch: a name that reaches the file of an earlier chosen name through a symbolic link,
    // left out, and that earlier name; the file is changed once.
    QList<QPair<QString, QString>> skippedSecondNames;
};

struct ScanOptions
{
    bool writePreviews = true; // write the two preview pages from the template
    // Read every page for a frameset tag. Without it the pages are only looked at; the apply
    // leaves frameset pages as they are all the same, having read them once for the rewrite.
    bool findFramesets = true;
};

// The frameset refusal the user sees.
QString framesetMessage();

// Scans the pages of state.pageSelection (split, separator set, count at least 1): anything but
// an ordinary file is refused without being opened, frameset pages are refused (single) or left
// out (batch), the usable pages are recorded and the preview pages written. No page is changed.
// The state's page fields are set only when the pages are accepted; on any other outcome
// nothing of the user's was written over.
PageScanResult scanChosenPages(FileOperations &files, BackgroundState &state,
    const ScanOptions &options, ProgressSink &progress);

} // namespace quilvane
