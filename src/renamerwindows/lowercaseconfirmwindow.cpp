/*
 * Builds the lowercase renamer's rename question on a sizable window with no window controls, with
 * OK, Back, Previous and Preview at fixed rectangles. It then hands them to
 * RenameConfirmWindow::takeButtons, which wires their clicks to signals and adds the Undo button
 * over OK.
 */
#include "renamerwindows/lowercaseconfirmwindow.h"

#include "uikit/keyboard.h"

#include "uikit/uikit.h"

#include <QPushButton>

namespace quilvane {

LowercaseConfirmWindow::LowercaseConfirmWindow(const Services &services)
    : RenameConfirmWindow(services)
{
    setObjectName(QStringLiteral("Form54"));
    // One row more than the buttons of the question need, for "Preview".
    setUpWindow(this, tr("Lowercase Names"), WindowStyle::SizableNoControls, 2175, 1530);
    setWoodBackground(this, Wood::Medium);
    QLabel *question = createWrappingLabel(
        this, QStringLiteral("Label1"), tr("Rename?"), QRect(240, 120, 615, 375));
    QPushButton *confirmButton = createButton(this, QStringLiteral("Command1"),
        commonCaption(CommonCaption::Ok), QRect(1200, 120, 855, 375));
    setGraphicalStyle(confirmButton, Wood::Small);
    QPushButton *backButton = createButton(this, QStringLiteral("Command3"),
        commonCaption(CommonCaption::Back), QRect(120, 600, 855, 375));
    QPushButton *previousButton = createButton(this, QStringLiteral("Command2"),
        commonCaption(CommonCaption::Previous), QRect(1200, 600, 855, 375));
    QPushButton *previewButton
        = createButton(this, QStringLiteral("Command4"), tr("Preview"), QRect(120, 1080, 855, 375));
    // Called last because takeButtons copies the label's text and OK's geometry for Undo, so both
    // must already be set.
    takeButtons(question, confirmButton, backButton, previousButton, previewButton);
}

} // namespace quilvane
