#pragma once

#include "background/backgroundstate.h"
#include "core/progress.h"
#include "shell/platform.h"

#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>

class Form11;
class Form12;
class Form13;
class Form134;
class Form14;

// The background changer's windows, created on first use and then only hidden and shown, and
// the state they share.
class BackgroundWizard : public QObject
{
    Q_OBJECT
public:
    BackgroundWizard(
        const Services &services, std::function<void()> showHome, QObject *parent = nullptr);
    ~BackgroundWizard() override;
    void start(); // shows Form11

    BackgroundState &state() { return m_state; }
    const Services &services() const { return m_services; }
    Form11 *form11();
    Form12 *form12();
    Form13 *form13();
    Form134 *form134();
    Form14 *form14();

    // Hides the window and shows the main window.
    void goHome(QWidget *from);
    void showMessage(QWidget *parent, const QString &text);
    std::unique_ptr<ProgressSink> progressFor(QWidget *parent);

private:
    Services m_services;
    std::function<void()> m_showHome;
    BackgroundState m_state;
    std::unique_ptr<Form11> m_form11;
    std::unique_ptr<Form12> m_form12;
    std::unique_ptr<Form13> m_form13;
    std::unique_ptr<Form134> m_form134;
    std::unique_ptr<Form14> m_form14;
};

// What every window of the wizard shares: it is centred when first shown, and it is left only
// through its own buttons (the title bar cannot close it).
class WizardWindow : public QWidget
{
    Q_OBJECT
public:
    explicit WizardWindow(BackgroundWizard &wizard);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    BackgroundWizard &m_wizard;

private:
    bool m_centred = false;
};
