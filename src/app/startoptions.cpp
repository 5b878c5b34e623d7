/*
 * Turns the program's command line into a StartRequest and gives its usage text. withoutQtOptions
 * strips the options Qt reads for itself. Without that, parseStartArguments would report any of
 * them, such as -style, as an unknown option, and would take a separate value such as the "fusion"
 * after it for a path. parseStartArguments then sorts what is left into help, version, one job and
 * a list of absolute paths, with at most one usage error.
 */
#include "app/startoptions.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace quilvane {

namespace {
// Job flags are compared whole with ==, so "--lowercase" never matches "--lowercase-folder" by
// prefix.
struct JobOption
{
    const char *name;
    StartJob job;
};
constexpr JobOption jobOptions[] = {
    { "--background", StartJob::Background },
    { "--number", StartJob::Number },
    { "--lowercase", StartJob::Lowercase },
    { "--lowercase-folder", StartJob::LowercaseFolder },
};

// Qt's options, as QGuiApplication, QApplication and the X11 platform read them, and whether
// each takes the next argument as its value.
struct QtOption
{
    const char *name;
    bool takesValue;
};
// Names are stored without dashes, because withoutQtOptions strips one or two leading dashes
// before comparing.
constexpr QtOption qtOptions[] = {
    { "platform", true },
    { "platformpluginpath", true },
    { "platformtheme", true },
    { "plugin", true },
    { "qwindowgeometry", true },
    { "geometry", true },
    { "qwindowtitle", true },
    { "title", true },
    { "qwindowicon", true },
    { "icon", true },
    { "session", true },
    { "style", true },
    { "stylesheet", true },
    { "display", true },
    { "name", true },
    { "reverse", false },
    { "widgetcount", false },
    { "testability", false },
    { "nograb", false },
    { "dograb", false },
    { "sync", false },
};
} // namespace

// Walks the arguments and drops each Qt option, along with its separate value when it takes one.
// For example, {"-style", "fusion", "a.htm"} gives {"a.htm"}, while "-reverse=1" is kept because
// reverse takes no value.
QStringList withoutQtOptions(const QStringList &arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // "--" itself is kept with everything after it, so the parser still sees where the options
        // end.
        if (argument == QLatin1String("--")) {
            kept += arguments.mid(i);
            break;
        }
        // Qt takes -name and --name alike, and -name=value for some.
        QStringView name(argument);
        // Plain arguments and a lone "-" are never options.
        if (!name.startsWith(u'-') || name.size() < 2) {
            kept += argument;
            continue;
        }
        // Only one or two dashes are stripped, so "---style" leaves "-style", which matches
        // nothing and is kept.
        name = name.mid(name.startsWith(u"--") ? 2 : 1);
        const qsizetype equals = name.indexOf(u'=');
        const bool valueAttached = equals >= 0;
        if (valueAttached)
            name = name.left(equals);
        const auto option = std::find_if(std::begin(qtOptions), std::end(qtOptions),
            [&](const QtOption &o) { return name == QLatin1String(o.name); });
        if (option == std::end(qtOptions) || (valueAttached && !option->takesValue)) {
            kept += argument;
            continue;
        }
        // Skips the value in the next argument; when the option is last, the loop simply ends.
        if (option->takesValue && !valueAttached)
            ++i;
    }
    return kept;
}

// Stops at the first unknown option or conflicting job flag, and returns the error with the paths
// read so far. After "--", every argument, even "-h", is a path.
StartRequest parseStartArguments(const QStringList &arguments, const QString &folder)
{
    StartRequest request;
    bool jobGiven = false;
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        if (!optionsEnded && argument.startsWith(u'-') && argument != QLatin1String("-")) {
            if (argument == QLatin1String("--")) {
                optionsEnded = true;
            } else if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
                request.help = true;
            } else if (argument == QLatin1String("-V") || argument == QLatin1String("--version")) {
                request.version = true;
            } else {
                const auto option = std::find_if(std::begin(jobOptions), std::end(jobOptions),
                    [&](const JobOption &o) { return argument == QLatin1String(o.name); });
                if (option == std::end(jobOptions)) {
                    request.error
                        = QCoreApplication::translate("StartOptions", "unknown option '%1'")
                              .arg(argument);
                    return request;
                }
                // Repeating the same job flag is allowed; only two different jobs conflict.
                if (jobGiven && request.job != option->job) {
                    request.error = QCoreApplication::translate("StartOptions",
                        "only one of --background, --number, --lowercase and --lowercase-folder "
                        "may be given");
                    return request;
                }
                jobGiven = true;
                request.job = option->job;
            }
            continue;
        }
        // A relative argument is resolved against folder and cleaned, so folder "/home/u" with
        // "../x.htm" gives "/home/x.htm".
        request.paths += QDir::cleanPath(QDir(folder).absoluteFilePath(argument));
    }
    // Help and version skip the job checks, so "--number --help" is not an error.
    if (request.help || request.version)
        return request;
    // Paths with no job flag mean a background change.
    if (!jobGiven && !request.paths.isEmpty())
        request.job = StartJob::Background;
    // Only an explicit job can lack files; with no flag and no paths the request stays Home.
    if (jobGiven && request.paths.isEmpty()) {
        request.error = request.job == StartJob::LowercaseFolder
            ? QCoreApplication::translate("StartOptions", "--lowercase-folder needs a folder")
            : QCoreApplication::translate("StartOptions", "no files given");
    } else if (request.job == StartJob::LowercaseFolder && request.paths.size() > 1) {
        // For example, three folders give "--lowercase-folder takes one folder, not 3".
        request.error = QCoreApplication::translate(
            "StartOptions", "--lowercase-folder takes one folder, not %1")
                            .arg(request.paths.size());
    }
    return request;
}

// The whole help text is one translatable string.
QString startUsage()
{
    return QCoreApplication::translate("StartOptions",
        "Usage: quilvane [PAGE...]\n"
        "       quilvane --background PAGE...\n"
        "       quilvane --number FILE...\n"
        "       quilvane --lowercase FILE...\n"
        "       quilvane --lowercase-folder DIR\n"
        "Opens Quilvane's windows; with files, the job's wizard opens with them chosen.\n"
        "\n"
        "  --background PAGE...      change the background of these pages\n"
        "  --number FILE...          rename these files in sequence\n"
        "  --lowercase FILE...       give these files lower-case names\n"
        "  --lowercase-folder DIR    give a folder's files and sub-folders lower-case names\n"
        "  -h, --help                show this help and exit\n"
        "  -V, --version             show the version and exit\n"
        "  --                        every argument after it is a file\n");
}

} // namespace quilvane
