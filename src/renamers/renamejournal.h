#pragma once

#include "core/progress.h"

#include "core/journal.h"
#include "renamers/folderreader.h"

namespace quilvane {

// Finishes, rolls back or undoes a rename job ("number", "lowercase") from its journal. Each
// entry is looked for under every name the job gives it in turn and told from a namesake by its
// inode, so the disk itself says how far the job got: the journal needs no record per rename.
// An undo first checks that every entry still has the name the job gave it and that no other
// file has taken a name the undo needs.
JobOutcome runRenameJob(
    Job &job, JobAction action, const FolderReader &reader, ProgressSink *progress = nullptr);

} // namespace quilvane
