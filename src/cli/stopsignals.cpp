#include "cli/stopsignals.h"

#include <atomic>
#include <csignal>

namespace quilvane {

namespace {
constexpr int stopSignals[] = { SIGINT, SIGTERM, SIGHUP };

StopRequest g_request;
std::atomic<int> g_caught { 0 };
struct sigaction g_previous[std::size(stopSignals)];

extern "C" void onStopSignal(int signal)
{
    int none = 0;
    g_caught.compare_exchange_strong(none, signal);
    g_request.request();
    // A third asks for what the signal always meant.
    if (g_request.count() >= 2)
        std::signal(signal, SIG_DFL);
}
} // namespace

StopSignals::StopSignals()
{
    g_request.clear();
    g_caught = 0;
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // a job's file operations go on; its loop looks between them
    for (size_t i = 0; i < std::size(stopSignals); ++i)
        ::sigaction(stopSignals[i], &action, &g_previous[i]);
}

StopSignals::~StopSignals()
{
    for (size_t i = 0; i < std::size(stopSignals); ++i)
        ::sigaction(stopSignals[i], &g_previous[i], nullptr);
}

const StopRequest &StopSignals::request()
{
    return g_request;
}

int StopSignals::caught()
{
    return g_caught.load();
}

const char *StopSignals::caughtName()
{
    switch (caught()) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    }
    return "";
}

} // namespace quilvane
