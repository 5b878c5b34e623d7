#include "shell/systeminfo.h"

// Placeholder until the about window lands.
bool LocalSystemInfoLauncher::start()
{
    return false;
}
