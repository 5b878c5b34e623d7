#include "renamerwindows/lowercaseconfirmwindow.h"

#include "uikit/keyboard.h"
#include "uikit/uikit.h"

#include <QPushButton>

namespace quilvane {

LowercaseConfirmWindow::LowercaseConfirmWindow(const Services &services)
    : WizardWindow(services)
{
    setObjectName(QStringLiteral("Form54"));
    // One row more than the buttons of the question need, for "预览".
    setUpWindow(this, QStringLiteral("更名为小写"), WindowStyle::SizableNoControls, 2175, 1530);
    setWoodBackground(this, Wood::Medium);
    createWrappingLabel(
        this, QStringLiteral("Label1"), QStringLiteral("确定是否更名"), QRect(240, 120, 615, 375));
    QPushButton *confirmButton = m_confirmButton = createButton(
        this, QStringLiteral("Command1"), QStringLiteral("确定"), QRect(1200, 120, 855, 375));
    setGraphicalStyle(confirmButton, Wood::Small);
    QPushButton *backButton = createButton(
        this, QStringLiteral("Command3"), QStringLiteral("返  回"), QRect(120, 600, 855, 375));
    setBackButton(backButton);
    QPushButton *previousButton = m_previousButton = createButton(
        this, QStringLiteral("Command2"), QStringLiteral("上一步"), QRect(1200, 600, 855, 375));
    QPushButton *previewButton = m_previewButton = createButton(
        this, QStringLiteral("Command4"), QStringLiteral("预览"), QRect(120, 1080, 855, 375));
    m_undoButton = createButton(
        this, QStringLiteral("undoButton"), QStringLiteral("撤销"), QRect(1200, 120, 855, 375));
    m_undoButton->hide();
    new KeyboardUse(this,
        { confirmButton, m_undoButton, backButton, previousButton, previewButton }, confirmButton,
        backButton);

    connect(confirmButton, &QPushButton::clicked, this, &LowercaseConfirmWindow::confirmClicked);
    connect(backButton, &QPushButton::clicked, this, &LowercaseConfirmWindow::backClicked);
    connect(previousButton, &QPushButton::clicked, this, &LowercaseConfirmWindow::previousClicked);
    connect(previewButton, &QPushButton::clicked, this, &LowercaseConfirmWindow::previewClicked);
    connect(m_undoButton, &QPushButton::clicked, this, &LowercaseConfirmWindow::undoClicked);
}

void LowercaseConfirmWindow::setUndoAvailable(bool available)
{
    m_undoButton->setVisible(available);
    m_confirmButton->setVisible(!available);
    m_previousButton->setEnabled(!available);
    m_previewButton->setEnabled(!available); // the names are the job's, which is done
}

} // namespace quilvane
