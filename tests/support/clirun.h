#pragma once

#include <QProcess>
#include <QProcessEnvironment>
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

// Runs the built quilvane-cli in folder with the arguments, the input on its standard input
// and the locale variables given (by default an English locale; LC_ALL, LC_MESSAGES and LANG
// are cleared first).
inline CliRun runQuilvaneCli(const QString &folder, const QStringList &arguments,
    const QByteArray &input = QByteArray(),
    const QStringList &locale = { QStringLiteral("LC_ALL=C.UTF-8") })
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *variable : { "LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE" })
        environment.remove(QString::fromLatin1(variable));
    for (const QString &setting : locale)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    // The jobs' journal goes to a folder of the test's own unless the test chose one.
    if (qEnvironmentVariableIsEmpty("XDG_STATE_HOME")) {
        static QTemporaryDir state;
        environment.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), state.path());
    }
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(QUILVANE_CLI), arguments);
    process.write(input);
    process.closeWriteChannel();
    CliRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The locale the program's windows speak.
inline QStringList chineseLocale()
{
    return { QStringLiteral("LC_ALL=zh_CN.UTF-8") };
}
