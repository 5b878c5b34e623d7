#include "backgroundwindows/backgroundwizard.h"

#include "background/applyjournal.h"
#include "backgroundwindows/choosepageswindow.h"
#include "backgroundwindows/chooseimageswindow.h"
#include "backgroundwindows/previewwindow.h"
#include "backgroundwindows/commonnamewindow.h"
#include "backgroundwindows/applywindow.h"
#include "uikit/uikit.h"

#include <QCloseEvent>

namespace quilvane {

BackgroundWizard::BackgroundWizard(
    const Services &services, std::function<void()> showHome, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_showHome(std::move(showHome))
{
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

ChoosePagesWindow *BackgroundWizard::choosePagesWindow()
{
    if (!m_choosePagesWindow)
        m_choosePagesWindow = std::make_unique<ChoosePagesWindow>(*this);
    return m_choosePagesWindow.get();
}

ChooseImagesWindow *BackgroundWizard::chooseImagesWindow()
{
    if (!m_chooseImagesWindow)
        m_chooseImagesWindow = std::make_unique<ChooseImagesWindow>(*this);
    return m_chooseImagesWindow.get();
}

PreviewWindow *BackgroundWizard::previewWindow()
{
    if (!m_previewWindow)
        m_previewWindow = std::make_unique<PreviewWindow>(*this);
    return m_previewWindow.get();
}

CommonNameWindow *BackgroundWizard::commonNameWindow()
{
    if (!m_commonNameWindow)
        m_commonNameWindow = std::make_unique<CommonNameWindow>(*this);
    return m_commonNameWindow.get();
}

ApplyWindow *BackgroundWizard::applyWindow()
{
    if (!m_applyWindow) {
        m_applyWindow = std::make_unique<ApplyWindow>(*this);
        connect(m_applyWindow.get(), &ApplyWindow::undoClicked, this, &BackgroundWizard::undoApply);
    }
    return m_applyWindow.get();
}

void BackgroundWizard::undoApply()
{
    ApplyWindow *window = applyWindow();
    QString error;
    std::unique_ptr<Job> job
        = m_services.jobs ? m_services.jobs->open(m_state.lastJob, &error) : nullptr;
    if (!job) {
        showMessage(window, error);
        return;
    }
    const JobOutcome outcome = runBackgroundJob(*job, JobAction::Undo);
    job.reset();
    if (!outcome.ok) {
        showMessage(window, undoFailureMessage(outcome));
        return;
    }
    m_state.lastJob.clear();
    window->showUndone();
}

void BackgroundWizard::goHome(QWidget *from)
{
    from->hide();
    if (m_showHome)
        m_showHome();
}

void BackgroundWizard::showMessage(QWidget *parent, const QString &text)
{
    if (m_services.messages)
        m_services.messages->showMessage(parent, text);
}

std::unique_ptr<ProgressSink> BackgroundWizard::progressFor(QWidget *parent)
{
    if (m_services.progress)
        return m_services.progress->create(parent);
    return std::make_unique<NullProgress>();
}

WizardWindow::WizardWindow(BackgroundWizard &wizard)
    : m_wizard(wizard)
{ }

void WizardWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        centerOnScreen(this);
    }
}

void WizardWindow::closeEvent(QCloseEvent *event)
{
    // Only the title bar is refused; the program's own shutdown still closes the window.
    if (event->spontaneous())
        event->ignore();
    else
        QWidget::closeEvent(event);
}

} // namespace quilvane
