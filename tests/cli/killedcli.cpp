// quilvane-cli with a file layer that kills the process at its Nth change, so a test can stop a
// job at every step it takes (the journal's own writes included) and look at what it left.
//
//   QUILVANE_KILL_AT=N  the change to die at (1-based); 0 or unset: never
//   QUILVANE_TEAR=BYTES  when that change writes a file over another in place, die once that
//                        many bytes of it are written, as a kill inside the write would; -1:
//                        once all is written, before the file's time is set
//   QUILVANE_CHANGES=FILE  where a run that was not killed writes its changes, one a line
//   QUILVANE_DELAY_MS=N  wait this long at each change, so a short job lasts long enough to
//                        show its progress
//   QUILVANE_SIGNAL=NUMBER  raise this signal at QUILVANE_KILL_AT instead of SIGKILL, as a user's
//                           Ctrl-C (2) would, and again at QUILVANE_SIGNAL_AGAIN when it is set
//   QUILVANE_SIGNAL_TWICE=1  raise it twice at once, as closing a terminal sends SIGHUP

#include "cli/commands.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <csignal>

using namespace quilvane;

namespace {
class KillingFileOperations : public LocalFileOperations
{
public:
    KillingFileOperations(int killAt, qint64 tear, int signal, int again)
        : m_killAt(killAt)
        , m_tear(tear)
        , m_signal(signal)
        , m_again(again)
    { }

    bool deleteFile(const QString &path, QString *error) override
    {
        change(QStringLiteral("delete ") + path);
        return LocalFileOperations::deleteFile(path, error);
    }
    bool renameFile(const QString &from, const QString &to, QString *error) override
    {
        change(QStringLiteral("rename ") + from + QStringLiteral(" -> ") + to);
        return LocalFileOperations::renameFile(from, to, error);
    }
    bool copyFile(const QString &source, const QString &target, QString *error) override
    {
        change(QStringLiteral("copy ") + source + QStringLiteral(" -> ") + target);
        return LocalFileOperations::copyFile(source, target, error);
    }
    std::unique_ptr<QIODevice> createFile(const QString &path, QString *error) override
    {
        change(QStringLiteral("create ") + path);
        return LocalFileOperations::createFile(path, error);
    }
    bool finishFile(QIODevice &file, bool sync, QString *error) override
    {
        const auto *named = qobject_cast<QFileDevice *>(&file);
        change(QStringLiteral("finish ") + (named ? named->fileName() : QString()));
        return LocalFileOperations::finishFile(file, sync, error);
    }
    bool replaceFile(const QString &source, const QString &target, QString *error,
        const FileIdentity *expected) override
    {
        change(QStringLiteral("replace ") + source + QStringLiteral(" -> ") + target);
        return LocalFileOperations::replaceFile(source, target, error, expected);
    }
    bool replaceEntry(const QString &source, const QString &target, QString *error,
        const EntryIdentity *expected) override
    {
        change(QStringLiteral("replace ") + source + QStringLiteral(" -> ") + target);
        return LocalFileOperations::replaceEntry(source, target, error, expected);
    }
    bool overwriteFile(const QString &source, const QString &target, QString *error) override
    {
        if (m_tear != 0 && int(log.size()) + 1 == m_killAt) {
            QFile from(source);
            QFile to(target);
            if (from.open(QIODevice::ReadOnly) && to.open(QIODevice::ReadWrite)) {
                const QByteArray content = from.read(m_tear > 0 ? m_tear : from.size());
                to.write(content);
                if (m_tear < 0)
                    to.resize(content.size());
                to.flush();
            }
        }
        change(QStringLiteral("overwrite ") + source + QStringLiteral(" -> ") + target);
        return LocalFileOperations::overwriteFile(source, target, error);
    }
    bool syncFileSystem(const QString &path, QString *error) override
    {
        change(QStringLiteral("syncfs ") + path);
        return LocalFileOperations::syncFileSystem(path, error);
    }
    bool syncDirectory(const QString &directory, QString *error) override
    {
        change(QStringLiteral("syncdir ") + directory);
        return LocalFileOperations::syncDirectory(directory, error);
    }
    bool linkFile(const QString &existing, const QString &link, QString *error) override
    {
        change(QStringLiteral("link ") + existing + QStringLiteral(" -> ") + link);
        return LocalFileOperations::linkFile(existing, link, error);
    }
    bool copyLink(const QString &existing, const QString &link, QString *error) override
    {
        change(QStringLiteral("copy ") + existing + QStringLiteral(" -> ") + link);
        return LocalFileOperations::copyLink(existing, link, error);
    }
    bool makeDirectory(const QString &path, QString *error) override
    {
        change(QStringLiteral("mkdir ") + path);
        return LocalFileOperations::makeDirectory(path, error);
    }
    bool removeDirectory(const QString &path, QString *error) override
    {
        change(QStringLiteral("rmdir ") + path);
        return LocalFileOperations::removeDirectory(path, error);
    }

    QStringList log;

private:
    void change(const QString &what)
    {
        log.append(what);
        if (m_delay > 0)
            QThread::msleep(m_delay);
        if (int(log.size()) == m_killAt) {
            std::raise(m_signal ? m_signal : SIGKILL);
            if (m_twice)
                std::raise(m_signal);
        }
        if (m_signal && int(log.size()) == m_again) {
            QThread::msleep(150); // a person's second Ctrl-C, not the same one delivered twice
            std::raise(m_signal);
        }
    }

    int m_killAt;
    qint64 m_tear;
    int m_signal;
    int m_again;
    int m_delay = qEnvironmentVariableIntValue("QUILVANE_DELAY_MS");
    bool m_twice = qEnvironmentVariableIntValue("QUILVANE_SIGNAL_TWICE") == 1;
};
} // namespace

int main(int argc, char *argv[])
{
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    QCoreApplication app(argc, argv);
    KillingFileOperations files(qEnvironmentVariableIntValue("QUILVANE_KILL_AT"),
        qEnvironmentVariable("QUILVANE_TEAR").toLongLong(),
        qEnvironmentVariableIntValue("QUILVANE_SIGNAL"),
        qEnvironmentVariableIntValue("QUILVANE_SIGNAL_AGAIN"));
    setCommandFiles(&files);
    const int code = runCommandLine(arguments);
    QFile changes(qEnvironmentVariable("QUILVANE_CHANGES"));
    if (!changes.fileName().isEmpty() && changes.open(QIODevice::WriteOnly))
        changes.write(files.log.join(u'\n').toUtf8());
    return code;
}
