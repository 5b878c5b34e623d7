/*
 * Parses the quilvane-cli command line and dispatches it to a command. runCommandLine handles
 * --help and --version before the command name and moves the options allowed there to after it. It
 * then finds the command in commands(), installs a path presenter and hands the arguments to
 * Invocation::parse, which reads them with getopt_long into flags, values and file names before
 * the command's run is called. The help texts are built from the option tables: the command's own
 * options, the file options, --verbose and the options every command has. Every message starts
 * with the program name, and the command name once one is known. The exit codes are ExitSuccess,
 * ExitFailure for refusals and ExitUsage for wrong usage.
 */
#include "cli/commandline.h"

#include "cli/commands.h"

#include "core/filenames.h"
#include "core/shownpath.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>

#include <getopt.h>

#include <cstdio>
#include <vector>

namespace quilvane {

// The source text is kept untranslated and translated at each call, so a translator installed
// after static initialization still applies.
QString Text::operator()() const
{
    return QCoreApplication::translate("CommandLineHelp", source);
}

namespace {
const QString program = QStringLiteral("quilvane-cli");

// The options of the commands that act on files.
const QList<CommandOption> fileOptions = {
    { "dry-run", 'n', nullptr,
        { QT_TRANSLATE_NOOP("CommandLineHelp", "Show what would change; change nothing.") } },
    { "from-stdin", '0', nullptr,
        { QT_TRANSLATE_NOOP("CommandLineHelp",
            "Also read names from standard input, each ended by NUL (find -print0).") } },
};

// Of the commands that change files.
const CommandOption verboseOption { "verbose", 'v', nullptr,
    { QT_TRANSLATE_NOOP("CommandLineHelp", "Print a line for each change as it is made.") } };

// Every command's.
const QList<CommandOption> everyCommandOptions = {
    { "json", 0, nullptr,
        { QT_TRANSLATE_NOOP("CommandLineHelp", "Print JSON (see the manual page).") } },
    { "help", 'h', nullptr, { QT_TRANSLATE_NOOP("CommandLineHelp", "Show this help and exit.") } },
    { "version", 'V', nullptr,
        { QT_TRANSLATE_NOOP("CommandLineHelp", "Show the version and exit.") } },
};

// Options that may stand before the command's name too.
bool passesToCommand(const QByteArray &argument)
{
    // These options are moved after the command name by runCommandLine; -h and -V are handled
    // there before this check.
    return argument == "-n" || argument == "--dry-run" || argument == "-r"
        || argument == "--recursive" || argument == "-0" || argument == "--from-stdin"
        || argument == "-v" || argument == "--verbose" || argument == "--json";
}

QString versionLine()
{
    // QUILVANE_VERSION is a string macro supplied at build time.
    return program + u' ' + QStringLiteral(QUILVANE_VERSION);
}

QString tryHelp(const QString &command)
{
    // For example: Try 'quilvane-cli background --help' for more information.
    const QString call = command.isEmpty() ? program + QStringLiteral(" --help")
                                           : program + u' ' + command + QStringLiteral(" --help");
    return QCoreApplication::translate("CommandLine", "Try '%1' for more information.").arg(call);
}

QString exitStatusText()
{
    return QCoreApplication::translate(
        "CommandLine", "Exit status: 0 done; 1 refused or failed; 2 wrong usage.");
}

// Two columns: the left padded to the widest.
QString table(const QList<QPair<QString, QString>> &rows)
{
    // Every left cell is padded to the widest one plus two spaces: with left cells of 15 and 10
    // characters, every right column starts at column 17.
    qsizetype width = 0;
    for (const auto &row : rows)
        width = qMax(width, row.first.size());
    QStringList lines;
    for (const auto &row : rows)
        lines.append(row.first.leftJustified(width + 2) + row.second);
    return lines.join(u'\n');
}

QString optionTable(const QList<CommandOption> &options)
{
    QList<QPair<QString, QString>> rows;
    for (const CommandOption &option : options) {
        // Long-only options get six spaces in place of "  -x, ", so every "--" lines up; a value
        // name adds "=VALUE", and allowed choices follow the help text.
        QString left = option.shortName
            ? QStringLiteral("  -%1, ").arg(QLatin1Char(option.shortName))
            : QStringLiteral("      ");
        left += QStringLiteral("--") + QLatin1String(option.longName);
        if (option.valueName)
            left += u'=' + QLatin1String(option.valueName);
        rows.append({ left,
            option.choices ? option.help() + u' ' + QLatin1String(option.choices)
                           : option.help() });
    }
    return table(rows);
}

QString usageText()
{
    QStringList lines {
        QCoreApplication::translate(
            "CommandLine", "Usage: quilvane-cli COMMAND [OPTION]... [FILE]..."),
        QCoreApplication::translate("CommandLine", "  or:  quilvane-cli --help | --version"),
        QCoreApplication::translate(
            "CommandLine", "Change a web site kept on disk: page backgrounds and file names."),
        QString(),
        QCoreApplication::translate("CommandLine", "Commands:"),
    };
    QList<QPair<QString, QString>> rows;
    for (const Command &command : commands())
        rows.append({ QStringLiteral("  ") + QLatin1String(command.name), command.summary() });
    lines.append(table(rows));
    lines.append(QString());
    lines.append(QCoreApplication::translate("CommandLine", "Options:"));
    // The top-level help lists only --help and --version.
    lines.append(optionTable(programOptions()));
    lines.append(QString());
    lines.append(QCoreApplication::translate(
        "CommandLine", "Run 'quilvane-cli COMMAND --help' for a command's options."));
    lines.append(exitStatusText());
    return lines.join(u'\n');
}

int topLevelUsageError(const QString &problem)
{
    printErr(program + QStringLiteral(": ") + problem);
    printErr(tryHelp(QString()));
    return ExitUsage;
}

QString unknownOption(const QString &option)
{
    return QCoreApplication::translate("CommandLine", "unknown option '%1'").arg(option);
}

// Names from standard input, each ended by a NUL byte (the last one need not be).
QStringList namesFromStandardInput()
{
    // Opening the C stdin stream can fail, and that yields no names.
    QFile in;
    QStringList names;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return names;
    const QByteArray bytes = in.readAll();
    // Empty pieces are skipped, which drops the piece after a trailing NUL and any doubled NULs.
    for (const QByteArray &name : bytes.split('\0')) {
        if (!name.isEmpty())
            names.append(nameFromNative(name));
    }
    return names;
}
} // namespace

QList<CommandOption> optionsOf(const Command &command)
{
    // The order matters: parse gives each option the code 256 plus its index in this list, and
    // optionTable prints the options in the same order.
    QList<CommandOption> options = command.options;
    if (command.takesFiles)
        options += fileOptions;
    if (command.changesFiles)
        options += verboseOption;
    return options + everyCommandOptions;
}

QList<CommandOption> programOptions()
{
    // mid(1) drops the first entry, which is --json.
    return everyCommandOptions.mid(1); // --json belongs to the commands
}

const QList<Command> &commands()
{
    static const QList<Command> table { backgroundCommand(), numberCommand(), lowercaseCommand(),
        recoverCommand(), undoCommand(), historyCommand() };
    return table;
}

Invocation::Invocation(const Command &command)
    : m_command(command)
{ }

// Returns false with exitCode set when the run should end here: after help, after the version, or
// on a usage error. Returns true when the command should run.
bool Invocation::parse(const QList<QByteArray> &arguments, int &exitCode)
{
    const QList<CommandOption> options = optionsOf(m_command);
    // getopt_long: GNU's reading of options: bundled short options, "--name=value", unique
    // abbreviations, options after the files, and "--" ending the options.
    std::vector<option> longOptions;
    // The leading ':' makes getopt return ':' for a missing value rather than '?', so the two
    // errors can be worded differently.
    QByteArray shortOptions(":"); // a missing value returns ':'
    for (qsizetype i = 0; i < options.size(); ++i) {
        const CommandOption &o = options.at(i);
        // Codes from 256 up lie outside the character range, so a long option's code never
        // collides with a short option character and maps back to its index as code - 256.
        longOptions.push_back(
            { o.longName, o.valueName ? required_argument : no_argument, nullptr, int(256 + i) });
        if (o.shortName) {
            shortOptions += o.shortName;
            if (o.valueName)
                shortOptions += ':';
        }
    }
    longOptions.push_back({ nullptr, 0, nullptr, 0 });
    // getopt permutes the pointers in argv; the copied byte arrays own the strings those pointers
    // address.
    QList<QByteArray> storage = arguments; // getopt reorders its argv
    std::vector<char *> argv;
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int argc = int(storage.size());

    const auto optionName = [&](int code) {
        if (code >= 256)
            return QStringLiteral("--") + QLatin1String(options.at(code - 256).longName);
        return QStringLiteral("-") + QLatin1Char(char(code));
    };
    const auto fail = [&](const QString &problem) {
        exitCode = usageError(problem);
        return false;
    };
    bool help = false;
    bool version = false;
    bool fromStdin = false;
    ::optind = 0; // start afresh
    ::opterr = 0; // the errors are ours to word
    for (;;) {
        const int code = ::getopt_long(
            argc, argv.data(), shortOptions.constData(), longOptions.data(), nullptr);
        if (code == -1)
            break;
        if (code == ':')
            return fail(QCoreApplication::translate("CommandLine", "option '%1' needs a value")
                            .arg(optionName(::optopt)));
        // optopt of 256 or more is a long option given a value it does not take; a nonzero value
        // below that is an unknown short option; zero is an unknown long option, whose text is cut
        // at '=', so "--colour=red" is reported as "--colour".
        if (code == '?') {
            if (::optopt >= 256)
                return fail(QCoreApplication::translate("CommandLine", "option '%1' takes no value")
                                .arg(optionName(::optopt)));
            if (::optopt != 0)
                return fail(unknownOption(optionName(::optopt)));
            const QString given = QString::fromLocal8Bit(argv[size_t(::optind - 1)]);
            return fail(unknownOption(given.section(u'=', 0, 0)));
        }
        int index = code - 256;
        if (code < 256) {
            // getopt returns only characters listed in shortOptions, so this search always finds a
            // match.
            for (index = 0; options.at(index).shortName != code; ++index) { }
        }
        const CommandOption &o = options.at(index);
        const QLatin1String name(o.longName);
        if (name == u"help")
            help = true;
        else if (name == u"version")
            version = true;
        else if (name == u"dry-run")
            m_dryRun = true;
        else if (name == u"from-stdin")
            fromStdin = true;
        else if (name == u"verbose")
            m_verbose = true;
        else if (name == u"json")
            m_json = true;
        else if (o.choices
            && !QString::fromLatin1(o.choices).split(u'|').contains(
                QString::fromLocal8Bit(::optarg)))
            return fail(
                QCoreApplication::translate("CommandLine", "--%1 takes one of %2")
                    .arg(name, QString::fromLatin1(o.choices).replace(u'|', QStringLiteral(", "))));
        else
            m_values.insert(name, o.valueName ? nameFromNative(::optarg) : QString());
    }
    // Help wins over version, and both are handled before any operand is checked.
    if (help) {
        printHelp();
        exitCode = ExitSuccess;
        return false;
    }
    if (version) {
        printOut(versionLine());
        exitCode = ExitSuccess;
        return false;
    }
    // getopt has moved the operands after the options, and optind points at the first of them.
    for (int i = ::optind; i < argc; ++i) { // argv, as getopt has put the operands last
        const QByteArray operand(argv[size_t(i)]);
        if (operand.isEmpty())
            return fail(QCoreApplication::translate("CommandLine", "an empty file name"));
        m_files.append(nameFromNative(operand));
    }
    // Names read from standard input follow the names given on the command line.
    if (fromStdin)
        m_files += namesFromStandardInput();
    return true;
}

void Invocation::printHelp() const
{
    const QString name = QLatin1String(m_command.name);
    QStringList lines;
    const QStringList synopses = m_command.synopsis().split(u'\n');
    for (const QString &synopsis : synopses) {
        // The first synopsis line starts with "Usage: ", and each further one with "  or:  ".
        lines.append((lines.isEmpty() ? QCoreApplication::translate("CommandLine", "Usage: ")
                                      : QCoreApplication::translate("CommandLine", "  or:  "))
            + program + u' ' + name + u' ' + synopsis);
    }
    lines.append(m_command.summary());
    const QString description = m_command.description();
    if (!description.isEmpty())
        lines.append(description);
    lines.append(QString());
    lines.append(QCoreApplication::translate("CommandLine", "Options:"));
    lines.append(optionTable(optionsOf(m_command)));
    lines.append(QString());
    lines.append(exitStatusText());
    printOut(lines.join(u'\n'));
}

int Invocation::usageError(const QString &problem) const
{
    // For example: quilvane-cli background: no page given, followed by the try-help line for that
    // command.
    printErr(program + u' ' + QLatin1String(m_command.name) + QStringLiteral(": ") + problem);
    printErr(tryHelp(QLatin1String(m_command.name)));
    return ExitUsage;
}

int Invocation::refuse(const QString &message) const
{
    note(message);
    return ExitFailure;
}

void Invocation::note(const QString &message) const
{
    // Each line of a multi-line message gets the prefix of its own, which keeps continuation lines
    // such as the undo hint attributable.
    const QString prefix = program + u' ' + QLatin1String(m_command.name) + QStringLiteral(": ");
    for (const QString &line : message.split(u'\n'))
        printErr(prefix + line);
}

int runCommandLine(const QList<QByteArray> &arguments)
{
    QList<QByteArray> passOn;
    // Index 0 is the program. The loop stops at the first argument without a leading dash, which
    // is taken as the command name.
    qsizetype at = 1;
    for (; at < arguments.size() && arguments.at(at).startsWith('-'); ++at) {
        const QByteArray &argument = arguments.at(at);
        if (argument == "-h" || argument == "--help") {
            printOut(usageText());
            return ExitSuccess;
        }
        if (argument == "-V" || argument == "--version") {
            printOut(versionLine());
            return ExitSuccess;
        }
        // "--" ends the top-level options; the argument after it is the command name even if it
        // starts with a dash.
        if (argument == "--") {
            ++at;
            break;
        }
        if (!passesToCommand(argument))
            return topLevelUsageError(unknownOption(QString::fromLocal8Bit(argument)));
        passOn.append(argument);
    }
    if (at >= arguments.size())
        return topLevelUsageError(QCoreApplication::translate("CommandLine", "no command given"));
    const QByteArray name = arguments.at(at);
    for (const Command &command : commands()) {
        if (name != command.name)
            continue;
        Invocation invocation(command);
        // Every message names a path as the user gave it; the paths are all known once the
        // arguments are read, before any job runs.
        setPathPresenter([&invocation](const QString &path) { return invocation.shown(path); });
        const auto restore = qScopeGuard([] { setPathPresenter({}); });
        int exitCode = ExitSuccess;
        // The command name takes argv[0]'s place, which getopt skips; the passed-on options are
        // placed before the remaining arguments.
        if (!invocation.parse(
                QList<QByteArray> { name } + passOn + arguments.mid(at + 1), exitCode))
            return exitCode;
        return command.run(invocation);
    }
    return topLevelUsageError(QCoreApplication::translate("CommandLine", "unknown command '%1'")
                                  .arg(QString::fromLocal8Bit(name)));
}

} // namespace quilvane
