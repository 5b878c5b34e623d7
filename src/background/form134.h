#pragma once

#include "background/backgroundwizard.h"

class QLineEdit;
class QPushButton;

// Batch mode: the base name of the background file the pages will share.
class Form134 : public WizardWindow
{
    Q_OBJECT
public:
    explicit Form134(BackgroundWizard &wizard);

private:
    void next();
    void previous();

    QLineEdit *m_text1 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
};
