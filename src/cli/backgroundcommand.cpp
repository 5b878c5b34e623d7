#include "cli/commands.h"

#include <cstdio>

// Placeholder until the background command lands.
int runBackgroundCommand(const QStringList &)
{
    std::fputs("quilvane-cli background: not available yet\n", stderr);
    return ExitFailure;
}
