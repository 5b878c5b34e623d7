#include "cli/commands.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace quilvane;

namespace {
const char *const usage =
    "Usage: quilvane-cli COMMAND [options] ...\n"
    "\n"
    "Commands:\n"
    "  background --image IMAGE [--name BASE] [--dry-run] PAGE...\n"
    "      Give web pages a new body background.\n"
    "  number --prefix TEXT [--dry-run] FILE...\n"
    "      Rename files of one folder to prefix + running number + extension.\n"
    "  lowercase [--dry-run] FILE...\n"
    "  lowercase --folder DIR [--recursive] [--dry-run]\n"
    "      Give files (and folders) lower-case names.\n"
    "  recover --finish|--rollback [--job ID]\n"
    "      Finish or roll back the jobs that were cut short.\n"
    "  undo [--job ID]\n"
    "      Undo the last finished job, or the one given.\n"
    "  history [--keep-days N] [--keep-jobs N]\n"
    "      List the journaled jobs; set how long finished ones stay undoable.\n"
    "\n"
    "Run 'quilvane-cli COMMAND --help' for a command's options.\n";
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quilvane-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILVANE_VERSION));

    const QStringList arguments = QCoreApplication::arguments();
    const QString command = arguments.value(1);
    const QStringList rest = arguments.mid(1);
    if (command == u"background")
        return runBackgroundCommand(rest);
    if (command == u"number")
        return runNumberCommand(rest);
    if (command == u"lowercase")
        return runLowercaseCommand(rest);
    if (command == u"recover")
        return runRecoverCommand(rest);
    if (command == u"undo")
        return runUndoCommand(rest);
    if (command == u"history")
        return runHistoryCommand(rest);
    if (command == u"--help" || command == u"-h") {
        std::fputs(usage, stdout);
        return ExitSuccess;
    }
    if (command == u"--version" || command == u"-v") {
        std::printf("quilvane-cli %s\n", QUILVANE_VERSION);
        return ExitSuccess;
    }
    if (command.isEmpty())
        std::fputs("quilvane-cli: no command given\n\n", stderr);
    else
        std::fprintf(stderr, "quilvane-cli: unknown command '%s'\n\n", qPrintable(command));
    std::fputs(usage, stderr);
    return ExitUsage;
}
