#pragma once

#include <QString>

#include <atomic>

namespace quilvane {

// A request to stop a job, counted: made by a signal handler (it is async-signal-safe) or by a
// button, and read by the job loops between steps.
class StopRequest
{
public:
    void request() noexcept { m_count.fetch_add(1, std::memory_order_relaxed); }
    int count() const noexcept { return m_count.load(std::memory_order_relaxed); }
    void clear() noexcept { m_count.store(0, std::memory_order_relaxed); }

private:
    static_assert(std::atomic<int>::is_always_lock_free);
    std::atomic<int> m_count { 0 };
};

// Long work reports through this, so the windows can show a progress dialog and the command
// line can print to a terminal. step() answers false when the user asked to cancel.
//
// A job that can take itself back (a rename, an apply, an undo) begins cancellable and asks
// stopRequested() before each step it could stop at; once that is true it stops there and
// reverts what it did, reporting the revert as work that cannot be cancelled, and asks
// leaveRequested() before each of its steps: once that is true too, it stops and leaves the job
// to a recovery.
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;
    // total 0 means "unknown". cancellable says whether stopping now leaves everything consistent.
    virtual void begin(const QString &label, qint64 total, bool cancellable) = 0;
    virtual bool step(qint64 done, const QString &note = QString()) = 0;
    // The work can no longer be cancelled from here on.
    virtual void setCancellable(bool cancellable) = 0;
    virtual void end() = 0;
    // Cheap enough to ask at every step.
    virtual bool stopRequested() const { return false; }
    virtual bool leaveRequested() const { return false; }
};

class NullProgress final : public ProgressSink
{
public:
    void begin(const QString &, qint64, bool) override { }
    bool step(qint64, const QString & = QString()) override { return true; }
    void setCancellable(bool) override { }
    void end() override { }
};

// The sink to report to: the given one, or a silent one when there is none.
inline ProgressSink &progressOrSilent(ProgressSink *progress)
{
    static NullProgress silent;
    return progress ? *progress : silent;
}

} // namespace quilvane
