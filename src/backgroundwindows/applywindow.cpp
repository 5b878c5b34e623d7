/*
 * Builds the confirm-and-apply step's window and keeps its buttons in step with where the change
 * stands. The wizard hears the four signals and, as the apply runs, calls showOutcome,
 * setUndoAvailable, showCancelled, showUndone and reset. isPending reads the confirm button's
 * enabled state, so showOutcome and reset decide whether Back later removes work files.
 */
#include "backgroundwindows/applywindow.h"

#include "uikit/keyboard.h"
#include "uikit/uikit.h"

#include <QLabel>
#include <QPushButton>

namespace quilvane {

ApplyWindow::ApplyWindow(const Services &services)
    : WizardWindow(services)
{
    setObjectName(QStringLiteral("Form14"));
    setUpWindow(this, tr("Change the Files?"), WindowStyle::SizableNoControls, 3615, 2490);
    setWoodBackground(this, Wood::Large);

    m_questionStrip = new QWidget(this);
    m_questionStrip->setObjectName(QStringLiteral("Picture1"));
    setWoodBackground(m_questionStrip, Wood::Large);
    placeTwips(m_questionStrip, 120, 120, 3375, 615);
    m_question = createWrappingLabel(m_questionStrip, QStringLiteral("Label2"),
        tr("Change the files?"), QRect(360, 120, 975, 375));
    m_confirmButton = createButton(m_questionStrip, QStringLiteral("Command1"),
        commonCaption(CommonCaption::OkWide), QRect(2040, 120, 855, 375));
    setGraphicalStyle(m_confirmButton, Wood::Large);
    // Undo takes exactly the confirm button's rectangle; setUndoAvailable keeps only one of the
    // two visible at a time.
    m_undoButton = createButton(m_questionStrip, QStringLiteral("undoButton"),
        commonCaption(CommonCaption::Undo), QRect(2040, 120, 855, 375));
    m_undoButton->hide();
    // The guard is told through changed() each time setUndoAvailable swaps which of the two
    // buttons is shown.
    m_roleGuard = new RoleChangeGuard(this, { m_confirmButton, m_undoButton });

    m_reportLabel = createWrappingLabel(
        this, QStringLiteral("Label1"), QString(), QRect(120, 840, 3375, 1095));
    setOpaqueWhite(m_reportLabel);
    m_reportLabel->setFrameShape(QFrame::Box);
    m_reportLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_reportLabel->setAccessibleName(tr("Outcome"));

    m_backButton = createButton(this, QStringLiteral("Command3"),
        commonCaption(CommonCaption::Back), QRect(360, 2040, 975, 375));
    m_previousButton = createButton(this, QStringLiteral("Command2"),
        commonCaption(CommonCaption::Previous), QRect(2400, 2040, 975, 375));

    new KeyboardUse(this, { m_confirmButton, m_undoButton, m_backButton, m_previousButton },
        m_confirmButton, m_backButton);

    connect(m_confirmButton, &QPushButton::clicked, this, &ApplyWindow::confirmClicked);
    connect(m_previousButton, &QPushButton::clicked, this, &ApplyWindow::previousClicked);
    connect(m_backButton, &QPushButton::clicked, this, &ApplyWindow::backClicked);
    connect(m_undoButton, &QPushButton::clicked, this, &ApplyWindow::undoClicked);
    setBackButton(m_backButton);
}

void ApplyWindow::showOutcome(const QString &report)
{
    m_reportLabel->setText(report);
    m_previousButton->setEnabled(false);
    m_confirmButton->setEnabled(false);
}

bool ApplyWindow::isPending() const
{
    // The enabled state is the pending flag: true after construction and reset, false after
    // showOutcome. showCancelled leaves it true, so a stopped apply can be confirmed again.
    return m_confirmButton->isEnabled();
}

void ApplyWindow::reset()
{
    setUndoAvailable(false);
    m_reportLabel->clear();
    m_previousButton->setEnabled(true);
    m_confirmButton->setEnabled(true);
}

void ApplyWindow::setUndoAvailable(bool available)
{
    // isVisibleTo(this) still answers while the window itself is hidden. The guard is told only
    // when the shown button really changes, so repeated calls with the same value never call
    // changed().
    if (m_undoButton->isVisibleTo(this) != available)
        m_roleGuard->changed();
    m_undoButton->setVisible(available);
    m_confirmButton->setVisible(!available);
    // The question is answered while Undo stands in the confirm button's place.
    m_question->setText(available ? tr("Changed") : tr("Change the files?"));
}

void ApplyWindow::showCancelled(const QString &text)
{
    // Only the text changes, so the confirm button stays enabled and isPending stays true.
    m_reportLabel->setText(text);
}

void ApplyWindow::showUndone()
{
    setUndoAvailable(false);
    m_reportLabel->setText(tr("Undone: the pages and background files are as they were."));
}

} // namespace quilvane
