#pragma once

#include "core/fileoperations.h"
#include "core/journal.h"

#include <QStringList>

namespace quilvane {

// Exit codes shared by every command.
enum ExitCode { ExitSuccess = 0, ExitFailure = 1, ExitUsage = 2 };

// Each command gets its own name followed by its arguments ("background", "--image", ...)
// and returns the exit code.
int runBackgroundCommand(const QStringList &arguments);
int runNumberCommand(const QStringList &arguments);
int runLowercaseCommand(const QStringList &arguments);
int runRecoverCommand(const QStringList &arguments);
int runUndoCommand(const QStringList &arguments);
int runHistoryCommand(const QStringList &arguments);

// The file layer every command changes files through, and the journal of their jobs. A test
// program may put its own file layer in place before the first command.
FileOperations &commandFiles();
void setCommandFiles(FileOperations *files);
JobStore &commandJobs();
// Before a command touches path: when an unfinished job (or one running in another program)
// is in the way, prints why, naming the job and the recover command, and gives ExitFailure;
// otherwise ExitSuccess.
int refuseIfBlocked(const QString &command, const QString &path);

} // namespace quilvane
