#include "backgroundwindows/applywindow.h"

#include "background/applybackground.h"
#include "backgroundwindows/choosepageswindow.h"
#include "backgroundwindows/chooseimageswindow.h"
#include "backgroundwindows/previewwindow.h"
#include "backgroundwindows/commonnamewindow.h"
#include "uikit/choosefiles.h"
#include "uikit/uikit.h"

#include <QLabel>
#include <QPushButton>

namespace quilvane {

ApplyWindow::ApplyWindow(BackgroundWizard &wizard)
    : WizardWindow(wizard)
{
    setObjectName(QStringLiteral("Form14"));
    setUpWindow(this, QStringLiteral("是否更改文件？"), WindowStyle::SizableNoControls, 3615, 2490);
    setWoodBackground(this, Wood::Large);

    m_picture1 = new QWidget(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    setWoodBackground(m_picture1, Wood::Large);
    placeTwips(m_picture1, 120, 120, 3375, 615);
    createLabel(m_picture1, QStringLiteral("Label2"), QStringLiteral("您确定要更改文件吗？"),
        QRect(360, 120, 975, 375));
    m_command1 = createButton(m_picture1, QStringLiteral("Command1"), QStringLiteral("确  定"),
        QRect(2040, 120, 855, 375));
    setGraphicalStyle(m_command1, Wood::Large);
    m_undoButton = createButton(m_picture1, QStringLiteral("undoButton"), QStringLiteral("撤销"),
        QRect(2040, 120, 855, 375));
    m_undoButton->hide();

    m_label1 = createLabel(this, QStringLiteral("Label1"), QString(), QRect(120, 840, 3375, 1095));
    // An opaque white label, unlike the transparent ones on the texture.
    m_label1->setAttribute(Qt::WA_TranslucentBackground, false);
    m_label1->setAttribute(Qt::WA_NoSystemBackground, false);
    m_label1->setAutoFillBackground(true);
    QPalette white = m_label1->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_label1->setPalette(white);
    m_label1->setFrameShape(QFrame::Box);
    m_label1->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_command3 = createButton(
        this, QStringLiteral("Command3"), QStringLiteral("返  回"), QRect(360, 2040, 975, 375));
    m_command2 = createButton(
        this, QStringLiteral("Command2"), QStringLiteral("上一步"), QRect(2400, 2040, 975, 375));

    connect(m_command1, &QPushButton::clicked, this, &ApplyWindow::apply);
    connect(m_command2, &QPushButton::clicked, this, &ApplyWindow::previous);
    connect(m_command3, &QPushButton::clicked, this, &ApplyWindow::back);
    connect(m_undoButton, &QPushButton::clicked, this, &ApplyWindow::undoClicked);
}

void ApplyWindow::setUndoAvailable(bool available)
{
    m_undoButton->setVisible(available);
    m_command1->setVisible(!available);
}

void ApplyWindow::showUndone()
{
    setUndoAvailable(false);
    m_label1->setText(QStringLiteral("已撤销：网页和背景文件已恢复原样。"));
}

void ApplyWindow::apply()
{
    const auto progress = m_wizard.progressFor(this);
    const ApplyResult result
        = applyBackground(*m_wizard.services().files, m_wizard.state(), *progress);
    progress->end();
    switch (result.status) {
    case ApplyStatus::Applied:
        m_label1->setText(result.report);
        m_command2->setEnabled(false);
        m_command1->setEnabled(false);
        setUndoAvailable(!m_wizard.state().lastJob.isEmpty());
        if (!result.message.isEmpty())
            m_wizard.showMessage(this, result.message);
        break;
    case ApplyStatus::Failed:
        // The work files are gone with the failed attempt: there is nothing left to apply.
        m_command2->setEnabled(false);
        m_command1->setEnabled(false);
        setUndoAvailable(!m_wizard.state().lastJob.isEmpty());
        m_wizard.showMessage(this, result.message);
        break;
    case ApplyStatus::Refused:
        m_wizard.showMessage(this, result.message);
        break;
    case ApplyStatus::Cancelled:
        break;
    }
}

void ApplyWindow::previous()
{
    hide();
    if (m_wizard.state().batchMode)
        m_wizard.commonNameWindow()->show();
    else
        m_wizard.previewWindow()->show();
}

void ApplyWindow::back()
{
    m_wizard.choosePagesWindow()->clearListing();
    m_wizard.chooseImagesWindow()->clearListing();
    if (m_command1->isEnabled()) {
        QString error;
        if (!removeWorkFiles(*m_wizard.services().files, m_wizard.state(), &error))
            m_wizard.showMessage(this, error);
    }
    m_label1->clear();
    setUndoAvailable(false);
    m_command2->setEnabled(true);
    m_command1->setEnabled(true);
    m_wizard.goHome(this);
}

} // namespace quilvane
