/*
 * Runs the journal commands: recover finishes or rolls back cut-short jobs, undo reverses a
 * finished one, and history lists jobs, shows one, or sets how long they are kept. It also holds
 * the shared file layer, job store and blocking check that other commands use. Each command checks
 * its arguments, refuses while the store reports itself untrusted, opens the job by ID and passes
 * it to runChosenJob together with runners(), which picks the background or rename runner by job
 * kind. Stop signals are held only while a stoppable job runs. The outcome's flags (stopped, ok,
 * refused, nothingBegun, leftAlone, problems) then choose the message and the exit code. The
 * output helpers measure terminal columns with wcswidth under C.UTF-8.
 */
#include "background/applyjournal.h"
#include "cli/commands.h"
#include "cli/stopsignals.h"
#include "cli/terminalprogress.h"
#include "core/filenames.h"
#include "core/journal.h"
#include "core/pathrules.h"
#include "renamers/folderreader.h"
#include "renamers/renamejournal.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QSet>

#include <clocale>
#include <cwchar>
#include <optional>
#include <string>

#include <locale.h>

namespace quilvane {

namespace {
// Null until setCommandFiles is called; commandFiles then falls back to the local file layer.
FileOperations *g_files = nullptr;

// The translated word for a job kind in messages. An unknown kind is shown as it is.
QString kindName(const QString &kind)
{
    if (kind == u"background")
        return QCoreApplication::translate("JobCommands", "background change");
    if (kind == u"number")
        return QCoreApplication::translate("JobCommands", "numbering");
    if (kind == u"lowercase")
        return QCoreApplication::translate("JobCommands", "lowercasing");
    return kind;
}

// The translated state for people; stateToken gives the fixed word for scripts.
QString stateName(JobState state)
{
    switch (state) {
    case JobState::Running:
        return QCoreApplication::translate("JobCommands", "running");
    case JobState::Unfinished:
        return QCoreApplication::translate("JobCommands", "unfinished");
    case JobState::Undoing:
        return QCoreApplication::translate("JobCommands", "undo cut short");
    case JobState::Done:
        return QCoreApplication::translate("JobCommands", "done");
    case JobState::Failed:
        return QCoreApplication::translate("JobCommands", "failed");
    case JobState::Damaged:
        return QCoreApplication::translate("JobCommands", "damaged");
    }
    return QString();
}

// "job ID (numbering in /folder, 12 files)"
QString jobName(const Invocation &cli, const JobInfo &info)
{
    // The noun follows the kind and the count: a background job counts pages and the others count
    // entries. The singular is used only when the count is 1, so 0 gives "entries".
    return QCoreApplication::translate("JobCommands", "job %1 (%2 in '%3', %4 %5)")
        .arg(info.id, kindName(info.kind), cli.shown(info.folder))
        .arg(info.count)
        .arg(info.kind == u"background"
                ? (info.count == 1 ? QCoreApplication::translate("JobCommands", "page")
                                   : QCoreApplication::translate("JobCommands", "pages"))
                : (info.count == 1 ? QCoreApplication::translate("JobCommands", "entry")
                                   : QCoreApplication::translate("JobCommands", "entries")));
}

// Each problem goes on its own line, indented two spaces, to follow a heading line in a message.
// An empty list gives an empty string.
QString problemLines(const QList<JobProblem> &problems)
{
    QStringList lines;
    for (const JobProblem &problem : problems)
        lines.append(QStringLiteral("  ") + describeJobProblem(problem));
    return lines.join(u'\n');
}

// What a background job's finish (forward) or its rollback or undo did, page by page; the
// pages are replaced together, so the lines follow the end of the job. Pages changed since the
// job were left as they are and are not listed.
void printBackgroundChanges(const Invocation &cli, const BackgroundUndoPreview &files, bool forward,
    const QList<JobProblem> &leftAlone)
{
    // Paths the runner reported as left alone are collected so that neither listing below shows
    // them.
    QSet<QString> left;
    for (const JobProblem &problem : leftAlone)
        left.insert(problem.path);
    const QString background = fileNameFromPath(files.background);
    for (const QString &page : files.pages) {
        if (left.contains(page))
            continue;
        // Going forward, each page now names the background; going backward, the page has its old
        // content back.
        if (forward) {
            printChange(cli, backgroundPageJson(cli, page, background),
                backgroundPageLine(cli, page, background));
            continue;
        }
        QJsonObject json { { QStringLiteral("restored"), true } };
        putPath(json, QStringLiteral("page"), page, cli.paths());
        printChange(cli, json,
            QCoreApplication::translate("JobCommands", "%1: old content back")
                .arg(cli.shown(page)));
    }
    // What each file listed becomes: backward as the undo says; forward, the job itself made
    // the files an undo removes, and replaced (the background file) or removed those it puts
    // back.
    struct Change
    {
        const char *key;
        Text word;
    };
    const Change create { "create", { QT_TRANSLATE_NOOP("CommandLineHelp", "create") } };
    const Change replace { "replace", { QT_TRANSLATE_NOOP("CommandLineHelp", "replace") } };
    const Change remove { "remove", { QT_TRANSLATE_NOOP("CommandLineHelp", "remove") } };
    const Change putBack { "restore", { QT_TRANSLATE_NOOP("CommandLineHelp", "put back") } };
    const auto list = [&](const QStringList &paths, bool made) {
        for (const QString &path : paths) {
            if (left.contains(path))
                continue;
            // Trace: backward, removed files are removed and restored files are put back. Forward,
            // the job itself created the files an undo would remove; of the files an undo would
            // put back, the background file is replaced and the others are removed.
            const Change &change = !forward ? (made ? remove : putBack)
                : made                      ? create
                : path == files.background  ? replace
                                            : remove;
            QJsonObject json;
            putPath(json, QLatin1String(change.key), path, cli.paths());
            printChange(cli, json, change.word() + u' ' + cli.shown(path));
        }
    };
    // Files put back are listed before files removed, for both directions.
    list(files.restored, false);
    list(files.removed, true);
}

// The runners of every kind of job; a verbose run lists each rename as it is made.
JobRunners runners(const Invocation &cli, ProgressSink *progress)
{
    // Static, so the rename lambda can use it without a capture after runners() has returned.
    static const LocalFolderReader reader;
    JobRunners all;
    all.add(QStringLiteral("background"), [&cli, progress](Job &job, JobAction action) {
        // Without --verbose the runner works directly; the preview is needed only to list changes.
        if (!cli.verbose())
            return runBackgroundJob(job, action, progress);
        // The preview must come before the run, because a finished run removes the journal it is
        // read from.
        BackgroundUndoPreview files; // read before the job's journal goes
        previewBackgroundUndo(job, files);
        // Finish of a job that was not undoing goes forward. Finish of an undoing job completes
        // the undo, which goes backward, and Rollback flips each case. Trace: Undo on a Done job
        // compares false with true, which gives backward.
        const bool forward
            = (action == JobAction::Finish) == (job.info().state != JobState::Undoing);
        const JobOutcome outcome = runBackgroundJob(job, action, progress);
        if (outcome.ok)
            printBackgroundChanges(cli, files, forward, outcome.leftAlone);
        return outcome;
    });
    // Empty unless verbose, so the rename runner reports each move only when lines are wanted.
    RenameJobMoved moved;
    if (cli.verbose())
        moved = [&cli](const QString &from, const QString &to) {
            printChange(cli, renameJson(cli, from, to), renameLine(cli, from, to));
        };
    // Number and lowercase share one runner. It holds its own copy of the callback and the
    // progress pointer, which must outlive the run.
    const auto renames = [moved, progress](Job &job, JobAction action) {
        return runRenameJob(job, action, reader, progress, moved);
    };
    all.add(QStringLiteral("number"), renames, true);
    all.add(QStringLiteral("lowercase"), renames, true);
    return all;
}

// The jobs whose steps stop at a signal and take themselves back.
bool stoppable(const JobInfo &info)
{
    // Only jobs of these kinds get StopSignals while they run; any other kind runs without them.
    return info.kind == u"number" || info.kind == u"lowercase" || info.kind == u"background";
}

// The journal commands take no files, and a --job given takes an ID: an empty one (a script's
// unset variable) must not stand for the newest job.
bool checkNoOperands(const Invocation &cli, int &exitCode)
{
    if (!cli.files().isEmpty()) {
        exitCode
            = cli.usageError(QCoreApplication::translate("JobCommands", "unexpected argument '%1'")
                                 .arg(cli.files().first()));
        return false;
    }
    // An --job given as "--job=" is refused, where leaving out --job would mean the newest or
    // every job.
    if (cli.isSet("job") && cli.value("job").isEmpty()) {
        exitCode
            = cli.usageError(QCoreApplication::translate("JobCommands", "--job needs a job ID"));
        return false;
    }
    return true;
}

QString started(const JobInfo &info)
{
    // Local wall time in a fixed form, used in the refusal and in a job's details.
    return shownTime(info.createdAt).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

int runRecover(Invocation &cli)
{
    int exitCode = ExitSuccess;
    if (!checkNoOperands(cli, exitCode))
        return exitCode;
    // Exactly one of the two is required; both or neither is a usage error.
    if (cli.isSet("finish") == cli.isSet("rollback"))
        return cli.usageError(
            QCoreApplication::translate("JobCommands", "give either --finish or --rollback"));
    const JobAction action = cli.isSet("finish") ? JobAction::Finish : JobAction::Rollback;

    JobStore &store = commandJobs();
    // A non-empty message from untrusted() ends the command before any journal is read.
    if (const QString unsafe = store.untrusted(); !unsafe.isEmpty())
        return cli.refuse(unsafe);
    QStringList ids;
    // An explicit ID is taken as given, even if it needs no recovery; that case is refused below.
    // Without one, every job needing recovery is taken.
    if (cli.isSet("job")) {
        ids.append(cli.value("job"));
    } else {
        for (const JobInfo &info : store.jobs()) {
            if (info.needsRecovery())
                ids.append(info.id);
        }
    }
    // Nothing to recover is a success. Jobs another program is running are only mentioned, never
    // touched.
    if (ids.isEmpty()) {
        printSummary(cli, QCoreApplication::translate("JobCommands", "No job needs recovery."),
            QString(), 0);
        // A job another program is running is not cut short; whoever asks may be waiting for it.
        for (const JobInfo &info : store.jobs()) {
            if (info.state == JobState::Running)
                cli.note(
                    QCoreApplication::translate("JobCommands", "%1 is being run by another program")
                        .arg(jobName(cli, info)));
        }
        return ExitSuccess;
    }
    int result = ExitSuccess;
    // Jobs are handled one after another. A failure makes the result ExitFailure but moves on to
    // the next job; a stop signal ends the loop at once.
    for (const QString &id : std::as_const(ids)) {
        QString error;
        const std::unique_ptr<Job> opened = store.open(id, &error);
        if (!opened) {
            result = cli.refuse(error);
            continue;
        }
        const JobInfo info = opened->info();
        if (!info.needsRecovery()) {
            result = cli.refuse(
                QCoreApplication::translate("JobCommands", "%1 is %2; there is nothing to recover")
                    .arg(jobName(cli, info), stateName(info.state)));
            continue;
        }
        // A rename job's recovery stops at a signal, where it is: the journal keeps the way.
        std::optional<StopSignals> stop;
        // The signal handlers live only for this job's iteration, and only for the stoppable
        // kinds.
        if (stoppable(info))
            stop.emplace();
        TerminalProgress progress = progressFor(cli);
        const JobOutcome outcome = runChosenJob(store, *opened, action,
            [&](Job &job, JobAction a) { return runners(cli, &progress).run(job, a); });
        // Progress is ended before any summary or refusal, so no progress line is left mixed with
        // them.
        progress.end();
        if (outcome.stopped) {
            cli.refuse(
                QCoreApplication::translate(
                    "JobCommands", "stopped %2 by %1; it still waits for 'quilvane-cli recover'")
                    .arg(QString::fromLatin1(StopSignals::caughtName()), jobName(cli, info)));
            // The jobs not yet reached stay as they are and still wait for recover.
            return StopSignals::exitCode();
        }
        if (outcome.ok) {
            // A job stopped before its first change reports a count of 0 rather than its file
            // count.
            if (outcome.nothingBegun)
                printSummary(cli,
                    QCoreApplication::translate("JobCommands",
                        "%1 had not changed anything yet; only its work files "
                        "were removed.")
                        .arg(jobName(cli, info)),
                    info.id, 0);
            else
                printSummary(cli,
                    (action == JobAction::Finish
                            ? QCoreApplication::translate("JobCommands", "Finished %1.")
                            : QCoreApplication::translate("JobCommands", "Rolled back %1."))
                        .arg(jobName(cli, info)),
                    info.id, info.count);
            // Files left alone do not make the run fail; they are reported after the summary.
            if (!outcome.leftAlone.isEmpty())
                cli.note(
                    QCoreApplication::translate("JobCommands", "these are left as they are:\n%1")
                        .arg(problemLines(outcome.leftAlone)));
            continue;
        }
        result = cli.refuse((action == JobAction::Finish
                ? QCoreApplication::translate(
                    "JobCommands", "%1 could not be finished; its journal is kept:\n%2")
                : QCoreApplication::translate(
                    "JobCommands", "%1 could not be rolled back; its journal is kept:\n%2"))
                                .arg(jobName(cli, info), problemLines(outcome.problems)));
    }
    return result;
}

int runUndo(Invocation &cli)
{
    int exitCode = ExitSuccess;
    if (!checkNoOperands(cli, exitCode))
        return exitCode;
    JobStore &store = commandJobs();
    if (const QString unsafe = store.untrusted(); !unsafe.isEmpty())
        return cli.refuse(unsafe);
    QString id = cli.value("job");
    // Empty only when --job was not given at all, since checkNoOperands already refused an empty
    // --job.
    if (id.isEmpty()) {
        // The newest job: an unfinished one is recovered first, not passed over.
        id = store.newestJob();
        if (id.isEmpty())
            return cli.refuse(
                QCoreApplication::translate("JobCommands", "there is no finished job to undo"));
    }
    QString error;
    const std::unique_ptr<Job> opened = store.open(id, &error);
    if (!opened)
        return cli.refuse(error);
    const JobInfo info = opened->info();
    // A cut-short job must be recovered before it can be undone; undo never recovers it itself.
    if (info.needsRecovery())
        return cli.refuse(QCoreApplication::translate("JobCommands",
            "%1 is %2: run 'quilvane-cli recover --finish' or "
            "'quilvane-cli recover --rollback' first")
                              .arg(jobName(cli, info), stateName(info.state)));
    std::optional<StopSignals> stop;
    if (stoppable(info))
        stop.emplace();
    TerminalProgress progress = progressFor(cli);
    const JobOutcome outcome = runChosenJob(store, *opened, JobAction::Undo,
        [&](Job &job, JobAction action) { return runners(cli, &progress).run(job, action); });
    progress.end();
    if (outcome.stopped) {
        const QString signal = QString::fromLatin1(StopSignals::caughtName());
        // outcome.left means the undo could not be taken back fully after the stop, so the job
        // needs recover. Otherwise everything was put back as before the undo.
        if (outcome.left)
            cli.refuse(QCoreApplication::translate("JobCommands",
                "the undo of %2 was stopped by %1, and stopped again while going "
                "back; run 'quilvane-cli recover --finish' to complete the undo or "
                "'quilvane-cli recover --rollback' to go back.")
                           .arg(signal, jobName(cli, info)));
        else
            cli.refuse(QCoreApplication::translate("JobCommands",
                "the undo of %2 was stopped by %1; everything is as it was before "
                "the undo")
                           .arg(signal, jobName(cli, info)));
        return StopSignals::exitCode();
    }
    if (outcome.ok) {
        printSummary(cli,
            QCoreApplication::translate("JobCommands", "Undid %1.").arg(jobName(cli, info)),
            info.id, info.count);
        return ExitSuccess;
    }
    // refused means a check failed before anything changed. Any other failure stopped partway and
    // needs recover.
    if (outcome.refused)
        return cli.refuse(
            QCoreApplication::translate("JobCommands", "cannot undo %1; nothing was changed:\n%2")
                .arg(jobName(cli, info), problemLines(outcome.problems)));
    return cli.refuse(QCoreApplication::translate("JobCommands",
        "the undo of %1 stopped:\n%2\nRun 'quilvane-cli recover --finish' to "
        "complete it or 'quilvane-cli recover --rollback' to go back.")
                          .arg(jobName(cli, info), problemLines(outcome.problems)));
}

// A job's state as scripts read it, the same in every language.
QString stateToken(JobState state)
{
    // Untranslated words, fixed for scripts reading --json.
    switch (state) {
    case JobState::Running:
        return QStringLiteral("running");
    case JobState::Unfinished:
        return QStringLiteral("unfinished");
    case JobState::Undoing:
        return QStringLiteral("undoing");
    case JobState::Done:
        return QStringLiteral("done");
    case JobState::Failed:
        return QStringLiteral("failed");
    case JobState::Damaged:
        return QStringLiteral("damaged");
    }
    return QString();
}

QString isoTime(const QDateTime &time)
{
    // Converting to a fixed offset equal to the time's own makes the ISO string carry that offset
    // explicitly.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

QJsonObject jobJson(const Invocation &cli, const JobInfo &info)
{
    QJsonObject job { { QStringLiteral("id"), info.id }, { QStringLiteral("command"), info.kind },
        { QStringLiteral("state"), stateToken(info.state) },
        { QStringLiteral("started"), isoTime(shownTime(info.createdAt)) },
        { QStringLiteral("count"), info.count }, { QStringLiteral("title"), shownJobTitle(info) } };
    // "ended" is present only for jobs that have an end time.
    if (info.endedAt != noTime)
        job.insert(QStringLiteral("ended"), isoTime(shownTime(info.endedAt)));
    putPath(job, QStringLiteral("folder"), info.folder, cli.paths());
    return job;
}

// Columns a terminal gives text, a Chinese character taking two; under C.UTF-8, as the user's
// locale may know no Chinese.
int columnsOf(const QString &text)
{
    // Created once and shared by every call. uselocale switches only this thread for the wcswidth
    // call and is restored at once.
    static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    const std::wstring wide = text.toStdWString();
    int width = -1;
    if (utf8) {
        const locale_t was = ::uselocale(utf8);
        width = ::wcswidth(wide.c_str(), wide.size());
        ::uselocale(was);
    }
    // wcswidth gives -1 when a character is not printable (or when the locale could not be made).
    // The UTF-16 length is used instead.
    return width < 0 ? int(text.size()) : width;
}

// text in at most columns, its middle given up for "…": a folder's start and its own name
// say the most.
QString shortenedMiddle(const QString &text, int columns)
{
    if (columnsOf(text) <= columns)
        return text;
    // The text is cut by code points, so a character outside the BMP is never split into halves.
    const QList<uint> points = text.toUcs4();
    const auto piece = [&](qsizetype from, qsizetype to) {
        return QString::fromUcs4(
            reinterpret_cast<const char32_t *>(points.constData()) + from, to - from);
    };
    // One column is kept for "…", with at least 2 for text. For columns below 3 the result is
    // therefore still 3 columns wide.
    const int room = qMax(columns - 1, 2);
    // The end gets the larger half: it holds the folder's own name.
    qsizetype tail = points.size();
    int used = 0;
    while (tail > 0) {
        const int width = columnsOf(piece(tail - 1, tail));
        // The tail may take room - room/2 columns, the larger half when room is odd. Trace for 20
        // ASCII characters in 10 columns: room is 9, the tail keeps 5 characters and the head 4,
        // giving 4 + "…" + 5 = 10 columns. A wide character that does not fit stops its side
        // short.
        if (used + width > room - room / 2)
            break;
        used += width;
        --tail;
    }
    qsizetype head = 0;
    while (head < tail) {
        const int width = columnsOf(piece(head, head + 1));
        if (used + width > room)
            break;
        used += width;
        ++head;
    }
    return piece(0, head) + QStringLiteral("…") + piece(tail, points.size());
}

// The width the whole job table is fitted to; only the folder column is shortened to fit.
constexpr int TableColumns = 80;

void printJobTable(const Invocation &cli, const QList<JobInfo> &list)
{
    const QStringList header { QCoreApplication::translate("JobCommands", "ID"),
        QCoreApplication::translate("JobCommands", "STATE"),
        QCoreApplication::translate("JobCommands", "COMMAND"),
        QCoreApplication::translate("JobCommands", "FILES"),
        QCoreApplication::translate("JobCommands", "FOLDER") };
    QList<QStringList> rows { header };
    for (const JobInfo &info : list)
        rows.append({ info.id, stateName(info.state), info.kind, QString::number(info.count),
            cli.shown(info.folder) });
    // Widths cover every column but the folder and include the header row. Each column is followed
    // by two spaces.
    QList<int> widths(header.size() - 1, 0);
    for (const QStringList &row : std::as_const(rows)) {
        for (qsizetype c = 0; c < widths.size(); ++c)
            widths[c] = qMax(widths.at(c), columnsOf(row.at(c)));
    }
    int used = 0;
    for (const int width : std::as_const(widths))
        used += width + 2;
    // The folder gets what remains of 80 columns, but never fewer than 16. Trace: widths 20, 10, 9
    // and 5 use 52 columns, leaving 28.
    const int folderColumns = qMax(TableColumns - used, 16);
    for (const QStringList &row : std::as_const(rows)) {
        QString line;
        for (qsizetype c = 0; c < widths.size(); ++c) {
            const QString blanks(widths.at(c) - columnsOf(row.at(c)), u' ');
            // Column 3 is FILES, padded on the left so counts line up to the right.
            line += c == 3 ? blanks + row.at(c) : row.at(c) + blanks; // numbers to the right
            line += QStringLiteral("  ");
        }
        printOut(line + shortenedMiddle(row.last(), folderColumns));
    }
}

// Label: value lines, the values in one column.
void printFields(const QList<QPair<QString, QString>> &fields)
{
    int width = 0;
    for (const auto &field : fields)
        width = qMax(width, columnsOf(field.first));
    // Each label is padded to the widest label plus two spaces, measured in terminal columns.
    for (const auto &[label, value] : fields)
        printOut(label + QString(width + 2 - columnsOf(label), u' ') + value);
}

// One job: what it did, what an undo would do, and whether the undo can run now and why not.
int showJob(Invocation &cli, const QString &id)
{
    JobStore &store = commandJobs();
    JobInfo info;
    bool listed = false;
    // jobs(true) includes records that jobs() may leave out, so a damaged job can still be shown.
    // If an ID repeats, the last match is used.
    for (const JobInfo &job : store.jobs(true)) {
        if (job.id == id) {
            info = job;
            listed = true;
        }
    }
    if (!listed)
        return cli.refuse(
            QCoreApplication::translate("Journal", "there is no job with the ID '%1'").arg(id));

    QList<QPair<QString, QString>> renames; // after the job -> before it
    BackgroundUndoPreview files; // a background change's
    QStringList reasons; // why no undo now
    bool described = false; // the job's changes are known
    // Reasons are gathered in order of precedence. The open error and the preview's problems are
    // added only when no earlier reason exists.
    if (info.state == JobState::Running) {
        reasons.append(
            QCoreApplication::translate("JobCommands", "another program is running the job"));
    } else if (info.needsRecovery()) {
        reasons.append(QCoreApplication::translate("JobCommands",
            "the job was cut short; run 'quilvane-cli recover --finish' or "
            "'quilvane-cli recover --rollback' first"));
    }
    QString error;
    const std::unique_ptr<Job> opened = store.open(id, &error);
    if (!opened && reasons.isEmpty())
        reasons.append(error);
    if (opened) {
        static const LocalFolderReader reader;
        QList<QPair<QString, QString>> before; // before the job -> after it
        // Through the undo's own way in: another program's job in the folder, or a later job
        // on the same files, is the reason the undo would give.
        const JobOutcome check
            = runChosenJob(store, *opened, JobAction::Undo, [&](Job &job, JobAction) {
                  return info.kind == u"background" ? previewBackgroundUndo(job, files)
                                                    : previewRenameUndo(job, reader, before);
              });
        // The pairs are flipped so that each shows what the undo would rename, from the current
        // name to the old one.
        for (const auto &[from, to] : std::as_const(before))
            renames.append({ to, from });
        described = true;
        if (reasons.isEmpty()) {
            for (const JobProblem &problem : check.problems)
                reasons.append(describeJobProblem(problem));
        }
    }
    // These lists are filled only by a background job's preview; for rename jobs they stay empty
    // and print nothing.
    const QList<QPair<Text, const QStringList *>> fileLists {
        { { QT_TRANSLATE_NOOP("CommandLineHelp", "Undo would give back the old content of:") },
            &files.pages },
        { { QT_TRANSLATE_NOOP("CommandLineHelp", "Undo would put back:") }, &files.restored },
        { { QT_TRANSLATE_NOOP("CommandLineHelp", "Undo would remove:") }, &files.removed },
    };

    if (cli.json()) {
        QJsonObject undo { { QStringLiteral("possible"), reasons.isEmpty() },
            { QStringLiteral("reasons"), QJsonArray::fromStringList(reasons) } };
        // Background jobs give three path lists. Other jobs give their renames as "changes". A job
        // that could not be opened gives only possible and reasons.
        if (described && info.kind == u"background") {
            const QList<QPair<const char *, const QStringList *>> lists { { "pages", &files.pages },
                { "restore", &files.restored }, { "remove", &files.removed } };
            for (const auto &[key, list] : lists) {
                QJsonArray paths;
                for (const QString &path : *list) {
                    QJsonObject file;
                    putPath(file, QStringLiteral("path"), path, cli.paths());
                    paths.append(file);
                }
                undo.insert(QLatin1String(key), paths);
            }
        } else if (described) {
            QJsonArray changes;
            for (const auto &[from, to] : std::as_const(renames))
                changes.append(renameJson(cli, from, to));
            undo.insert(QStringLiteral("changes"), changes);
        }
        printJson(
            { { QStringLiteral("job"), jobJson(cli, info) }, { QStringLiteral("undo"), undo } },
            false);
        return ExitSuccess;
    }
    const QString title = shownJobTitle(info);
    QList<QPair<QString, QString>> fields {
        { QCoreApplication::translate("JobCommands", "Job:"), info.id },
        { QCoreApplication::translate("JobCommands", "Command:"),
            title.isEmpty() || title == kindName(info.kind)
                ? info.kind
                : QCoreApplication::translate("JobCommands", "%1 (%2)").arg(info.kind, title) },
        { QCoreApplication::translate("JobCommands", "Folder:"), cli.shown(info.folder) },
        { QCoreApplication::translate("JobCommands", "Started:"), started(info) },
    };
    if (info.endedAt != noTime)
        fields.append({ QCoreApplication::translate("JobCommands", "Ended:"),
            shownTime(info.endedAt).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) });
    fields.append({ QCoreApplication::translate("JobCommands", "State:"), stateName(info.state) });
    fields.append(
        { QCoreApplication::translate("JobCommands", "Files:"), QString::number(info.count) });
    printFields(fields);
    if (described && !renames.isEmpty()) {
        printOut(QCoreApplication::translate("JobCommands", "Undo would rename:"));
        for (const auto &[from, to] : std::as_const(renames))
            printOut(QStringLiteral("  ") + renameLine(cli, from, to));
    }
    for (const auto &[heading, list] : fileLists) {
        if (list->isEmpty())
            continue;
        printOut(heading());
        for (const QString &path : *list)
            printOut(QStringLiteral("  ") + cli.shown(path));
    }
    if (reasons.isEmpty()) {
        printOut(QCoreApplication::translate(
            "JobCommands", "Undo is possible now: quilvane-cli undo --job %1")
                     .arg(info.id));
    } else {
        printOut(QCoreApplication::translate("JobCommands", "Undo is not possible now:"));
        for (const QString &reason : std::as_const(reasons))
            printOut(QStringLiteral("  ") + reason);
    }
    return ExitSuccess;
}

int runHistory(Invocation &cli)
{
    // One job: as an operand or with --job, as undo and recover take it.
    if (cli.files().size() > (cli.isSet("job") ? 0 : 1)) {
        return cli.usageError(QCoreApplication::translate("JobCommands", "unexpected argument '%1'")
                                  .arg(cli.files().last()));
    }
    // value(0) gives an empty string when there is no operand, which means "list every job".
    const QString job = cli.isSet("job") ? cli.value("job") : cli.files().value(0);
    if (cli.isSet("job") && job.isEmpty())
        return cli.usageError(QCoreApplication::translate("JobCommands", "--job needs a job ID"));
    // The saved limits are loaded first, so an option given alone changes only its own limit.
    JournalLimits limits = JournalLimits::load();
    const QList<QPair<const char *, int *>> settings
        = { { "keep-days", &limits.days }, { "keep-jobs", &limits.jobs } };
    const bool setting = cli.isSet("keep-days") || cli.isSet("keep-jobs");
    if (setting && !job.isEmpty())
        return cli.usageError(
            QCoreApplication::translate("JobCommands", "--keep-days and --keep-jobs take no job"));
    for (const auto &[option, value] : settings) {
        if (!cli.isSet(option))
            continue;
        bool ok = false;
        *value = cli.value(option).toInt(&ok);
        // 0 is accepted; text and negative numbers are usage errors.
        if (!ok || *value < 0)
            return cli.usageError(
                QCoreApplication::translate("JobCommands", "--%1 takes a whole number of 0 or more")
                    .arg(QLatin1String(option)));
    }
    if (!job.isEmpty())
        return showJob(cli, job);
    JobStore &store = commandJobs();
    if (const QString unsafe = store.untrusted(); !unsafe.isEmpty())
        return cli.refuse(unsafe);
    QJsonObject document;
    // The new limits are saved first and then applied at once by pruning. A save error ends the
    // command before any listing.
    if (setting) {
        if (const JournalResult saved = limits.save(); !saved)
            return cli.refuse(saved.error);
        store.prune(limits);
        if (cli.json())
            document.insert(QStringLiteral("limits"),
                QJsonObject { { QStringLiteral("days"), limits.days },
                    { QStringLiteral("jobs"), limits.jobs } });
        else
            printOut(QCoreApplication::translate(
                "JobCommands", "Finished jobs are kept %1 days, at most %2 of them.")
                         .arg(limits.days)
                         .arg(limits.jobs));
    }
    // Every record read, so a damaged job shows as one.
    const QList<JobInfo> list = store.jobs(true);
    if (cli.json()) {
        QJsonArray jobs;
        for (const JobInfo &info : list)
            jobs.append(jobJson(cli, info));
        document.insert(QStringLiteral("jobs"), jobs);
        // The JSON document holds "limits" only when a limit was set, followed by every job.
        printJson(document, false);
    } else if (list.isEmpty()) {
        printOut(QCoreApplication::translate("JobCommands", "No journaled job."));
    } else {
        printJobTable(cli, list);
    }
    return ExitSuccess;
}
} // namespace

FileOperations &commandFiles()
{
    // The local layer is used whenever no other layer has been set.
    static LocalFileOperations local;
    return g_files ? *g_files : local;
}

void setCommandFiles(FileOperations *files)
{
    // Must come before the first commandJobs call: the job store captures the file layer once,
    // when it is built.
    g_files = files;
}

JobStore &commandJobs()
{
    // Built on first use with whatever commandFiles gives at that moment.
    static JobStore store(commandFiles());
    // The comma expression makes the static's one-time initialisation prune the journal with the
    // saved limits, once per process.
    static const bool pruned = (store.prune(JournalLimits::load()), true);
    Q_UNUSED(pruned);
    return store;
}

int refuseIfBlocked(const Invocation &cli, const QString &path)
{
    const QList<JobInfo> blocking = commandJobs().blocking(path);
    if (blocking.isEmpty())
        return ExitSuccess;
    // Only the first blocking job is named, even when several are in the way.
    const JobInfo &job = blocking.first();
    // A job running elsewhere only asks the user to wait; an unfinished one points to recover with
    // its ID.
    if (job.state == JobState::Running)
        return cli.refuse(QCoreApplication::translate("JobCommands",
            "'%1' is being changed by %2 in another program; try again when it "
            "has ended.")
                              .arg(cli.shown(path), jobName(cli, job)));
    return cli.refuse(QCoreApplication::translate("JobCommands",
        "'%1' has an unfinished %2 (started %3).\n"
        "Run 'quilvane-cli recover --finish' to finish it or 'quilvane-cli "
        "recover --rollback' to roll it back (add '--job %4' for this job only).")
                          .arg(cli.shown(path), jobName(cli, job), started(job), job.id));
}

const Command &recoverCommand()
{
    // takesFiles is false, so recover gets no --dry-run or --from-stdin. changesFiles stays true,
    // so it does take --verbose.
    static const Command command {
        "recover",
        { QT_TRANSLATE_NOOP("CommandLineHelp", "--finish|--rollback [--job=ID]") },
        { QT_TRANSLATE_NOOP(
            "CommandLineHelp", "Finish or roll back the jobs that were cut short.") },
        { QT_TRANSLATE_NOOP("CommandLineHelp",
            "Finishes or rolls back every job that was cut short (the program killed, the power\n"
            "lost), or the one given with --job. Afterwards no work file, temporary name or\n"
            "journal of the job is left. A finished job stays undoable. A page changed since the\n"
            "job is left as it is; a rollback then keeps the job's journal, which holds the\n"
            "page as it was.") },
        {
            { "finish", 0, nullptr,
                { QT_TRANSLATE_NOOP("CommandLineHelp", "Carry the jobs through to their end.") } },
            { "rollback", 0, nullptr,
                { QT_TRANSLATE_NOOP(
                    "CommandLineHelp", "Put everything back as it was before the jobs.") } },
            { "job", 0, "ID",
                { QT_TRANSLATE_NOOP("CommandLineHelp", "Only this job (see 'history').") } },
        },
        runRecover,
        false,
    };
    return command;
}

const Command &undoCommand()
{
    // Like recover, no file options but --verbose. With no operands, the completions offer nothing
    // after the options.
    static const Command command {
        "undo",
        { QT_TRANSLATE_NOOP("CommandLineHelp", "[--job=ID]") },
        { QT_TRANSLATE_NOOP("CommandLineHelp", "Undo the last finished job, or the one given.") },
        { QT_TRANSLATE_NOOP("CommandLineHelp",
            "Pages get their old content back, files their old names. Nothing is done when\n"
            "something the undo would touch has changed since the job.") },
        { { "job", 0, "ID",
            { QT_TRANSLATE_NOOP("CommandLineHelp", "The job to undo (see 'history').") } } },
        runUndo,
        false,
    };
    return command;
}

const Command &historyCommand()
{
    // Both flags are false, so history takes neither the file options nor --verbose. The second
    // usage line makes the completions offer job IDs as its operand.
    static const Command command {
        "history",
        { QT_TRANSLATE_NOOP("CommandLineHelp", "[--keep-days=N] [--keep-jobs=N]\n[--job=]ID") },
        { QT_TRANSLATE_NOOP("CommandLineHelp",
            "List the journaled jobs or one of them; set how long they stay undoable.") },
        { QT_TRANSLATE_NOOP("CommandLineHelp",
            "Lists the journaled jobs, newest first, with the ID that 'undo' and 'recover' take\n"
            "(it begins with the date and time the job started). Given an ID, shows that job:\n"
            "its files, what an undo would change, and whether the undo can run now and if not,\n"
            "why. Finished jobs are kept for undo until they are older than the days limit or\n"
            "more finished jobs than the jobs limit are newer; the limits are kept in\n"
            "quilvane.conf.") },
        {
            { "job", 0, "ID", { QT_TRANSLATE_NOOP("CommandLineHelp", "Show this job.") } },
            { "keep-days", 0, "N",
                { QT_TRANSLATE_NOOP(
                    "CommandLineHelp", "Keep finished jobs this many days (default 30).") } },
            { "keep-jobs", 0, "N",
                { QT_TRANSLATE_NOOP(
                    "CommandLineHelp", "Keep at most this many finished jobs (default 20).") } },
        },
        runHistory,
        false,
        false,
    };
    return command;
}

} // namespace quilvane
