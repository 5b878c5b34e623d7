#include "uikit/wizard.h"

#include "uikit/uikit.h"

#include <QCloseEvent>

namespace quilvane {

WizardWindow::WizardWindow(const Services &services, Placement placement, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_placement(placement)
{ }

void WizardWindow::showMessage(const QString &text)
{
    if (m_services.messages)
        m_services.messages->showMessage(this, text);
}

std::unique_ptr<ProgressSink> WizardWindow::createProgress()
{
    if (m_services.progress)
        return m_services.progress->create(this);
    return std::make_unique<NullProgress>();
}

void WizardWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        if (m_placement == Placement::CentredOnFirstShow)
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

WizardBase::WizardBase(const Services &services, std::function<void()> showHome, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_showHome(std::move(showHome))
{ }

void WizardBase::moveTo(QWidget *from, QWidget *to)
{
    from->hide();
    to->show();
}

void WizardBase::goHome(QWidget *from)
{
    from->hide();
    if (m_showHome)
        m_showHome();
}

} // namespace quilvane
