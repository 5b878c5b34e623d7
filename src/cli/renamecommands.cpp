#include "cli/commands.h"
#include "cli/terminalprogress.h"

#include "core/pathrules.h"
#include "renamers/lowercaserename.h"
#include "renamers/sequentialrename.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace quilvane {

namespace {
void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// The parser's help, with the command in the usage line in place of the program's path.
QString helpText(const QCommandLineParser &parser, const QString &command)
{
    QString text = parser.helpText();
    const qsizetype end = text.indexOf(QStringLiteral(" [options]"));
    if (text.startsWith(QStringLiteral("Usage: ")) && end > 0)
        text.replace(7, end - 7, QStringLiteral("quilvane-cli ") + command);
    return text;
}

// Parses the arguments; on a usage error prints it and the help and gives the exit code.
bool parse(QCommandLineParser &parser, const QStringList &arguments, int &exitCode)
{
    const QCommandLineOption help(
        { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Show this help."));
    parser.addOption(help);
    const QString command = arguments.value(0);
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
    return true;
}

int usageError(const QCommandLineParser &parser, const QString &command, const QString &message)
{
    print(stderr, QStringLiteral("quilvane-cli %1: %2\n\n").arg(command, message));
    print(stderr, helpText(parser, command));
    return ExitUsage;
}

// The chosen files as a selection of one folder: parts[0] the folder, then the names in the
// order given. False when they lie in different folders.
bool selectionOf(const QStringList &files, FileSelection &selection)
{
    const QString current = QDir::currentPath(); // once, not once a file
    QString folder;
    QStringList names;
    names.reserve(files.size());
    for (const QString &file : files) {
        const QString path
            = QDir::cleanPath(QDir::isAbsolutePath(file) ? file : joinPath(current, file));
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

QString describe(const RenameProblem &problem)
{
    switch (problem.kind) {
    case RenameProblem::NameTaken:
        return QStringLiteral("'%1' cannot become '%2': that name is taken")
            .arg(problem.path, problem.target);
    case RenameProblem::SameTarget:
        return QStringLiteral("'%1' and '%2' would both become '%3'")
            .arg(problem.path, problem.other, problem.target);
    case RenameProblem::InvalidName:
        return QStringLiteral("'%1' cannot become '%2': the file system cannot hold that name")
            .arg(problem.path, problem.target);
    case RenameProblem::PrefixLeavesFolder:
        return QStringLiteral("the prefix '%1' holds a path separator or '..'").arg(problem.target);
    case RenameProblem::Missing:
        return QStringLiteral("'%1' does not exist").arg(problem.path);
    case RenameProblem::NotAFile:
        return QStringLiteral("'%1' is a folder, not a file").arg(problem.path);
    case RenameProblem::ChosenTwice:
        return QStringLiteral("'%1' is given more than once").arg(problem.path);
    case RenameProblem::Unreadable:
        return QStringLiteral("cannot read the folder '%1' (%2)").arg(problem.path, problem.detail);
    case RenameProblem::RenameFailed:
        return QStringLiteral("renaming '%1' to '%2' failed (%3)")
            .arg(problem.path, problem.target, problem.detail);
    case RenameProblem::UndoFailed:
        return QStringLiteral("putting back '%1' as '%2' failed (%3)")
            .arg(problem.path, problem.target, problem.detail);
    case RenameProblem::NotChanged:
        return QStringLiteral("'%1' was reported renamed to '%2' but kept its old name")
            .arg(problem.path, problem.target);
    case RenameProblem::JobPending:
        return QStringLiteral("'%1' has an unfinished job %2; run 'quilvane-cli recover' first")
            .arg(problem.path, problem.other);
    case RenameProblem::JournalFailed:
        return QStringLiteral("cannot write the job's journal in '%1' (%2)")
            .arg(problem.path, problem.detail);
    }
    return QString();
}

// Prints what the job did or would do, or why it did not; gives the exit code.
int finish(const QString &command, const RenameReport &report, bool dryRun, const QString &summary)
{
    if (report.succeeded()) {
        if (dryRun) {
            for (const RenamedEntry &change : report.changes)
                print(stdout, change.from + QStringLiteral(" → ") + change.to + u'\n');
        } else {
            print(stdout, summary + u'\n');
        }
        return ExitSuccess;
    }
    QString text;
    switch (report.outcome) {
    case RenameOutcome::Refused:
        text = QStringLiteral("refused, nothing was renamed:\n");
        break;
    case RenameOutcome::Cancelled:
        text = QStringLiteral("cancelled, nothing was renamed\n");
        break;
    case RenameOutcome::Undone:
        text = QStringLiteral("a rename failed; every name was put back:\n");
        break;
    case RenameOutcome::Failed:
        text = QStringLiteral("a rename failed and some names could not be put back:\n");
        for (const RenamedEntry &entry : report.leftOver)
            text += QStringLiteral("  '%1' is now '%2'\n").arg(entry.from, entry.to);
        text += QStringLiteral("because:\n");
        break;
    case RenameOutcome::Done:
        break;
    }
    for (const RenameProblem &problem : report.problems)
        text += QStringLiteral("  ") + describe(problem) + u'\n';
    print(stderr, QStringLiteral("quilvane-cli %1: ").arg(command) + text);
    return ExitFailure;
}

RenameContext contextFor(
    FileOperations &files, const FolderReader &reader, ProgressSink &progress, bool dryRun)
{
    RenameContext context { &files, &reader, &progress, dryRun };
    context.jobs = &commandJobs();
    context.listChanges = dryRun; // only a dry run prints them
    context.findingLabel = QStringLiteral("finding files");
    context.renamingLabel = QStringLiteral("renaming");
    return context;
}
} // namespace

int runNumberCommand(const QStringList &arguments)
{
    const QString command = QStringLiteral("number");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Renames files of one folder to PREFIX + running number + '.' + the last three\n"
        "characters of the name in lower case, numbered in the order given. The number has as\n"
        "many digits as the count of files plus one (9 files: 01 ... 09)."));
    const QCommandLineOption prefix(QStringLiteral("prefix"),
        QStringLiteral("Text before the number (may be empty)."), QStringLiteral("TEXT"));
    const QCommandLineOption dryRun(
        QStringLiteral("dry-run"), QStringLiteral("Print every old → new name; change nothing."));
    parser.addOption(prefix);
    parser.addOption(dryRun);
    parser.addPositionalArgument(
        QStringLiteral("FILE"), QStringLiteral("Files to rename."), QStringLiteral("FILE..."));
    int exitCode = ExitSuccess;
    if (!parse(parser, arguments, exitCode))
        return exitCode;
    if (!parser.isSet(prefix))
        return usageError(parser, command, QStringLiteral("--prefix is required"));
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return usageError(parser, command, QStringLiteral("no FILE given"));

    SequentialRenameState state;
    if (!selectionOf(files, state.selection))
        return usageError(parser, command, QStringLiteral("the files must lie in one folder"));
    state.prefix = parser.value(prefix);
    if (refuseIfBlocked(command, state.selection.parts.at(0)) != ExitSuccess)
        return ExitFailure;
    FileOperations &operations = commandFiles();
    LocalFolderReader reader;
    TerminalProgress progress;
    const RenameReport report
        = renameInSequence(state, contextFor(operations, reader, progress, parser.isSet(dryRun)));
    return finish(command, report, parser.isSet(dryRun),
        QStringLiteral("Renamed %1 files.").arg(files.size()));
}

int runLowercaseCommand(const QStringList &arguments)
{
    const QString command = QStringLiteral("lowercase");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Gives files their own names in lower case. With --folder, every visible file and\n"
        "sub-folder of DIR (with --recursive, everything below it) instead; DIR keeps its name.\n"
        "Names that would meet another entry's name are refused; nothing is renamed then."));
    const QCommandLineOption folder(QStringLiteral("folder"),
        QStringLiteral("Lower-case the contents of this folder."), QStringLiteral("DIR"));
    const QCommandLineOption recursive(
        QStringLiteral("recursive"), QStringLiteral("With --folder: the whole tree below DIR."));
    const QCommandLineOption dryRun(
        QStringLiteral("dry-run"), QStringLiteral("Print every old → new name; change nothing."));
    parser.addOption(folder);
    parser.addOption(recursive);
    parser.addOption(dryRun);
    parser.addPositionalArgument(QStringLiteral("FILE"),
        QStringLiteral("Files of one folder (without --folder)."), QStringLiteral("[FILE...]"));
    int exitCode = ExitSuccess;
    if (!parse(parser, arguments, exitCode))
        return exitCode;
    const QStringList files = parser.positionalArguments();
    FileOperations &operations = commandFiles();
    LocalFolderReader reader;
    TerminalProgress progress;
    const RenameContext context = contextFor(operations, reader, progress, parser.isSet(dryRun));

