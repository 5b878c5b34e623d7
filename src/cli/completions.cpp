// Writes quilvane-cli's zsh or fish completion from its command table, so the completions
// offer exactly the commands and options the program reads. Run by the build:
//   quilvane-cli-completions zsh|fish > FILE
#include "cli/commandline.h"

#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

using namespace quilvane;

namespace {

// What a command's operands or an option's value are, from the words naming them in the help.
enum class Kind { None, Pages, Images, Files, Folders, Jobs, Text };

// Maps the capitalised placeholder that names a value in the help to what completion should offer.
// "PAGE" gives Pages and "FILE" gives Files, both from the same test. "ID" and "JOB" give Jobs.
// Any other word, such as "N", gives Text, which callers read as "not a known kind".
Kind kindOfValue(const char *valueName)
{
    const QLatin1String name(valueName);
    if (name == u"IMAGE")
        return Kind::Images;
    if (name == u"DIR")
        return Kind::Folders;
    if (name == u"FILE" || name == u"PAGE")
        return name == u"PAGE" ? Kind::Pages : Kind::Files;
    if (name == u"ID" || name == u"JOB")
        return Kind::Jobs;
    return Kind::Text;
}

// The operands a command's usage lines name (PAGE..., FILE...), outside options and brackets.
Kind kindOfOperands(const Command &command)
{
    // Removes optional parts such as "[--job=ID]" before looking for operands, so an optional
    // value is not taken for an operand.
    static const QRegularExpression bracketed(QStringLiteral("\\[[^]]*\\]"));
    // An all-capital word standing alone, optionally followed by "...". "--job=ID" does not match
    // because '=' comes before "ID".
    static const QRegularExpression word(
        QStringLiteral("(?:^|\\s)([A-Z]+)(?:\\.\\.\\.)?(?=\\s|$)"));
    // Uses the English source, not the translation, because the placeholder words are matched
    // literally. Trace for history's "[--keep-days=N] [--keep-jobs=N]\n[--job=]ID": the first line
    // is emptied by the bracket removal, and the second leaves "ID", which gives Jobs. Undo's
    // "[--job=ID]" leaves nothing, so it gives None.
    const QString synopsis = QString::fromUtf8(command.synopsis.source);
    for (const QString &line : synopsis.split(u'\n')) {
        QString operands = line;
        operands.remove(bracketed);
        for (const QRegularExpressionMatch &match : word.globalMatch(operands)) {
            const Kind kind = kindOfValue(match.captured(1).toLatin1().constData());
            // The first word with a known kind decides. Text words such as "N" are passed over,
            // and the search goes on to the next usage line.
            if (kind != Kind::Text)
                return kind;
        }
    }
    return Kind::None;
}

// Makes a completion description from a help text: line breaks and runs of spaces become one
// space, and a single trailing period is dropped.
QString english(const Text &text)
{
    QString line = QString::fromUtf8(text.source).simplified();
    if (line.endsWith(u'.'))
        line.chop(1);
    return line;
}

// Inside '...' in a shell script.
QString quoted(QString text)
{
    // Closes the quote, adds an escaped quote and reopens, so "it's" becomes it'\''s. The caller
    // supplies the surrounding single quotes.
    return text.replace(u'\'', QStringLiteral("'\\''"));
}

// ---- zsh ----------------------------------------------------------------------------------

QString zshDescription(const Text &text)
{
    // Backslashes and brackets are escaped because the description sits inside "[...]" in an
    // _arguments spec, where a bare ']' would end it. Quoting then fits it into the single-quoted
    // spec.
    QString line = english(text);
    line.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'[', QStringLiteral("\\["))
        .replace(u']', QStringLiteral("\\]"));
    return quoted(line);
}

QString zshAction(Kind kind)
{
    switch (kind) {
    case Kind::Pages:
        // (#i) makes the glob case-insensitive, and the (-.) qualifier keeps regular files,
        // following symlinks, while _files still offers folders to descend into.
        return QStringLiteral("_files -g \"*.(#i)(htm|html)(-.)\"");
    case Kind::Images:
        return QStringLiteral("_files -g \"*.(#i)(gif|jpg|jpeg)(-.)\"");
    case Kind::Files:
        return QStringLiteral("_files");
    case Kind::Folders:
        return QStringLiteral("_files -/");
    case Kind::Jobs:
        return QStringLiteral("_quilvane_cli_jobs");
    case Kind::None:
    case Kind::Text:
        break;
    }
    // A blank action makes zsh expect a value without offering any candidates.
    return QStringLiteral(" ");
}

