/*
 * Declares the wizard window for choosing images, with a selection view and four buttons.
 * clearListing is public so code outside the window can reset its listing.
 */
#pragma once

#include "background/backgroundwizard.h"
#include "shell/choosefiles.h"

class QPushButton;

// Choose the images to leaf through.
class Form12 : public WizardWindow
{
    Q_OBJECT
public:
    explicit Form12(BackgroundWizard &wizard);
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
