/*
 * Implements the "number" and "lowercase" commands of the command line. Each run function checks
 * its options, turns the given files into a one-folder selection with selectionOf, which also
 * records each file with the invocation's ShownPaths so messages show paths as typed, then refuses
 * folders and blocked folders before any rename starts. The renamer gets a RenameContext from
 * contextFor and returns a RenameReport, and finish turns that report into output and an exit
 * code. A StopSignals object lives across each rename so that a signal is reported by finish as a
 * stop. The exported helpers format one change as a line or as JSON and print the closing summary.
 */
#include "cli/commands.h"
#include "cli/stopsignals.h"
#include "cli/terminalprogress.h"
#include "core/filenames.h"
#include "core/pathrules.h"
#include "core/systemreason.h"
#include "renamers/lowercaserename.h"
#include "renamers/renamemessages.h"
#include "renamers/sequentialrename.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilvane {

namespace {
// The working folder, every byte of its name kept.
QString currentFolder()
{
    // Starts with 4096 bytes and doubles on ERANGE, so a working folder of 5000 bytes is read on
    // the second try into 8192; any other failure falls back to Qt's decoded path.
    QByteArray buffer(4096, Qt::Uninitialized);
    while (!::getcwd(buffer.data(), size_t(buffer.size()))) {
        if (errno != ERANGE)
            return QDir::currentPath();
        buffer.resize(buffer.size() * 2);
    }
    return nameFromNative(buffer.constData());
}

// "Renamed 1 of 1 files." read oddly when every chosen file was renamed.
QString renamedSummary(qsizetype changed, qsizetype given)
{
    if (changed != given)
        return QCoreApplication::translate("RenameCommands", "Renamed %1 of %2 files.")
            .arg(changed)
            .arg(given);
    return (given == 1 ? QCoreApplication::translate("RenameCommands", "Renamed %1 file.")
                       : QCoreApplication::translate("RenameCommands", "Renamed %1 files."))
        .arg(given);
}

// The names in folder that may be folders: every entry but those the listing calls plain files,
// so that a million chosen files need no look-up each. Nothing when the folder cannot be listed.
std::optional<QSet<QByteArray>> maybeFolders(const QString &folder)
{
    DIR *dir = ::opendir(nativeName(folder).constData());
    if (!dir)
        return std::nullopt;
    QSet<QByteArray> names;
    // readdir returns null both at the end and on an error, so errno is cleared before each call
    // and read afterwards to tell the two apart.
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        // Only entries the listing marks as regular files are left out; folders, links and entries
        // whose type the file system does not report (DT_UNKNOWN) are all kept and looked up
        // later.
        if (entry->d_type != DT_REG)
            names.insert(QByteArray(entry->d_name));
        errno = 0;
    }
    const int code = errno;
    ::closedir(dir);
    // A listing cut short by an error is dropped whole: a name missing from a partial set would be
    // taken for a plain file and never checked.
    if (code != 0)
        return std::nullopt;
    return names;
}

// The chosen files as a selection of one folder: parts[0] the folder, then the names in the
// order given.
struct ChosenFiles
{
    // Set to true only after every file was found in the same folder; on false, selection is left
    // incomplete and must not be used.
    bool oneFolder = false; // false when they lie in different folders
    FileSelection selection;
    std::optional<QSet<QByteArray>> maybeFolders; // of the folder, when it could be listed

    // part indexes selection.parts, so names start at 1. Without a listing every name counts as a
    // possible folder; with one, only names the listing did not call regular files.
    bool mayBeFolder(int part) const
    {
        return !maybeFolders || maybeFolders->contains(nativeName(selection.parts.at(part)));
    }
};

