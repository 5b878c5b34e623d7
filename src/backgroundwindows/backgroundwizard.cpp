/*
 * Routes the background changer's windows. Each window is made on first request, wired to handlers
 * here, and given the shared m_state that the windows and the background functions read and write.
 * Forward moves go through moveTo, while Back clears the listings, removes work files and goes
 * home. apply runs the change under a progress sink and maps its status onto the apply window,
 * offering Undo when m_state.lastJob is set. undoApply reopens that job and runs it backwards,
 * clearing lastJob only on success.
 */
#include "backgroundwindows/backgroundwizard.h"

#include "background/applybackground.h"
#include "background/applyjournal.h"
#include "backgroundwindows/applywindow.h"
#include "backgroundwindows/chooseimageswindow.h"
#include "backgroundwindows/choosepageswindow.h"
#include "backgroundwindows/commonnamewindow.h"
#include "backgroundwindows/previewwindow.h"

namespace quilvane {

BackgroundWizard::BackgroundWizard(
    const Services &services, std::function<void()> showHome, QObject *parent)
    : WizardBase(services, std::move(showHome), parent)
{
    // m_state carries the job service along with the user's choices.
    m_state.jobs = services.jobs;
}

BackgroundWizard::~BackgroundWizard()
{
    // The preview holds a browser view; it goes before the windows that lead to it.
    m_applyWindow.reset();
    m_commonNameWindow.reset();
    m_previewWindow.reset();
    m_chooseImagesWindow.reset();
    m_choosePagesWindow.reset();
}

void BackgroundWizard::start()
{
    choosePagesWindow()->show();
}

void BackgroundWizard::startWith(const QStringList &pages)
{
    choosePagesWindow()->startWith(pages);
}

ChoosePagesWindow *BackgroundWizard::choosePagesWindow()
{
    if (!m_choosePagesWindow) {
        // The connections are made only here, on first creation, so each signal is connected once.
        // The lambda's raw window pointer lives as long as m_choosePagesWindow.
        m_choosePagesWindow = std::make_unique<ChoosePagesWindow>(services(), m_state);
        ChoosePagesWindow *window = m_choosePagesWindow.get();
        // chooseImagesWindow() is called at click time, so the images window is made only when
        // first needed.
        connect(window, &ChoosePagesWindow::nextClicked, this,
            [this, window] { moveTo(window, chooseImagesWindow()); });
        connect(window, &ChoosePagesWindow::backClicked, this, &BackgroundWizard::backFromPages);
    }
    return m_choosePagesWindow.get();
}

ChooseImagesWindow *BackgroundWizard::chooseImagesWindow()
{
    if (!m_chooseImagesWindow) {
        m_chooseImagesWindow = std::make_unique<ChooseImagesWindow>(services(), m_state);
        ChooseImagesWindow *window = m_chooseImagesWindow.get();
        connect(window, &ChooseImagesWindow::nextClicked, this, &BackgroundWizard::nextFromImages);
        connect(window, &ChooseImagesWindow::previousClicked, this,
            [this, window] { moveTo(window, choosePagesWindow()); });
        connect(window, &ChooseImagesWindow::backClicked, this, &BackgroundWizard::backFromImages);
    }
    return m_chooseImagesWindow.get();
}

PreviewWindow *BackgroundWizard::previewWindow()
{
    if (!m_previewWindow) {
        m_previewWindow = std::make_unique<PreviewWindow>(services(), m_state);
        PreviewWindow *window = m_previewWindow.get();
        connect(
            window, &PreviewWindow::previousClicked, this, &BackgroundWizard::previousFromPreview);
        connect(window, &PreviewWindow::nextClicked, this, &BackgroundWizard::nextFromPreview);
    }
    return m_previewWindow.get();
}

CommonNameWindow *BackgroundWizard::commonNameWindow()
{
    if (!m_commonNameWindow) {
        // This window gets no state; its name reaches m_state only through nextFromCommonName.
        m_commonNameWindow = std::make_unique<CommonNameWindow>(services());
        CommonNameWindow *window = m_commonNameWindow.get();
        connect(window, &CommonNameWindow::previousClicked, this,
            &BackgroundWizard::previousFromCommonName);
        connect(
            window, &CommonNameWindow::nextClicked, this, &BackgroundWizard::nextFromCommonName);
    }
    return m_commonNameWindow.get();
}

ApplyWindow *BackgroundWizard::applyWindow()
{
    if (!m_applyWindow) {
        m_applyWindow = std::make_unique<ApplyWindow>(services());
        ApplyWindow *window = m_applyWindow.get();
        // The long ones drop what the user clicked while they ran.
        connectBusy(window, &ApplyWindow::confirmClicked, [this] { apply(); });
        connect(window, &ApplyWindow::previousClicked, this, &BackgroundWizard::previousFromApply);
        connect(window, &ApplyWindow::backClicked, this, &BackgroundWizard::backFromApply);
        connectBusy(window, &ApplyWindow::undoClicked, [this] { undoApply(); });
    }
    return m_applyWindow.get();
}

void BackgroundWizard::removeWorkFilesOver(WizardWindow *window, Removal removal)
{
    QString error;
    // A removal returns false with error text; the message is shown, and callers carry on to their
    // next step regardless.
    if (!removal(*services().files, m_state, &error))
        window->showMessage(error);
}

// Back leaves the state to be written over by the next pass; it empties the listings, disables
// their Next buttons and removes the work files.
void BackgroundWizard::backFromPages()
{
    ChoosePagesWindow *pages = choosePagesWindow();
    pages->clearListing();
    resetSelection(m_state.pageSelection);
    // Back from the first two windows removes the preview pages, Previous from the preview removes
    // only the work images, and Back from apply removes the work files.
    removeWorkFilesOver(pages, removePreviewPages);
    goHome(pages);
}

void BackgroundWizard::backFromImages()
{
    ChooseImagesWindow *images = chooseImagesWindow();
    choosePagesWindow()->clearListing();
    images->clearListing();
    removeWorkFilesOver(images, removePreviewPages);
    goHome(images);
}

void BackgroundWizard::nextFromImages()
{
    // The preview shows itself before the image window goes.
    previewWindow()->showImages();
    chooseImagesWindow()->hide();
}

void BackgroundWizard::previousFromPreview()
{
    PreviewWindow *preview = previewWindow();
    // Only the work images go, so the preview pages remain for the next pass through the images
    // window.
    removeWorkFilesOver(preview, removeWorkImages);
    moveTo(preview, chooseImagesWindow());
}

void BackgroundWizard::nextFromPreview()
{
    // Cleared on every pass forward from the preview, so a name from an earlier pass reaches apply
    // only by going through nextFromCommonName again.
    m_state.commonName.clear();
    if (m_state.batchMode)
        moveTo(previewWindow(), commonNameWindow());
    else
        moveTo(previewWindow(), applyWindow());
}

void BackgroundWizard::nextFromCommonName()
{
    CommonNameWindow *window = commonNameWindow();
    const QString name = window->name();
    // An empty refusal means the name is accepted; otherwise the box is emptied and the user stays
    // on this window.
    const QString refusal = checkCommonName(*services().files, m_state, name);
    if (!refusal.isEmpty()) {
        window->showMessage(refusal);
        window->clearName();
        return;
    }
    m_state.commonName = name;
    moveTo(window, applyWindow());
}

void BackgroundWizard::previousFromCommonName()
{
    CommonNameWindow *window = commonNameWindow();
    window->clearName();
    m_state.commonName.clear();
    moveTo(window, previewWindow());
}

void BackgroundWizard::apply()
{
    ApplyWindow *window = applyWindow();
    // The progress sink is made before the change and ended after it, whatever status comes back.
    const auto progress = window->createProgress();
    const ApplyResult result = applyBackground(*services().files, m_state, *progress);
    progress->end();
    switch (result.status) {
    case ApplyStatus::Applied:
        window->showOutcome(result.report);
        // Undo is offered only when lastJob is non-empty after the apply.
        window->setUndoAvailable(!m_state.lastJob.isEmpty());
        if (!result.message.isEmpty())
            window->showMessage(result.message);
        break;
    case ApplyStatus::Failed:
        // The work files are gone with the failed attempt: there is nothing left to apply.
        window->showOutcome(QString());
        window->setUndoAvailable(!m_state.lastJob.isEmpty());
        window->showMessage(result.message);
        break;
    // Only a message: the buttons stay as they were, so isPending stays true and the user can
    // confirm again or go Previous.
    case ApplyStatus::Refused:
        window->showMessage(result.message);
        break;
    case ApplyStatus::Cancelled:
        // Nothing was changed and the work files stay: the user may confirm again.
        window->showCancelled(ApplyWindow::tr("Cancelled: no file was changed."));
        break;
    case ApplyStatus::TakenBack:
        // Put back with the job, the work files are gone: there is nothing left to apply.
        window->showOutcome(
            ApplyWindow::tr("Cancelled: the pages and background files are as they were before."));
        break;
    case ApplyStatus::Left:
        // An empty report with the message: the confirm and Previous buttons are disabled as for
        // any other finished change.
        window->showOutcome(QString());
        window->showMessage(result.message);
        break;
    }
}

void BackgroundWizard::undoApply()
{
    ApplyWindow *window = applyWindow();
    QString error;
    std::unique_ptr<Job> job
        = services().jobs ? services().jobs->open(m_state.lastJob, &error) : nullptr;
    // If the job cannot be opened, lastJob is kept, so Undo can be tried again.
    if (!job) {
        window->showMessage(error);
        return;
    }
    // Cancel in the progress stops the undo, which goes forward again to the job done.
    const std::unique_ptr<ProgressSink> progress = window->createProgress();
    const JobOutcome outcome
        = runChosenJob(*services().jobs, *job, JobAction::Undo, [&](Job &undone, JobAction action) {
              return runBackgroundJob(undone, action, progress.get());
          });
    progress->end();
    job.reset();
    if (!outcome.ok) {
        window->showMessage(undoFailureMessage(outcome));
        return;
    }
    // Cleared only after a successful undo; a failure leaves it for another try.
    m_state.lastJob.clear();
    window->showUndone();
}

void BackgroundWizard::previousFromApply()
{
    // Mirrors the branch in nextFromPreview, so Previous returns to the window the user came from.
    if (m_state.batchMode)
        moveTo(applyWindow(), commonNameWindow());
    else
        moveTo(applyWindow(), previewWindow());
}

void BackgroundWizard::backFromApply()
{
    ApplyWindow *window = applyWindow();
    choosePagesWindow()->clearListing();
    chooseImagesWindow()->clearListing();
    // Work files are removed only while the change is still pending; after showOutcome, Back
    // leaves files alone.
    if (window->isPending())
        removeWorkFilesOver(window, removeWorkFiles);
    // The next pass then starts at the question, with no report and every button enabled.
    window->reset();
    goHome(window);
}

} // namespace quilvane
