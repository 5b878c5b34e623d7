#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>


// What one run of the built command gave.
struct CliRun
{
    int exitCode = -1; // -1 when it crashed or did not finish
    QString out;
    QString err;
};

// Runs the built quilvane-cli in folder with the arguments.
inline CliRun runQuilvaneCli(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    // The jobs' journal goes to a folder of the test's own unless the test chose one.
    if (qEnvironmentVariableIsEmpty("XDG_STATE_HOME")) {
        static QTemporaryDir state;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), state.path());
        process.setProcessEnvironment(environment);
    }
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(QUILVANE_CLI), arguments);
    CliRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
