#pragma once

#include "renamerwindows/renameconfirmwindow.h"

namespace quilvane {

// The sequential renamer's confirmation, with a look at the new names before they are given.
class NumberConfirmWindow : public RenameConfirmWindow
{
    Q_OBJECT
public:
    explicit NumberConfirmWindow(const Services &services);
};

} // namespace quilvane
