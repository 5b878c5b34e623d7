#include "cli/terminalprogress.h"

#include "cli/messages.h"

#include <cstdio>
#include <unistd.h>

namespace quilvane {

TerminalProgress::TerminalProgress()
    : m_terminal(::isatty(STDERR_FILENO) == 1)
{ }

TerminalProgress::~TerminalProgress()
{
    end();
}

void TerminalProgress::begin(const QString &label, qint64 total, bool)
{
    m_label = runMessage(label, ShownPaths()); // the logic's labels are Chinese
    m_total = total;
    m_clock.start();
    m_lastPrint = 0;
}

bool TerminalProgress::step(qint64 done, const QString &)
{
    if (!m_terminal || !m_clock.isValid())
        return true;
    const qint64 now = m_clock.elapsed();
    if (now < 500 || now - m_lastPrint < 200)
        return true;
    m_lastPrint = now;
    m_shown = true;
    const QByteArray label = m_label.toUtf8();
    if (m_total > 0)
        std::fprintf(stderr, "\r%s %lld/%lld", label.constData(), static_cast<long long>(done),
            static_cast<long long>(m_total));
    else
        std::fprintf(stderr, "\r%s %lld", label.constData(), static_cast<long long>(done));
    std::fflush(stderr);
    return true;
}

void TerminalProgress::end()
{
    if (m_shown)
        std::fputs("\n", stderr);
    m_shown = false;
    m_clock.invalidate();
}

} // namespace quilvane
