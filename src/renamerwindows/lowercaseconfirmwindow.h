#pragma once

#include "uikit/wizard.h"

namespace quilvane {

// The lowercase renamer's confirmation for chosen files, with a look at the new names before
// they are given.
class LowercaseConfirmWindow : public WizardWindow
{
    Q_OBJECT
public:
    explicit LowercaseConfirmWindow(const Services &services);

Q_SIGNALS:
    void confirmClicked();
    void backClicked();
    void previousClicked();
    void previewClicked();
};

} // namespace quilvane
