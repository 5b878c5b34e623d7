#pragma once

#include "uikit/wizard.h"

namespace quilvane {

// The sequential renamer's confirmation, with a look at the new names before they are given.
class NumberConfirmWindow : public WizardWindow
{
    Q_OBJECT
public:
    explicit NumberConfirmWindow(const Services &services);

Q_SIGNALS:
    void confirmClicked();
    void backClicked();
    void previousClicked();
    void previewClicked();
};

} // namespace quilvane
