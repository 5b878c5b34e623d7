#pragma once

#include "backgroundwindows/backgroundwizard.h"

class QLineEdit;
class QPushButton;

namespace quilvane {

// Batch mode: the base name of the background file the pages will share.
class CommonNameWindow : public WizardWindow
{
    Q_OBJECT
public:
    explicit CommonNameWindow(BackgroundWizard &wizard);

private:
    void next();
    void previous();

    QLineEdit *m_text1 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
};

} // namespace quilvane
