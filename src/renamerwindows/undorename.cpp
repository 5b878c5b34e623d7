/*
 * Shared by the renamer wizards to tell a confirmation's outcome and to undo the last job. Both
 * telling functions run the wizard's reset callback only on success and before their message.
 * undoRenameJob opens the job by id from the window's job store and runs it backwards through
 * runChosenJob, with the window's progress shown.
 */
#include "renamerwindows/undorename.h"

#include "renamers/renamejournal.h"
#include "renamers/renamemessages.h"

#include <QCoreApplication>

namespace quilvane {

bool undoRenameJob(WizardWindow *window, const FolderReader &reader, const QString &id)
{
    QString error;
    JobStore *jobs = window->services().jobs;
    // With no job store, job stays null and nothing is run, so false comes back.
    std::unique_ptr<Job> job = jobs ? jobs->open(id, &error) : nullptr;
    if (!job) {
        window->showMessage(error);
        return false;
    }
    // A big folder takes a while: the window says so.
    const std::unique_ptr<ProgressSink> progress = window->createProgress();
    const JobOutcome outcome
        = runChosenJob(*jobs, *job, JobAction::Undo, [&](Job &undone, JobAction action) {
              return runRenameJob(undone, action, reader, progress.get());
          });
    if (!outcome.ok)
        window->showMessage(undoFailureMessage(outcome));
    return outcome.ok;
}

bool tellRenameOutcome(RenameConfirmWindow *window, const RenameReport &report, QString *lastJob,
    const std::function<void()> &reset)
{
    if (!report.succeeded()) {
        if (const QString message = renameFailureMessage(report); !message.isEmpty())
            window->showMessage(message);
        return false;
    }
    // Reset runs first. The wizards' reset clears the last job and turns Undo off, and storing the
    // id and enabling Undo after it is what leaves Undo offered.
    reset();
    window->showMessage(
        QCoreApplication::translate("quilvane::UndoRename", "Renamed successfully!"));
    // A rename without a job id has nothing to undo, so the wizard is done. A job id keeps the
    // wizard on this window (false) with Undo on.
    if (report.jobId.isEmpty())
        return true;
    *lastJob = report.jobId;
    window->setUndoAvailable(true);
    return false;
}

bool undoRenameAndTell(RenameConfirmWindow *window, const FolderReader &reader,
    const QString &lastJob, const std::function<void()> &reset)
{
    if (!undoRenameJob(window, reader, lastJob))
        return false;
    reset();
    window->showMessage(QCoreApplication::translate(
        "quilvane::UndoRename", "Renaming undone: the files have their old names again."));
    return true;
}

} // namespace quilvane
