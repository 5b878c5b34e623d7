#include "background/applyjournal.h"
#include "cli/commands.h"
#include "core/journal.h"
#include "renamers/renamejournal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace quilvane {

namespace {
FileOperations *g_files = nullptr;

void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString kindName(const QString &kind)
{
    if (kind == u"background")
        return QStringLiteral("background change");
    if (kind == u"number")
        return QStringLiteral("numbering");
    if (kind == u"lowercase")
        return QStringLiteral("lowercasing");
    return kind;
}

QString stateName(JobState state)
{
    switch (state) {
    case JobState::Running:
        return QStringLiteral("running");
    case JobState::Unfinished:
        return QStringLiteral("unfinished");
    case JobState::Undoing:
        return QStringLiteral("undo cut short");
    case JobState::Done:
        return QStringLiteral("done");
    case JobState::Failed:
        return QStringLiteral("failed");
    }
    return QString();
}

// "job ID (numbering in /folder, 12 files)"
QString jobName(const JobInfo &info)
{
    return QStringLiteral("job %1 (%2 in %3, %4 %5)")
        .arg(info.id, kindName(info.kind), shown(info.folder))
        .arg(info.count)
        .arg(info.kind == u"background" ? QStringLiteral("pages") : QStringLiteral("entries"));
}

QString describe(const JobProblem &problem)
{
    switch (problem.kind) {
    case JobProblem::Changed:
        return QStringLiteral("'%1' was changed after the job").arg(shown(problem.path));
    case JobProblem::Missing:
        return QStringLiteral("'%1' is gone").arg(shown(problem.path));
    case JobProblem::Taken:
        return QStringLiteral("'%1' now holds another file").arg(shown(problem.path));
    case JobProblem::KeptMissing:
        return QStringLiteral("the journal lost the old content of '%1'").arg(shown(problem.path));
    case JobProblem::Failed:
        return problem.detail.isEmpty() ? shown(problem.path) : problem.detail;
    }
    return QString();
}

QString problemLines(const QList<JobProblem> &problems)
{
    QString text;
    for (const JobProblem &problem : problems)
        text += QStringLiteral("  ") + describe(problem) + u'\n';
    return text;
}

JobRunners runners()
{
    static const LocalFolderReader reader;
    JobRunners all;
    all.add(QStringLiteral("background"), runBackgroundJob);
    const auto renames
        = [](Job &job, JobAction action) { return runRenameJob(job, action, reader); };
    all.add(QStringLiteral("number"), renames);
    all.add(QStringLiteral("lowercase"), renames);
    return all;
}

QString helpText(const QCommandLineParser &parser, const QString &command)
{
    return parser.helpText().replace(
        QCoreApplication::applicationFilePath(), QStringLiteral("quilvane-cli ") + command);
}

// Parses; on a usage error or --help prints and sets the exit code.
bool parse(QCommandLineParser &parser, const QStringList &arguments, int &exitCode)
{
    const QString command = arguments.value(0);
    const QCommandLineOption help(
        { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Show this help."));
    parser.addOption(help);
    if (!parser.parse(arguments)) {
        print(stderr, QStringLiteral("quilvane-cli %1: %2\n\n").arg(command, parser.errorText()));
        print(stderr, helpText(parser, command));
        exitCode = ExitUsage;
        return false;
    }
    if (parser.isSet(help)) {
        print(stdout, helpText(parser, command));
        exitCode = ExitSuccess;
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        print(stderr,
            QStringLiteral("quilvane-cli %1: unexpected argument '%2'\n")
                .arg(command, parser.positionalArguments().first()));
        exitCode = ExitUsage;
        return false;
    }
    return true;
}

int fail(const QString &command, const QString &text)
{
    print(stderr, QStringLiteral("quilvane-cli %1: %2\n").arg(command, text));
    return ExitFailure;
}
} // namespace

FileOperations &commandFiles()
{
    static LocalFileOperations local;
    return g_files ? *g_files : local;
}

void setCommandFiles(FileOperations *files)
{
    g_files = files;
}

JobStore &commandJobs()
{
    static JobStore store(commandFiles());
    static const bool pruned = (store.prune(JournalLimits::load()), true);
    Q_UNUSED(pruned);
    return store;
}

int refuseIfBlocked(const QString &command, const QString &path)
{
    const QList<JobInfo> blocking = commandJobs().blocking(path);
    if (blocking.isEmpty())
        return ExitSuccess;
    const JobInfo &job = blocking.first();
    if (job.state == JobState::Running)
        return fail(command,
            QStringLiteral("'%1' is being changed by %2 in another program; try again when it "
                           "has ended.")
                .arg(shown(path), jobName(job)));
    return fail(command,
        QStringLiteral("'%1' has an unfinished %2 (started %3).\n"
                       "Run 'quilvane-cli recover --finish' to finish it or 'quilvane-cli "
                       "recover --rollback' to roll it back (add '--job %4' for this job only).")
            .arg(shown(path), jobName(job),
                job.created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), job.id));
}

int runRecoverCommand(const QStringList &arguments)
{
    const QString command = QStringLiteral("recover");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Finishes or rolls back every job that was cut short (the program killed, the power\n"
        "lost), or the one given with --job. Afterwards no work file, temporary name or\n"
        "journal of the job is left. A finished job stays undoable."));
    const QCommandLineOption finish(
        QStringLiteral("finish"), QStringLiteral("Carry the jobs through to their end."));
    const QCommandLineOption rollback(QStringLiteral("rollback"),
        QStringLiteral("Put everything back as it was before the jobs."));
    const QCommandLineOption job(QStringLiteral("job"),
        QStringLiteral("Only this job (see 'history')."), QStringLiteral("ID"));
    parser.addOptions({ finish, rollback, job });
    int exitCode = ExitSuccess;
    if (!parse(parser, arguments, exitCode))
        return exitCode;
    if (parser.isSet(finish) == parser.isSet(rollback)) {
        print(stderr,
            QStringLiteral("quilvane-cli recover: give either --finish or --rollback\n\n")
                + helpText(parser, command));
        return ExitUsage;
    }
    const JobAction action = parser.isSet(finish) ? JobAction::Finish : JobAction::Rollback;

