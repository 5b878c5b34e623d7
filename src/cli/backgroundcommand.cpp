#include "background/applybackground.h"
#include "background/backgroundstate.h"
#include "background/pagescan.h"
#include "cli/commands.h"
#include "cli/terminalprogress.h"
#include "core/fileselection.h"
#include "core/pathrules.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cstdio>

namespace quilvane {

namespace {
void printTo(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fputc('\n', stream);
}

int refuse(const QString &message)
{
    printTo(stderr, QStringLiteral("quilvane-cli background: ") + message);
    return ExitFailure;
}

int usageError(const QString &message)
{
    printTo(stderr, QStringLiteral("quilvane-cli background: ") + message);
    printTo(stderr, QStringLiteral("Run 'quilvane-cli background --help' for the options."));
    return ExitUsage;
}

QString quoted(const QStringList &values)
{
    if (values.isEmpty())
        return QStringLiteral("(no body tag)");
    QStringList shown;
    for (const QString &value : values)
        shown.append(value.isEmpty() ? QStringLiteral("(none)") : u'"' + value + u'"');
    return shown.join(QStringLiteral(", "));
}

// The one image as a selection of one folder and one name, as the image window makes it.
FileSelection imageSelectionFor(const QString &image)
{
    FileSelection selection;
    QString folder = directoryOfPath(image);
    if (folder.size() > 1 && folder.endsWith(u'/') && folder != QDir::rootPath())
        folder.chop(1);
    selection.parts = { folder, fileNameFromPath(image) };
    selection.count = 2;
    setSelectionSeparator(selection);
    return selection;
}

int printPlan(const ApplyPlan &plan, const BackgroundState &state)
{
    for (const PagePlan &page : plan.pages) {
        printTo(stdout,
            QStringLiteral("%1: %2 -> \"%3\"")
                .arg(QDir::toNativeSeparators(state.pageDirectory + page.page),
                    quoted(page.oldBackgrounds), plan.newBackground));
        for (const QString &image : page.removedImages)
            printTo(stdout,
                QStringLiteral("  remove %1")
                    .arg(QDir::toNativeSeparators(state.pageDirectory + image)));
    }
    if (!plan.createdFile.isEmpty())
        printTo(
            stdout, QStringLiteral("create %1").arg(QDir::toNativeSeparators(plan.createdFile)));
    if (!plan.replacedFile.isEmpty())
        printTo(
            stdout, QStringLiteral("replace %1").arg(QDir::toNativeSeparators(plan.replacedFile)));
    return ExitSuccess;
}
} // namespace

int runBackgroundCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Give web pages a new body background: the image is stored beside the "
                       "pages (one page: under the page's own name; several pages of one "
                       "folder: under --name) and every <body> tag is made to name it."));
    const QCommandLineOption help(
        { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Show this help."));
    const QCommandLineOption version(
        QStringLiteral("version"), QStringLiteral("Show the version."));
    const QCommandLineOption image(QStringLiteral("image"),
        QStringLiteral("The background image (GIF or JPEG)."), QStringLiteral("IMAGE"));
    const QCommandLineOption name(QStringLiteral("name"),
        QStringLiteral("Base name, without extension, of the background "
                       "file shared by several pages."),
        QStringLiteral("BASE"));
    const QCommandLineOption dryRun(
        QStringLiteral("dry-run"), QStringLiteral("Show what would change; change nothing."));
    parser.addOptions({ help, version, image, name, dryRun });
    parser.addPositionalArgument(QStringLiteral("PAGE"),
        QStringLiteral("One web page, or several in one folder."), QStringLiteral("PAGE..."));
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        printTo(stdout,
            parser.helpText().replace(QCoreApplication::applicationFilePath(),
                QStringLiteral("quilvane-cli background")));
        return ExitSuccess;
    }
    if (parser.isSet(version)) {
        printTo(stdout, QStringLiteral("quilvane-cli %1").arg(QStringLiteral(QUILVANE_VERSION)));
        return ExitSuccess;
    }

    // Relative names are resolved against one reading of the working folder, and repeats are
    // found through a set: both matter for batches of thousands of pages.
    const QDir workingFolder(QDir::currentPath());
    QStringList pages;
    QSet<QString> seen;
    for (const QString &page : parser.positionalArguments()) {
        const QString path
            = page.isEmpty() ? QString() : QFileInfo(workingFolder, page).absoluteFilePath();
        if (!seen.contains(path)) {
            seen.insert(path);
            pages.append(path);
        }
    }
    if (pages.isEmpty())
        return usageError(QStringLiteral("no page given"));
    if (!parser.isSet(image) || parser.value(image).isEmpty())
        return usageError(QStringLiteral("--image is required"));
    const bool batch = pages.size() > 1;
    if (batch && !parser.isSet(name))
        return usageError(QStringLiteral("--name is required for several pages"));
    if (!batch && parser.isSet(name))
        return usageError(QStringLiteral("--name is for several pages; one page's background "
                                         "file takes the page's own name"));
    for (const QString &page : pages) {
        if (directoryOfPath(page) != directoryOfPath(pages.first())
            && !isSameFolder(directoryOfPath(page), directoryOfPath(pages.first())))
            return usageError(QStringLiteral("the pages must lie in one folder"));
    }

    const bool dry = parser.isSet(dryRun);
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (refuseIfBlocked(QStringLiteral("background"), directoryOfPath(pages.first()))
        != ExitSuccess)
        return ExitFailure;
    FileOperations &files = commandFiles();
    TerminalProgress progress;
    BackgroundState state;
    state.jobs = &commandJobs();

    splitSelection(pages, state.pageSelection);
    if (isProgramFolder(state.pageSelection, programFolder))
        return refuse(QStringLiteral("本软件正在使用中，禁止修改本软件！"));
    setSelectionSeparator(state.pageSelection);

    ScanOptions options;
    options.resetAttributes = !dry;
    options.writePreviews = false;
    const PageScanResult scan = scanChosenPages(files, state, options, progress);
    for (const QString &skipped : scan.skippedFramesets)
        printTo(stderr,
            QStringLiteral("note: %1 is a frameset page; it is left as it is")
                .arg(QDir::toNativeSeparators(
                    state.pageSelection.parts.at(0) + state.pageSelection.separator + skipped)));
    if (scan.outcome != ScanOutcome::Accepted)
        return refuse(scan.message);

    const QString imagePath = QFileInfo(parser.value(image)).absoluteFilePath();
    if (!QFileInfo(imagePath).isFile())
        return refuse(
            QStringLiteral("找不到图像文件“%1”。").arg(QDir::toNativeSeparators(imagePath)));
    state.imageSelection = imageSelectionFor(imagePath);
    if (const QString refusal = checkImageChoice(files, state, programFolder); !refusal.isEmpty())
        return refuse(refusal);
    if (batch) {
        state.commonName = parser.value(name);
        if (const QString refusal = checkCommonName(files, state, state.commonName);
            !refusal.isEmpty())
            return refuse(refusal);
    }

    if (dry) {
        const ApplyPlan plan = planBackground(files, state, true);
        if (!plan.ok)
            return refuse(plan.message);
        return printPlan(plan, state);
    }

    QString error;
    if (!copyWorkImage(files, state, 1, &error)) {
        removeWorkFiles(files, state, nullptr);
        return refuse(error);
    }
    const ApplyResult result = applyBackground(files, state, progress);
    progress.end();
    if (result.status != ApplyStatus::Applied) {
        removeWorkFiles(files, state, nullptr);
        return refuse(result.message);
    }
    printTo(stdout, result.report);
    if (!result.message.isEmpty())
        printTo(stderr, result.message);
    return ExitSuccess;
}

} // namespace quilvane
