#include "uikit/wizard.h"

#include "uikit/uikit.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QWindow>

namespace quilvane {

WizardWindow::WizardWindow(const Services &services, Placement placement, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_placement(placement)
{ }

void WizardWindow::showMessage(const QString &text)
{
    if (m_services.messages)
        m_services.messages->showMessage(this, openedWithCapitals(text));
}

std::unique_ptr<ProgressSink> WizardWindow::createProgress()
{
    if (m_services.progress)
        return m_services.progress->create(this);
    return std::make_unique<NullProgress>();
}

namespace {
// Takes the input events meant for one window (its widgets, or the window itself) out of the
// queue; other windows' and everything else pass.
class InputDrop : public QObject
{
public:
    explicit InputDrop(QWidget *window)
        : m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputDrop() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
            break;
        default:
            return false;
        }
        if (watched == m_window->windowHandle())
            return true;
        const auto *widget = qobject_cast<QWidget *>(watched);
        return widget && widget->window() == m_window;
    }

private:
    QWidget *m_window;
};
} // namespace

void WizardWindow::runBusy(const std::function<void()> &work)
{
    work();
    const InputDrop drop(this);
    QCoreApplication::processEvents();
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
    // The program's own shutdown closes the window; the title bar leaves it the way its back
    // button does, resets included, so the main window never comes back half reset.
    if (!event->spontaneous()) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    if (m_backButton)
        m_backButton->click(); // nothing when it is disabled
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
