#pragma once

#include "renamers/renameplan.h"

#include <QString>

namespace quilvane {

// The message a window shows for a job that did not succeed, in the run's language: what blocked
// the plan, or what failed and where every entry stands now. Empty for a success or a cancel.
QString renameFailureMessage(const RenameReport &report);

// One line for a problem, in the run's language; the command line words a few its own way.
QString describeRenameProblem(const RenameProblem &problem);

// The folder window's result caption, in the language of the windows ("您已更改 " + n + "个文件!").
QString changedFilesCaption(int files);

} // namespace quilvane
