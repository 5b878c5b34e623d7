#pragma once

#include "cli/commandline.h"
#include "core/fileoperations.h"
#include "core/journal.h"

namespace quilvane {

// Each command's row of the table, with its options, its help and its work.
const Command &backgroundCommand();
const Command &numberCommand();
const Command &lowercaseCommand();
const Command &recoverCommand();
const Command &undoCommand();
const Command &historyCommand();

// The file layer every command changes files through, and the journal of their jobs. A test
// program may put its own file layer in place before the first command.
FileOperations &commandFiles();
void setCommandFiles(FileOperations *files);
JobStore &commandJobs();
// Before a command touches path: when an unfinished job (or one running in another program)
// is in the way, says why, naming the job and the recover command, and gives ExitFailure;
// otherwise ExitSuccess.
int refuseIfBlocked(const Invocation &cli, const QString &path);

} // namespace quilvane
