#pragma once

#include "core/progress.h"

#include <QElapsedTimer>

namespace quilvane {

// Progress on stderr, only when stderr is a terminal and the work has lasted over half a second.
class TerminalProgress final : public ProgressSink
{
public:
    TerminalProgress();
    ~TerminalProgress() override;
    void begin(const QString &label, qint64 total, bool cancellable) override;
    bool step(qint64 done, const QString &note = QString()) override;
    void setCancellable(bool) override { }
    void end() override;

private:
    bool m_terminal;
    bool m_shown = false;
    QElapsedTimer m_clock;
    qint64 m_lastPrint = 0;
    QString m_label;
    qint64 m_total = 0;
};

} // namespace quilvane
