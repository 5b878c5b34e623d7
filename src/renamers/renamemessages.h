#pragma once

#include "renamers/renameplan.h"

#include <QString>

namespace quilvane {

// The message a window shows for a job that did not succeed, in the run's language: what blocked
// the plan, what failed and where every entry stands now, or that it was cancelled. Empty for a
// success.
QString renameFailureMessage(const RenameReport &report);

// One line for a problem, in the run's language; the command line words a few its own way.
QString describeRenameProblem(const RenameProblem &problem);

// The folder window's result caption, in the language of the windows ("Files changed: 3").
QString changedFilesCaption(int files);

} // namespace quilvane
