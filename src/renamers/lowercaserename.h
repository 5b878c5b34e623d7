#pragma once

#include "core/fileselection.h"
#include "renamers/renameplan.h"

#include <QString>

namespace quilvane {

// The lowercase renamer's record for its selected-files mode, one for the whole run.
struct LowercaseRenameState
{
    FileSelection selection; // parts[0] the folder, parts[1..count-1] the chosen names
};

// Zeroes the counters and the separator; the chosen names stay in parts.
void resetLowercaseRename(LowercaseRenameState &state);

// Gives each chosen entry its own name in lower case; the folder keeps its name. Names that
// would meet another entry's name are refused before anything changes.
RenameReport renameSelectionToLowercase(LowercaseRenameState &state, const RenameContext &context);

// Lower-cases the visible files and sub-folders of folder (with includeSubfolders, everything
// below it, walked breadth first), files first, then folders in the order they were found; the
// folder itself keeps its name. Links are renamed but never entered. report.fileCount is the
// number of files found, whether or not their names change.
RenameReport renameFolderToLowercase(
    const QString &folder, bool includeSubfolders, const RenameContext &context);

} // namespace quilvane
