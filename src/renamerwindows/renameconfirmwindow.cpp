#include "renamerwindows/renameconfirmwindow.h"

#include "uikit/keyboard.h"
#include "uikit/uikit.h"

#include <QPushButton>

namespace quilvane {

RenameConfirmWindow::RenameConfirmWindow(const Services &services)
    : WizardWindow(services)
{ }

void RenameConfirmWindow::takeButtons(
    QPushButton *confirm, QPushButton *back, QPushButton *previous, QPushButton *preview)
{
    m_confirmButton = confirm;
    m_previousButton = previous;
    m_previewButton = preview;
    m_undoButton = new QPushButton(QStringLiteral("撤销"), this);
    m_undoButton->setObjectName(QStringLiteral("undoButton"));
    m_undoButton->setGeometry(confirm->geometry());
    m_undoButton->hide();
    setBackButton(back);
    new KeyboardUse(this, { confirm, m_undoButton, back, previous, preview }, confirm, back);

    connect(confirm, &QPushButton::clicked, this, &RenameConfirmWindow::confirmClicked);
    connect(back, &QPushButton::clicked, this, &RenameConfirmWindow::backClicked);
    connect(previous, &QPushButton::clicked, this, &RenameConfirmWindow::previousClicked);
    connect(preview, &QPushButton::clicked, this, &RenameConfirmWindow::previewClicked);
    connect(m_undoButton, &QPushButton::clicked, this, &RenameConfirmWindow::undoClicked);
}

void RenameConfirmWindow::setUndoAvailable(bool available)
{
    m_undoButton->setVisible(available);
    m_confirmButton->setVisible(!available);
    m_previousButton->setEnabled(!available);
    m_previewButton->setEnabled(!available); // the names are the job's, which is done
}

} // namespace quilvane
