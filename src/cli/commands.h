#pragma once

#include "cli/commandline.h"
#include "cli/terminalprogress.h"
#include "core/fileoperations.h"
#include "core/journal.h"

#include <QJsonObject>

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

// The listings of changes, a dry run's and a verbose run's alike: "old → new", or as JSON
// {"from": ..., "to": ...}.
QString renameLine(const Invocation &cli, const QString &from, const QString &to);
QJsonObject renameJson(const Invocation &cli, const QString &from, const QString &to);
// A page that now names background: "page: background bg.gif", or
// {"page": ..., "background": ...}.
QString backgroundPageLine(const Invocation &cli, const QString &page, const QString &background);
QJsonObject backgroundPageJson(
    const Invocation &cli, const QString &page, const QString &background);
// The progress of a job: on the terminal, or under --verbose (whose lines say how far the job
// got, and a progress line would break into them) drawn nowhere; both answer the stop signals.
TerminalProgress progressFor(const Invocation &cli);
// One change as it is made: the line, or with --json the object as one line of JSON Lines.
void printChange(const Invocation &cli, const QJsonObject &json, const QString &line);
// The sentence that ends a run; with --json the last line of the stream:
// {"summary": ..., "changed": N, "job": ID}.
void printSummary(const Invocation &cli, const QString &summary, const QString &job, int changed);

} // namespace quilvane
