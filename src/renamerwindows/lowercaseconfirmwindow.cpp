#include "renamerwindows/lowercaseconfirmwindow.h"

#include "uikit/uikit.h"

#include <QPushButton>

namespace quilvane {

LowercaseConfirmWindow::LowercaseConfirmWindow(const Services &services)
    : RenameConfirmWindow(services)
{
    setObjectName(QStringLiteral("Form54"));
    // One row more than the buttons of the question need, for "预览".
    setUpWindow(this, QStringLiteral("更名为小写"), WindowStyle::SizableNoControls, 2175, 1530);
    setWoodBackground(this, Wood::Medium);
    QLabel *question = createWrappingLabel(
        this, QStringLiteral("Label1"), QStringLiteral("确定是否更名"), QRect(240, 120, 615, 375));
    QPushButton *confirmButton = createButton(
        this, QStringLiteral("Command1"), QStringLiteral("确定"), QRect(1200, 120, 855, 375));
    setGraphicalStyle(confirmButton, Wood::Small);
    QPushButton *backButton = createButton(
        this, QStringLiteral("Command3"), QStringLiteral("返  回"), QRect(120, 600, 855, 375));
    QPushButton *previousButton = createButton(
        this, QStringLiteral("Command2"), QStringLiteral("上一步"), QRect(1200, 600, 855, 375));
    QPushButton *previewButton = createButton(
        this, QStringLiteral("Command4"), QStringLiteral("预览"), QRect(120, 1080, 855, 375));
    takeButtons(question, confirmButton, backButton, previousButton, previewButton);
}

} // namespace quilvane
