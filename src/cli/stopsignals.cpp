#include "cli/stopsignals.h"

#include <atomic>
#include <csignal>
#include <ctime>

namespace quilvane {

namespace {
constexpr int stopSignals[] = { SIGINT, SIGTERM, SIGHUP };

StopRequest g_request;
std::atomic<int> g_caught { 0 };
struct sigaction g_previous[std::size(stopSignals)];

// Closing a terminal sends SIGHUP twice (the kernel, then the shell to its jobs), and a signal
// sent to a process group (timeout, kill -INT -PGID) can arrive twice too: signals this close
// together are one request. No person asks twice within it.
constexpr qint64 sameRequestNs = 100'000'000;
std::atomic<qint64> g_firstAt { 0 };

qint64 monotonicNs()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now); // async-signal-safe
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

extern "C" void onStopSignal(int signal)
{
    const qint64 now = monotonicNs();
    qint64 unset = 0;
    if (!g_firstAt.compare_exchange_strong(unset, now) && now - unset < sameRequestNs)
        return;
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
    g_firstAt = 0;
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
