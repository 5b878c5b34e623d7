#pragma once

#include "background/backgroundstate.h"
#include "uikit/choosefiles.h"

namespace quilvane {

// Choose the pages: one page, or several in one folder. Choosing scans them and writes the
// preview pages.
class ChoosePagesWindow : public ChooseFilesWindow
{
    Q_OBJECT
public:
    ChoosePagesWindow(const Services &services, BackgroundState &state);

protected:
    void chooseFiles() override;

private:
    BackgroundState &m_state;
};

} // namespace quilvane