    if (parser.isSet(folder)) {
        if (!files.isEmpty())
            return usageError(parser, command, QStringLiteral("give either --folder or FILEs"));
        const QFileInfo info(parser.value(folder));
        if (!info.isDir())
            return usageError(
                parser, command, QStringLiteral("'%1' is not a folder").arg(parser.value(folder)));
        const QString path = QDir::cleanPath(info.absoluteFilePath());
        if (refuseIfBlocked(command, path) != ExitSuccess)
            return ExitFailure;
        const RenameReport report = renameFolderToLowercase(path, parser.isSet(recursive), context);
        return finish(command, report, parser.isSet(dryRun),
            QStringLiteral("Found %1 files; renamed %2 entries.")
                .arg(report.fileCount)
                .arg(report.changed));
    }
    if (parser.isSet(recursive))
        return usageError(parser, command, QStringLiteral("--recursive needs --folder"));
    if (files.isEmpty())
        return usageError(parser, command, QStringLiteral("no FILE given"));
    LowercaseRenameState state;
    if (!selectionOf(files, state.selection))
        return usageError(parser, command, QStringLiteral("the files must lie in one folder"));
    if (refuseIfBlocked(command, state.selection.parts.at(0)) != ExitSuccess)
        return ExitFailure;
    const RenameReport report = renameSelectionToLowercase(state, context);
    return finish(command, report, parser.isSet(dryRun),
        QStringLiteral("Renamed %1 of %2 files.").arg(report.changed).arg(files.size()));
}

} // namespace quilvane
