#include "renamerwindows/undorename.h"

#include "renamers/renamejournal.h"

namespace quilvane {

bool undoRenameJob(WizardWindow *window, const FolderReader &reader, const QString &id)
{
    QString error;
    JobStore *jobs = window->services().jobs;
    std::unique_ptr<Job> job = jobs ? jobs->open(id, &error) : nullptr;
    if (!job) {
        window->showMessage(error);
        return false;
    }
    const JobOutcome outcome = runRenameJob(*job, JobAction::Undo, reader);
    if (!outcome.ok)
        window->showMessage(undoFailureMessage(outcome));
    return outcome.ok;
}

} // namespace quilvane