// Returns as soon as one file's folder differs from the first file's, before any path is recorded
// in cli.paths(), so a refused selection leaves ShownPaths untouched.
ChosenFiles selectionOf(Invocation &cli)
{
    ChosenFiles chosen;
    const QString current = QDir::cleanPath(currentFolder()); // once, not once a file
    // A bare name in the working folder: "a.jpg" is plain; "./a.jpg", "sub/a.jpg", ".", ".." and
    // "" are not.
    const auto isPlain = [](const QString &file) {
        return !file.isEmpty() && !file.contains(u'/') && file != u"." && file != u"..";
    };
    // A plain name needs no cleaning: the working folder is clean already.
    const auto pathOf = [&](const QString &file) {
        if (isPlain(file))
            return joinPath(current, file);
        // With the working folder /home/u/w, "../x/a.jpg" becomes /home/u/x/a.jpg; an absolute
        // path is only cleaned.
        return QDir::cleanPath(QDir::isAbsolutePath(file) ? file : joinPath(current, file));
    };
    QString folder;
    // The names are held once: taken from the command line, kept by the selection.
    const QStringList files = cli.takeFiles();
    QStringList &names = chosen.selection.parts;
    names.reserve(files.size() + 1);
    names.append(QString()); // the folder, once known
    for (const QString &file : files) {
        const bool plain = isPlain(file);
        const QString path = pathOf(file);
        QString directory = plain ? current : directoryOfPath(path);
        // A trailing slash is dropped so that two spellings of one folder compare equal; the root
        // "/" has size 1 and keeps its slash.
        if (directory.size() > 1 && directory.endsWith(u'/'))
            directory.chop(1);
        // folder is null only before the first file, so the first file sets the folder and every
        // later one must match it.
        if (!folder.isNull() && directory != folder)
            return chosen;
        folder = directory;
        // A plain name given is kept as given, not as a copy: there may be a million.
        const QString name = plain ? file : fileNameFromPath(path);
        // When the taken name equals the argument, the argument's own string is stored so its data
        // is shared rather than duplicated.
        names.append(name == file ? file : name);
    }
    chosen.oneFolder = true;
    names.first() = folder;
    // count includes the folder in slot 0: three files give a count of 4.
    chosen.selection.count = int(chosen.selection.parts.size());
    setSelectionSeparator(chosen.selection);
    // The folder is listed once, after it is known, instead of looking up each chosen name.
    chosen.maybeFolders = maybeFolders(folder);
    // Name i corresponds to files.at(i - 1) because slot 0 holds the folder; pathOf is recomputed
    // here rather than stored for every file.
    for (int i = 1; i < chosen.selection.count; ++i) {
        const QString &file = files.at(i - 1);
        cli.paths().addGiven(file, pathOf(file), chosen.mayBeFolder(i));
    }
    return chosen;
}

QString nothingRenamed()
{
    return QCoreApplication::translate("RenameCommands", "nothing was renamed");
}

