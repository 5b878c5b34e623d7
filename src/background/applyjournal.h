#pragma once

#include "background/backgroundplan.h"
#include "background/backgroundstate.h"
#include "background/pagefiles.h"
#include "background/stepresult.h"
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

// A plan of prepared pages alone (full names, each with its work file and as rewritten says),
// for a commit with no background file and no journal.
BackgroundPlan plannedPages(FileOperations &files, const QString &directory,
    const QStringList &pages, const QStringList &workFiles, const QList<RewrittenPage> &rewritten);
// Whether every page of the plan to replace is still as it was read; otherwise none may be.
StepResult pagesAsRead(FileOperations &files, const BackgroundPlan &plan);

// The apply's plan, and its part of the journal. Without a job store the plan is kept in memory
// alone.
class ApplyJournal
{
public:
    ApplyJournal(FileOperations &files, BackgroundState &state);

    // Before the first work file of the apply: each page with its stamp and work file, the
    // work image and the background file. On the disk when this returns.
    StepResult planned(const QStringList &pages, const QStringList &workFiles);
    // The work files are complete: pages (full names) are the ones the apply replaces, each
    // rewritten as rewritten says (its digest, the page as read); a planned page not among them
    // is left as it is.
    void rewritten(const QStringList &pages, const QList<RewrittenPage> &rewritten);
    // Before anything is replaced: the old pages, the old background file and the images to
    // be removed kept, and the record of the prepared apply written.
    StepResult prepared(const QStringList &removedImages);
    // What the commit carries out.
    const BackgroundPlan &plan() const { return m_plan; }
    // Whether a job keeps what the apply replaces.
    bool keeps() const { return m_state.job != nullptr; }
    // The apply stopped before it changed anything; the pass goes on.
    void cancelled();
    // The user stopped the apply once it was prepared: what it changed goes back through the
    // job's rollback, and the job goes with it. A second request (progress.leaveRequested())
    // stops the way back and leaves the job to a recovery.
    JobOutcome takeBack(ProgressSink &progress);
    // The apply is over. A failed one that left everything as it was takes the job with it.
    void ended(bool succeeded);

private:
    FileOperations &m_files;
    BackgroundState &m_state;
    BackgroundPlan m_plan;
};

// When a commit asks whether to stop, before each page: never, at a first request, or at a
// second one (on the way back of a job the user stopped, see ProgressSink).
enum class CommitStops { Never, OnStop, OnLeave };

struct CommitOptions
{
    QString label; // of its progress
    CommitStops stops = CommitStops::OnStop;
    // An apply: a page that fails or changed since ends the commit, the pages after it stay as
    // they are. Otherwise (a finish) it is noted and the others go on.
    bool firstFailureEnds = false;
    // The old pages were all kept moments ago (prepared in this same run): not kept again.
    // A finish keeps each page before replacing it, as an undo cut short may have taken its
    // kept copy back.
    bool keptAlready = false;
};

// What a commit came to.
struct BackgroundCommit
{
    qsizetype replaced = 0; // pages not left that hold their new content
    bool placed = false; // the background file holds the job's image
    bool stopped = false; // at the user's request
    QList<JobProblem> problems;
    QList<JobProblem> leftAlone; // pages changed since: left as the user has them
    QStringList notes; // what went wrong without stopping it (a copy left behind)

    bool ok() const { return !stopped && problems.isEmpty(); }
};

// The commit of a prepared background job, shared by the apply and a finish: the background
// file put in place (before the pages that name it; after them when it replaces the one they
// name already), then each page not left given its new content: replaced by its work file, or,
// with several names, written over in place. With a job, each page's old content is kept first
// and a page cut short in an in-place write starts again. A page new already is passed over.
BackgroundCommit commitBackground(FileOperations &files, Job *job, const BackgroundPlan &plan,
    ProgressSink &progress, const CommitOptions &options);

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
