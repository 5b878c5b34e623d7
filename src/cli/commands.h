#pragma once

#include <QStringList>

namespace quilvane {

// Exit codes shared by every command.
enum ExitCode { ExitSuccess = 0, ExitFailure = 1, ExitUsage = 2 };

// Each command gets its own name followed by its arguments ("background", "--image", ...)
// and returns the exit code.
int runBackgroundCommand(const QStringList &arguments);
int runNumberCommand(const QStringList &arguments);
int runLowercaseCommand(const QStringList &arguments);

} // namespace quilvane
