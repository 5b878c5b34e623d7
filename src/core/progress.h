#pragma once

#include <QString>

namespace quilvane {

// Long work reports through this, so the windows can show a progress dialog and the command
// line can print to a terminal. step() answers false when the user asked to cancel.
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
