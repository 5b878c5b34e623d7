#pragma once

#include "uikit/wizard.h"

class QPushButton;

namespace quilvane {

// The sequential renamer's confirmation, with a look at the new names before they are given.
class NumberConfirmWindow : public WizardWindow
{
    Q_OBJECT
public:
    explicit NumberConfirmWindow(const Services &services);
    // After a job that can be undone: "撤销" in the place of the confirm button, Previous off.
    void setUndoAvailable(bool available);

Q_SIGNALS:
    void confirmClicked();
    void backClicked();
    void previousClicked();
    void previewClicked();
    void undoClicked();

private:
    QPushButton *m_confirmButton = nullptr;
    QPushButton *m_previousButton = nullptr;
    QPushButton *m_undoButton = nullptr;
    QPushButton *m_previewButton = nullptr;
};

} // namespace quilvane
