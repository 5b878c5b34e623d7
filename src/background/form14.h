/*
 * Declares the wizard's confirm-and-apply window, with a picture widget, a label, three buttons
 * and handlers for apply, previous and back.
 */
#pragma once

#include "background/backgroundwizard.h"

class QLabel;
class QPushButton;

// Confirm and apply.
class Form14 : public WizardWindow
{
    Q_OBJECT
public:
    explicit Form14(BackgroundWizard &wizard);

private:
    void apply();
    void previous();
    void back();

    QWidget *m_picture1 = nullptr;
    QLabel *m_label1 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    QPushButton *m_command3 = nullptr;
};
