#pragma once

#include "backgroundwindows/backgroundwizard.h"

class QLabel;
class QPushButton;

namespace quilvane {

// Confirm and apply.
class ApplyWindow : public WizardWindow
{
    Q_OBJECT
public:
    explicit ApplyWindow(BackgroundWizard &wizard);
    // "撤销" in the place of OK, after an apply that can be undone.
    void setUndoAvailable(bool available);
    // The apply was undone: the report says so.
    void showUndone();

Q_SIGNALS:
    void undoClicked();

private:
    void apply();
    void previous();
    void back();

    QWidget *m_picture1 = nullptr;
    QLabel *m_label1 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    QPushButton *m_command3 = nullptr;
    QPushButton *m_undoButton = nullptr;
};

} // namespace quilvane
