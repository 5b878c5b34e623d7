/*
 * Sets up the page-choosing step on the shared ChooseFilesWindow, bound to the state's
 * pageSelection. Each choice first discards the earlier preview pages and the state derived from
 * them. It then lets the base run the dialog and scans the chosen pages under a progress sink.
 * Only an accepted scan keeps the listing; any other outcome clears it and the selection.
 */
#include "backgroundwindows/choosepageswindow.h"

#include "uikit/keyboard.h"

#include <QCoreApplication>

#include "background/pagescan.h"

namespace quilvane {

namespace {
ChooseFilesLayout pagesLayout()
{
    ChooseFilesLayout layout;
    layout.caption
        = QCoreApplication::translate("quilvane::ChoosePagesWindow", "Choose Backgrounds");
    layout.width = 3060;
    layout.height = 4290;
    layout.prompt = QCoreApplication::translate("quilvane::ChoosePagesWindow", "Pages to change:");
    layout.chooseCaption = commonCaption(CommonCaption::ChoosePages);
    layout.filter
        = QCoreApplication::translate("quilvane::ChoosePagesWindow", "Web pages (*.html *.htm)");
    layout.promptLabel = QRect(360, 120, 1095, 375);
    layout.chooseButton = QRect(1680, 120, 1215, 375);
    layout.folderBox = QRect(120, 600, 2775, 270);
    layout.namesBox = QRect(120, 960, 2775, 2415);
    layout.countLabel = QRect(120, 3480, 2175, 255);
    layout.backButton = QRect(480, 3840, 855, 375);
    layout.nextButton = QRect(1680, 3840, 855, 375);
    return layout;
}
} // namespace

ChoosePagesWindow::ChoosePagesWindow(const Services &services, BackgroundState &state)
    : ChooseFilesWindow(services, state.pageSelection, pagesLayout())
    , m_state(state)
{
    setObjectName(QStringLiteral("Form11"));
    // Reset on construction, so a new wizard's first pass starts with no pages chosen.
    resetSelection(m_state.pageSelection);
}

void ChoosePagesWindow::chooseFiles()
{
    FileOperations &files = *services().files;
    // A new choice makes this run's earlier preview pages useless, wherever they lie.
    QString error;
    // A failed removal is reported, but the new choice still goes ahead.
    if (!removePreviewPages(files, m_state, &error))
        showMessage(error);
    // These are cleared before the dialog runs, so even a cancelled dialog (Nothing) leaves
    // usablePageCount at 0 and no template page or folder.
    m_state.usablePageCount = 0;
    m_state.templatePage.clear();
    m_state.pageDirectory.clear();

    const ChooseResult chosen = runChooseStep();
    // ProgramFolder stops here too, unlike the images window, which turns the base's
    // program-folder guard off and checks that itself.
    if (chosen == ChooseResult::Nothing || chosen == ChooseResult::Refused
        || chosen == ChooseResult::ProgramFolder)
        return;
    // One page is single-page mode: listed like a choice of several.
    if (chosen == ChooseResult::Single)
        showSelection();

    const auto progress = createProgress();
    const PageScanResult scan = scanChosenPages(files, m_state, ScanOptions(), *progress);
    // Only an accepted scan keeps the listing and selection as they stand.
    if (scan.outcome == ScanOutcome::Accepted)
        return;
    // The message may be empty; the listing and selection are cleared either way.
    if (!scan.message.isEmpty())
        showMessage(scan.message);
    clearListing();
    resetSelection(m_state.pageSelection);
}

} // namespace quilvane