// A folder given where the command wants files: every one is named, with the way to what the
// user most likely meant, and nothing is renamed. (A link to a folder is an entry of its own,
// renamed like a file.)
int refuseFolders(const Invocation &cli, const ChosenFiles &chosen, const Text &why)
{
    // Every folder among the chosen names is collected so the user sees all of them in one
    // refusal; ExitSuccess means none was found and the caller goes on.
    const FileSelection &selection = chosen.selection;
    QStringList lines;
    for (int i = 1; i < selection.count; ++i) {
        if (!chosen.mayBeFolder(i))
            continue;
        const QString path = joinPath(selection.parts.at(0), selection.parts.at(i));
        struct stat st
        { };
        // lstat does not follow links, so a link to a folder is renamed as an entry; a name that
        // cannot be looked up is not counted as a folder and is left to the renamer.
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
    // "given" keeps the command-line order untouched; every other order builds keys and sorts.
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
    // By mtime or size the value decides first; then natural order unless the order is "name";
    // last the raw bytes. Natural puts "img_2" before "IMG_10"; "a" and "A" tie there and the
    // bytes put "A" (0x41) first.
    std::sort(keys.begin(), keys.end(), [&](const Key &a, const Key &b) {
        if (byValue && a.value != b.value)
            return a.value < b.value;
        if (!byName) {
            if (const int c = natural.compare(a.name, b.name); c != 0)
                return c < 0;
        }
        return a.bytes < b.bytes;
    });
    // Keys are written back over the same list, so the caller's list ends up reordered in place.
    for (qsizetype i = 0; i < keys.size(); ++i)
        names[i] = keys.at(i).name;
}

// The windows' wording, but for the few the command line says more about.
QString describe(const Invocation &cli, const RenameProblem &problem)
{
    // Missing shows the path as the user gave it with the system's text for ENOENT, and JobPending
    // names the command that clears the job; every other kind uses the shared wording of
    // describeRenameProblem.
    switch (problem.kind) {
    case RenameProblem::Missing:
        return QCoreApplication::translate("RenameCommands", "cannot rename '%1': %2")
            .arg(cli.shown(problem.path), systemReason(ENOENT));
    case RenameProblem::UndoFailed:
        return QCoreApplication::translate("RenameCommands", "while putting the names back: %1")
            .arg(problem.detail);
    case RenameProblem::JobPending:
        return QCoreApplication::translate(
            "RenameCommands", "'%1' has an unfinished job %2; run 'quilvane-cli recover' first")
            .arg(cli.shown(problem.path), problem.other);
    default:
        return describeRenameProblem(problem);
    }
}

// Prints what the job did or would do, or why it did not; gives the exit code. The problems
// come first, one a line, then what became of the names.
int finish(const Invocation &cli, const RenameReport &report, const QString &summary)
{
    // Stopped by a signal: the names went back, or the job waits for a recovery.
    if (StopSignals::caught() != 0
        && (report.outcome == RenameOutcome::Cancelled || report.outcome == RenameOutcome::Left)) {
        // The reason names the signal caught first, as StopSignals records it.
        const QString signal = QString::fromLatin1(StopSignals::caughtName());
        if (report.outcome == RenameOutcome::Cancelled)
            cli.refuse(QCoreApplication::translate(
                "RenameCommands", "stopped by %1; every name was put back")
                           .arg(signal));
        else
            cli.refuse(QCoreApplication::translate("RenameCommands",
                "stopped by %1, and stopped again while putting the names back; "
                "the job waits for 'quilvane-cli recover --finish' or "
                "'quilvane-cli recover --rollback'")
                           .arg(signal));
        return StopSignals::exitCode();
    }
    // A dry run in JSON prints one indented document with a "changes" array; a dry run in text
    // prints one line a change, or "Nothing to rename." when there are none; a real run prints
    // only the summary.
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
                printOut(QCoreApplication::translate("RenameCommands", "Nothing to rename."));
        } else {
            printSummary(cli, summary, report.jobId, report.changed);
        }
        return ExitSuccess;
    }
    // Each problem becomes one line, and the outcome's own line follows, so the reason for
    // refusing precedes what became of the names.
    QStringList lines;
    for (const RenameProblem &problem : report.problems)
        lines.append(describe(cli, problem));
    switch (report.outcome) {
    case RenameOutcome::Refused:
        lines.append(nothingRenamed());
        break;
    case RenameOutcome::Cancelled:
        lines.append(
            QCoreApplication::translate("RenameCommands", "cancelled, nothing was renamed"));
        break;
    case RenameOutcome::Undone:
        lines.append(QCoreApplication::translate(
            "RenameCommands", "a rename failed; every name was put back"));
        break;
    case RenameOutcome::Failed:
        lines.append(QCoreApplication::translate(
            "RenameCommands", "a rename failed and these names could not be put back:"));
        // After a failed undo, each name still changed is listed with both its old and its new
        // path so the user can put it back by hand.
        for (const RenamedEntry &entry : report.leftOver)
            lines.append(QCoreApplication::translate("RenameCommands", "  '%1' is now '%2'")
                             .arg(cli.shown(entry.from), cli.shown(entry.to)));
        break;
    case RenameOutcome::Left:
        lines.append(QCoreApplication::translate("RenameCommands",
            "stopped; these names were not put back, and the job waits for "
            "'quilvane-cli recover':"));
        for (const RenamedEntry &entry : report.leftOver)
            lines.append(QCoreApplication::translate("RenameCommands", "  '%1' is now '%2'")
                             .arg(cli.shown(entry.from), cli.shown(entry.to)));
        break;
    case RenameOutcome::Done:
        break;
    }
    return cli.refuse(lines.join(u'\n'));
}

// The context holds pointers to files, reader and progress and a callback capturing cli by
// reference, so all of them must outlive the rename; the run functions keep them as locals.
RenameContext contextFor(const Invocation &cli, FileOperations &files, const FolderReader &reader,
    ProgressSink &progress)
{
    RenameContext context { &files, &reader, &progress, cli.dryRun() };
    context.jobs = &commandJobs();
    // Changes are collected only when a dry run or verbose output will print them.
    context.listChanges = cli.dryRun() || cli.verbose(); // only these print them
    if (cli.verbose())
        context.changed = [&cli](const RenamedEntry &change) {
            printChange(cli, renameJson(cli, change.from, change.to),
                renameLine(cli, change.from, change.to));
        };
    return context;
}

