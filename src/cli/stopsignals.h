#pragma once

#include "core/progress.h"

namespace quilvane {

// While one lives, SIGINT, SIGTERM and SIGHUP do not kill the program: they ask the running job
// to stop at its next step and take itself back (a second one: to leave the rest to a
// recovery). The handler only counts the request and remembers the first signal.
class StopSignals
{
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

    // What the handler counts; the terminal's progress answers the job's questions from it.
    static const StopRequest &request();
    // The first signal caught, or 0.
    static int caught();
    // The exit status of a program a signal stopped: 128 + its number (130 for SIGINT).
    static int exitCode() { return 128 + caught(); }
    // "SIGINT", ...
    static const char *caughtName();
};

} // namespace quilvane
