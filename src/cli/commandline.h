#pragma once

#include <utility>

#include "cli/output.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace quilvane {

// Exit codes shared by every command.
enum ExitCode { ExitSuccess = 0, ExitFailure = 1, ExitUsage = 2 };

// A text of the help, worded when shown: an English source text marked
// QT_TRANSLATE_NOOP("CommandLineHelp", ...).
struct Text
{
    const char *source;
    QString operator()() const;
};

// An option of one command, besides those every command has.
struct CommandOption
{
    const char *longName;
    char shortName; // 0: none
    const char *valueName; // null: the option takes no value
    Text help;
    const char *choices = nullptr; // the values it takes, "a|b|c", shown after the help
};

class Invocation;

// One row of the command table: the top-level usage and each command's help come from here.
struct Command
{
    const char *name;
    Text synopsis; // what follows "quilvane-cli NAME" in the usage line; one form a line
    Text summary; // one line
    Text description; // the rest of the help, before the options
    QList<CommandOption> options;
    int (*run)(Invocation &invocation);
    // Commands that act on files also take --dry-run and --from-stdin.
    bool takesFiles = true;
    // Commands that change files also take --verbose.
    bool changesFiles = true;
};

// The table, in the order of the usage text.
const QList<Command> &commands();
// The options a command reads: its own, then the common ones that apply to it.
QList<CommandOption> optionsOf(const Command &command);
// The options before any command's name that the usage text lists.
QList<CommandOption> programOptions();

// One run of a command: its options and files as given, and the one way to report.
class Invocation
{
public:
    explicit Invocation(const Command &command);
    // Reads the arguments that follow the command's name; false on a usage error, help or
    // version, with the exit code set.
    bool parse(const QList<QByteArray> &arguments, int &exitCode);

    const Command &command() const { return m_command; }
    bool dryRun() const { return m_dryRun; }
    // A line for each change as it is made; --json asks for the same, as JSON Lines.
    bool verbose() const { return m_verbose || m_json; }
    bool json() const { return m_json; }
    bool isSet(const char *longName) const { return m_values.contains(QLatin1String(longName)); }
    QString value(const char *longName) const { return m_values.value(QLatin1String(longName)); }
    // The operands, then the names read from standard input with -0.
    const QStringList &files() const { return m_files; }
    // The same, handed over: a command that keeps them (a million names from -0) holds them
    // once. fileCount() still tells how many there were.
    QStringList takeFiles()
    {
        m_fileCount = m_files.size();
        return std::exchange(m_files, {});
    }
    qsizetype fileCount() const { return m_files.isEmpty() ? m_fileCount : m_files.size(); }

    // Paths in messages as the user gave them.
    ShownPaths &paths() { return m_paths; }
    const ShownPaths &paths() const { return m_paths; }
    QString shown(const QString &absolute) const { return m_paths.shown(absolute); }

    // "quilvane-cli NAME: problem" and the pointer to the help on stderr; gives ExitUsage.
    int usageError(const QString &problem) const;
    // Each line of the message on stderr after "quilvane-cli NAME: "; gives ExitFailure.
    int refuse(const QString &message) const;
    // A line on stderr that does not end the job.
    void note(const QString &message) const;

private:
    void printHelp() const;

    const Command &m_command;
    bool m_dryRun = false;
    bool m_verbose = false;
    bool m_json = false;
    QHash<QString, QString> m_values;
    QStringList m_files;
    qsizetype m_fileCount = 0; // of the files taken
    ShownPaths m_paths;
};

// The whole program: arguments as the system gave them (argv), and the exit code.
int runCommandLine(const QList<QByteArray> &arguments);

} // namespace quilvane
