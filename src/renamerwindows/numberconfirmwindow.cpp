#include "renamerwindows/numberconfirmwindow.h"

#include "uikit/keyboard.h"
#include "uikit/uikit.h"

#include <QPushButton>

namespace quilvane {

NumberConfirmWindow::NumberConfirmWindow(const Services &services)
    : RenameConfirmWindow(services)
{
    setObjectName(QStringLiteral("Form33"));
    // One row more than the buttons of the question need, for "预览".
    setUpWindow(this, QStringLiteral("是否更名？"), WindowStyle::FixedNoControls, 2280, 1815);
    setWoodBackground(this, Wood::Medium);
    QLabel *question = createWrappingLabel(this, QStringLiteral("Label1"),
        QStringLiteral("您确定是否更名吗？"), QRect(120, 240, 975, 375));
    QPushButton *confirmButton = createButton(
        this, QStringLiteral("Command3"), QStringLiteral("确定"), QRect(1200, 240, 975, 375));
    setGraphicalStyle(confirmButton, Wood::Medium);
    QPushButton *backButton = createButton(
        this, QStringLiteral("Command2"), QStringLiteral("返  回"), QRect(240, 840, 855, 375));
    QPushButton *previousButton = createButton(
        this, QStringLiteral("Command1"), QStringLiteral("上一步"), QRect(1200, 840, 855, 375));
    QPushButton *previewButton = createButton(
        this, QStringLiteral("Command4"), QStringLiteral("预览"), QRect(240, 1320, 855, 375));
    new HoverEmphasis(this, { previousButton, backButton, confirmButton, previewButton });
    takeButtons(question, confirmButton, backButton, previousButton, previewButton);
}

} // namespace quilvane
