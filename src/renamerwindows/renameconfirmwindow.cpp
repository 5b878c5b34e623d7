/*
 * Holds what the renamers' confirmation windows share. A subclass builds its label and buttons and
 * passes them to takeButtons, which turns their clicks into this class's signals and adds a hidden
 * Undo button on OK's rectangle. setUndoAvailable then swaps OK and Undo and switches the
 * question's text.
 */
#include "renamerwindows/renameconfirmwindow.h"

#include "uikit/keyboard.h"
#include "uikit/uikit.h"

#include <QLabel>
#include <QPushButton>

namespace quilvane {

RenameConfirmWindow::RenameConfirmWindow(const Services &services)
    : WizardWindow(services)
{ }

void RenameConfirmWindow::takeButtons(QLabel *question, QPushButton *confirm, QPushButton *back,
    QPushButton *previous, QPushButton *preview)
{
    m_question = question;
    // Saved so that setUndoAvailable(false) can put the original question back after "Renamed".
    m_questionText = question->text();
    m_confirmButton = confirm;
    m_previousButton = previous;
    m_previewButton = preview;
    m_undoButton = new QPushButton(commonCaption(CommonCaption::Undo), this);
    m_undoButton->setObjectName(QStringLiteral("undoButton"));
    m_undoButton->setGeometry(confirm->geometry());
    m_undoButton->hide();
    m_roleGuard = new RoleChangeGuard(this, { confirm, m_undoButton });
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
    // The guard is told only when Undo's visibility actually flips, so a repeated call with the
    // same value does not signal it. isVisibleTo judges against this window, so the check holds
    // while the window is hidden.
    if (m_undoButton->isVisibleTo(this) != available)
        m_roleGuard->changed();
    m_undoButton->setVisible(available);
    m_confirmButton->setVisible(!available);
    m_previousButton->setEnabled(!available);
    m_previewButton->setEnabled(!available); // the names are the job's, which is done
    // The question is answered while "Undo" stands in the confirm button's place.
    m_question->setText(available ? tr("Renamed") : m_questionText);
}

} // namespace quilvane