int runNumber(Invocation &cli)
{
    // Options are checked before selectionOf runs, because selectionOf takes the files out of cli
    // and records paths.
    if (!cli.isSet("prefix"))
        return cli.usageError(
            QCoreApplication::translate("RenameCommands", "--prefix is required"));
    if (cli.files().isEmpty())
        return cli.usageError(QCoreApplication::translate("RenameCommands", "no file given"));
    const QString order = cli.isSet("sort") ? cli.value("sort") : QStringLiteral("given");
    SequentialRenameState state;
    if (cli.isSet("start")) {
        bool ok = false;
        // toInt fails on text such as "1e3" or "12a"; the range check then keeps the start within
        // 0 to 999999999.
        state.start = cli.value("start").toInt(&ok);
        if (!ok || state.start < 0 || state.start > 999999999)
            return cli.usageError(QCoreApplication::translate(
                "RenameCommands", "--start takes a whole number from 0 to 999999999"));
    }
    ChosenFiles chosen = selectionOf(cli);
    if (!chosen.oneFolder)
        return cli.usageError(
            QCoreApplication::translate("RenameCommands", "the files must lie in one folder"));
    state.prefix = cli.value("prefix");
    if (refuseFolders(cli, chosen,
            { QT_TRANSLATE_NOOP("CommandLineHelp",
                "'%1' is a folder, not a file; to number the files in it, give them ('%1/*')") })
        != ExitSuccess)
        return ExitFailure;
    state.selection = std::move(chosen.selection);
    // Checked on the selection's folder in slot 0, after the folder check, so a blocked folder
    // stops the run before any sorting.
    if (refuseIfBlocked(cli, state.selection.parts.at(0)) != ExitSuccess)
        return ExitFailure;
    if (order != u"given") {
        // Sorted where they are: a copy of a million names would double what they hold.
        QStringList names = std::exchange(state.selection.parts, {});
        const QString folder = names.takeFirst();
        sortNames(names, folder, order);
        names.prepend(folder);
        state.selection.parts = std::move(names);
    }
    FileOperations &operations = commandFiles();
    LocalFolderReader reader;
    // The handlers stay installed until this function returns, after finish has run in the return
    // expression, so finish still sees a caught signal.
    const StopSignals stop;
    TerminalProgress progress = progressFor(cli);
    const RenameReport report
        = renameInSequence(state, contextFor(cli, operations, reader, progress));
    // The summary compares the renamed count with the number of files given, as renamedSummary
    // spells out.
    return finish(cli, report, renamedSummary(report.changed, cli.fileCount()));
}

int runLowercase(Invocation &cli)
{
    FileOperations &operations = commandFiles();
    LocalFolderReader reader;
    const StopSignals stop;
    TerminalProgress progress = progressFor(cli);
    // The context and stop handlers are set up before the branch, so both the --folder path and
    // the file path run under them.
    const RenameContext context = contextFor(cli, operations, reader, progress);

    if (cli.isSet("folder")) {
        if (!cli.files().isEmpty())
            return cli.usageError(
                QCoreApplication::translate("RenameCommands", "give either --folder or files"));
        const QString given = cli.value("folder");
        if (given.isEmpty())
            return cli.usageError(
                QCoreApplication::translate("RenameCommands", "--folder is empty"));
        const QString path = QDir::cleanPath(
            QDir::isAbsolutePath(given) ? given : joinPath(currentFolder(), given));
        // mayBeFolder stays at its default, so an existing folder is recorded and paths below it
        // are shown under the spelling the user gave.
        cli.paths().addGiven(given, path);
        struct stat st
        { };
        // stat follows links, so a link to a folder is accepted; a path that cannot be looked up
        // is not refused here and is left to the renamer.
        if (::stat(nativeName(path).constData(), &st) == 0 && !S_ISDIR(st.st_mode))
            return cli.refuse(QCoreApplication::translate("RenameCommands",
                "'%1' is not a folder; to lower-case its own name, give it without "
                "--folder")
                                  .arg(cli.shown(path)));
        if (refuseIfBlocked(cli, path) != ExitSuccess)
            return ExitFailure;
        const RenameReport report = renameFolderToLowercase(path, cli.isSet("recursive"), context);
        return finish(cli, report,
            QCoreApplication::translate("RenameCommands", "Found %1 files; renamed %2 entries.")
                .arg(report.fileCount)
                .arg(report.changed));
    }
    // --recursive means something only with --folder, so given with files it is a usage error
    // rather than ignored.
    if (cli.isSet("recursive"))
        return cli.usageError(
            QCoreApplication::translate("RenameCommands", "--recursive needs --folder"));
    if (cli.files().isEmpty())
        return cli.usageError(QCoreApplication::translate("RenameCommands", "no file given"));
    LowercaseRenameState state;
    ChosenFiles chosen = selectionOf(cli);
    if (!chosen.oneFolder)
        return cli.usageError(
            QCoreApplication::translate("RenameCommands", "the files must lie in one folder"));
    if (refuseFolders(cli, chosen,
            { QT_TRANSLATE_NOOP("CommandLineHelp",
                "'%1' is a folder, not a file; to lower-case the names in it, use "
                "'--folder=%1' (add -r for everything below it)") })
        != ExitSuccess)
        return ExitFailure;
    state.selection = std::move(chosen.selection);
    if (refuseIfBlocked(cli, state.selection.parts.at(0)) != ExitSuccess)
        return ExitFailure;
    const RenameReport report = renameSelectionToLowercase(state, context);
    return finish(cli, report, renamedSummary(report.changed, cli.fileCount()));
}
} // namespace

