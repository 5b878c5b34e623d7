#pragma once

#include "cli/output.h"

#include <QString>

namespace quilvane {

// The logic's messages are the windows' messages, in Chinese, with absolute paths. The command
// line gives them in the language of the run, with the paths as the user gave them, line by
// line; a line it does not know stays as it is.
QString runMessage(const QString &message, const ShownPaths &paths);

} // namespace quilvane
