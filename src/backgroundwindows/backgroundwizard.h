#pragma once

#include "background/backgroundstate.h"
#include "core/progress.h"
#include "uikit/platform.h"

#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>

namespace quilvane {

class ChoosePagesWindow;
class ChooseImagesWindow;
class PreviewWindow;
class CommonNameWindow;
class ApplyWindow;

// The background changer's windows, created on first use and then only hidden and shown, and
// the state they share.
class BackgroundWizard : public QObject
{
    Q_OBJECT
public:
    BackgroundWizard(
        const Services &services, std::function<void()> showHome, QObject *parent = nullptr);
    ~BackgroundWizard() override;
    void start(); // shows ChoosePagesWindow

    BackgroundState &state() { return m_state; }
    const Services &services() const { return m_services; }
    ChoosePagesWindow *choosePagesWindow();
    ChooseImagesWindow *chooseImagesWindow();
    PreviewWindow *previewWindow();
    CommonNameWindow *commonNameWindow();
    ApplyWindow *applyWindow();

    // Hides the window and shows the main window.
    void goHome(QWidget *from);
    void showMessage(QWidget *parent, const QString &text);
    std::unique_ptr<ProgressSink> progressFor(QWidget *parent);

private:
    void undoApply();

    Services m_services;
    std::function<void()> m_showHome;
    BackgroundState m_state;
    std::unique_ptr<ChoosePagesWindow> m_choosePagesWindow;
    std::unique_ptr<ChooseImagesWindow> m_chooseImagesWindow;
    std::unique_ptr<PreviewWindow> m_previewWindow;
    std::unique_ptr<CommonNameWindow> m_commonNameWindow;
    std::unique_ptr<ApplyWindow> m_applyWindow;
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

} // namespace quilvane
