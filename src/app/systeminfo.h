#pragma once

#include "uikit/platform.h"

#include <QString>
#include <QStringList>

namespace quilvane {

// What the lookup needs from the machine, so a test can stand in for PATH and the disk.
class SystemInfoEnvironment
{
public:
    virtual ~SystemInfoEnvironment() = default;
    // The full path of an executable found on PATH, or empty.
    virtual QString findOnPath(const QString &command) const = 0;
    // True when path is an executable file.
    virtual bool isExecutableFile(const QString &path) const = 0;
    // Starts the program on its own, without a shell; false when it could not be started.
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;
};

// The real machine.
class LocalSystemInfoEnvironment : public SystemInfoEnvironment
{
public:
    QString findOnPath(const QString &command) const override;
    bool isExecutableFile(const QString &path) const override;
    bool startDetached(const QString &program, const QStringList &arguments) override;
};

// Looks for the desktop's system-information program in two steps and starts it: first a
// known command on PATH, then the same names in the usual program folders (a session started
// from a launcher may have a shorter PATH).
class LocalSystemInfoLauncher : public SystemInfoLauncher
{
public:
    // Without an environment it uses the real machine.
    explicit LocalSystemInfoLauncher(SystemInfoEnvironment *environment = nullptr);

    static QStringList knownCommands();
    static QStringList programFolders();

    bool start() override;

private:
    LocalSystemInfoEnvironment m_local;
    SystemInfoEnvironment *m_environment;
};

} // namespace quilvane
