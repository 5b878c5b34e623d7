// The whole command-line batch (scan, rewrite, apply) on generated pages, against the same
// substitution done by `perl -pi` on a copy of the pages, in one run.
//
//   bench_background [--pages N] [--size KB] [--dir FOLDER]
//
// FOLDER should be on the disk the pages would normally live on (not a RAM file system), so
// the syncs that make the command's result durable are paid for.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace quilvane;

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

double runTimed(const QString &program, const QStringList &arguments, QString *output)
{
    QProcess process;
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
    parser.addOptions({ pagesOption, sizeOption, dirOption });
    parser.process(app);
    const int pages = parser.value(pagesOption).toInt();
    const qint64 size = parser.value(sizeOption).toLongLong() * 1024;

    QTemporaryDir scratch(
        QDir(parser.value(dirOption)).absoluteFilePath(QStringLiteral("bench-XXXXXX")));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "cannot make a folder: %s\n", qPrintable(scratch.errorString()));
        return 1;
    }
    const QDir root(scratch.path());
    root.mkpath(QStringLiteral("cli"));
    root.mkpath(QStringLiteral("perl"));
    root.mkpath(QStringLiteral("pics"));
    // A JPEG by its first bytes: the command takes nothing else as an image.
    writeFile(root.filePath(QStringLiteral("pics/bg.jpg")),
        QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(19996, 'j'));
    QStringList cliPages;
    QStringList perlPages;
    qint64 bytes = 0;
    for (int i = 0; i < pages; ++i) {
        const QByteArray page = makePage(i, size);
        bytes += page.size();
        const QString name = QStringLiteral("page%1.htm").arg(i, 5, 10, QLatin1Char('0'));
        cliPages.append(root.filePath(QStringLiteral("cli/") + name));
        perlPages.append(root.filePath(QStringLiteral("perl/") + name));
        writeFile(cliPages.last(), page);
        writeFile(perlPages.last(), page);
    }
    QProcess::execute(QStringLiteral("sync"), {});

    QString output;
    const double cli = runTimed(QStringLiteral(QUILVANE_CLI),
        QStringList { QStringLiteral("background"), QStringLiteral("--image"),
            root.filePath(QStringLiteral("pics/bg.jpg")), QStringLiteral("--name"),
            QStringLiteral("bg") }
            + cliPages,
        &output);
    if (cli < 0) {
        std::fprintf(stderr, "quilvane-cli failed:\n%s\n", qPrintable(output));
        return 1;
    }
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
    QFile one(cliPages.last());
    QFile two(perlPages.last());
    one.open(QIODevice::ReadOnly);
    two.open(QIODevice::ReadOnly);
    const bool same = one.readAll() == two.readAll();

    const double megabytes = double(bytes) / (1024.0 * 1024.0);
    std::printf("pages: %d of %lld bytes, %.1f MiB in all\n", pages, static_cast<long long>(size),
        megabytes);
    std::printf("quilvane-cli background (scan, rewrite, sync, replace): %.3f s, %.1f MiB/s\n", cli,
        megabytes / cli);
    std::printf("perl -pi (same substitution, no sync):                   %.3f s, %.1f MiB/s\n",
        perl, megabytes / perl);
    std::printf(
        "speed-up over perl: %.2fx; same bytes as perl: %s\n", perl / cli, same ? "yes" : "no");
    return same ? 0 : 1;
}
