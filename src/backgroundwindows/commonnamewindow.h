#pragma once

#include "uikit/wizard.h"

class QLineEdit;
class QPushButton;

namespace quilvane {

// Batch mode: the base name of the background file the pages will share.
class CommonNameWindow : public WizardWindow
{
    Q_OBJECT
public:
    explicit CommonNameWindow(const Services &services);
    QString name() const;
    void clearName();

Q_SIGNALS:
    void previousClicked();
    void nextClicked();

private:
    QLineEdit *m_nameBox = nullptr;
    QPushButton *m_previousButton = nullptr;
    QPushButton *m_nextButton = nullptr;
};

} // namespace quilvane
