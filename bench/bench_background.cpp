// The whole command-line background apply (scan, rewrite, sync, replace) on generated pages,
// against `perl -pi` doing the same substitution and against a plain copy of the same pages
// made durable (`cp -r` + `sync -f`), in one run:
//
//   bench_background [--pages N] [--size KB] [--big-mib MIB] [--rounds R] [--settle S]
//                    [--dir FOLDER] [--cli PROGRAM] [--baseline PROGRAM]
//
// Every timed run starts from a fresh copy of the pages whose own writes were synced, after a
// pause (freeing blocks can be slow for a while after a large write on a file system mounted
// with "discard"); the contenders take turns in a different order each round. FOLDER should be
// on the disk the pages would normally live on (not a RAM file system), so the syncs are paid
// for. The machine should be quiet: the figures are medians over the rounds, with their range.
// The jobs' journal goes to a folder beside the pages (the same file system, as under a home
// folder), emptied before each run.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {
// What one child process cost.
struct Cost
{
    double seconds = 0;
    double user = 0;
    double system = 0;
    double peakMiB = 0;
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString g_log; // where the children's output goes
QString g_peak; // where /usr/bin/time writes a child's peak memory
QString g_state; // the children's state and settings folder, where the journal goes

// Runs the program to its end; false (and the log shown) when it fails. A child starts with
// the peak memory of the process that spawned it, so the peak is taken from /usr/bin/time,
// which starts it from a small process of its own, where that is installed.
bool run(QStringList arguments, Cost *cost = nullptr)
{
    const bool timeWrapped = cost && QFileInfo(QStringLiteral("/usr/bin/time")).isExecutable();
    if (timeWrapped) {
        arguments = QStringList { QStringLiteral("/usr/bin/time"), QStringLiteral("-f"),
            QStringLiteral("%M"), QStringLiteral("-o"), g_peak }
            + arguments;
    }
    std::vector<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray log = QFile::encodeName(g_log);
    posix_spawn_file_actions_addopen(
        &actions, STDOUT_FILENO, log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage {};
    if (spawned != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0) {
        QFile output(g_log);
        output.open(QIODevice::ReadOnly);
        std::fprintf(stderr, "%s failed:\n%s\n", argv[0], output.readAll().constData());
        return false;
    }
    if (cost) {
        cost->seconds += double(clock.nsecsElapsed()) / 1e9;
        cost->user += double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6;
        cost->system += double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
        double peakKiB = double(usage.ru_maxrss);
        if (timeWrapped)
            peakKiB = QString::fromLatin1(readFile(g_peak)).trimmed().toDouble();
        cost->peakMiB = std::max(cost->peakMiB, peakKiB / 1024.0);
    }
    return true;
}

QByteArray pageLine()
{
    return "<p>An ordinary line of text, with a <a href=\"next.htm\">link</a>, "
           "a comma and some more words.</p>\r\n";
}

QByteArray pageHead(int index)
{
    return "<html>\r\n<head>\r\n<title>Page " + QByteArray::number(index)
        + "</title>\r\n</head>\r\n<body bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n";
}

QByteArray pageTail()
{
    return "</body>\r\n</html>\r\n";
}

QByteArray makePage(int index, qint64 size)
{
    QByteArray page = pageHead(index);
    while (page.size() + pageLine().size() + 20 < size)
        page += pageLine();
    return page + pageTail();
}

// The page as the substitution leaves it.
QByteArray rewritten(QByteArray page, const QByteArray &image)
{
    return page.replace("<body bgcolor", "<body background=\"" + image + "\"  bgcolor");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One page of about size bytes, written a megabyte at a time.
bool writeBigPage(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pageHead(0)) < 0)
        return false;
    QByteArray block;
    while (block.size() < (1 << 20))
        block += pageLine();
    qint64 written = file.size();
    while (written + block.size() + pageTail().size() <= size)
        written += file.write(block);
    return file.write(pageTail()) > 0 && file.flush();
}

struct Figures
{
    QString name;
    std::vector<Cost> runs;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<double> field(const Figures &figures, double Cost::*member)
{
    std::vector<double> values;
    for (const Cost &cost : figures.runs)
        values.push_back(cost.*member);
    return values;
}

void summarise(const Figures &figures)
{
    const std::vector<double> seconds = field(figures, &Cost::seconds);
    std::printf(
        "  %-22s median %.3f s  [%.3f - %.3f]   user %.3f s  system %.3f s  peak %.1f MiB\n",
        qPrintable(figures.name), median(seconds),
        *std::min_element(seconds.begin(), seconds.end()),
        *std::max_element(seconds.begin(), seconds.end()), median(field(figures, &Cost::user)),
        median(field(figures, &Cost::system)), median(field(figures, &Cost::peakMiB)));
}

double medianSeconds(const Figures &figures)
{
    return median(field(figures, &Cost::seconds));
}

void settle(double seconds)
{
    run({ QStringLiteral("sync") });
    QThread::msleep(static_cast<unsigned long>(seconds * 1000));
}

// A contender: makes its fresh copy (untimed), then runs (timed).
struct Contender
{
    Figures figures;
    std::function<bool()> prepare;
    std::function<bool(Cost *)> timed;
    std::function<bool()> check;
};

// The one-minute load average: other work on the machine shows in the figures.
QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0) : "?";
}

