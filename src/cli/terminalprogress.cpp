#include "cli/terminalprogress.h"

#include "cli/stopsignals.h"

#include <QCoreApplication>

#include <unistd.h>

namespace quilvane {

namespace {
constexpr qint64 shownAfter = 1000; // ms: a shorter job says nothing until its result
constexpr qint64 shownEvery = 200; // ms

// "42 s", "3 min 5 s", "2 h 10 min"
QString duration(qint64 seconds)
{
    if (seconds < 60)
        return QCoreApplication::translate("TerminalProgress", "%1 s").arg(seconds);
    if (seconds < 3600)
        return QCoreApplication::translate("TerminalProgress", "%1 min %2 s")
            .arg(seconds / 60)
            .arg(seconds % 60);
    return QCoreApplication::translate("TerminalProgress", "%1 h %2 min")
        .arg(seconds / 3600)
        .arg(seconds % 3600 / 60);
}

void writeAll(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0)
            return; // a terminal gone is no reason to stop the job
        written += n;
    }
}
} // namespace

TerminalProgress::TerminalProgress()
    : TerminalProgress(STDERR_FILENO)
{ }

TerminalProgress::TerminalProgress(int fd)
    : m_fd(fd)
    , m_terminal(::isatty(fd) == 1)
{ }

TerminalProgress::~TerminalProgress()
{
    end();
}

void TerminalProgress::begin(const QString &label, qint64 total, bool cancellable)
{
    m_label = label;
    m_total = total;
    m_cancellable = cancellable;
    // Phases of one job run on: the clock keeps going, so a long job shows from its start.
    if (!m_clock.isValid())
        m_clock.start();
    m_phaseStart = m_clock.elapsed();
}

QString TerminalProgress::line(const QString &label, qint64 done, qint64 total, qint64 elapsed)
{
    const qint64 rate = elapsed > 0 ? done * 1000 / elapsed : 0;
    if (total <= 0)
        return QCoreApplication::translate("TerminalProgress", "%1 %2, %3/s")
            .arg(label)
            .arg(done)
            .arg(rate);
    done = qBound<qint64>(0, done, total);
    QString text = QCoreApplication::translate("TerminalProgress", "%1 %2/%3 (%4%)")
                       .arg(label)
                       .arg(done)
                       .arg(total)
                       .arg(done * 100 / total);
    if (rate > 0)
        text += QCoreApplication::translate("TerminalProgress", ", %1/s, about %2 left")
                    .arg(rate)
                    .arg(duration((total - done + rate - 1) / rate));
    return text;
}

bool TerminalProgress::step(qint64 done, const QString &)
{
    if (!m_terminal || !m_clock.isValid())
        return !(m_cancellable && stopRequested());
    const qint64 now = m_clock.elapsed();
    if (now >= shownAfter && (!m_shown || now - m_lastPrint >= shownEvery)) {
        m_lastPrint = now;
        m_shown = true;
        // Back to the line's start and clear it: the new line may be shorter.
        writeAll(m_fd, "\r\033[K" + line(m_label, done, m_total, now - m_phaseStart).toUtf8());
    }
    return !(m_cancellable && stopRequested());
}

void TerminalProgress::end()
{
    // The result follows on a clean line, with no count left above it.
    if (m_shown)
        writeAll(m_fd, "\r\033[K");
    m_shown = false;
    m_clock.invalidate();
}

bool TerminalProgress::stopRequested() const
{
    return StopSignals::request().count() >= 1;
}

bool TerminalProgress::leaveRequested() const
{
    return StopSignals::request().count() >= 2;
}

} // namespace quilvane
