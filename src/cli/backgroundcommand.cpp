/*
 * Implements the "background" command, which gives web pages a new body background from the
 * command line. run resolves the page names against the working folder, checks the options and
 * that every page lies in one folder, then scans the pages and checks the image and, for a batch,
 * the shared name. A dry run prints the plan from planBackground, as text or JSON, and changes
 * nothing. Otherwise the image is copied as the work image and applyBackground runs while
 * StopSignals is in scope. The result becomes an exit code, notes and a summary. backgroundCommand
 * registers run with its help texts and options.
 */
#include "background/applybackground.h"
#include "background/backgroundstate.h"
#include "background/pagescan.h"
#include "cli/commands.h"
#include "cli/stopsignals.h"
#include "cli/terminalprogress.h"
#include "core/filenames.h"
#include "core/fileselection.h"
#include "core/pathrules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QSet>

#include <cerrno>

#include <sys/stat.h>

namespace quilvane {

namespace {
// Formats a page's old backgrounds: an empty list means the page had no body tag, and an empty
// value means a body without a background; for example {"", "a.gif"} gives (none), "a.gif".
QString quoted(const QStringList &values)
{
    if (values.isEmpty())
        return QCoreApplication::translate("BackgroundCommand", "(no body tag)");
    QStringList shown;
    for (const QString &value : values)
        shown.append(value.isEmpty()
                ? QCoreApplication::translate("BackgroundCommand", "(none)", "no background")
                : u'"' + value + u'"');
    return shown.join(QStringLiteral(", "));
}

// The one image as a selection of one folder and one name, as the image window makes it.
FileSelection imageSelectionFor(const QString &image)
{
    // Builds a selection of two parts, folder then file name, so that the apply code treats the
    // single image like one picked in the image window.
    FileSelection selection;
    QString folder = directoryOfPath(image);
    // The trailing separator is dropped except on the root, so "/site/img/" becomes "/site/img"
    // while "/" stays as it is.
    if (folder.size() > 1 && folder.endsWith(u'/') && folder != QDir::rootPath())
        folder.chop(1);
    selection.parts = { folder, fileNameFromPath(image) };
    selection.count = 2;
    setSelectionSeparator(selection);
    return selection;
}

// A page the apply would leave as it is.
QString leftPageNote(const QString &directory, const PagePlan &page)
{
    // A page that is both a frameset and without a body tag gets the frameset note.
    return page.frameset ? framesetNote(directory + page.page)
                         : noBodyTagNote(directory + page.page);
}

// Prints {"pages":[…], "create"?, "replace"?}; each page entry has background, page,
// oldBackgrounds and remove, a list of {"path"} objects.
void printPlanJson(const Invocation &cli, const ApplyPlan &plan, const BackgroundState &state)
{
    QJsonArray pages;
    for (const PagePlan &page : plan.pages) {
        // Pages the apply leaves alone get no JSON entry; they are reported as notes on standard
        // error, so the JSON on standard output holds only pages that change.
        if (page.noBodyTag || page.frameset) {
            cli.note(leftPageNote(state.pageDirectory, page));
            continue;
        }
        QJsonObject json
            = backgroundPageJson(cli, state.pageDirectory + page.page, plan.newBackground);
        json.insert(
            QStringLiteral("oldBackgrounds"), QJsonArray::fromStringList(page.oldBackgrounds));
        QJsonArray removed;
        for (const QString &image : page.removedImages) {
            QJsonObject file;
            putPath(file, QStringLiteral("path"), state.pageDirectory + image, cli.paths());
            removed.append(file);
        }
        json.insert(QStringLiteral("remove"), removed);
        pages.append(json);
    }
    // The create and replace keys appear only when the plan names such a file.
    QJsonObject document { { QStringLiteral("pages"), pages } };
    if (!plan.createdFile.isEmpty())
        putPath(document, QStringLiteral("create"), plan.createdFile, cli.paths());
    if (!plan.replacedFile.isEmpty())
        putPath(document, QStringLiteral("replace"), plan.replacedFile, cli.paths());
    printJson(document, false);
}

void printPlan(const Invocation &cli, const ApplyPlan &plan, const BackgroundState &state)
{
    // JSON output ends the function here; the text form below reports the same plan.
    if (cli.json())
        return printPlanJson(cli, plan, state);
    for (const PagePlan &page : plan.pages) {
        if (page.noBodyTag || page.frameset) {
            cli.note(leftPageNote(state.pageDirectory, page));
            continue;
        }
        // For example: index.html: "old.gif" -> "new.gif", followed by one indented "remove" line
        // for each image the page stops using.
        printOut(QStringLiteral("%1: %2 -> \"%3\"")
                     .arg(cli.shown(state.pageDirectory + page.page), quoted(page.oldBackgrounds),
                         plan.newBackground));
        for (const QString &image : page.removedImages)
            printOut(QStringLiteral("  ")
                + QCoreApplication::translate("BackgroundCommand", "remove") + u' '
                + cli.shown(state.pageDirectory + image));
    }
    if (!plan.createdFile.isEmpty())
        printOut(QCoreApplication::translate("BackgroundCommand", "create") + u' '
            + cli.shown(plan.createdFile));
    if (!plan.replacedFile.isEmpty())
        printOut(QCoreApplication::translate("BackgroundCommand", "replace") + u' '
            + cli.shown(plan.replacedFile));
}

// The apply stopped by a signal: it took itself back, or was stopped again on its way back.
int stoppedBySignal(const Invocation &cli, const ApplyResult &result)
{
    // A Left status means the rollback was itself interrupted, so the files are not all restored
    // and the user is sent to recover; any other status means the job put every file back.
    const QString signal = QString::fromLatin1(StopSignals::caughtName());
    if (result.status != ApplyStatus::Left) {
        cli.refuse(QCoreApplication::translate(
            "BackgroundCommand", "stopped by %1; every file is as it was before the job")
                       .arg(signal));
    } else {
        QString text = QCoreApplication::translate("BackgroundCommand",
            "stopped by %1, and stopped again while putting the files back; the job waits for "
            "'quilvane-cli recover --rollback'")
                           .arg(signal);
        if (!result.message.isEmpty())
            text += u'\n' + result.message;
        cli.refuse(text);
    }
    // The exit code follows the caught signal when there is one, so the shell sees how the run was
    // stopped.
    return StopSignals::caught() != 0 ? StopSignals::exitCode() : int(ExitFailure);
}

int run(Invocation &cli)
{
    QString pagesFolder; // known once the pages are
    // Until pagesFolder is set, refusals are reported as they are. After that, a job that another
    // program started on the folder is reported in place of this run's own message.
    const auto refuse = [&cli, &pagesFolder](const QString &message) {
        // A job another program began on the folder meanwhile (its work files are what this run
        // ran into) is the better reason.
        if (!pagesFolder.isEmpty() && refuseIfBlocked(cli, pagesFolder) != ExitSuccess)
            return int(ExitFailure);
        return cli.refuse(message);
    };

    // Relative names are resolved against one reading of the working folder, and repeats are
    // found through a set: both matter for batches of thousands of pages.
    const QDir workingFolder(QDir::currentPath());
    QStringList pages;
    QSet<QString> seen;
    for (const QString &page : cli.files()) {
        // Cleaning the path makes "a/../b.html" and "b.html" the same key, so both spellings count
        // as the same page given twice.
        const QString path = QDir::cleanPath(QFileInfo(workingFolder, page).absoluteFilePath());
        // As the renamers do: a page given twice is more likely a slip than meant.
        if (seen.contains(path))
            return refuse(
                QCoreApplication::translate("BackgroundCommand", "'%1' is given more than once")
                    .arg(page));
        seen.insert(path);
        pages.append(path);
        // Records the name as typed, so later messages can show each path the way the user gave
        // it.
        cli.paths().addGiven(page, path, false);
    }
    if (pages.isEmpty())
        return cli.usageError(QCoreApplication::translate("BackgroundCommand", "no page given"));
    const QString imageGiven = cli.value("image");
    if (imageGiven.isEmpty())
        return cli.usageError(
            QCoreApplication::translate("BackgroundCommand", "--image is required"));
    // One page stores the background under the page's own name, while several pages need --name;
    // the two checks below enforce both rules.
    const bool batch = pages.size() > 1;
    if (batch && !cli.isSet("name"))
        return cli.usageError(QCoreApplication::translate(
            "BackgroundCommand", "--name is required for several pages"));
    if (!batch && cli.isSet("name"))
        return cli.usageError(QCoreApplication::translate("BackgroundCommand",
            "--name is for several pages; one page's background file takes the page's own name"));
    // Each page's folder is first compared as a string, and isSameFolder is called only when the
    // strings differ.
    for (const QString &page : pages) {
        if (directoryOfPath(page) != directoryOfPath(pages.first())
            && !isSameFolder(directoryOfPath(page), directoryOfPath(pages.first())))
            return cli.usageError(QCoreApplication::translate(
                "BackgroundCommand", "the pages must lie in one folder"));
    }

    const bool dry = cli.dryRun();
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The folder is checked here directly; pagesFolder is set only afterwards, so from then on
    // every refusal is checked against it again.
    if (refuseIfBlocked(cli, directoryOfPath(pages.first())) != ExitSuccess)
        return ExitFailure;
    pagesFolder = directoryOfPath(pages.first());
    FileOperations &files = commandFiles();
    TerminalProgress progress;
    BackgroundState state;
    state.jobs = &commandJobs();

    splitSelection(pages, state.pageSelection);
    // The first part of the page selection is the folder; later notes join the skipped names onto
    // it.
    if (isProgramFolder(state.pageSelection, programFolder))
        return refuse(QCoreApplication::translate(
            "BackgroundCommand", "the program's own folder may not be changed while it runs"));
    setSelectionSeparator(state.pageSelection);

    ScanOptions options;
    options.writePreviews = false;
    // The apply reads each page anyway and leaves frameset pages out itself; only the dry run,
    // which changes nothing, needs to know them first.
    options.findFramesets = dry;
    // The notes about skipped pages are printed before the outcome is checked, so they appear even
    // when the scan refuses.
    const PageScanResult scan = scanChosenPages(files, state, options, progress);
    for (const QString &skipped : scan.skippedFramesets)
        cli.note(QCoreApplication::translate(
            "BackgroundCommand", "'%1' is a frameset page; it is left as it is")
                     .arg(cli.shown(joinPath(state.pageSelection.parts.at(0), skipped))));
    // Each pair is (second name, first name) for two names that lead to the same page.
    for (const auto &[second, first] : scan.skippedSecondNames)
        cli.note(QCoreApplication::translate(
            "BackgroundCommand", "'%1' is the same page as '%2'; it is changed once")
                     .arg(cli.shown(joinPath(state.pageSelection.parts.at(0), second)),
                         cli.shown(joinPath(state.pageSelection.parts.at(0), first))));
    if (scan.outcome != ScanOutcome::Accepted)
        return refuse(scan.message);

    // The image is resolved against the same working folder as the pages but is not cleaned, and
    // it is recorded as given for messages.
    const QString imagePath = QFileInfo(workingFolder, imageGiven).absoluteFilePath();
    cli.paths().addGiven(imageGiven, imagePath);
    struct stat imageStatus
    { };
    // Only a folder is refused here. When stat fails, control falls through to checkImageChoice,
    // which states why the image is missing.
    if (::stat(nativeName(imagePath).constData(), &imageStatus) == 0
        && S_ISDIR(imageStatus.st_mode))
        return cli.refuse(QCoreApplication::translate(
            "BackgroundCommand", "'%1' is a folder, not an image; give --image a GIF or JPEG file")
                              .arg(cli.shown(imagePath)));
    // The image's checks say what is wrong: missing and why, a pipe or device, a name that is
    // not UTF-8.
    state.imageSelection = imageSelectionFor(imagePath);
    // Passing programFolder lets the image check apply the program-folder rule as well.
    if (const QString refusal = checkImageChoice(files, state, programFolder); !refusal.isEmpty())
        return refuse(refusal);
    if (batch) {
        state.commonName = cli.value("name");
        if (const QString refusal = checkCommonName(files, state, state.commonName);
            !refusal.isEmpty())
            return refuse(refusal);
    }

    // The dry run plans against the real files, prints the plan and returns before any work file
    // is written.
    if (dry) {
        const ApplyPlan plan = planBackground(files, state, true);
        if (!plan.ok)
            return refuse(plan.message);
        printPlan(cli, plan, state);
        return ExitSuccess;
    }

    // From here a signal stops the job, which takes itself back.
    const StopSignals stop;
    QString error;
    // Image 1 is the only entry in the one-image selection built above. Its work copy must exist
    // before the apply, and a failed copy clears any partial work files.
    if (!copyWorkImage(files, state, 1, &error)) {
        removeWorkFiles(files, state, nullptr);
        return refuse(error);
    }
    const ApplyResult result = applyBackground(files, state, progress);
    progress.end();
    // The work files are removed whatever the failure; the status then decides which message to
    // show.
    if (result.status != ApplyStatus::Applied) {
        removeWorkFiles(files, state, nullptr);
        if (result.status == ApplyStatus::Cancelled || result.status == ApplyStatus::TakenBack
            || result.status == ApplyStatus::Left)
            return stoppedBySignal(cli, result);
        // A batch stopped by one page keeps the pages replaced before it: the job takes them back.
        if (result.status == ApplyStatus::Failed && !result.changedPages.isEmpty()
            && !state.lastJob.isEmpty())
            return refuse(result.message + u'\n'
                + QCoreApplication::translate("BackgroundCommand",
                    "'quilvane-cli undo --job %1' puts the updated pages back.")
                      .arg(state.lastJob));
        return refuse(result.message);
    }
    // The pages are replaced together at the end of the apply: each is listed once it holds its
    // new content.
    if (cli.verbose()) {
        const QString background = fileNameFromPath(backgroundFilePath(state));
        for (const QString &page : result.changedPages) {
            const QString path = state.pageDirectory + page;
            printChange(cli, backgroundPageJson(cli, path, background),
                backgroundPageLine(cli, path, background));
        }
    }
    // The summary gets the job name and the count of pages changed; a message that came with a
    // successful result follows as a note.
    printSummary(cli, result.report, state.lastJob, int(result.changedPages.size()));
    if (!result.message.isEmpty())
        cli.note(result.message);
    return ExitSuccess;
}
} // namespace

// Returns a JSON entry such as {"background":"bg.gif","page":…}, where the page path is written
// through the invocation's path table.
QJsonObject backgroundPageJson(
    const Invocation &cli, const QString &page, const QString &background)
{
    QJsonObject json { { QStringLiteral("background"), background } };
    putPath(json, QStringLiteral("page"), page, cli.paths());
    return json;
}

// Returns a line such as "site/index.html: background bg.gif", with the page shown as the user
// gave it.
QString backgroundPageLine(const Invocation &cli, const QString &page, const QString &background)
{
    return QCoreApplication::translate("BackgroundCommand", "%1: background %2")
        .arg(cli.shown(page), background);
}

const Command &backgroundCommand()
{
    // Built once, on first use. QT_TRANSLATE_NOOP only marks the texts; Text::operator()
    // translates them when the help is printed.
    static const Command command {
        "background",
        { QT_TRANSLATE_NOOP("CommandLineHelp", "--image=IMAGE [--name=BASE] [OPTION]... PAGE...") },
        { QT_TRANSLATE_NOOP("CommandLineHelp", "Give web pages a new body background.") },
        { QT_TRANSLATE_NOOP("CommandLineHelp",
            "The image is stored beside the pages (one page: under the page's own name; several\n"
            "pages of one folder: under --name) and every <body> tag is made to name it.\n"
            "Frameset pages are left as they are.") },
        {
            { "image", 0, "IMAGE",
                { QT_TRANSLATE_NOOP("CommandLineHelp", "The background image (GIF or JPEG).") } },
            { "name", 0, "BASE",
                { QT_TRANSLATE_NOOP("CommandLineHelp",
                    "Base name, without extension, of the background file shared by several "
                    "pages.") } },
        },
        run,
    };
    return command;
}

} // namespace quilvane