bool runRounds(std::vector<Contender> &contenders, int rounds, double pause)
{
    for (int round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < contenders.size(); ++k) {
            Contender &contender = contenders[(k + size_t(round)) % contenders.size()];
            QDir(g_state).removeRecursively();
            if (!QDir().mkpath(g_state) || !contender.prepare())
                return false;
            settle(pause);
            Cost cost;
            if (!contender.timed(&cost))
                return false;
            if (contender.check && !contender.check()) {
                std::fprintf(stderr, "%s: wrong bytes\n", qPrintable(contender.figures.name));
                return false;
            }
            std::printf("  round %d  %-22s %.3f s   (load %s)\n", round + 1,
                qPrintable(contender.figures.name), cost.seconds, loadAverage().constData());
            std::fflush(stdout);
            contender.figures.runs.push_back(cost);
        }
    }
    return true;
}

bool copyTree(const QString &from, const QString &to)
{
    QDir(to).removeRecursively();
    return run({ QStringLiteral("cp"), QStringLiteral("-r"), from, to });
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Background apply against perl -pi and against cp -r + sync -f."));
    parser.addHelpOption();
    const QCommandLineOption pagesOption(QStringLiteral("pages"),
        QStringLiteral("Pages of the batch, 0 for none (2000)."), QStringLiteral("N"),
        QStringLiteral("2000"));
    const QCommandLineOption sizeOption(QStringLiteral("size"),
        QStringLiteral("Page size in KB (50)."), QStringLiteral("KB"), QStringLiteral("50"));
    const QCommandLineOption bigOption(QStringLiteral("big-mib"),
        QStringLiteral("Size of the one big page in MiB, 0 for none (1024)."),
        QStringLiteral("MIB"), QStringLiteral("1024"));
    const QCommandLineOption roundsOption(QStringLiteral("rounds"),
        QStringLiteral("Runs of each contender (5)."), QStringLiteral("R"), QStringLiteral("5"));
    const QCommandLineOption settleOption(QStringLiteral("settle"),
        QStringLiteral("Pause in seconds after the sync before each run (2)."), QStringLiteral("S"),
        QStringLiteral("2"));
    const QCommandLineOption dirOption(QStringLiteral("dir"),
        QStringLiteral("Where to make the pages (current folder)."), QStringLiteral("FOLDER"),
        QStringLiteral("."));
    const QCommandLineOption cliOption(QStringLiteral("cli"),
        QStringLiteral("The quilvane-cli to measure (the one built beside this)."),
        QStringLiteral("PROGRAM"), QStringLiteral(QUILVANE_CLI));
    const QCommandLineOption baselineOption(QStringLiteral("baseline"),
        QStringLiteral("Another quilvane-cli (an earlier build) to measure in the same rounds."),
        QStringLiteral("PROGRAM"));
    parser.addOptions({ pagesOption, sizeOption, bigOption, roundsOption, settleOption, dirOption,
        cliOption, baselineOption });
    parser.process(app);
    const int pages = parser.value(pagesOption).toInt();
    const qint64 size = parser.value(sizeOption).toLongLong() * 1024;
    const qint64 bigSize = parser.value(bigOption).toLongLong() << 20;
    const int rounds = std::max(1, parser.value(roundsOption).toInt());
    const double pause = parser.value(settleOption).toDouble();
    QStringList programs { parser.value(cliOption) };
    if (parser.isSet(baselineOption))
        programs.append(parser.value(baselineOption));
    // Each program gets a tree of its own, named like its contender.
    const auto programName = [](int k) {
        return k == 0 ? QStringLiteral("quilvane-cli") : QStringLiteral("baseline");
    };

    QTemporaryDir scratch(
        QDir(parser.value(dirOption)).absoluteFilePath(QStringLiteral("bench-XXXXXX")));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "cannot make a folder: %s\n", qPrintable(scratch.errorString()));
        return 1;
    }
    const QDir root(scratch.path());
    g_log = root.filePath(QStringLiteral("child.log"));
    g_peak = root.filePath(QStringLiteral("child.peak"));
    g_state = root.filePath(QStringLiteral("state"));
    // The children inherit these through environ.
    qputenv("XDG_STATE_HOME", QFile::encodeName(g_state));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(g_state));
    const auto path = [&](const QString &name) { return root.filePath(name); };
    root.mkpath(QStringLiteral("pics"));
    // A JPEG by its first bytes: the command takes nothing else as an image.
    writeFile(path(QStringLiteral("pics/bg.jpg")),
        QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(19996, 'j'));
    const QString image = path(QStringLiteral("pics/bg.jpg"));
    bool ok = true;

    if (pages > 0) {
        root.mkpath(QStringLiteral("pages"));
        QStringList names;
        qint64 bytes = 0;
        for (int i = 0; i < pages; ++i) {
            names.append(QStringLiteral("page%1.htm").arg(i, 5, 10, QLatin1Char('0')));
            const QByteArray page = makePage(i, size);
            bytes += page.size();
            if (!writeFile(path(QStringLiteral("pages/") + names.last()), page))
                return 1;
        }
        const auto inTree = [&](const QString &tree) {
            QStringList paths;
            for (const QString &name : names)
                paths.append(path(tree + u'/' + name));
            return paths;
        };
        // Every page of the tree rewritten as the substitution says.
        const auto rewrittenTree = [&](const QString &tree, const QByteArray &name) {
            for (int i = 0; i < pages; ++i) {
                if (readFile(path(tree + u'/' + names.at(i))) != rewritten(makePage(i, size), name))
                    return false;
            }
            return true;
        };
        std::printf("batch: %d pages of %lld bytes, %.1f MB in all, %d rounds\n", pages,
            static_cast<long long>(size), double(bytes) / 1e6, rounds);

        std::vector<Contender> contenders(2 + programs.size());
        for (int k = 0; k < programs.size(); ++k) {
            Contender &contender = contenders[size_t(2 + k)];
            const QString tree = programName(k);
            contender.figures.name = tree;
            contender.prepare = [&, tree] { return copyTree(path("pages"), path(tree)); };
            contender.timed = [&, k, tree](Cost *cost) {
                return run(QStringList { programs.at(k), QStringLiteral("background"),
                               QStringLiteral("--image"), image, QStringLiteral("--name"),
                               QStringLiteral("bg") }
                        + inTree(tree),
                    cost);
            };
            contender.check = [&, tree] { return rewrittenTree(tree, "bg.jpg"); };
        }
        contenders[0].figures.name = QStringLiteral("perl -pi");
        contenders[0].prepare = [&] { return copyTree(path("pages"), path("perl")); };
        contenders[0].timed = [&](Cost *cost) {
            return run(
                QStringList { QStringLiteral("perl"), QStringLiteral("-pi"), QStringLiteral("-e"),
                    QStringLiteral("s/<body(?=[\\s>\\/])/<body background=\"bg.jpg\" /i") }
                    + inTree(QStringLiteral("perl")),
                cost);
        };
        contenders[0].check = [&] { return rewrittenTree(QStringLiteral("perl"), "bg.jpg"); };
        contenders[1].figures.name = QStringLiteral("cp -r + sync -f");
        contenders[1].prepare = [&] {
            QDir(path("copy")).removeRecursively();
            return true;
        };
        contenders[1].timed = [&](Cost *cost) {
            return run({ QStringLiteral("cp"), QStringLiteral("-r"), path("pages"), path("copy") },
                       cost)
                && run({ QStringLiteral("sync"), QStringLiteral("-f"), path("copy") }, cost);
        };
        ok = runRounds(contenders, rounds, pause);
        for (const Contender &contender : contenders)
            QDir(path(contender.figures.name)).removeRecursively();
        for (const char *tree : { "perl", "copy", "pages" })
            QDir(path(tree)).removeRecursively();
        if (ok) {
            for (const Contender &contender : contenders)
                summarise(contender.figures);
            const double perl = medianSeconds(contenders[0].figures);
            const double copy = medianSeconds(contenders[1].figures);
            for (size_t k = 2; k < contenders.size(); ++k) {
                const double ours = medianSeconds(contenders[k].figures);
                std::printf("  %s: speed-up over perl -pi %.2fx (target at least 2x), time of "
                            "cp -r + sync -f %.2fx (target at most 2x)\n",
                    qPrintable(contenders[k].figures.name), perl / ours, ours / copy);
            }
        }
    }

    if (ok && bigSize > 0) {
        root.mkpath(QStringLiteral("big"));
        if (!writeBigPage(path(QStringLiteral("big/big.htm")), bigSize))
            return 1;
        const qint64 bytes = QFileInfo(path(QStringLiteral("big/big.htm"))).size();
        std::printf("one page of %.1f MB, %d rounds\n", double(bytes) / 1e6, rounds);
        std::vector<Contender> contenders(1 + programs.size());
        for (int k = 0; k < programs.size(); ++k) {
            Contender &contender = contenders[size_t(1 + k)];
            const QString tree = programName(k);
            contender.figures.name = tree;
            contender.prepare = [&, tree] { return copyTree(path("big"), path(tree)); };
            contender.timed = [&, k, tree](Cost *cost) {
                return run({ programs.at(k), QStringLiteral("background"),
                               QStringLiteral("--image"), image, path(tree + "/big.htm") },
                    cost);
            };
            // The head of the page tells whether the rewrite is right; the rest is copied.
            contender.check = [&, tree] {
                QFile result(path(tree + "/big.htm"));
                const QByteArray head = rewritten(pageHead(0), "big.jpg");
                return result.open(QIODevice::ReadOnly) && result.read(head.size()) == head
                    && result.size() == bytes + head.size() - pageHead(0).size();
            };
        }
        contenders[0].figures.name = QStringLiteral("cp + sync -f");
        contenders[0].prepare = [&] {
            QFile::remove(path("copy.htm"));
            return true;
        };
        contenders[0].timed = [&](Cost *cost) {
            return run({ QStringLiteral("cp"), path("big/big.htm"), path("copy.htm") }, cost)
                && run({ QStringLiteral("sync"), QStringLiteral("-f"), path("copy.htm") }, cost);
        };
        ok = runRounds(contenders, rounds, pause);
        for (const Contender &contender : contenders)
            QDir(path(contender.figures.name)).removeRecursively();
        QDir(path("big")).removeRecursively();
        QFile::remove(path("copy.htm"));
        if (ok) {
            for (const Contender &contender : contenders)
                summarise(contender.figures);
            const double copy = medianSeconds(contenders[0].figures);
            for (size_t k = 1; k < contenders.size(); ++k) {
                std::printf("  %s: time of cp + sync -f %.2fx (target at most 1.5x), peak memory "
                            "%.1f MiB (target under 64 MiB)\n",
                    qPrintable(contenders[k].figures.name),
                    medianSeconds(contenders[k].figures) / copy,
                    median(field(contenders[k].figures, &Cost::peakMiB)));
            }
        }
    }
    return ok ? 0 : 1;
}
