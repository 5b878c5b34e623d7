#pragma once

#include "background/backgroundstate.h"
#include "uikit/wizard.h"

#include <memory>

namespace quilvane {

class ChoosePagesWindow;
class ChooseImagesWindow;
class PreviewWindow;
class CommonNameWindow;
class ApplyWindow;

// The background changer: choose pages, choose images, preview, (batch: common name,) apply.
// The windows report what the user asked for; this routes between them, clears up on Back and
// Previous, and makes the change.
class BackgroundWizard : public WizardBase
{
    Q_OBJECT
public:
    BackgroundWizard(
        const Services &services, std::function<void()> showHome, QObject *parent = nullptr);
    ~BackgroundWizard() override;
    void start(); // shows ChoosePagesWindow
    // Starts with these pages chosen: on to ChooseImagesWindow when they are usable, else
    // ChoosePagesWindow with the refusal.
    void startWith(const QStringList &pages);

    BackgroundState &state() { return m_state; }
    // The windows, made on first use.
    ChoosePagesWindow *choosePagesWindow();
    ChooseImagesWindow *chooseImagesWindow();
    PreviewWindow *previewWindow();
    CommonNameWindow *commonNameWindow();
    ApplyWindow *applyWindow();

private:
    using Removal = bool (*)(FileOperations &, BackgroundState &, QString *);
    // Removes work files; a failure is told over the window.
    void removeWorkFilesOver(WizardWindow *window, Removal removal);
    void backFromPages();
    void backFromImages();
    void nextFromImages();
    void previousFromPreview();
    void nextFromPreview();
    void nextFromCommonName();
    void previousFromCommonName();
    void apply();
    void previousFromApply();
    void backFromApply();
    void undoApply();

    BackgroundState m_state;
    std::unique_ptr<ChoosePagesWindow> m_choosePagesWindow;
    std::unique_ptr<ChooseImagesWindow> m_chooseImagesWindow;
    std::unique_ptr<PreviewWindow> m_previewWindow;
    std::unique_ptr<CommonNameWindow> m_commonNameWindow;
    std::unique_ptr<ApplyWindow> m_applyWindow;
};

} // namespace quilvane
