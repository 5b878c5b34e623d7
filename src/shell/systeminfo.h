#pragma once

#include "shell/platform.h"

// Looks for the system's own system-information program in two steps and starts it.
class LocalSystemInfoLauncher : public SystemInfoLauncher
{
public:
    bool start() override;
};
