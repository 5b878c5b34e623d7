#pragma once

#include "uikit/wizard.h"

class QLineEdit;
class QPushButton;

namespace quilvane {

// The sequential renamer's prefix. Typing writes the prefix it is given.
class PrefixWindow : public WizardWindow
{
    Q_OBJECT
public:
    PrefixWindow(const Services &services, QString &prefix);
    void disableNext();
    QString boxText() const;

Q_SIGNALS:
    void backClicked();
    void previousClicked();
    void nextClicked();

private:
    QString &m_prefix;
    QLineEdit *m_prefixBox = nullptr;
    QPushButton *m_backButton = nullptr;
    QPushButton *m_previousButton = nullptr;
    QPushButton *m_nextButton = nullptr;
};

} // namespace quilvane
