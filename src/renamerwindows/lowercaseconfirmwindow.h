#pragma once

#include "uikit/wizard.h"

namespace quilvane {

// The lowercase renamer's confirmation for chosen files.
class LowercaseConfirmWindow : public WizardWindow
{
    Q_OBJECT
public:
    explicit LowercaseConfirmWindow(const Services &services);

Q_SIGNALS:
    void confirmClicked();
    void backClicked();
    void previousClicked();
};

} // namespace quilvane
