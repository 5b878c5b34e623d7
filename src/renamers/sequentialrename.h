#pragma once

#include "core/fileselection.h"
#include "renamers/renameplan.h"

#include <QString>

namespace quilvane {

// The sequential renamer's record, one for the whole run.
struct SequentialRenameState
{
    FileSelection selection; // parts[0] the folder, parts[1..count-1] the chosen names
    int width = 0; // digits of the running number, set when renaming
    QString extension; // the extension of the last name planned
    QString prefix; // as typed in the prefix box
    int start = 1; // the number of the first file
};

// "000" + i, of which the rightmost width characters remain (all of it when width is larger).
QString sequenceNumber(int i, int width);

// Zeroes the counters and empties the texts; the chosen names stay in parts.
void resetSequentialRename(SequentialRenameState &state);

// Renames the chosen files, in their order, to prefix + sequenceNumber(start + k, width) + "." +
// extensionOf(name) (no "." for a name without an extension), every file first moving to
// "wexom" + its name so that the batch may reuse its own names. width: the digits of the count
// of files plus one, or of the largest number when that has more. The whole plan is checked before
// the first rename; a failure puts every name back.
RenameReport renameInSequence(SequentialRenameState &state, const RenameContext &context);

} // namespace quilvane