QString zshOption(const CommandOption &option)
{
    const QString longName = QStringLiteral("--") + QLatin1String(option.longName);
    const bool value = option.valueName;
    const QString shortName
        = option.shortName ? QStringLiteral("-") + QLatin1Char(option.shortName) : QString();
    // --help and --version end the command line; an option given once is not offered again.
    const bool ends = longName == u"--help" || longName == u"--version";
    // "(- *)" stops all further completion after --help or --version. An option with a short form
    // lists both forms, so neither is offered again once one of them has been given.
    const QString exclusion = ends ? QStringLiteral("(- *)")
        : option.shortName         ? u'(' + shortName + u' ' + longName + u')'
                                   : QString();
    QString argument;
    if (option.shortName) {
        // The braces are left outside the quotes so zsh expands them into two specs sharing the
        // exclusion and description. '+' lets a short option's value follow directly or as the
        // next word. '=' lets a long option take "--name=value" or "--name value".
        argument = u'\'' + exclusion
            + QStringLiteral("'{%1%2,%3%4}'")
                  .arg(shortName, value ? QStringLiteral("+") : QString(), longName,
                      value ? QStringLiteral("=") : QString());
    } else {
        // Worked example for recover's --job: '--job=[Only this job (see
        // '\''history'\'')]:id:_quilvane_cli_jobs'.
        argument = u'\'' + exclusion + longName + (value ? QStringLiteral("=") : QString());
    }
    argument += u'[' + zshDescription(option.help) + u']';
    if (value)
        argument += u':' + QString::fromLatin1(option.valueName).toLower() + u':'
            + (option.choices
                    ? u'(' + QString::fromLatin1(option.choices).replace(u'|', u' ') + u')'
                    : quoted(zshAction(kindOfValue(option.valueName))));
    return argument + u'\'';
}

// The jobs helper reads job IDs from the first field of history lines that begin with a digit, so
// the header row is skipped. The main function completes program options and the command word
// first, then each command's own options and operands.
QString zsh()
{
    QString out;
    QTextStream s(&out);
    s << "#compdef quilvane-cli\n"
         "# zsh completion for quilvane-cli, written from its command table by the build.\n\n"
         "_quilvane_cli_jobs() {\n"
         "  local -a jobs\n"
         "  jobs=(${(f)\"$(LC_ALL=C quilvane-cli history 2>/dev/null |\n"
         "    awk '$1 ~ /^[0-9]/ { print $1 }')\"})\n"
         "  _wanted jobs expl job compadd -a jobs\n"
         "}\n\n"
         "_quilvane-cli() {\n"
         "  local curcontext=$curcontext state line ret=1\n"
         "  typeset -A opt_args\n"
         "  _arguments -C \\\n";
    for (const CommandOption &option : programOptions())
        s << "    " << zshOption(option) << " \\\n";
    // The double colon in '*::' shifts $words so that $words[1] is the command name in the
    // argument state.
    s << "    '1:command:->command' \\\n"
         "    '*::argument:->argument' && ret=0\n\n"
         "  case $state in\n"
         "    command)\n"
         "      local -a commands=(\n";
    for (const Command &command : commands())
        s << "        '" << command.name << ':' << quoted(english(command.summary)) << "'\n";
    s << "      )\n"
         "      _describe -t commands command commands && ret=0\n"
         "      ;;\n"
         "    argument)\n"
         "      curcontext=${curcontext%:*:*}:quilvane-cli-$words[1]:\n"
         "      case $words[1] in\n";
    for (const Command &command : commands()) {
        // -s allows stacked one-letter options, and -S makes "--" end the options.
        s << "        " << command.name << ")\n          _arguments -s -S \\\n";
        for (const CommandOption &option : optionsOf(command))
            s << "            " << zshOption(option) << " \\\n";
        const Kind operands = kindOfOperands(command);
        // A command without operands ends its spec list right after the last option's continuation
        // backslash.
        if (operands == Kind::None)
            s << "            && ret=0\n          ;;\n";
        else
            s << "            '*:" << (operands == Kind::Jobs ? "job" : "file") << ":"
              << quoted(zshAction(operands)) << "' && ret=0\n          ;;\n";
    }
    s << "      esac\n"
         "      ;;\n"
         "  esac\n"
         "  return ret\n"
         "}\n\n"
         "_quilvane-cli \"$@\"\n";
    return out;
}

