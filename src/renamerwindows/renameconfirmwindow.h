#pragma once

#include "uikit/wizard.h"

class QLabel;
class QPushButton;

namespace quilvane {
class RoleChangeGuard;
}

namespace quilvane {

// What both renamers' confirmations share: their buttons' meaning and, after a job that can be
// undone, "Undo" in the place of the confirm button.
class RenameConfirmWindow : public WizardWindow
{
    Q_OBJECT
public:
    explicit RenameConfirmWindow(const Services &services);
    // After a job that can be undone: "Undo" in the place of the confirm button, Previous off.
    void setUndoAvailable(bool available);

Q_SIGNALS:
    void confirmClicked();
    void backClicked();
    void previousClicked();
    void previewClicked();
    void undoClicked();

protected:
    // Takes the question and the buttons a window made where its table puts them, and adds
    // "Undo" over confirm.
    void takeButtons(QLabel *question, QPushButton *confirm, QPushButton *back,
        QPushButton *previous, QPushButton *preview);

private:
    QLabel *m_question = nullptr;
    QString m_questionText;
    QPushButton *m_confirmButton = nullptr;
    QPushButton *m_previousButton = nullptr;
    QPushButton *m_previewButton = nullptr;
    QPushButton *m_undoButton = nullptr;
    RoleChangeGuard *m_roleGuard = nullptr; // the confirm button and Undo take turns
};

} // namespace quilvane
