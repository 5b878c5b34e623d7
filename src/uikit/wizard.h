#pragma once

#include "core/progress.h"
#include "uikit/platform.h"

#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;

namespace quilvane {

// One window of a wizard. It shows its step and emits what the user asked for (next, back,
// previous, confirm); the wizard decides where that leads and what it clears on the way. The
// window is centred when first shown, unless it keeps its stored position. Closing it from the
// title bar (or the window manager's close key) is its back button's click; a window without
// one stays open.
class WizardWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Placement { CentredOnFirstShow, AsStored };
    explicit WizardWindow(const Services &services,
        Placement placement = Placement::CentredOnFirstShow, QWidget *parent = nullptr);

    const Services &services() const { return m_services; }
    // A message over this window; nothing without a message box.
    void showMessage(const QString &text);
    // Progress of long work started from this window; a silent one without a progress factory.
    std::unique_ptr<ProgressSink> createProgress();
    // Runs work a click on this window started. Clicks and keys the user gave the window while
    // the work held the program wait in the queue; they are dropped when it ends, not delivered
    // to whatever stands where they were aimed by then (Undo turned back into the button that
    // started the job).
    void runBusy(const std::function<void()> &work);

protected:
    // The button a close from the title bar clicks: the window's Return.
    void setBackButton(QAbstractButton *button) { m_backButton = button; }

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Services m_services;
    Placement m_placement;
    QAbstractButton *m_backButton = nullptr;
    bool m_shown = false;
};

// What every wizard shares: the services its windows get, the moves between its windows and the
// way back to the main window. A wizard makes each window on first use and then only hides and
// shows it, so a window keeps its contents between visits unless the wizard clears them.
class WizardBase : public QObject
{
    Q_OBJECT
public:
    WizardBase(const Services &services, std::function<void()> showHome, QObject *parent = nullptr);

    const Services &services() const { return m_services; }

protected:
    // One window of the wizard is visible at a time: from hides, then to shows.
    static void moveTo(QWidget *from, QWidget *to);
    // Hides the window and shows the main window.
    void goHome(QWidget *from);
    // Long work a window's signal asks for, run through the window's runBusy.
    template<typename Window, typename Signal, typename Work>
    void connectBusy(Window *window, Signal signal, Work work)
    {
        connect(window, signal, this, [window, work] { window->runBusy(work); });
    }

private:
    Services m_services;
    std::function<void()> m_showHome;
};

} // namespace quilvane
