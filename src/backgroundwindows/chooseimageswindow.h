#pragma once

#include "background/backgroundstate.h"
#include "uikit/choosefiles.h"

namespace quilvane {

// Choose the images to leaf through. Choosing checks them and picks the preview page for their
// type.
class ChooseImagesWindow : public ChooseFilesWindow
{
    Q_OBJECT
public:
    ChooseImagesWindow(const Services &services, BackgroundState &state);

protected:
    void chooseFiles() override;

private:
    BackgroundState &m_state;
};

} // namespace quilvane
