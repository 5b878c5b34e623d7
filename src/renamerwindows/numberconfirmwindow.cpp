/*
 * Builds the sequential renamer's rename question on a fixed-size window, with OK, Back, Previous
 * and Preview at fixed rectangles. It adds hover emphasis to those four buttons and hands them to
 * RenameConfirmWindow::takeButtons, which wires them and places Undo over OK.
 */
#include "renamerwindows/numberconfirmwindow.h"

#include "uikit/keyboard.h"
#include "uikit/uikit.h"

#include <QPushButton>

namespace quilvane {

NumberConfirmWindow::NumberConfirmWindow(const Services &services)
    : RenameConfirmWindow(services)
{
    setObjectName(QStringLiteral("Form33"));
    // One row more than the buttons of the question need, for "Preview".
    setUpWindow(this, tr("Rename the Files?"), WindowStyle::FixedNoControls, 2280, 1815);
    setWoodBackground(this, Wood::Medium);
    QLabel *question = createWrappingLabel(
        this, QStringLiteral("Label1"), tr("Rename the files?"), QRect(120, 240, 975, 375));
    QPushButton *confirmButton = createButton(this, QStringLiteral("Command3"),
        commonCaption(CommonCaption::Ok), QRect(1200, 240, 975, 375));
    setGraphicalStyle(confirmButton, Wood::Medium);
    QPushButton *backButton = createButton(this, QStringLiteral("Command2"),
        commonCaption(CommonCaption::Back), QRect(240, 840, 855, 375));
    QPushButton *previousButton = createButton(this, QStringLiteral("Command1"),
        commonCaption(CommonCaption::Previous), QRect(1200, 840, 855, 375));
    QPushButton *previewButton
        = createButton(this, QStringLiteral("Command4"), tr("Preview"), QRect(240, 1320, 855, 375));
    // The Undo button that takeButtons adds afterwards is not in this list.
    new HoverEmphasis(this, { previousButton, backButton, confirmButton, previewButton });
    // Called last because it copies the question's text and OK's geometry, which must be final by
    // then.
    takeButtons(question, confirmButton, backButton, previousButton, previewButton);
}

} // namespace quilvane
