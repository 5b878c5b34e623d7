#pragma once

#include "uikit/choosefiles.h"

namespace quilvane {

// The lowercase renamer's first window in its chosen-files mode.
class LowercaseFilesWindow : public ChooseFilesWindow
{
    Q_OBJECT
public:
    LowercaseFilesWindow(const Services &services, FileSelection &selection);
};

} // namespace quilvane