// ---- fish ---------------------------------------------------------------------------------

// What follows "complete ... -l NAME" for an option's value or an operand.
QString fishArguments(Kind kind)
{
    // -x makes the option take a value and turns off file completion for it. -F turns file
    // completion back on. None gives an empty string, which fish() takes to mean that no operand
    // line is written.
    switch (kind) {
    case Kind::Pages:
        return QStringLiteral(" -x -a '(__quilvane_cli_files htm html)'");
    case Kind::Images:
        return QStringLiteral(" -x -a '(__quilvane_cli_files gif jpg jpeg)'");
    case Kind::Files:
        return QStringLiteral(" -F");
    case Kind::Folders:
        return QStringLiteral(" -x -a '(__fish_complete_directories)'");
    case Kind::Jobs:
        return QStringLiteral(" -x -a '(__quilvane_cli_jobs)'");
    case Kind::Text:
        return QStringLiteral(" -x");
    case Kind::None:
        break;
    }
    return QString();
}

QString fishOption(const QString &condition, const CommandOption &option)
{
    QString line = QStringLiteral("complete -c quilvane-cli -n '%1'").arg(condition);
    if (option.shortName)
        line += QStringLiteral(" -s ") + QLatin1Char(option.shortName);
    line += QStringLiteral(" -l ") + QLatin1String(option.longName);
    if (option.choices)
        line += QStringLiteral(" -x -a '") + QString::fromLatin1(option.choices).replace(u'|', u' ')
            + u'\'';
    else if (option.valueName)
        line += fishArguments(kindOfValue(option.valueName));
    return line + QStringLiteral(" -d '") + quoted(english(option.help)) + u'\'';
}

// The condition "none" holds until any command name has been typed. Program options and command
// names are therefore offered only before the command, and each command's lines are offered only
// after it. The global -f turns off file completion except where an action adds files.
QString fish()
{
    QStringList names;
    for (const Command &command : commands())
        names += QLatin1String(command.name);
    const QString none = QStringLiteral("not __fish_seen_subcommand_from ") + names.join(u' ');
    QString out;
    QTextStream s(&out);
    // The files helper strips a leading "--option=" from the current token so the value after '='
    // is globbed. It lists folders with a trailing slash and files whose extension matches
    // case-insensitively.
    s << "# fish completion for quilvane-cli, written from its command table by the build.\n\n"
         "function __quilvane_cli_jobs\n"
         "    LC_ALL=C quilvane-cli history 2>/dev/null | string match -r '^[0-9]\\S*'\n"
         "end\n\n"
         "# Folders, and the files whose names end in one of the given extensions, in any case.\n"
         "function __quilvane_cli_files\n"
         "    set -l typed (string replace -r -- '^--[a-z-]+=' '' (commandline -ct))\n"
         "    for name in $typed*\n"
         "        if test -d $name\n"
         "            echo $name/\n"
         "        else if string match -qir -- '\\.('(string join '|' $argv)')$' $name\n"
         "            echo $name\n"
         "        end\n"
         "    end\n"
         "end\n\n"
         "complete -c quilvane-cli -f\n";
    for (const CommandOption &option : programOptions())
        s << fishOption(none, option) << '\n';
    for (const Command &command : commands())
        s << "complete -c quilvane-cli -n '" << none << "' -a " << command.name << " -d '"
          << quoted(english(command.summary)) << "'\n";
    for (const Command &command : commands()) {
        const QString in
            = QStringLiteral("__fish_seen_subcommand_from ") + QLatin1String(command.name);
        s << '\n';
        for (const CommandOption &option : optionsOf(command))
            s << fishOption(in, option) << '\n';
        const QString operands = fishArguments(kindOfOperands(command));
        if (!operands.isEmpty())
            s << "complete -c quilvane-cli -n '" << in << "'" << operands << '\n';
    }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    // Exactly one argument is accepted, either "zsh" or "fish". Anything else prints the usage and
    // gives 2.
    const QByteArray shell = argc == 2 ? QByteArray(argv[1]) : QByteArray();
    if (shell != "zsh" && shell != "fish") {
        std::fputs("usage: quilvane-cli-completions zsh|fish\n", stderr);
        return 2;
    }
    const QString text = shell == "zsh" ? zsh() : fish();
    // The script is written to stdout as UTF-8, since descriptions may hold non-ASCII text.
    std::fputs(text.toUtf8().constData(), stdout);
    return 0;
}
