#pragma once

#include "core/progress.h"

#include "core/journal.h"
#include "renamers/folderreader.h"

#include <QList>
#include <QPair>

#include <functional>

namespace quilvane {

// Finishes, rolls back or undoes a rename job ("number", "lowercase") from its journal. Each
// entry is looked for under every name the job gives it in turn and told from a namesake by its
// inode, so the disk itself says how far the job got: the journal needs no record per rename.
// An undo first checks that every entry still has the name the job gave it and that no other
// file has taken a name the undo needs.
// moved: called as each entry reaches the name the action gives it, with its path on one side of
// the job and on the other (after the job -> before it, for an undo or a rollback).
using RenameJobMoved = std::function<void(const QString &from, const QString &to)>;
JobOutcome runRenameJob(Job &job, JobAction action, const FolderReader &reader,
    ProgressSink *progress = nullptr, const RenameJobMoved &moved = {});

// What undoing a finished rename job would do, changing nothing: each entry's path after the job
// and before it, in the job's order, and in problems what stops the undo now (refused).
JobOutcome previewRenameUndo(
    Job &job, const FolderReader &reader, QList<QPair<QString, QString>> &renames);

} // namespace quilvane
