#pragma once

#include "uikit/choosefiles.h"

namespace quilvane {

// The sequential renamer's first window: the files to number.
class NumberFilesWindow : public ChooseFilesWindow
{
    Q_OBJECT
public:
    NumberFilesWindow(const Services &services, FileSelection &selection);
};

} // namespace quilvane
