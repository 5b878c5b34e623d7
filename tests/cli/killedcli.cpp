// quilvane-cli with a file layer that kills the process at its Nth change, so a test can stop a
// job at every step it takes (the journal's own writes included) and look at what it left.
//
//   QUILVANE_KILL_AT=N  the change to die at (1-based); 0 or unset: never
//   QUILVANE_CHANGES=FILE  where a run that was not killed writes its changes, one a line

#include "cli/commands.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>

using namespace quilvane;

namespace {
class KillingFileOperations : public LocalFileOperations
{
public:
    explicit KillingFileOperations(int killAt)
        : m_killAt(killAt)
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
    bool resetAttributes(const QString &path, QString *error) override
    {
        change(QStringLiteral("attributes ") + path);
        return LocalFileOperations::resetAttributes(path, error);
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
    bool replaceFile(const QString &source, const QString &target, QString *error) override
    {
        change(QStringLiteral("replace ") + source + QStringLiteral(" -> ") + target);
        return LocalFileOperations::replaceFile(source, target, error);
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
        if (int(log.size()) == m_killAt)
            std::raise(SIGKILL);
    }

    int m_killAt;
};
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    KillingFileOperations files(qEnvironmentVariableIntValue("QUILVANE_KILL_AT"));
    setCommandFiles(&files);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString command = arguments.value(0);
    int code = ExitUsage;
    if (command == u"background")
        code = runBackgroundCommand(arguments);
    else if (command == u"number")
        code = runNumberCommand(arguments);
    else if (command == u"lowercase")
        code = runLowercaseCommand(arguments);
    else if (command == u"recover")
        code = runRecoverCommand(arguments);
    else if (command == u"undo")
        code = runUndoCommand(arguments);
    QFile changes(qEnvironmentVariable("QUILVANE_CHANGES"));
    if (!changes.fileName().isEmpty() && changes.open(QIODevice::WriteOnly))
        changes.write(files.log.join(u'\n').toUtf8());
    return code;
}
