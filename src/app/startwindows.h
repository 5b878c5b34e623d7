#pragma once

#include "app/startoptions.h"

namespace quilvane {

class MainWindow;
class BackgroundWizard;
class SequentialRenameWizard;
class LowercaseRenameWizard;

// The windows the program can start with.
struct StartWindows
{
    MainWindow *main = nullptr;
    BackgroundWizard *background = nullptr;
    SequentialRenameWizard *sequential = nullptr;
    LowercaseRenameWizard *lowercase = nullptr;
};

// Opens what the command line asked for: the main window, or the job's wizard with the files
// chosen as if in its dialog. The main window is then made ready but stays hidden until the
// wizard goes back to it.
void openStartWindows(const StartRequest &request, const StartWindows &windows);

} // namespace quilvane
