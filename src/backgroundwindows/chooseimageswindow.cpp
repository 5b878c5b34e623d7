/*
 * Sets up the image-choosing step on the shared ChooseFilesWindow, bound to the state's
 * imageSelection, and adds checks after each choice. chooseFiles lets the base run the dialog,
 * then checks the images against the state and the program folder. When they pass, it picks the
 * preview page for their type.
 */
#include "backgroundwindows/chooseimageswindow.h"

#include "uikit/keyboard.h"

#include <QCoreApplication>

namespace quilvane {

namespace {
ChooseFilesLayout imagesLayout()
{
    ChooseFilesLayout layout;
    layout.caption
        = QCoreApplication::translate("quilvane::ChooseImagesWindow", "Choose Backgrounds");
    layout.width = 3045;
    layout.height = 4305;
    layout.prompt = QCoreApplication::translate("quilvane::ChooseImagesWindow", "Choose images:");
    layout.chooseCaption = commonCaption(CommonCaption::ChooseImages);
    // Every accepted image first, so that a GIF and a JPEG can be picked together.
    layout.filter = QCoreApplication::translate("quilvane::ChooseImagesWindow",
        "Image files (*.gif *.jpg *.jpeg);;GIF files (*.gif);;JPEG files (*.jpg)");
    // The image checks have their own guards, the program folder among them.
    layout.guardProgramFolder = false;
    layout.promptLabel = QRect(480, 120, 735, 375);
    layout.chooseButton = QRect(1680, 120, 1215, 375);
    layout.folderBox = QRect(120, 600, 2775, 270);
    layout.namesBox = QRect(120, 960, 2775, 2415);
    layout.countLabel = QRect(120, 3480, 2175, 255);
    layout.backButton = QRect(120, 3840, 855, 375);
    layout.previousButton = QRect(1080, 3840, 855, 375);
    layout.nextButton = QRect(2040, 3840, 855, 375);
    return layout;
}
} // namespace

ChooseImagesWindow::ChooseImagesWindow(const Services &services, BackgroundState &state)
    : ChooseFilesWindow(services, state.imageSelection, imagesLayout())
    , m_state(state)
{
    setObjectName(QStringLiteral("Form12"));
}

void ChooseImagesWindow::chooseFiles()
{
    const ChooseResult chosen = runChooseStep();
    // Only Nothing and Refused end here; every other result, Single included, goes on to the image
    // check.
    if (chosen == ChooseResult::Nothing || chosen == ChooseResult::Refused)
        return;
    const QString refusal = checkImageChoice(*services().files, m_state, services().programFolder);
    if (!refusal.isEmpty()) {
        // A refused set is taken off the listing before the reason is shown, so it cannot be
        // carried forward.
        clearListing();
        showMessage(refusal);
        return;
    }
    // Reached only when the check gave no refusal.
    choosePreviewPage(m_state);
}

} // namespace quilvane
