#pragma once

#include "background/backgroundwizard.h"
#include "shell/choosefiles.h"

class QPushButton;

// Choose the pages: one page, or several in one folder.
class Form11 : public WizardWindow
{
    Q_OBJECT
public:
    explicit Form11(BackgroundWizard &wizard);
    void clearListing(); // what the later windows' Back does to this one

private:
    void choosePages();
    void next();
    void back();

    SelectionView m_view;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command3 = nullptr;
    QPushButton *m_command4 = nullptr;
};