TerminalProgress progressFor(const Invocation &cli)
{
    return cli.verbose() ? TerminalProgress(-1) : TerminalProgress();
}

QString renameLine(const Invocation &cli, const QString &from, const QString &to)
{
    // Both sides go through shown, so control characters in either name are escaped and the line
    // stays one line.
    return cli.shown(from) + QStringLiteral(" → ") + cli.shown(to);
}

QJsonObject renameJson(const Invocation &cli, const QString &from, const QString &to)
{
    QJsonObject change;
    // putPath merges into one "raw" object, so a change with two undecodable names gets {"raw":
    // {"from": ..., "to": ...}} next to the readable strings.
    putPath(change, QStringLiteral("from"), from, cli.paths());
    putPath(change, QStringLiteral("to"), to, cli.paths());
    return change;
}

void printChange(const Invocation &cli, const QJsonObject &json, const QString &line)
{
    // In JSON each change is one compact line (JSON Lines), which a reader of the stream can take
    // one at a time.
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
    // For example {"summary": "Renamed 3 files.", "changed": 3}, with "job" added only when the
    // report carried a job id.
    QJsonObject end { { QStringLiteral("summary"), summary },
        { QStringLiteral("changed"), changed } };
    if (!job.isEmpty())
        end.insert(QStringLiteral("job"), job);
    printJson(end, true);
}

const Command &numberCommand()
{
    // A function-local static, so the command is built once on first use and the same reference is
    // returned each time.
    static const Command command {
        "number",
        { QT_TRANSLATE_NOOP("CommandLineHelp", "--prefix=TEXT [OPTION]... FILE...") },
        { QT_TRANSLATE_NOOP("CommandLineHelp",
            "Rename files of one folder to prefix + running number + extension.") },
        { QT_TRANSLATE_NOOP("CommandLineHelp",
            "The new name is PREFIX + running number + '.' + the extension (what follows the "
            "last\n"
            "dot) in lower case; a name without one gets none. The number has as many digits as\n"
            "the count of files plus one (9 files: 01 ... 09), or as the largest number when\n"
            "that has more. --sort sets the order: given (the order of the arguments, the\n"
            "default), name (by the bytes of the names), natural (as a person reads them: IMG_2\n"
            "before IMG_10, case aside, by the locale's collation), mtime (oldest first) or size\n"
            "(smallest first); equal times or sizes go by name.") },
        {
            { "prefix", 0, "TEXT",
                { QT_TRANSLATE_NOOP(
                    "CommandLineHelp", "Text before the number (may be empty).") } },
            { "sort", 0, "ORDER",
                { QT_TRANSLATE_NOOP("CommandLineHelp", "Order to number in (see above):") },
                "given|name|natural|mtime|size" },
            { "start", 0, "N",
                { QT_TRANSLATE_NOOP("CommandLineHelp", "Number of the first file (default 1).") } },
        },
        runNumber,
    };
    return command;
}

const Command &lowercaseCommand()
{
    // Built once on first use like the number command; its usage text lists the two forms, files
    // or --folder.
    static const Command command {
        "lowercase",
        { QT_TRANSLATE_NOOP(
            "CommandLineHelp", "[OPTION]... FILE...\n--folder=DIR [-r] [OPTION]...") },
        { QT_TRANSLATE_NOOP("CommandLineHelp", "Give files (and folders) lower-case names.") },
        { QT_TRANSLATE_NOOP("CommandLineHelp",
            "With --folder, every visible file and sub-folder of DIR (with --recursive, "
            "everything\n"
            "below it) instead; DIR keeps its name. Names that would meet another entry's name "
            "are\n"
            "refused; nothing is renamed then.") },
        {
            { "folder", 0, "DIR",
                { QT_TRANSLATE_NOOP(
                    "CommandLineHelp", "Lower-case the contents of this folder.") } },
            { "recursive", 'r', nullptr,
                { QT_TRANSLATE_NOOP(
                    "CommandLineHelp", "With --folder: the whole tree below DIR.") } },
        },
        runLowercase,
    };
    return command;
}

} // namespace quilvane
