#include "background/applyjournal.h"
#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/stopsignals.h"
#include "cli/terminalprogress.h"
#include "core/filenames.h"
#include "core/journal.h"
#include "core/messagelanguage.h"
#include "core/pathrules.h"
#include "renamers/folderreader.h"
#include "renamers/renamejournal.h"

#include <QJsonArray>
#include <QSet>

#include <clocale>
#include <cwchar>
#include <optional>
#include <string>

#include <locale.h>

namespace quilvane {

namespace {
FileOperations *g_files = nullptr;

QString kindName(const QString &kind)
{
    if (kind == u"background")
        return localized(QStringLiteral("更改网页背景"), QStringLiteral("background change"));
    if (kind == u"number")
        return localized(QStringLiteral("顺序更名"), QStringLiteral("numbering"));
    if (kind == u"lowercase")
        return localized(QStringLiteral("小写更名"), QStringLiteral("lowercasing"));
    return kind;
}

QString stateName(JobState state)
{
    switch (state) {
    case JobState::Running:
        return localized(QStringLiteral("进行中"), QStringLiteral("running"));
    case JobState::Unfinished:
        return localized(QStringLiteral("未完成"), QStringLiteral("unfinished"));
    case JobState::Undoing:
        return localized(QStringLiteral("撤销中断"), QStringLiteral("undo cut short"));
    case JobState::Done:
        return localized(QStringLiteral("已完成"), QStringLiteral("done"));
    case JobState::Failed:
        return localized(QStringLiteral("失败"), QStringLiteral("failed"));
    case JobState::Damaged:
        return localized(QStringLiteral("日志已损坏"), QStringLiteral("damaged"));
    }
    return QString();
}

// "job ID (numbering in /folder, 12 files)"
QString jobName(const Invocation &cli, const JobInfo &info)
{
    return localized(QStringLiteral("作业 %1（%2，目录“%3”，%4 %5）"),
        QStringLiteral("job %1 (%2 in '%3', %4 %5)"))
        .arg(info.id, kindName(info.kind), cli.shown(info.folder))
        .arg(info.count)
        .arg(info.kind == u"background"
                ? localized(QStringLiteral("个网页"),
                    info.count == 1 ? QStringLiteral("page") : QStringLiteral("pages"))
                : localized(QStringLiteral("项"),
                    info.count == 1 ? QStringLiteral("entry") : QStringLiteral("entries")));
}

QString describe(const Invocation &cli, const JobProblem &problem)
{
    const QString path = cli.shown(problem.path);
    switch (problem.kind) {
    case JobProblem::Changed:
        return localized(QStringLiteral("“%1”在作业之后被改动过"),
            QStringLiteral("'%1' was changed after the job"))
            .arg(path);
    case JobProblem::Missing:
        return localized(QStringLiteral("“%1”已不存在"), QStringLiteral("'%1' is gone")).arg(path);
    case JobProblem::Taken:
        return localized(
            QStringLiteral("“%1”现在是另一个文件"), QStringLiteral("'%1' now holds another file"))
            .arg(path);
    case JobProblem::KeptMissing:
        return localized(QStringLiteral("作业日志中找不到“%1”原来的内容"),
            QStringLiteral("the journal lost the old content of '%1'"))
            .arg(path);
    case JobProblem::Failed:
        return problem.detail.isEmpty() ? path : runMessage(problem.detail, cli.paths());
    case JobProblem::LaterJob:
        return localized(QStringLiteral("请先撤销作业 %1：它在之后改动了“%2”中同样的文件"),
            QStringLiteral("undo job %1 first: it changed the same files in '%2' later"))
            .arg(problem.detail, path);
    }
    return QString();
}

QString problemLines(const Invocation &cli, const QList<JobProblem> &problems)
{
    QStringList lines;
    for (const JobProblem &problem : problems)
        lines.append(QStringLiteral("  ") + describe(cli, problem));
    return lines.join(u'\n');
}

// What a background job's finish (forward) or its rollback or undo did, page by page; the
// pages are replaced together, so the lines follow the end of the job. Pages changed since the
// job were left as they are and are not listed.
void printBackgroundChanges(const Invocation &cli, const BackgroundUndoPreview &files, bool forward,
    const QList<JobProblem> &leftAlone)
{
    QSet<QString> left;
    for (const JobProblem &problem : leftAlone)
        left.insert(problem.path);
    const QString background = fileNameFromPath(files.background);
    for (const QString &page : files.pages) {
        if (left.contains(page))
            continue;
        if (forward) {
            printChange(cli, backgroundPageJson(cli, page, background),
                backgroundPageLine(cli, page, background));
            continue;
        }
        QJsonObject json { { QStringLiteral("restored"), true } };
        putPath(json, QStringLiteral("page"), page, cli.paths());
        printChange(cli, json,
            localized(QStringLiteral("%1：恢复原来的内容"), QStringLiteral("%1: old content back"))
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
    const Change create { "create", { u"新建", u"create" } };
    const Change replace { "replace", { u"替换", u"replace" } };
    const Change remove { "remove", { u"删除", u"remove" } };
    const Change putBack { "restore", { u"放回", u"put back" } };
    const auto list = [&](const QStringList &paths, bool made) {
        for (const QString &path : paths) {
            if (left.contains(path))
                continue;
            const Change &change = !forward ? (made ? remove : putBack)
                : made                      ? create
                : path == files.background  ? replace
                                            : remove;
            QJsonObject json;
            putPath(json, QLatin1String(change.key), path, cli.paths());
            printChange(cli, json, change.word() + u' ' + cli.shown(path));
        }
    };
    list(files.restored, false);
    list(files.removed, true);
}

// The runners of every kind of job; a verbose run lists each rename as it is made.
JobRunners runners(const Invocation &cli, ProgressSink *progress)
{
    static const LocalFolderReader reader;
    JobRunners all;
    all.add(QStringLiteral("background"), [&cli, progress](Job &job, JobAction action) {
        if (!cli.verbose())
            return runBackgroundJob(job, action, progress);
        BackgroundUndoPreview files; // read before the job's journal goes
        previewBackgroundUndo(job, files);
        const bool forward
            = (action == JobAction::Finish) == (job.info().state != JobState::Undoing);
        const JobOutcome outcome = runBackgroundJob(job, action, progress);
        if (outcome.ok)
            printBackgroundChanges(cli, files, forward, outcome.leftAlone);
        return outcome;
    });
    RenameJobMoved moved;
    if (cli.verbose())
        moved = [&cli](const QString &from, const QString &to) {
            printChange(cli, renameJson(cli, from, to), renameLine(cli, from, to));
        };
    const auto renames = [moved, progress](Job &job, JobAction action) {
        return runRenameJob(job, action, reader, progress, moved);
    };
    all.add(QStringLiteral("number"), renames);
    all.add(QStringLiteral("lowercase"), renames);
    return all;
}

// The jobs whose steps stop at a signal and take themselves back.
bool stoppable(const JobInfo &info)
{
    return info.kind == u"number" || info.kind == u"lowercase" || info.kind == u"background";
}

// The journal commands take no files, and a --job given takes an ID: an empty one (a script's
// unset variable) must not stand for the newest job.
bool checkNoOperands(const Invocation &cli, int &exitCode)
{
    if (!cli.files().isEmpty()) {
        exitCode = cli.usageError(
            localized(QStringLiteral("多余的参数“%1”"), QStringLiteral("unexpected argument '%1'"))
                .arg(cli.files().first()));
        return false;
    }
    if (cli.isSet("job") && cli.value("job").isEmpty()) {
        exitCode = cli.usageError(localized(
            QStringLiteral("--job 须给出作业号"), QStringLiteral("--job needs a job ID")));
        return false;
    }
    return true;
}

QString started(const JobInfo &info)
{
    return info.created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

int runRecover(Invocation &cli)
{
    int exitCode = ExitSuccess;
    if (!checkNoOperands(cli, exitCode))
        return exitCode;
    if (cli.isSet("finish") == cli.isSet("rollback"))
        return cli.usageError(localized(QStringLiteral("须给出 --finish 或 --rollback 之一"),
            QStringLiteral("give either --finish or --rollback")));
    const JobAction action = cli.isSet("finish") ? JobAction::Finish : JobAction::Rollback;

    JobStore &store = commandJobs();
    if (const QString unsafe = store.untrusted(); !unsafe.isEmpty())
        return cli.refuse(unsafe);
    QStringList ids;
    if (cli.isSet("job")) {
        ids.append(cli.value("job"));
    } else {
        for (const JobInfo &info : store.jobs()) {
            if (info.needsRecovery())
                ids.append(info.id);
        }
    }
    if (ids.isEmpty()) {
        printSummary(cli,
            localized(
                QStringLiteral("没有需要恢复的作业。"), QStringLiteral("No job needs recovery.")),
            QString(), 0);
        // A job another program is running is not cut short; whoever asks may be waiting for it.
        for (const JobInfo &info : store.jobs()) {
            if (info.state == JobState::Running)
                cli.note(localized(QStringLiteral("%1正由另一个程序进行"),
                    QStringLiteral("%1 is being run by another program"))
                             .arg(jobName(cli, info)));
        }
        return ExitSuccess;
    }
    int result = ExitSuccess;
    for (const QString &id : std::as_const(ids)) {
        QString error;
        const std::unique_ptr<Job> opened = store.open(id, &error);
        if (!opened) {
            result = cli.refuse(runMessage(error, cli.paths()));
            continue;
        }
        const JobInfo info = opened->info();
        if (!info.needsRecovery()) {
            result = cli.refuse(localized(QStringLiteral("%1的状态是“%2”，没有需要恢复的"),
                QStringLiteral("%1 is %2; there is nothing to recover"))
                                    .arg(jobName(cli, info), stateName(info.state)));
            continue;
        }
        // A rename job's recovery stops at a signal, where it is: the journal keeps the way.
        std::optional<StopSignals> stop;
        if (stoppable(info))
            stop.emplace();
        TerminalProgress progress = progressFor(cli);
        const JobOutcome outcome = runChosenJob(store, *opened, action,
            [&](Job &job, JobAction a) { return runners(cli, &progress).run(job, a); });
        progress.end();
        if (outcome.stopped) {
            cli.refuse(
                localized(QStringLiteral("收到 %1，已停止%2；它仍留待“quilvane-cli recover”处理"),
                    QStringLiteral("stopped %2 by %1; it still waits for 'quilvane-cli recover'"))
                    .arg(QString::fromLatin1(StopSignals::caughtName()), jobName(cli, info)));
            return StopSignals::exitCode();
        }
        if (outcome.ok) {
            if (outcome.nothingBegun)
                printSummary(cli,
                    localized(QStringLiteral("%1尚未改动任何文件，只删除了它的工作文件。"),
                        QStringLiteral("%1 had not changed anything yet; only its work files "
                                       "were removed."))
                        .arg(jobName(cli, info)),
                    info.id, 0);
            else
                printSummary(cli,
                    (action == JobAction::Finish ? localized(
                         QStringLiteral("已完成%1。"), QStringLiteral("Finished %1."))
                                                 : localized(QStringLiteral("已恢复%1之前的样子。"),
                                                     QStringLiteral("Rolled back %1.")))
                        .arg(jobName(cli, info)),
                    info.id, info.count);
            if (!outcome.leftAlone.isEmpty())
                cli.note(localized(QStringLiteral("以下文件保持原样：\n%1"),
                    QStringLiteral("these are left as they are:\n%1"))
                             .arg(problemLines(cli, outcome.leftAlone)));
            continue;
        }
        result = cli.refuse((action == JobAction::Finish
                ? localized(QStringLiteral("%1没有能够完成，作业日志仍然保留：\n%2"),
                    QStringLiteral("%1 could not be finished; its journal is kept:\n%2"))
                : localized(QStringLiteral("%1没有能够恢复原状，作业日志仍然保留：\n%2"),
                    QStringLiteral("%1 could not be rolled back; its journal is kept:\n%2")))
                                .arg(jobName(cli, info), problemLines(cli, outcome.problems)));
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
    if (id.isEmpty()) {
        // The newest job: an unfinished one is recovered first, not passed over.
        for (const JobInfo &info : store.jobs()) {
            if (info.isFinished() || info.needsRecovery()) {
                id = info.id;
                break;
            }
        }
        if (id.isEmpty())
            return cli.refuse(localized(QStringLiteral("没有可以撤销的已完成作业"),
                QStringLiteral("there is no finished job to undo")));
    }
    QString error;
    const std::unique_ptr<Job> opened = store.open(id, &error);
    if (!opened)
        return cli.refuse(runMessage(error, cli.paths()));
    const JobInfo info = opened->info();
    if (info.needsRecovery())
        return cli.refuse(localized(QStringLiteral("%1的状态是“%2”：请先运行“quilvane-cli recover "
                                                   "--finish”或“quilvane-cli recover --rollback”"),
            QStringLiteral("%1 is %2: run 'quilvane-cli recover --finish' or "
                           "'quilvane-cli recover --rollback' first"))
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
        if (outcome.left)
            cli.refuse(localized(QStringLiteral("收到 %1，%2的撤销已停止；退回时再次被中断，"
                                                "请运行“quilvane-cli recover --finish”完成撤销，"
                                                "或“quilvane-cli recover --rollback”退回。"),
                QStringLiteral("the undo of %2 was stopped by %1, and stopped again while going "
                               "back; run 'quilvane-cli recover --finish' to complete the undo or "
                               "'quilvane-cli recover --rollback' to go back."))
                           .arg(signal, jobName(cli, info)));
        else
            cli.refuse(localized(
                QStringLiteral("收到 %1，%2的撤销已停止，一切都回到撤销之前的样子"),
                QStringLiteral("the undo of %2 was stopped by %1; everything is as it was before "
                               "the undo"))
                           .arg(signal, jobName(cli, info)));
        return StopSignals::exitCode();
    }
    if (outcome.ok) {
        printSummary(cli,
            localized(QStringLiteral("已撤销%1。"), QStringLiteral("Undid %1."))
                .arg(jobName(cli, info)),
            info.id, info.count);
        return ExitSuccess;
    }
    if (outcome.refused)
        return cli.refuse(localized(QStringLiteral("无法撤销%1，没有改动任何文件：\n%2"),
            QStringLiteral("cannot undo %1; nothing was changed:\n%2"))
                              .arg(jobName(cli, info), problemLines(cli, outcome.problems)));
    return cli.refuse(localized(QStringLiteral("%1的撤销中断了：\n%2\n请运行“quilvane-cli recover "
                                               "--finish”完成它，或“quilvane-cli recover "
                                               "--rollback”退回。"),
        QStringLiteral("the undo of %1 stopped:\n%2\nRun 'quilvane-cli recover --finish' to "
                       "complete it or 'quilvane-cli recover --rollback' to go back."))
                          .arg(jobName(cli, info), problemLines(cli, outcome.problems)));
}

// A job's state as scripts read it, the same in every language.
QString stateToken(JobState state)
{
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
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

QJsonObject jobJson(const Invocation &cli, const JobInfo &info)
{
    QJsonObject job { { QStringLiteral("id"), info.id }, { QStringLiteral("command"), info.kind },
        { QStringLiteral("state"), stateToken(info.state) },
        { QStringLiteral("started"), isoTime(info.created) },
        { QStringLiteral("count"), info.count },
        { QStringLiteral("title"), runMessage(info.title, cli.paths()) } };
    if (info.ended.isValid())
        job.insert(QStringLiteral("ended"), isoTime(info.ended));
    putPath(job, QStringLiteral("folder"), info.folder, cli.paths());
    return job;
}

// Columns a terminal gives text, a Chinese character taking two; under C.UTF-8, as the user's
// locale may know no Chinese.
int columnsOf(const QString &text)
{
    static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    const std::wstring wide = text.toStdWString();
    int width = -1;
    if (utf8) {
        const locale_t was = ::uselocale(utf8);
        width = ::wcswidth(wide.c_str(), wide.size());
        ::uselocale(was);
    }
    return width < 0 ? int(text.size()) : width;
}

// text in at most columns, its middle given up for "…": a folder's start and its own name
// say the most.
QString shortenedMiddle(const QString &text, int columns)
{
    if (columnsOf(text) <= columns)
        return text;
    const QList<uint> points = text.toUcs4();
    const auto piece = [&](qsizetype from, qsizetype to) {
        return QString::fromUcs4(
            reinterpret_cast<const char32_t *>(points.constData()) + from, to - from);
    };
    const int room = qMax(columns - 1, 2);
    // The end gets the larger half: it holds the folder's own name.
    qsizetype tail = points.size();
    int used = 0;
    while (tail > 0) {
        const int width = columnsOf(piece(tail - 1, tail));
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

constexpr int TableColumns = 80;

void printJobTable(const Invocation &cli, const QList<JobInfo> &list)
{
    const QStringList header { localized(QStringLiteral("编号"), QStringLiteral("ID")),
        localized(QStringLiteral("状态"), QStringLiteral("STATE")),
        localized(QStringLiteral("命令"), QStringLiteral("COMMAND")),
        localized(QStringLiteral("文件数"), QStringLiteral("FILES")),
        localized(QStringLiteral("目录"), QStringLiteral("FOLDER")) };
    QList<QStringList> rows { header };
    for (const JobInfo &info : list)
        rows.append({ info.id, stateName(info.state), info.kind, QString::number(info.count),
            cli.shown(info.folder) });
    QList<int> widths(header.size() - 1, 0);
    for (const QStringList &row : std::as_const(rows)) {
        for (qsizetype c = 0; c < widths.size(); ++c)
            widths[c] = qMax(widths.at(c), columnsOf(row.at(c)));
    }
    int used = 0;
    for (const int width : std::as_const(widths))
        used += width + 2;
    const int folderColumns = qMax(TableColumns - used, 16);
    for (const QStringList &row : std::as_const(rows)) {
        QString line;
        for (qsizetype c = 0; c < widths.size(); ++c) {
            const QString blanks(widths.at(c) - columnsOf(row.at(c)), u' ');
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
    for (const auto &[label, value] : fields)
        printOut(label + QString(width + 2 - columnsOf(label), u' ') + value);
}

// One job: what it did, what an undo would do, and whether the undo can run now and why not.
int showJob(Invocation &cli, const QString &id)
{
    JobStore &store = commandJobs();
    JobInfo info;
    bool listed = false;
    for (const JobInfo &job : store.jobs(true)) {
        if (job.id == id) {
            info = job;
            listed = true;
        }
    }
    if (!listed)
        return cli.refuse(runMessage(QStringLiteral("没有编号为“%1”的作业").arg(id), cli.paths()));

    QList<QPair<QString, QString>> renames; // after the job -> before it
    BackgroundUndoPreview files; // a background change's
    QStringList reasons; // why no undo now
    bool described = false; // the job's changes are known
    if (info.state == JobState::Running) {
        reasons.append(localized(QStringLiteral("另一个程序正在进行这项作业"),
            QStringLiteral("another program is running the job")));
    } else if (info.needsRecovery()) {
        reasons.append(localized(QStringLiteral("作业中断了，请先运行“quilvane-cli recover "
                                                "--finish”或“quilvane-cli recover --rollback”"),
            QStringLiteral("the job was cut short; run 'quilvane-cli recover --finish' or "
                           "'quilvane-cli recover --rollback' first")));
    }
    QString error;
    const std::unique_ptr<Job> opened = store.open(id, &error);
    if (!opened && reasons.isEmpty())
        reasons.append(runMessage(error, cli.paths()));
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
        for (const auto &[from, to] : std::as_const(before))
            renames.append({ to, from });
        described = true;
        if (reasons.isEmpty()) {
            for (const JobProblem &problem : check.problems)
                reasons.append(describe(cli, problem));
        }
    }
    const QList<QPair<Text, const QStringList *>> fileLists {
        { { u"撤销将恢复原来的内容：", u"Undo would give back the old content of:" },
            &files.pages },
        { { u"撤销将放回：", u"Undo would put back:" }, &files.restored },
        { { u"撤销将删除：", u"Undo would remove:" }, &files.removed },
    };

    if (cli.json()) {
        QJsonObject undo { { QStringLiteral("possible"), reasons.isEmpty() },
            { QStringLiteral("reasons"), QJsonArray::fromStringList(reasons) } };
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
    const QString title = runMessage(info.title, cli.paths());
    QList<QPair<QString, QString>> fields {
        { localized(QStringLiteral("作业："), QStringLiteral("Job:")), info.id },
        { localized(QStringLiteral("命令："), QStringLiteral("Command:")),
            title.isEmpty() || title == kindName(info.kind)
                ? info.kind
                : localized(QStringLiteral("%1（%2）"), QStringLiteral("%1 (%2)"))
                      .arg(info.kind, title) },
        { localized(QStringLiteral("目录："), QStringLiteral("Folder:")), cli.shown(info.folder) },
        { localized(QStringLiteral("开始："), QStringLiteral("Started:")), started(info) },
    };
    if (info.ended.isValid())
        fields.append({ localized(QStringLiteral("结束："), QStringLiteral("Ended:")),
            info.ended.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) });
    fields.append(
        { localized(QStringLiteral("状态："), QStringLiteral("State:")), stateName(info.state) });
    fields.append({ localized(QStringLiteral("文件数："), QStringLiteral("Files:")),
        QString::number(info.count) });
    printFields(fields);
    if (described && !renames.isEmpty()) {
        printOut(localized(QStringLiteral("撤销将更名："), QStringLiteral("Undo would rename:")));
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
        printOut(localized(QStringLiteral("现在可以撤销：quilvane-cli undo --job %1"),
            QStringLiteral("Undo is possible now: quilvane-cli undo --job %1"))
                     .arg(info.id));
    } else {
        printOut(localized(
            QStringLiteral("现在不能撤销："), QStringLiteral("Undo is not possible now:")));
        for (const QString &reason : std::as_const(reasons))
            printOut(QStringLiteral("  ") + reason);
    }
    return ExitSuccess;
}

int runHistory(Invocation &cli)
{
    // One job: as an operand or with --job, as undo and recover take it.
    if (cli.files().size() > (cli.isSet("job") ? 0 : 1)) {
        return cli.usageError(
            localized(QStringLiteral("多余的参数“%1”"), QStringLiteral("unexpected argument '%1'"))
                .arg(cli.files().last()));
    }
    const QString job = cli.isSet("job") ? cli.value("job") : cli.files().value(0);
    if (cli.isSet("job") && job.isEmpty())
        return cli.usageError(localized(
            QStringLiteral("--job 须给出作业号"), QStringLiteral("--job needs a job ID")));
    JournalLimits limits = JournalLimits::load();
    const QList<QPair<const char *, int *>> settings
        = { { "keep-days", &limits.days }, { "keep-jobs", &limits.jobs } };
    const bool setting = cli.isSet("keep-days") || cli.isSet("keep-jobs");
    if (setting && !job.isEmpty())
        return cli.usageError(
            localized(QStringLiteral("--keep-days 和 --keep-jobs 不能与作业一起给出"),
                QStringLiteral("--keep-days and --keep-jobs take no job")));
    for (const auto &[option, value] : settings) {
        if (!cli.isSet(option))
            continue;
        bool ok = false;
        *value = cli.value(option).toInt(&ok);
        if (!ok || *value < 0)
            return cli.usageError(localized(QStringLiteral("--%1 的值须是 0 或更大的整数"),
                QStringLiteral("--%1 takes a whole number of 0 or more"))
                                      .arg(QLatin1String(option)));
    }
    if (!job.isEmpty())
        return showJob(cli, job);
    JobStore &store = commandJobs();
    if (const QString unsafe = store.untrusted(); !unsafe.isEmpty())
        return cli.refuse(unsafe);
    QJsonObject document;
    if (setting) {
        if (const JournalResult saved = limits.save(); !saved)
            return cli.refuse(saved.error);
        store.prune(limits);
        if (cli.json())
            document.insert(QStringLiteral("limits"),
                QJsonObject { { QStringLiteral("days"), limits.days },
                    { QStringLiteral("jobs"), limits.jobs } });
        else
            printOut(localized(QStringLiteral("已完成的作业保留 %1 天，最多 %2 项。"),
                QStringLiteral("Finished jobs are kept %1 days, at most %2 of them."))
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
        printJson(document, false);
    } else if (list.isEmpty()) {
        printOut(
            localized(QStringLiteral("没有记录的作业。"), QStringLiteral("No journaled job.")));
    } else {
        printJobTable(cli, list);
    }
    return ExitSuccess;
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

int refuseIfBlocked(const Invocation &cli, const QString &path)
{
    const QList<JobInfo> blocking = commandJobs().blocking(path);
    if (blocking.isEmpty())
        return ExitSuccess;
    const JobInfo &job = blocking.first();
    if (job.state == JobState::Running)
        return cli.refuse(
            localized(QStringLiteral("“%1”正由另一个程序的%2更改，请等它结束后再试。"),
                QStringLiteral("'%1' is being changed by %2 in another program; try again when it "
                               "has ended."))
                .arg(cli.shown(path), jobName(cli, job)));
    return cli.refuse(localized(QStringLiteral("“%1”中有一项未完成的%2（开始于 %3）。\n"
                                               "请运行“quilvane-cli recover --finish”完成它，或"
                                               "“quilvane-cli recover --rollback”恢复原状"
                                               "（只处理这项作业时加上“--job %4”）。"),
        QStringLiteral("'%1' has an unfinished %2 (started %3).\n"
                       "Run 'quilvane-cli recover --finish' to finish it or 'quilvane-cli "
                       "recover --rollback' to roll it back (add '--job %4' for this job only)."))
                          .arg(cli.shown(path), jobName(cli, job), started(job), job.id));
}

const Command &recoverCommand()
{
    static const Command command {
        "recover",
        { u"--finish|--rollback [--job=编号]", u"--finish|--rollback [--job=ID]" },
        { u"完成或回退中断了的作业。", u"Finish or roll back the jobs that were cut short." },
        { u"完成或回退每一项中断了的作业（程序被终止、断电），或 --job 给出的那一项。之后作业的\n"
          u"工作文件、临时名称和作业日志都不再留下。完成的作业仍可撤销。作业之后被改动过的网页\n"
          u"保持原样；回退时它的作业日志（其中有它原来的内容）仍然保留。",
            u"Finishes or rolls back every job that was cut short (the program killed, the power\n"
            u"lost), or the one given with --job. Afterwards no work file, temporary name or\n"
            u"journal of the job is left. A finished job stays undoable. A page changed since the\n"
            u"job is left as it is; a rollback then keeps the job's journal, which holds the\n"
            u"page as it was." },
        {
            { "finish", 0, nullptr,
                { u"把作业进行到底。", u"Carry the jobs through to their end." } },
            { "rollback", 0, nullptr,
                { u"把一切恢复到作业之前的样子。",
                    u"Put everything back as it was before the jobs." } },
            { "job", 0, "ID",
                { u"只处理这项作业（见 history）。", u"Only this job (see 'history')." } },
        },
        runRecover,
        false,
    };
    return command;
}

const Command &undoCommand()
{
    static const Command command {
        "undo",
        { u"[--job=编号]", u"[--job=ID]" },
        { u"撤销最近完成的作业，或给出的那一项。",
            u"Undo the last finished job, or the one given." },
        { u"网页恢复原来的内容，文件恢复原来的名字。作业之后改动过的文件在撤销的范围内时，\n"
          u"什么都不做。",
            u"Pages get their old content back, files their old names. Nothing is done when\n"
            u"something the undo would touch has changed since the job." },
        { { "job", 0, "ID",
            { u"要撤销的作业（见 history）。", u"The job to undo (see 'history')." } } },
        runUndo,
        false,
    };
    return command;
}

const Command &historyCommand()
{
    static const Command command {
        "history",
        { u"[--keep-days=天数] [--keep-jobs=项数]\n[--job=]编号",
            u"[--keep-days=N] [--keep-jobs=N]\n[--job=]ID" },
        { u"列出记录的作业或其中一项；设定完成的作业可撤销多久。",
            u"List the journaled jobs or one of them; set how long they stay undoable." },
        { u"列出记录的作业，最新的在前，带有 undo 和 recover 所用的编号（以作业开始的日期和时间\n"
          u"开头）。给出编号时显示这项作业：它的文件、撤销会做的更改，以及现在能否撤销、为什么\n"
          u"不能。完成的作业保留到超过天数限制，或比它新的完成作业超过项数限制为止；限制保存在\n"
          u"quilvane.conf 中。",
            u"Lists the journaled jobs, newest first, with the ID that 'undo' and 'recover' take\n"
            u"(it begins with the date and time the job started). Given an ID, shows that job:\n"
            u"its files, what an undo would change, and whether the undo can run now and if not,\n"
            u"why. Finished jobs are kept for undo until they are older than the days limit or\n"
            u"more finished jobs than the jobs limit are newer; the limits are kept in\n"
            u"quilvane.conf." },
        {
            { "job", 0, "ID", { u"显示这项作业。", u"Show this job." } },
            { "keep-days", 0, "N",
                { u"完成的作业保留这么多天（默认 30）。",
                    u"Keep finished jobs this many days (default 30)." } },
            { "keep-jobs", 0, "N",
                { u"最多保留这么多项完成的作业（默认 20）。",
                    u"Keep at most this many finished jobs (default 20)." } },
        },
        runHistory,
        false,
        false,
    };
    return command;
}

} // namespace quilvane
