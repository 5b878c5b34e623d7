/*
 * Owns the background changer's windows and makes each one the first time its accessor is called,
 * then keeps it until the wizard is destroyed. Each window holds the wizard by reference and
 * reaches the shared state, the services, messages and progress through it. goHome hides the
 * calling window and then runs the home callback. When a service is absent, messages are dropped
 * and progress falls back to a NullProgress sink. WizardWindow centres a window on its first show
 * only and ignores close requests that come from the title bar.
 */
#include "background/backgroundwizard.h"

#include "background/form11.h"
#include "background/form12.h"
#include "background/form13.h"
#include "background/form134.h"
#include "background/form14.h"
#include "shell/uikit.h"

#include <QCloseEvent>

// No window is made here; start or the first call to an accessor makes it.
BackgroundWizard::BackgroundWizard(
    const Services &services, std::function<void()> showHome, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_showHome(std::move(showHome))
{ }

BackgroundWizard::~BackgroundWizard()
{
    // The preview holds a browser view; it goes before the windows that lead to it.
    m_form14.reset();
    m_form134.reset();
    m_form13.reset();
    m_form12.reset();
    m_form11.reset();
}

void BackgroundWizard::start()
{
    form11()->show();
}

Form11 *BackgroundWizard::form11()
{
    // Later calls return the same window, so what the user entered stays when the window is hidden
    // and shown again.
    if (!m_form11)
        m_form11 = std::make_unique<Form11>(*this);
    return m_form11.get();
}

Form12 *BackgroundWizard::form12()
{
    if (!m_form12)
        m_form12 = std::make_unique<Form12>(*this);
    return m_form12.get();
}

Form13 *BackgroundWizard::form13()
{
    if (!m_form13)
        m_form13 = std::make_unique<Form13>(*this);
    return m_form13.get();
}

Form134 *BackgroundWizard::form134()
{
    if (!m_form134)
        m_form134 = std::make_unique<Form134>(*this);
    return m_form134.get();
}

Form14 *BackgroundWizard::form14()
{
    if (!m_form14)
        m_form14 = std::make_unique<Form14>(*this);
    return m_form14.get();
}

void BackgroundWizard::goHome(QWidget *from)
{
    // The window is only hidden, not destroyed, so its contents remain for its next show. An empty
    // callback shows nothing else.
    from->hide();
    if (m_showHome)
        m_showHome();
}

void BackgroundWizard::showMessage(QWidget *parent, const QString &text)
{
    // Without a message service the text is dropped and nothing is shown.
    if (m_services.messages)
        m_services.messages->showMessage(parent, text);
}

std::unique_ptr<ProgressSink> BackgroundWizard::progressFor(QWidget *parent)
{
    if (m_services.progress)
        return m_services.progress->create(parent);
    // Callers always get a sink back, so they never need to check for null.
    return std::make_unique<NullProgress>();
}

WizardWindow::WizardWindow(BackgroundWizard &wizard)
    : m_wizard(wizard)
{ }

void WizardWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The flag limits centring to the first show; a later show leaves the window where it was.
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
