// The whole command-line batch (scan, rewrite, apply) on generated pages, against the same
// substitution done by `perl -pi` on a copy of the pages, in one run.
//
//   bench_background [--pages N] [--size KB] [--dir FOLDER] [--runs N] [--compare CLI]
//
// FOLDER should be on the disk the pages would normally live on (not a RAM file system), so
// the syncs that make the command's result durable are paid for. The jobs' journal goes to a
// folder beside the pages (the same file system, as under a home folder). With --compare, the
// batch runs alternately with the built quilvane-cli and with CLI (one built from an earlier
// commit, say), each time on a fresh copy of the pages, and the medians and ranges are compared.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {
QByteArray makePage(int index, qint64 size)
{
    QByteArray page = "<html>\r\n<head>\r\n<title>Page " + QByteArray::number(index)
        + "</title>\r\n</head>\r\n<body bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n";
    const QByteArray line = "<p>An ordinary line of text, with a <a href=\"next.htm\">link</a>, "
                            "a comma and some more words.</p>\r\n";
    while (page.size() + line.size() + 20 < size)
        page += line;
    page += "</body>\r\n</html>\r\n";
    return page;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

double runTimed(const QString &program, const QStringList &arguments, QString *output,
    const QString &state = QString())
{
    QProcess process;
    if (!state.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_STATE_HOME"), state);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), state);
        process.setProcessEnvironment(environment);
    }
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        *output = QString::fromUtf8(process.readAll());
        return -1;
    }
    return double(clock.nsecsElapsed()) / 1e9;
}

struct Figures
{
    double median;
    double low;
    double high;
};

