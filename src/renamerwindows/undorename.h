#pragma once

#include "renamers/folderreader.h"
#include "uikit/wizard.h"

namespace quilvane {

// Undoes the rename job id from the window's "撤销"; true when every name is back. Says why
// not over the window otherwise.
bool undoRenameJob(WizardWindow *window, const FolderReader &reader, const QString &id);

} // namespace quilvane
