/*
 * Runs one pool thread that sleeps until written has added up at least a step of bytes, then
 * resets the count and calls writeBack on the directory. It loops like this until finish sets the
 * flag.
 */
#include "background/filesystemwriteback.h"

namespace quilvane {

FileSystemWriteback::FileSystemWriteback(
    FileOperations &files, const QString &directory, qint64 step)
    : m_files(files)
    , m_directory(directory)
    , m_step(step)
{
    m_thread.setMaxThreadCount(1);
    m_thread.start([this] { run(); });
}

FileSystemWriteback::~FileSystemWriteback()
{
    finish();
}

void FileSystemWriteback::written(qint64 bytes)
{
    {
        const std::lock_guard lock(m_mutex);
        m_pending += bytes;
    }
    m_wake.notify_one();
}

void FileSystemWriteback::finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_finishing = true;
    }
    m_wake.notify_one();
    m_thread.waitForDone();
}

void FileSystemWriteback::run()
{
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_finishing || m_pending >= m_step; });
            // Finishing takes precedence over pending bytes: bytes reported since the last pass
            // are left for the caller's own sync.
            if (m_finishing)
                return;
            m_pending = 0;
        }
        m_files.writeBack(m_directory);
    }
}

} // namespace quilvane
