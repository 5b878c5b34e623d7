#pragma once

#include "background/backgroundplan.h"
#include "background/backgroundstate.h"
#include "background/pagefiles.h"
#include "core/journal.h"
#include "core/progress.h"

#include <QString>
#include <QStringList>

namespace quilvane {

// The background changer's journal. A pass (choosing pages, previewing, applying) is one job,
// opened before its first work file: it names the work files the pass may make, so that a
// pass killed before it applied leaves nothing its next start cannot tell from the user's
// files. The apply adds what it will change, then keeps each old page and each image it
// removes until the job is undone or forgotten.

// Opens the pass's job for pages in directory unless it is open already.
bool beginBackgroundJob(
    BackgroundState &state, const QString &directory, int pages, QString *error);
// Forgets the pass's job when nothing it made is left and nothing was applied.
void dropBackgroundJob(BackgroundState &state);
// Why a pass may not start in directory (an unfinished job there, other than the pass's own);
// empty when it may.
QString blockingJobMessage(const BackgroundState &state, const QString &directory);

// What an apply of pages (names in the state's page folder) into workFiles will change, as its
// journal records it: built once, for the dry run and for the apply.
BackgroundPlan plannedBackground(
    const BackgroundState &state, const QStringList &pages, const QStringList &workFiles);

// The apply's part of the journal. Without a job store every call does nothing.
class ApplyJournal
{
public:
    explicit ApplyJournal(BackgroundState &state);

    // Before the first work file of the apply: each page with its stamp and work file, the
    // work image and the background file. On the disk when this returns.
    bool planned(const QStringList &pages, const QStringList &workFiles, QString *error);
    // After the work files are on the disk and before anything is replaced: their stamps, and
    // the old pages, the old background file and the images to be removed kept. pages: the
    // pages the apply replaces (one planned but not here is left as it is), read: each one's
    // identity as read, brought up to date where the journal's keep gave the page another
    // name; kept: for each, what its replacement needs to know of the keep.
    // digests: of each page's new content, as written into its work file.
    bool prepared(const QStringList &pages, const QList<QByteArray> &digests,
        QList<FileIdentity> &read, QList<KeptPage> &kept, const QStringList &removedImages,
        QString *error);
    // The apply stopped before it changed anything; the pass goes on.
    void cancelled();
    // The user stopped the apply once it was prepared: what it changed goes back through the
    // job's rollback, and the job goes with it. A second request (progress.leaveRequested())
    // stops the way back and leaves the job to a recovery.
    JobOutcome takeBack(ProgressSink &progress);
    // The apply is over. A failed one that left everything as it was takes the job with it.
    void ended(bool succeeded);

private:
    BackgroundState &m_state;
};

// Finishes, rolls back or undoes a background job. progress may stop it (see ProgressSink): a
// stopped undo goes forward again to the job done, a stopped finish or rollback stops where it
// is, and the job still waits for a recovery.
JobOutcome runBackgroundJob(Job &job, JobAction action, ProgressSink *progress = nullptr);

// What undoing a finished background job would do, changing nothing; in the outcome, what
// stops the undo now (refused).
struct BackgroundUndoPreview
{
    QStringList pages; // get their old content back
    QStringList removed; // made by the job: they go
    QStringList restored; // replaced or removed by the job: they come back
    QString background; // the background file the pages name after the job
};
JobOutcome previewBackgroundUndo(Job &job, BackgroundUndoPreview &preview);
// False for a pass that never began to apply: only its work files are left to remove.
bool backgroundJobApplied(const Job &job);

} // namespace quilvane
