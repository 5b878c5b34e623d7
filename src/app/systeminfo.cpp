/*
 * Finds and launches a system-information program. The Local environment answers the launcher's
 * questions from the real PATH and disk, and another environment can be passed in its place.
 * start() tries every known command on PATH first, and only then each usual program folder in
 * turn.
 */
#include "app/systeminfo.h"

#include "core/pathrules.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace quilvane {

QString LocalSystemInfoEnvironment::findOnPath(const QString &command) const
{
    return QStandardPaths::findExecutable(command);
}

bool LocalSystemInfoEnvironment::isExecutableFile(const QString &path) const
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

bool LocalSystemInfoEnvironment::startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

// A null environment falls back to the launcher's own m_local member.
LocalSystemInfoLauncher::LocalSystemInfoLauncher(SystemInfoEnvironment *environment)
    : m_environment(environment ? environment : &m_local)
{ }

QStringList LocalSystemInfoLauncher::knownCommands()
{
    // A hardware and system profiler first, then the desktops' own information centres.
    return { QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
        QStringLiteral("gnome-system-monitor") };
}

QStringList LocalSystemInfoLauncher::programFolders()
{
    return { QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin"),
        QStringLiteral("/snap/bin") };
}

// The first executable found is started. If that start fails, false is returned without trying the
// next name. For example, with hardinfo missing and kinfocenter on PATH, kinfocenter is started.
bool LocalSystemInfoLauncher::start()
{
    const QStringList commands = knownCommands();
    for (const QString &command : commands) {
        const QString path = m_environment->findOnPath(command);
        if (!path.isEmpty())
            return m_environment->startDetached(path, {});
    }
    // The folder is the outer loop, so every name is tried in /usr/local/bin before any in
    // /usr/bin.
    for (const QString &folder : programFolders()) {
        for (const QString &command : commands) {
            const QString path = joinPath(folder, command);
            if (m_environment->isExecutableFile(path))
                return m_environment->startDetached(path, {});
        }
    }
    return false;
}

} // namespace quilvane
