#pragma once

#include "renamerwindows/renameconfirmwindow.h"

namespace quilvane {

// The lowercase renamer's confirmation for chosen files, with a look at the new names before
// they are given.
class LowercaseConfirmWindow : public RenameConfirmWindow
{
    Q_OBJECT
public:
    explicit LowercaseConfirmWindow(const Services &services);
};

} // namespace quilvane
