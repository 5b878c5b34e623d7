#pragma once

#include "backgroundwindows/backgroundwizard.h"
#include "uikit/choosefiles.h"

class QPushButton;

namespace quilvane {

// Choose the pages: one page, or several in one folder.
class ChoosePagesWindow : public WizardWindow
{
    Q_OBJECT
public:
    explicit ChoosePagesWindow(BackgroundWizard &wizard);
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

} // namespace quilvane