    JobStore &store = commandJobs();
    QStringList ids;
    if (parser.isSet(job)) {
        ids.append(parser.value(job));
    } else {
        for (const JobInfo &info : store.jobs()) {
            if (info.needsRecovery())
                ids.append(info.id);
        }
    }
    if (ids.isEmpty()) {
        print(stdout, QStringLiteral("No job needs recovery.\n"));
        return ExitSuccess;
    }
    int result = ExitSuccess;
    for (const QString &id : std::as_const(ids)) {
        QString error;
        const std::unique_ptr<Job> opened = store.open(id, &error);
        if (!opened) {
            result = fail(command, error);
            continue;
        }
        if (!opened->info().needsRecovery()) {
            result = fail(command,
                QStringLiteral("%1 is %2; there is nothing to recover")
                    .arg(jobName(opened->info()), stateName(opened->info().state)));
            continue;
        }
        const JobInfo info = opened->info();
        const JobOutcome outcome = runners().run(*opened, action);
        if (outcome.ok) {
            print(stdout,
                QStringLiteral("%1 %2.\n")
                    .arg(action == JobAction::Finish ? QStringLiteral("Finished")
                                                     : QStringLiteral("Rolled back"),
                        jobName(info)));
            continue;
        }
        result = fail(command,
            QStringLiteral("%1 could not be %2; its journal is kept:\n%3")
                .arg(jobName(info),
                    action == JobAction::Finish ? QStringLiteral("finished")
                                                : QStringLiteral("rolled back"),
                    problemLines(outcome.problems)));
    }
    return result;
}

