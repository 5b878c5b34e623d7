#pragma once

#include "uikit/wizard.h"

class QLabel;
class QPushButton;

namespace quilvane {
class RoleChangeGuard;
}

namespace quilvane {

// Confirm and apply: the report of the change, or nothing while it is still to be made.
class ApplyWindow : public WizardWindow
{
    Q_OBJECT
public:
    explicit ApplyWindow(const Services &services);
    // The change is over (made, or failed with nothing left to apply): the report is shown and
    // only Back stays enabled.
    void showOutcome(const QString &report);
    // Whether the change is still to be made.
    bool isPending() const;
    // Back to before the change: no report, every button enabled.
    void reset();
    // Undo in the place of OK, after an apply that can be undone.
    void setUndoAvailable(bool available);
    // The apply was undone: the report says so.
    // Says what became of an apply the user stopped, leaving the buttons as they are.
    void showCancelled(const QString &text);
    void showUndone();

Q_SIGNALS:
    void confirmClicked();
    void previousClicked();
    void backClicked();
    void undoClicked();

private:
    QWidget *m_questionStrip = nullptr;
    QLabel *m_question = nullptr; // Label2, the question
    QLabel *m_reportLabel = nullptr;
    QPushButton *m_confirmButton = nullptr;
    QPushButton *m_previousButton = nullptr;
    QPushButton *m_backButton = nullptr;
    QPushButton *m_undoButton = nullptr;
    RoleChangeGuard *m_roleGuard = nullptr; // the confirm button and Undo take turns
};

} // namespace quilvane
