#pragma once

#include "core/progress.h"

#include <QElapsedTimer>
#include <QString>

namespace quilvane {

// Progress on stderr, only when stderr is a terminal and the work has lasted about a second:
// one line, rewritten in place, with the files done, the percentage, the rate and the time left,
// cleared when the work ends. The job's stop questions are answered from the command's signals
// (StopSignals).
class TerminalProgress final : public ProgressSink
{
public:
    TerminalProgress();
    // For a test: writes to fd as if it were a terminal when it is one.
    explicit TerminalProgress(int fd);
    ~TerminalProgress() override;
    void begin(const QString &label, qint64 total, bool cancellable) override;
    bool step(qint64 done, const QString &note = QString()) override;
    void setCancellable(bool cancellable) override { m_cancellable = cancellable; }
    void end() override;
    bool stopRequested() const override;
    bool leaveRequested() const override;

    // The line shown after elapsed milliseconds with done of total (0: unknown) finished.
    static QString line(const QString &label, qint64 done, qint64 total, qint64 elapsed);

private:
    int m_fd;
    bool m_terminal;
    bool m_shown = false;
    bool m_cancellable = false;
    QElapsedTimer m_clock;
    qint64 m_lastPrint = 0;
    qint64 m_phaseStart = 0; // when this phase began, on m_clock: the rate is the phase's
    QString m_label;
    qint64 m_total = 0;
};

} // namespace quilvane
