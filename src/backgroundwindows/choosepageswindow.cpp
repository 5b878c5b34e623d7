#include "backgroundwindows/choosepageswindow.h"

#include "backgroundwindows/chooseimageswindow.h"
#include "background/pagescan.h"
#include "uikit/uikit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quilvane {

ChoosePagesWindow::ChoosePagesWindow(BackgroundWizard &wizard)
    : WizardWindow(wizard)
{
    setObjectName(QStringLiteral("Form11"));
    setUpWindow(this, QStringLiteral("批量选择背景"), WindowStyle::FixedNoControls, 3060, 4290);
    setWoodBackground(this, Wood::Medium);

    SelectionGeometry where;
    where.prompt = QRect(360, 120, 1095, 375);
    where.choose = QRect(1680, 120, 1215, 375);
    where.folder = QRect(120, 600, 2775, 270);
    where.names = QRect(120, 960, 2775, 2415);
    where.count = QRect(120, 3480, 2175, 255);
    m_command1 = createSelectionControls(this, QStringLiteral("请选择所要修改的网页文件"),
        QStringLiteral("选择网页"), where, m_view);
    setGraphicalStyle(m_command1, Wood::Medium);
    m_command4 = createButton(
        this, QStringLiteral("Command4"), QStringLiteral("返  回"), QRect(480, 3840, 855, 375));
    m_command3 = createButton(
        this, QStringLiteral("Command3"), QStringLiteral("下一步"), QRect(1680, 3840, 855, 375));
    m_view.next = m_command3;

    clearSelectionView(m_view);
    resetSelection(m_wizard.state().pageSelection);

    connect(m_command1, &QPushButton::clicked, this, &ChoosePagesWindow::choosePages);
    connect(m_command3, &QPushButton::clicked, this, &ChoosePagesWindow::next);
    connect(m_command4, &QPushButton::clicked, this, &ChoosePagesWindow::back);
}

void ChoosePagesWindow::clearListing()
{
    clearSelectionView(m_view);
}

void ChoosePagesWindow::choosePages()
{
    BackgroundState &state = m_wizard.state();
    FileOperations &files = *m_wizard.services().files;
    // A new choice makes this run's earlier preview pages useless, wherever they lie.
    QString error;
    if (!removePreviewPages(files, state, &error))
        m_wizard.showMessage(this, error);
    state.usablePageCount = 0;
    state.templatePage.clear();
    state.pageDirectory.clear();

    const ChooseResult chosen = runChooseFilesStep(m_wizard.services(), this, m_view,
        state.pageSelection, QStringLiteral("网页文件 (*.html *.htm)"), true);
    if (chosen == ChooseResult::Nothing || chosen == ChooseResult::ProgramFolder)
        return;
    if (chosen == ChooseResult::Single) {
        m_view.folderBox->setText(state.pageSelection.parts.at(0));
        m_view.namesBox->clear();
        m_view.countLabel->setText(selectionCountCaption(1));
        m_command3->setEnabled(true);
    }

    const auto progress = m_wizard.progressFor(this);
    const PageScanResult scan = scanChosenPages(files, state, ScanOptions(), *progress);
    if (scan.outcome == ScanOutcome::Accepted)
        return;
    if (!scan.message.isEmpty())
        m_wizard.showMessage(this, scan.message);
    clearSelectionView(m_view);
    resetSelection(state.pageSelection);
}

void ChoosePagesWindow::next()
{
    hide();
    m_wizard.chooseImagesWindow()->show();
}

void ChoosePagesWindow::back()
{
    clearSelectionView(m_view);
    resetSelection(m_wizard.state().pageSelection);
    QString error;
    if (!removePreviewPages(*m_wizard.services().files, m_wizard.state(), &error))
        m_wizard.showMessage(this, error);
    m_wizard.goHome(this);
}

} // namespace quilvane
