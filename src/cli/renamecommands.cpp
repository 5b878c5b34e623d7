#include "cli/commands.h"

#include <cstdio>

// Placeholders until the rename commands land.
int runNumberCommand(const QStringList &)
{
    std::fputs("quilvane-cli number: not available yet\n", stderr);
    return ExitFailure;
}

int runLowercaseCommand(const QStringList &)
{
    std::fputs("quilvane-cli lowercase: not available yet\n", stderr);
    return ExitFailure;
}
