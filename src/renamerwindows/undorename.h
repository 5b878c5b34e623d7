#pragma once

#include "renamers/folderreader.h"
#include "renamers/renameplan.h"
#include "renamerwindows/renameconfirmwindow.h"

#include <functional>

namespace quilvane {

// Undoes the rename job id from the window's "Undo"; true when every name is back. Says why
// not over the window otherwise.
bool undoRenameJob(WizardWindow *window, const FolderReader &reader, const QString &id);

// What a renamer's wizard does with the report of its confirmation: says why a rename failed
// (nothing was lost; the user may change the choice and try again), or resets the wizard, says
// the rename is done and, for a journaled job, offers its undo until Back (*lastJob). True when
// the wizard is done and goes home.
bool tellRenameOutcome(RenameConfirmWindow *window, const RenameReport &report, QString *lastJob,
    const std::function<void()> &reset);
// The window's "Undo": true, with the wizard reset and the user told, when every name is back.
bool undoRenameAndTell(RenameConfirmWindow *window, const FolderReader &reader,
    const QString &lastJob, const std::function<void()> &reset);

} // namespace quilvane
