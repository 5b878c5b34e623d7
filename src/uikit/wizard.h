#pragma once

#include "core/progress.h"
#include "uikit/platform.h"

#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>

namespace quilvane {

// One window of a wizard. It shows its step and emits what the user asked for (next, back,
// previous, confirm); the wizard decides where that leads and what it clears on the way. The
// window is centred when first shown, unless it keeps its stored position, and only its own
// buttons leave it: the title bar cannot close it.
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

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Services m_services;
    Placement m_placement;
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

private:
    Services m_services;
    std::function<void()> m_showHome;
};

} // namespace quilvane