int runUndoCommand(const QStringList &arguments)
{
    const QString command = QStringLiteral("undo");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Undoes the last finished job, or the one given with --job: pages get their old content\n"
        "back, files their old names. Nothing is done when something the undo would touch has\n"
        "changed since the job."));
    const QCommandLineOption job(QStringLiteral("job"),
        QStringLiteral("The job to undo (see 'history')."), QStringLiteral("ID"));
    parser.addOption(job);
    int exitCode = ExitSuccess;
    if (!parse(parser, arguments, exitCode))
        return exitCode;

    JobStore &store = commandJobs();
    QString id = parser.value(job);
    if (id.isEmpty()) {
        // The newest job: an unfinished one is recovered first, not passed over.
        for (const JobInfo &info : store.jobs()) {
            if (info.isFinished() || info.needsRecovery()) {
                id = info.id;
                break;
            }
        }
        if (id.isEmpty())
            return fail(command, QStringLiteral("there is no finished job to undo"));
    }
    QString error;
    const std::unique_ptr<Job> opened = store.open(id, &error);
    if (!opened)
        return fail(command, error);
    const JobInfo info = opened->info();
    if (info.needsRecovery())
        return fail(command,
            QStringLiteral("%1 is %2: run 'quilvane-cli recover --finish' or "
                           "'quilvane-cli recover --rollback' first")
                .arg(jobName(info), stateName(info.state)));
    const JobOutcome outcome = runners().run(*opened, JobAction::Undo);
    if (outcome.ok) {
        print(stdout, QStringLiteral("Undid %1.\n").arg(jobName(info)));
        return ExitSuccess;
    }
    if (outcome.refused)
        return fail(command,
            QStringLiteral("cannot undo %1; nothing was changed:\n%2")
                .arg(jobName(info), problemLines(outcome.problems)));
    return fail(command,
        QStringLiteral("the undo of %1 stopped:\n%2Run 'quilvane-cli recover --finish' to "
                       "complete it or 'quilvane-cli recover --rollback' to go back.")
            .arg(jobName(info), problemLines(outcome.problems)));
}

int runHistoryCommand(const QStringList &arguments)
{
    const QString command = QStringLiteral("history");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lists the journaled jobs, newest first, with the ID that 'undo' and 'recover' take.\n"
        "Finished jobs are kept for undo until they are older than the days limit or more\n"
        "finished jobs than the jobs limit are newer; the limits are kept in quilvane.conf."));
    const QCommandLineOption days(QStringLiteral("keep-days"),
        QStringLiteral("Keep finished jobs this many days (default 30)."), QStringLiteral("N"));
    const QCommandLineOption jobs(QStringLiteral("keep-jobs"),
        QStringLiteral("Keep at most this many finished jobs (default 20)."), QStringLiteral("N"));
    parser.addOptions({ days, jobs });
    int exitCode = ExitSuccess;
    if (!parse(parser, arguments, exitCode))
        return exitCode;

    JournalLimits limits = JournalLimits::load();
    for (const auto &[option, value] :
        { std::pair { &days, &limits.days }, std::pair { &jobs, &limits.jobs } }) {
        if (!parser.isSet(*option))
            continue;
        bool ok = false;
        *value = parser.value(*option).toInt(&ok);
        if (!ok || *value < 0) {
            print(stderr,
                QStringLiteral("quilvane-cli history: --%1 takes a whole number of 0 or more\n")
                    .arg(option->names().first()));
            return ExitUsage;
        }
    }
    JobStore &store = commandJobs();
    if (parser.isSet(days) || parser.isSet(jobs)) {
        if (!limits.save())
            return fail(command, QStringLiteral("cannot write '%1'").arg(settingsFile()));
        store.prune(limits);
        print(stdout,
            QStringLiteral("Finished jobs are kept %1 days, at most %2 of them.\n")
                .arg(limits.days)
                .arg(limits.jobs));
    }
    const QList<JobInfo> list = store.jobs();
    if (list.isEmpty())
        print(stdout, QStringLiteral("No journaled job.\n"));
    for (const JobInfo &info : list) {
        print(stdout,
            QStringLiteral("%1  %2  %3  %4  %5  %6  %7\n")
                .arg(info.id, info.created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                    stateName(info.state).leftJustified(14), kindName(info.kind).leftJustified(17),
                    QString::number(info.count).rightJustified(6), shown(info.folder), info.title));
    }
    return ExitSuccess;
}

} // namespace quilvane
