#include "renamerwindows/numberconfirmwindow.h"

#include "uikit/keyboard.h"
#include "uikit/uikit.h"

#include <QPushButton>

namespace quilvane {

NumberConfirmWindow::NumberConfirmWindow(const Services &services)
    : WizardWindow(services)
{
    setObjectName(QStringLiteral("Form33"));
    // One row more than the buttons of the question need, for "预览".
    setUpWindow(this, QStringLiteral("是否更名？"), WindowStyle::FixedNoControls, 2280, 1815);
    setWoodBackground(this, Wood::Medium);
    createWrappingLabel(this, QStringLiteral("Label1"), QStringLiteral("您确定是否更名吗？"),
        QRect(120, 240, 975, 375));
    QPushButton *confirmButton = m_confirmButton = createButton(
        this, QStringLiteral("Command3"), QStringLiteral("确定"), QRect(1200, 240, 975, 375));
    setGraphicalStyle(confirmButton, Wood::Medium);
    QPushButton *backButton = createButton(
        this, QStringLiteral("Command2"), QStringLiteral("返  回"), QRect(240, 840, 855, 375));
    setBackButton(backButton);
    QPushButton *previousButton = m_previousButton = createButton(
        this, QStringLiteral("Command1"), QStringLiteral("上一步"), QRect(1200, 840, 855, 375));
    QPushButton *previewButton = m_previewButton = createButton(
        this, QStringLiteral("Command4"), QStringLiteral("预览"), QRect(240, 1320, 855, 375));
    m_undoButton = createButton(
        this, QStringLiteral("undoButton"), QStringLiteral("撤销"), QRect(1200, 240, 975, 375));
    m_undoButton->hide();
    new HoverEmphasis(this, { previousButton, backButton, confirmButton, previewButton });
    new KeyboardUse(this,
        { confirmButton, m_undoButton, backButton, previousButton, previewButton }, confirmButton,
        backButton);

    connect(confirmButton, &QPushButton::clicked, this, &NumberConfirmWindow::confirmClicked);
    connect(backButton, &QPushButton::clicked, this, &NumberConfirmWindow::backClicked);
    connect(previousButton, &QPushButton::clicked, this, &NumberConfirmWindow::previousClicked);
    connect(previewButton, &QPushButton::clicked, this, &NumberConfirmWindow::previewClicked);
    connect(m_undoButton, &QPushButton::clicked, this, &NumberConfirmWindow::undoClicked);
}

void NumberConfirmWindow::setUndoAvailable(bool available)
{
    m_undoButton->setVisible(available);
    m_confirmButton->setVisible(!available);
    m_previousButton->setEnabled(!available);
    m_previewButton->setEnabled(!available); // the names are the job's, which is done
}

} // namespace quilvane