Figures figures(QList<double> times)
{
    std::sort(times.begin(), times.end());
    const qsizetype n = times.size();
    const double median = n % 2 ? times.at(n / 2) : (times.at(n / 2 - 1) + times.at(n / 2)) / 2;
    return { median, times.first(), times.last() };
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(u' ', 0, 2)
                                          : QStringLiteral("?");
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Background batch against perl -pi."));
    parser.addHelpOption();
    const QCommandLineOption pagesOption(QStringLiteral("pages"), QStringLiteral("Pages (2000)."),
        QStringLiteral("N"), QStringLiteral("2000"));
    const QCommandLineOption sizeOption(QStringLiteral("size"),
        QStringLiteral("Page size in KB (50)."), QStringLiteral("KB"), QStringLiteral("50"));
    const QCommandLineOption dirOption(QStringLiteral("dir"),
        QStringLiteral("Where to make the pages (current folder)."), QStringLiteral("FOLDER"),
        QStringLiteral("."));
    const QCommandLineOption runsOption(QStringLiteral("runs"),
        QStringLiteral("Timed runs of each quilvane-cli (1)."), QStringLiteral("N"),
        QStringLiteral("1"));
    const QCommandLineOption compareOption(QStringLiteral("compare"),
        QStringLiteral("Another quilvane-cli to time against, run alternately."),
        QStringLiteral("CLI"));
    parser.addOptions({ pagesOption, sizeOption, dirOption, runsOption, compareOption });
    parser.process(app);
    const int pages = parser.value(pagesOption).toInt();
    const qint64 size = parser.value(sizeOption).toLongLong() * 1024;
    const int runs = qMax(1, parser.value(runsOption).toInt());
    QStringList programs { QStringLiteral(QUILVANE_CLI) };
    if (parser.isSet(compareOption))
        programs.append(QFileInfo(parser.value(compareOption)).absoluteFilePath());

    QTemporaryDir scratch(
        QDir(parser.value(dirOption)).absoluteFilePath(QStringLiteral("bench-XXXXXX")));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "cannot make a folder: %s\n", qPrintable(scratch.errorString()));
        return 1;
    }
    const QDir root(scratch.path());
    root.mkpath(QStringLiteral("perl"));
    root.mkpath(QStringLiteral("pics"));
    // A JPEG by its first bytes: the command takes nothing else as an image.
    writeFile(root.filePath(QStringLiteral("pics/bg.jpg")),
        QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(19996, 'j'));
    QList<QByteArray> contents;
    QStringList names;
    QStringList perlPages;
    qint64 bytes = 0;
    for (int i = 0; i < pages; ++i) {
        contents.append(makePage(i, size));
        bytes += contents.last().size();
        names.append(QStringLiteral("page%1.htm").arg(i, 5, 10, QLatin1Char('0')));
        perlPages.append(root.filePath(QStringLiteral("perl/") + names.last()));
        writeFile(perlPages.last(), contents.last());
    }

    // Each timed run starts from fresh pages on the disk and an empty journal.
    QString output;
    QList<QList<double>> times(programs.size());
    QString lastPage;
    const QString state = root.filePath(QStringLiteral("state"));
    double forget = -1; // forgetting the built one's last job, with the old pages it kept
    for (int run = 0; run < runs; ++run) {
        // Every other round the other one goes first, so neither always meets the other's
        // leftover disk work.
        for (qsizetype k = 0; k < programs.size(); ++k) {
            const qsizetype p = run % 2 ? programs.size() - 1 - k : k;
            const QString folder = QStringLiteral("cli-%1-%2").arg(p).arg(run);
            QDir(state).removeRecursively();
            root.mkpath(folder);
            QStringList cliPages;
            for (int i = 0; i < pages; ++i) {
                cliPages.append(root.filePath(folder + u'/' + names.at(i)));
                writeFile(cliPages.last(), contents.at(i));
            }
            QProcess::execute(QStringLiteral("sync"), {});
            const double seconds = runTimed(programs.at(p),
                QStringList { QStringLiteral("background"), QStringLiteral("--image"),
                    root.filePath(QStringLiteral("pics/bg.jpg")), QStringLiteral("--name"),
                    QStringLiteral("bg") }
                    + cliPages,
                &output, state);
            if (seconds < 0) {
                std::fprintf(
                    stderr, "%s failed:\n%s\n", qPrintable(programs.at(p)), qPrintable(output));
                return 1;
            }
            times[p].append(seconds);
            if (p == 0 && run == runs - 1) {
                QProcess::execute(QStringLiteral("sync"), {});
                forget = runTimed(programs.at(p),
                    { QStringLiteral("history"), QStringLiteral("--keep-jobs"),
                        QStringLiteral("0") },
                    &output, state);
            }
            lastPage = cliPages.last();
            QFile done(lastPage);
            done.open(QIODevice::ReadOnly);
            const QByteArray result = done.readAll();
            QDir(root.filePath(folder)).removeRecursively();
            writeFile(root.filePath(QStringLiteral("result.htm")), result);
        }
    }
    QDir(root.filePath(QStringLiteral("state"))).removeRecursively();
    QProcess::execute(QStringLiteral("sync"), {});
    const double perl = runTimed(QStringLiteral("perl"),
        QStringList { QStringLiteral("-pi"), QStringLiteral("-e"),
            QStringLiteral("s/<body(?=[\\s>\\/])/<body background=\"bg.jpg\" /i") }
            + perlPages,
        &output);
    if (perl < 0) {
        std::fprintf(stderr, "perl failed:\n%s\n", qPrintable(output));
        return 1;
    }

    // Both did the same substitution.
    QFile one(root.filePath(QStringLiteral("result.htm")));
    QFile two(perlPages.last());
    one.open(QIODevice::ReadOnly);
    two.open(QIODevice::ReadOnly);
    const bool same = one.readAll() == two.readAll();

    const double megabytes = double(bytes) / (1024.0 * 1024.0);
    std::printf("pages: %d of %lld bytes, %.1f MiB in all; load average at the end %s\n", pages,
        static_cast<long long>(size), megabytes, qPrintable(loadAverage()));
    const Figures cli = figures(times.at(0));
    for (qsizetype p = 0; p < programs.size(); ++p) {
        const Figures f = figures(times.at(p));
        std::printf("%s background (scan, rewrite, sync, replace), median of %d: %.3f s "
                    "(%.3f-%.3f), %.1f MiB/s\n",
            p == 0 ? "quilvane-cli" : qPrintable(QStringLiteral("compared ") + programs.at(p)),
            runs, f.median, f.low, f.high, megabytes / f.median);
        if (p > 0)
            std::printf("  built quilvane-cli / compared: %.3f\n", cli.median / f.median);
    }
    if (forget >= 0)
        std::printf("forgetting a finished job (history --keep-jobs 0): %.3f s\n", forget);
    std::printf("perl -pi (same substitution, no sync):                   %.3f s, %.1f MiB/s\n",
        perl, megabytes / perl);
    std::printf("speed-up over perl: %.2fx; same bytes as perl: %s\n", perl / cli.median,
        same ? "yes" : "no");
    return same ? 0 : 1;
}
