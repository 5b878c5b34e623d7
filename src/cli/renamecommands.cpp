#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/stopsignals.h"
#include "cli/terminalprogress.h"
#include "core/filenames.h"
#include "core/messagelanguage.h"
#include "core/pathrules.h"
#include "renamers/lowercaserename.h"
#include "renamers/sequentialrename.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace quilvane {

namespace {
// The working folder, every byte of its name kept.
QString currentFolder()
{
    QByteArray buffer(4096, Qt::Uninitialized);
    while (!::getcwd(buffer.data(), size_t(buffer.size()))) {
        if (errno != ERANGE)
            return QDir::currentPath();
        buffer.resize(buffer.size() * 2);
    }
    return nameFromNative(buffer.constData());
}

// The chosen files as a selection of one folder: parts[0] the folder, then the names in the
// order given. False when they lie in different folders.
bool selectionOf(Invocation &cli, FileSelection &selection)
{
    const QString current = currentFolder(); // once, not once a file
    QString folder;
    QStringList names;
    names.reserve(cli.files().size());
    for (const QString &file : cli.files()) {
        const QString path
            = QDir::cleanPath(QDir::isAbsolutePath(file) ? file : joinPath(current, file));
        cli.paths().addGiven(file, path);
        QString directory = directoryOfPath(path);
        if (directory.size() > 1 && directory.endsWith(u'/'))
            directory.chop(1);
        if (!folder.isNull() && directory != folder)
            return false;
        folder = directory;
        names.append(fileNameFromPath(path));
    }
    selection.parts = QStringList { folder } + names;
    selection.count = int(selection.parts.size());
    setSelectionSeparator(selection);
    return true;
}

QString nothingRenamed()
{
    return localized(QStringLiteral("没有更改任何文件"), QStringLiteral("nothing was renamed"));
}

// A folder given where the command wants files: every one is named, with the way to what the
// user most likely meant, and nothing is renamed. (A link to a folder is an entry of its own,
// renamed like a file.)
int refuseFolders(const Invocation &cli, const FileSelection &selection, const Text &why)
{
    QStringList lines;
    for (int i = 1; i < selection.count; ++i) {
        const QString path = joinPath(selection.parts.at(0), selection.parts.at(i));
        struct stat st
        { };
        if (::lstat(nativeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode))
            lines.append(why().arg(cli.shown(path)));
    }
    if (lines.isEmpty())
        return ExitSuccess;
    lines.append(nothingRenamed());
    return cli.refuse(lines.join(u'\n'));
}

// Puts the names of folder in order: by their bytes ("name"), as a person counts (natural:
// IMG_2 before IMG_10, case aside, by the locale's collation), or oldest or smallest first.
// Ties go by natural order, then by bytes, so the order never depends on the order given.
void sortNames(QStringList &names, const QString &folder, const QString &order)
{
    if (order == u"given")
        return;
    struct Key
    {
        QString name;
        QByteArray bytes;
        qint64 value = 0;
    };
    QList<Key> keys;
    keys.reserve(names.size());
    for (const QString &name : std::as_const(names)) {
        Key key { name, nativeName(name) };
        struct stat st
        { };
        // A file that is not there is refused later; here it goes first.
        if (::stat(nativeName(joinPath(folder, name)).constData(), &st) == 0)
            key.value = order == u"size"
                ? qint64(st.st_size)
                : qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        keys.append(key);
    }
    // The locale's collation; the C locale's compares code points and knows no numbers, so
    // there it is the common one that ICU's English stands for.
    QCollator natural(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    natural.setNumericMode(true);
    natural.setCaseSensitivity(Qt::CaseInsensitive);
    const bool byValue = order == u"mtime" || order == u"size";
    const bool byName = order == u"name";
    std::sort(keys.begin(), keys.end(), [&](const Key &a, const Key &b) {
        if (byValue && a.value != b.value)
            return a.value < b.value;
        if (!byName) {
            if (const int c = natural.compare(a.name, b.name); c != 0)
                return c < 0;
        }
        return a.bytes < b.bytes;
    });
    for (qsizetype i = 0; i < keys.size(); ++i)
        names[i] = keys.at(i).name;
}

QString describe(const Invocation &cli, const RenameProblem &problem)
{
    const QString path = cli.shown(problem.path);
    const QString target = cli.shown(problem.target);
    switch (problem.kind) {
    case RenameProblem::NameTaken:
        return localized(QStringLiteral("无法将“%1”更名为“%2”：已有同名的文件或文件夹"),
            QStringLiteral("cannot rename '%1' to '%2': that name is taken"))
            .arg(path, target);
    case RenameProblem::SameTarget:
        return localized(QStringLiteral("“%1”与“%2”将得到同一名称“%3”"),
            QStringLiteral("'%1' and '%2' would both become '%3'"))
            .arg(path, cli.shown(problem.other), target);
    case RenameProblem::InvalidName:
        return localized(QStringLiteral("无法将“%1”更名为“%2”：文件系统不接受此名称"),
            QStringLiteral("cannot rename '%1' to '%2': the file system cannot hold that name"))
            .arg(path, target);
    case RenameProblem::PrefixLeavesFolder:
        return localized(QStringLiteral("前缀“%1”含有路径分隔符或“..”，会把文件移到别的文件夹"),
            QStringLiteral("the prefix '%1' holds a path separator or '..'"))
            .arg(problem.target);
    case RenameProblem::RootFolder:
        return localized(QStringLiteral("根目录“%1”中的名称属于系统本身，不能更改"),
            QStringLiteral("the names in the root folder '%1' are the system's own and may not "
                           "be changed"))
            .arg(path);
    case RenameProblem::Missing:
        return localized(
            QStringLiteral("无法更名“%1”：%2"), QStringLiteral("cannot rename '%1': %2"))
            .arg(path, systemReason(ENOENT));
    case RenameProblem::NotAFile:
        return localized(QStringLiteral("“%1”是文件夹，不是文件"),
            QStringLiteral("'%1' is a folder, not a file"))
            .arg(path);
    case RenameProblem::ChosenTwice:
        return localized(
            QStringLiteral("“%1”被给出了两次"), QStringLiteral("'%1' is given more than once"))
            .arg(path);
    case RenameProblem::Unreadable:
    case RenameProblem::RenameFailed:
        return runMessage(problem.detail, cli.paths());
    case RenameProblem::UndoFailed:
        return localized(QStringLiteral("恢复原名时出错：%1"),
            QStringLiteral("while putting the names back: %1"))
            .arg(runMessage(problem.detail, cli.paths()));
    case RenameProblem::Ambiguous:
        return localized(
            QStringLiteral("“%1”可能是以下任一项：“%2”"), QStringLiteral("'%1' may be any of '%2'"))
            .arg(path, problem.detail.split(u'\n').join(QStringLiteral("', '")));
    case RenameProblem::NotChanged:
        return localized(QStringLiteral("“%1”未能更名为“%2”：文件系统报告成功，但名称没有改变"),
            QStringLiteral("'%1' was reported renamed to '%2' but kept its old name"))
            .arg(path, target);
    case RenameProblem::JobPending:
        return localized(
            QStringLiteral("“%1”中有一项未完成的作业 %2，请先运行 quilvane-cli recover"),
            QStringLiteral("'%1' has an unfinished job %2; run 'quilvane-cli recover' first"))
            .arg(path, problem.other);
    case RenameProblem::JournalFailed:
        // The journal says what went wrong and where; or which job holds the folder.
        return runMessage(problem.detail, cli.paths());
    }
    return QString();
}

// Prints what the job did or would do, or why it did not; gives the exit code. The problems
// come first, one a line, then what became of the names.
int finish(const Invocation &cli, const RenameReport &report, const QString &summary)
{
    // Stopped by a signal: the names went back, or the job waits for a recovery.
    if (StopSignals::caught() != 0
        && (report.outcome == RenameOutcome::Cancelled || report.outcome == RenameOutcome::Left)) {
        const QString signal = QString::fromLatin1(StopSignals::caughtName());
        if (report.outcome == RenameOutcome::Cancelled)
            cli.refuse(localized(QStringLiteral("收到 %1，已停止：所有文件已恢复原名"),
                QStringLiteral("stopped by %1; every name was put back"))
                           .arg(signal));
        else
            cli.refuse(localized(QStringLiteral("收到 %1，已停止；恢复原名时再次被中断，作业留待"
                                                "“quilvane-cli recover --finish”或"
                                                "“quilvane-cli recover --rollback”处理"),
                QStringLiteral("stopped by %1, and stopped again while putting the names back; "
                               "the job waits for 'quilvane-cli recover --finish' or "
                               "'quilvane-cli recover --rollback'"))
                           .arg(signal));
        return StopSignals::exitCode();
    }
    if (report.succeeded()) {
        if (cli.dryRun() && cli.json()) {
            QJsonArray changes;
            for (const RenamedEntry &change : report.changes)
                changes.append(renameJson(cli, change.from, change.to));
            printJson({ { QStringLiteral("changes"), changes } }, false);
        } else if (cli.dryRun()) {
            for (const RenamedEntry &change : report.changes)
                printOut(renameLine(cli, change.from, change.to));
            if (report.changes.isEmpty())
                printOut(localized(
                    QStringLiteral("没有需要更名的文件。"), QStringLiteral("Nothing to rename.")));
        } else {
            printSummary(cli, summary, report.jobId, report.changed);
        }
        return ExitSuccess;
    }
    QStringList lines;
    for (const RenameProblem &problem : report.problems)
        lines.append(describe(cli, problem));
    switch (report.outcome) {
    case RenameOutcome::Refused:
        lines.append(nothingRenamed());
        break;
    case RenameOutcome::Cancelled:
        lines.append(localized(QStringLiteral("已取消，没有更改任何文件"),
            QStringLiteral("cancelled, nothing was renamed")));
        break;
    case RenameOutcome::Undone:
        lines.append(localized(QStringLiteral("更名失败，所有文件已恢复原名"),
            QStringLiteral("a rename failed; every name was put back")));
        break;
    case RenameOutcome::Failed:
        lines.append(localized(QStringLiteral("更名失败，以下文件未能恢复原名："),
            QStringLiteral("a rename failed and these names could not be put back:")));
        for (const RenamedEntry &entry : report.leftOver)
            lines.append(
                localized(QStringLiteral("  “%1”现名为“%2”"), QStringLiteral("  '%1' is now '%2'"))
                    .arg(cli.shown(entry.from), cli.shown(entry.to)));
        break;
    case RenameOutcome::Left:
        lines.append(localized(QStringLiteral("已停止，以下文件尚未恢复原名，作业留待“quilvane-cli "
                                              "recover”处理："),
            QStringLiteral("stopped; these names were not put back, and the job waits for "
                           "'quilvane-cli recover':")));
        for (const RenamedEntry &entry : report.leftOver)
            lines.append(
                localized(QStringLiteral("  “%1”现名为“%2”"), QStringLiteral("  '%1' is now '%2'"))
                    .arg(cli.shown(entry.from), cli.shown(entry.to)));
        break;
    case RenameOutcome::Done:
        break;
    }
    return cli.refuse(lines.join(u'\n'));
}

RenameContext contextFor(const Invocation &cli, FileOperations &files, const FolderReader &reader,
    ProgressSink &progress)
{
    RenameContext context { &files, &reader, &progress, cli.dryRun() };
    context.jobs = &commandJobs();
    context.listChanges = cli.dryRun() || cli.verbose(); // only these print them
    if (cli.verbose())
        context.changed = [&cli](const RenamedEntry &change) {
            printChange(cli, renameJson(cli, change.from, change.to),
                renameLine(cli, change.from, change.to));
        };
    context.findingLabel
        = localized(QStringLiteral("正在查找文件"), QStringLiteral("finding files"));
    context.renamingLabel = localized(QStringLiteral("正在更名"), QStringLiteral("renaming"));
    return context;
}

int runNumber(Invocation &cli)
{
    if (!cli.isSet("prefix"))
        return cli.usageError(
            localized(QStringLiteral("必须给出 --prefix"), QStringLiteral("--prefix is required")));
    if (cli.files().isEmpty())
        return cli.usageError(
            localized(QStringLiteral("没有给出文件"), QStringLiteral("no file given")));
    const QString order = cli.isSet("sort") ? cli.value("sort") : QStringLiteral("given");
    SequentialRenameState state;
    if (cli.isSet("start")) {
        bool ok = false;
        state.start = cli.value("start").toInt(&ok);
        if (!ok || state.start < 0 || state.start > 999999999)
            return cli.usageError(
                localized(QStringLiteral("--start 的值须是 0 到 999999999 的整数"),
                    QStringLiteral("--start takes a whole number from 0 to 999999999")));
    }
    if (!selectionOf(cli, state.selection))
        return cli.usageError(localized(QStringLiteral("文件须在同一个文件夹中"),
            QStringLiteral("the files must lie in one folder")));
    state.prefix = cli.value("prefix");
    if (refuseFolders(cli, state.selection,
            { u"“%1”是文件夹，不是文件；要给其中的文件编号，请给出这些文件（如“%1/*”）",
                u"'%1' is a folder, not a file; to number the files in it, give them ('%1/*')" })
        != ExitSuccess)
        return ExitFailure;
    if (refuseIfBlocked(cli, state.selection.parts.at(0)) != ExitSuccess)
        return ExitFailure;
    QStringList names = state.selection.parts.mid(1);
    sortNames(names, state.selection.parts.at(0), order);
    state.selection.parts = QStringList { state.selection.parts.at(0) } + names;
    FileOperations &operations = commandFiles();
    LocalFolderReader reader;
    const StopSignals stop;
    TerminalProgress progress = progressFor(cli);
    const RenameReport report
        = renameInSequence(state, contextFor(cli, operations, reader, progress));
    const qsizetype given = cli.files().size();
    return finish(cli, report,
        report.changed == given ? localized(QStringLiteral("已更名 %1 个文件。"),
            given == 1 ? QStringLiteral("Renamed %1 file.") : QStringLiteral("Renamed %1 files."))
                                      .arg(given)
                                : localized(QStringLiteral("%2 个文件中已更名 %1 个。"),
                                    QStringLiteral("Renamed %1 of %2 files."))
                                      .arg(report.changed)
                                      .arg(given));
}

int runLowercase(Invocation &cli)
{
    FileOperations &operations = commandFiles();
    LocalFolderReader reader;
    const StopSignals stop;
    TerminalProgress progress = progressFor(cli);
    const RenameContext context = contextFor(cli, operations, reader, progress);

    if (cli.isSet("folder")) {
        if (!cli.files().isEmpty())
            return cli.usageError(localized(QStringLiteral("--folder 与文件只能给出其一"),
                QStringLiteral("give either --folder or files")));
        const QString given = cli.value("folder");
        if (given.isEmpty())
            return cli.usageError(localized(
                QStringLiteral("--folder 的值为空"), QStringLiteral("--folder is empty")));
        const QString path = QDir::cleanPath(
            QDir::isAbsolutePath(given) ? given : joinPath(currentFolder(), given));
        cli.paths().addGiven(given, path);
        struct stat st
        { };
        if (::stat(nativeName(path).constData(), &st) == 0 && !S_ISDIR(st.st_mode))
            return cli.refuse(localized(
                QStringLiteral("“%1”不是文件夹；要把它自己的名字改为小写，请不带 --folder 给出它"),
                QStringLiteral("'%1' is not a folder; to lower-case its own name, give it without "
                               "--folder"))
                                  .arg(cli.shown(path)));
        if (refuseIfBlocked(cli, path) != ExitSuccess)
            return ExitFailure;
        const RenameReport report = renameFolderToLowercase(path, cli.isSet("recursive"), context);
        return finish(cli, report,
            localized(QStringLiteral("找到 %1 个文件，已更名 %2 项。"),
                QStringLiteral("Found %1 files; renamed %2 entries."))
                .arg(report.fileCount)
                .arg(report.changed));
    }
    if (cli.isSet("recursive"))
        return cli.usageError(localized(QStringLiteral("--recursive 须与 --folder 一起使用"),
            QStringLiteral("--recursive needs --folder")));
    if (cli.files().isEmpty())
        return cli.usageError(
            localized(QStringLiteral("没有给出文件"), QStringLiteral("no file given")));
    LowercaseRenameState state;
    if (!selectionOf(cli, state.selection))
        return cli.usageError(localized(QStringLiteral("文件须在同一个文件夹中"),
            QStringLiteral("the files must lie in one folder")));
    if (refuseFolders(cli, state.selection,
            { u"“%1”是文件夹，不是文件；要把其中的名字改为小写，请用“--folder=%1”"
              u"（加 -r 包括其下的全部）",
                u"'%1' is a folder, not a file; to lower-case the names in it, use "
                u"'--folder=%1' (add -r for everything below it)" })
        != ExitSuccess)
        return ExitFailure;
    if (refuseIfBlocked(cli, state.selection.parts.at(0)) != ExitSuccess)
        return ExitFailure;
    const RenameReport report = renameSelectionToLowercase(state, context);
    return finish(cli, report,
        localized(
            QStringLiteral("%2 个文件中已更名 %1 个。"), QStringLiteral("Renamed %1 of %2 files."))
            .arg(report.changed)
            .arg(cli.files().size()));
}
} // namespace

TerminalProgress progressFor(const Invocation &cli)
{
    return cli.verbose() ? TerminalProgress(-1) : TerminalProgress();
}

QString renameLine(const Invocation &cli, const QString &from, const QString &to)
{
    return cli.shown(from) + QStringLiteral(" → ") + cli.shown(to);
}

QJsonObject renameJson(const Invocation &cli, const QString &from, const QString &to)
{
    QJsonObject change;
    putPath(change, QStringLiteral("from"), from, cli.paths());
    putPath(change, QStringLiteral("to"), to, cli.paths());
    return change;
}

void printChange(const Invocation &cli, const QJsonObject &json, const QString &line)
{
    if (cli.json()) {
        printJson(json, true);
        return;
    }
    printOut(line);
    std::fflush(stdout); // seen as it happens, through a pipe too
}

void printSummary(const Invocation &cli, const QString &summary, const QString &job, int changed)
{
    if (!cli.json()) {
        printOut(summary);
        return;
    }
    QJsonObject end { { QStringLiteral("summary"), summary },
        { QStringLiteral("changed"), changed } };
    if (!job.isEmpty())
        end.insert(QStringLiteral("job"), job);
    printJson(end, true);
}

const Command &numberCommand()
{
    static const Command command {
        "number",
        { u"--prefix=文本 [选项]... 文件...", u"--prefix=TEXT [OPTION]... FILE..." },
        { u"把同一文件夹中的文件改名为前缀 + 序号 + 扩展名。",
            u"Rename files of one folder to prefix + running number + extension." },
        { u"新名字是 前缀 + 序号 + '.' + 扩展名（最后一个点之后的部分）的小写；没有扩展名的\n"
          u"文件新名字也没有。序号的位数是文件个数加一的位数（9 个文件：01 ... 09），最大的\n"
          u"序号位数更多时取它的位数。--sort 决定编号的顺序：given 按给出的顺序（默认），name\n"
          u"按名字的字节，natural 按人的读法（IMG_2 在 IMG_10 之前，不分大小写，依区域设置的\n"
          u"排序规则），mtime 最旧的在前，size 最小的在前；时间或大小相同时按名字排。",
            u"The new name is PREFIX + running number + '.' + the extension (what follows the "
            u"last\n"
            u"dot) in lower case; a name without one gets none. The number has as many digits as\n"
            u"the count of files plus one (9 files: 01 ... 09), or as the largest number when\n"
            u"that has more. --sort sets the order: given (the order of the arguments, the\n"
            u"default), name (by the bytes of the names), natural (as a person reads them: IMG_2\n"
            u"before IMG_10, case aside, by the locale's collation), mtime (oldest first) or size\n"
            u"(smallest first); equal times or sizes go by name." },
        {
            { "prefix", 0, "TEXT",
                { u"序号前的文字（可以为空）。", u"Text before the number (may be empty)." } },
            { "sort", 0, "ORDER", { u"编号的顺序（见上）：", u"Order to number in (see above):" },
                "given|name|natural|mtime|size" },
            { "start", 0, "N",
                { u"第一个文件的序号（默认 1）。", u"Number of the first file (default 1)." } },
        },
        runNumber,
    };
    return command;
}

const Command &lowercaseCommand()
{
    static const Command command {
        "lowercase",
        { u"[选项]... 文件...\n--folder=目录 [-r] [选项]...",
            u"[OPTION]... FILE...\n--folder=DIR [-r] [OPTION]..." },
        { u"把文件（和文件夹）的名字改为小写。", u"Give files (and folders) lower-case names." },
        { u"给出 --folder 时改的是目录中所有可见的文件和子文件夹（加 --recursive "
          u"时是其下的全部），\n"
          u"目录本身保持原名。会与其它名字相同的新名字被拒绝，此时不更改任何名字。",
            u"With --folder, every visible file and sub-folder of DIR (with --recursive, "
            u"everything\n"
            u"below it) instead; DIR keeps its name. Names that would meet another entry's name "
            u"are\n"
            u"refused; nothing is renamed then." },
        {
            { "folder", 0, "DIR",
                { u"把这个目录中的名字改为小写。", u"Lower-case the contents of this folder." } },
            { "recursive", 'r', nullptr,
                { u"与 --folder 一起：改目录下的整个树。",
                    u"With --folder: the whole tree below DIR." } },
        },
        runLowercase,
    };
    return command;
}

} // namespace quilvane
