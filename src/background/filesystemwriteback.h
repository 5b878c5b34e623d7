#pragma once

#include "core/fileoperations.h"

#include <QString>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>

namespace quilvane {

// Has the system write a file system's waiting data out on a thread of its own, each time
// another step of bytes is complete, while the caller goes on writing: the sync that makes the
// result durable then finds little left to do, and the disk's own cache is emptied along the
// way rather than all at the end. The system's writeback of a whole file system takes many
// small files in few large writes; a writeback started for each work file cost a request each
// and, on this system, took more time than it saved.
class FileSystemWriteback
{
public:
    FileSystemWriteback(FileOperations &files, const QString &directory, qint64 step);
    ~FileSystemWriteback();
    FileSystemWriteback(const FileSystemWriteback &) = delete;
    FileSystemWriteback &operator=(const FileSystemWriteback &) = delete;

    // bytes more are written.
    void written(qint64 bytes);
    // Returns when the thread is done, after the pass it may be in.
    void finish();

private:
    void run();

    FileOperations &m_files;
    const QString m_directory;
    const qint64 m_step;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    qint64 m_pending = 0;
    bool m_finishing = false;
    QThreadPool m_thread; // one thread, waiting most of the time: not the global pool's
};

// Output of a big page written on its own between two writebacks, and of a batch's work files.
inline constexpr qint64 pageWritebackStep = 32 << 20;
inline constexpr qint64 batchWritebackStep = 4 << 20;

} // namespace quilvane
