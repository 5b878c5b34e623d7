// The command line's progress as a user sees it on a terminal: files counted (not the two
// renames a numbered file goes through), the percentage, the rate and the time left, and the
// line cleared before the result; undo shows it too; on a pipe, nothing.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {
struct Run
{
    int exitCode = -1;
    QByteArray terminal; // what reached the terminal on stderr
    QString out;
    QString err; // stderr when it is a pipe
};

// Runs the slowed-down command in folder; stderr goes to a pseudo-terminal when onTerminal.
Run run(const QString &folder, const QStringList &arguments, bool onTerminal)
{
    int master = -1;
    int slave = -1;
    if (onTerminal && ::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return {};
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), folder + QStringLiteral("/state"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    environment.insert(QStringLiteral("QUILVANE_DELAY_MS"), QStringLiteral("25"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    if (onTerminal)
        process.setChildProcessModifier([slave] { ::dup2(slave, STDERR_FILENO); });
    process.start(QStringLiteral(QUILVANE_KILLED_CLI), arguments);
    Run result;
    if (onTerminal) {
        ::close(slave);
        ::fcntl(master, F_SETFL, O_NONBLOCK);
    }
    // The terminal is read while the command runs: a full one would hold it up.
    const auto drain = [&] {
        char buffer[4096];
        for (ssize_t n; onTerminal && (n = ::read(master, buffer, sizeof buffer)) > 0;)
            result.terminal.append(buffer, n);
    };
    while (!process.waitForFinished(50))
        drain();
    drain();
    if (onTerminal)
        ::close(master);
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// The terminal's text as the lines the user last saw on it: "\r" and "erase the line" rewind
// the line, "\n" ends it.
QStringList screen(const QByteArray &terminal)
{
    QStringList lines { QString() };
    const QString text = QString::fromUtf8(terminal);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.mid(i, 3) == QStringLiteral("\033[K")) {
            i += 2;
            continue; // after a "\r" here: the line is rewritten from its start anyway
        }
        if (text.at(i) == u'\r')
            lines.last().clear();
        else if (text.at(i) == u'\n')
            lines.append(QString());
        else
            lines.last().append(text.at(i));
    }
    return lines;
}
} // namespace

class CliProgressTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void jobAndUndoOnATerminal_data();
    void jobAndUndoOnATerminal();
    void nothingOnAPipe();
};

void CliProgressTest::jobAndUndoOnATerminal_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("result"); // on stdout
    QTest::addColumn<QString>("jobLine"); // a pattern of the job's progress line
    QTest::addColumn<QString>("undoLine");
    // Each file once: 40 of them, though each takes two renames, or two steps of a page.
    QTest::newRow("numbering") << "number"
                               << "Renamed 40 files.\n"
                               << "renaming \\d+/40 \\(\\d+%\\), \\d+/s, about \\d+ s left"
                               << "putting names back \\d+/40 \\(";
    QTest::newRow("background") << "background"
                                << "The chosen image was copied as bg.gif"
                                << "replacing pages \\d+/40 \\(\\d+%\\), \\d+/s, about \\d+ s left"
                                << "putting pages back \\d+/40 \\(\\d+%\\)";
}

void CliProgressTest::jobAndUndoOnATerminal()
{
    QFETCH(QString, command);
    QFETCH(QString, result);
    QFETCH(QString, jobLine);
    QFETCH(QString, undoLine);
    QTemporaryDir dir;
    QStringList arguments { command };
    // The image lies apart from the pages, as an image chosen for them must.
    arguments += command == u"number" ? QStringList { "--prefix", "p" }
                                      : QStringList { "--image", "pics/a.gif", "--name", "bg" };
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pics")));
    QFile image(dir.filePath(QStringLiteral("pics/a.gif")));
    QVERIFY(image.open(QIODevice::WriteOnly) && image.write("GIF89a") == 6);
    image.close();
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("f%1.htm").arg(i, 2, 10, QLatin1Char('0'));
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("<body>") == 6);
        arguments.append(name);
    }

    const Run done = run(dir.path(), arguments, true);
    QVERIFY2(done.exitCode == 0, done.terminal.constData());
    QVERIFY2(done.out.startsWith(result), qPrintable(done.out));
    const QString shown = QString::fromUtf8(done.terminal);
    QVERIFY2(shown.contains(QRegularExpression(jobLine)), qPrintable(shown));
    QVERIFY2(!shown.contains(QStringLiteral("/80")), qPrintable(shown));
    // Cleared when it ends: nothing of it stays on the screen.
    QCOMPARE(screen(done.terminal).join(u'\n').trimmed(), QString());

    const Run undone = run(dir.path(), { "undo" }, true);
    QCOMPARE(undone.exitCode, 0);
    QVERIFY2(QString::fromUtf8(undone.terminal).contains(QRegularExpression(undoLine)),
        undone.terminal.constData());
    QCOMPARE(screen(undone.terminal).join(u'\n').trimmed(), QString());
    QCOMPARE(QFile(dir.filePath(QStringLiteral("f39.htm"))).size(), 6);
}

void CliProgressTest::nothingOnAPipe()
{
    QTemporaryDir dir;
    QStringList arguments { "number", "--prefix", "p" };
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("f%1.txt").arg(i);
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        arguments.append(name);
    }
    const Run numbered = run(dir.path(), arguments, false);
    QCOMPARE(numbered.exitCode, 0);
    QCOMPARE(numbered.err, QString());
    QCOMPARE(numbered.out, QStringLiteral("Renamed 40 files.\n"));
}

QTEST_GUILESS_MAIN(CliProgressTest)
#include "tst_cliprogress.moc"
