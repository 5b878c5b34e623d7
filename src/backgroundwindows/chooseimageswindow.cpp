#include "backgroundwindows/chooseimageswindow.h"

#include "backgroundwindows/choosepageswindow.h"
#include "backgroundwindows/previewwindow.h"
#include "uikit/uikit.h"

#include <QPushButton>

namespace quilvane {

ChooseImagesWindow::ChooseImagesWindow(BackgroundWizard &wizard)
    : WizardWindow(wizard)
{
    setObjectName(QStringLiteral("Form12"));
    setUpWindow(this, QStringLiteral("批量选择背景"), WindowStyle::FixedNoControls, 3045, 4305);
    setWoodBackground(this, Wood::Medium);

    SelectionGeometry where;
    where.prompt = QRect(480, 120, 735, 375);
    where.choose = QRect(1680, 120, 1215, 375);
    where.folder = QRect(120, 600, 2775, 270);
    where.names = QRect(120, 960, 2775, 2415);
    where.count = QRect(120, 3480, 2175, 255);
    m_command1 = createSelectionControls(
        this, QStringLiteral("请选择图像文件"), QStringLiteral("选择图像"), where, m_view);
    setGraphicalStyle(m_command1, Wood::Medium);
    m_command4 = createButton(
        this, QStringLiteral("Command4"), QStringLiteral("返  回"), QRect(120, 3840, 855, 375));
    m_command2 = createButton(
        this, QStringLiteral("Command2"), QStringLiteral("上一步"), QRect(1080, 3840, 855, 375));
    m_command3 = createButton(
        this, QStringLiteral("Command3"), QStringLiteral("下一步"), QRect(2040, 3840, 855, 375));
    m_view.next = m_command3;
    clearSelectionView(m_view);

    connect(m_command1, &QPushButton::clicked, this, &ChooseImagesWindow::chooseImages);
    connect(m_command3, &QPushButton::clicked, this, &ChooseImagesWindow::next);
    connect(m_command2, &QPushButton::clicked, this, &ChooseImagesWindow::previous);
    connect(m_command4, &QPushButton::clicked, this, &ChooseImagesWindow::back);
}

void ChooseImagesWindow::clearListing()
{
    clearSelectionView(m_view);
}

void ChooseImagesWindow::chooseImages()
{
    BackgroundState &state = m_wizard.state();
    const ChooseResult chosen = runChooseFilesStep(m_wizard.services(), this, m_view,
        state.imageSelection, QStringLiteral("gif文件 (*.gif);;jpg文件 (*.jpg)"), false);
    if (chosen == ChooseResult::Nothing)
        return;
    const QString refusal
        = checkImageChoice(*m_wizard.services().files, state, m_wizard.services().programFolder);
    if (!refusal.isEmpty()) {
        clearSelectionView(m_view);
        m_wizard.showMessage(this, refusal);
        return;
    }
    choosePreviewPage(state);
}

void ChooseImagesWindow::next()
{
    PreviewWindow *preview = m_wizard.previewWindow();
    preview->showImages();
    hide();
}

void ChooseImagesWindow::previous()
{
    hide();
    m_wizard.choosePagesWindow()->show();
}

void ChooseImagesWindow::back()
{
    m_wizard.choosePagesWindow()->clearListing();
    clearSelectionView(m_view);
    QString error;
    if (!removePreviewPages(*m_wizard.services().files, m_wizard.state(), &error))
        m_wizard.showMessage(this, error);
    m_wizard.goHome(this);
}

} // namespace quilvane
