#pragma once

#include "backgroundwindows/backgroundwizard.h"
#include "uikit/choosefiles.h"

class QPushButton;

namespace quilvane {

// Choose the images to leaf through.
class ChooseImagesWindow : public WizardWindow
{
    Q_OBJECT
public:
    explicit ChooseImagesWindow(BackgroundWizard &wizard);
    void clearListing();

private:
    void chooseImages();
    void next();
    void previous();
    void back();

    SelectionView m_view;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    QPushButton *m_command3 = nullptr;
    QPushButton *m_command4 = nullptr;
};

} // namespace quilvane
