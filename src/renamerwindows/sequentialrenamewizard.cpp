/*
 * Drives the sequential renamer's three windows: NumberFilesWindow works on m_state.selection,
 * PrefixWindow on m_state.prefix, and NumberConfirmWindow runs, previews or undoes the rename.
 * Each window is built by its accessor on first request, and the accessor also connects the
 * window's signals back to this wizard, so the windows are reached through the accessors and not
 * through the members. Next and Previous go through moveTo or showPrefixFrom. Back clears the
 * shared state and goes home. A confirmed rename keeps its job id in m_lastJob so Undo can reverse
 * it until the next resetAll.
 */
#include "renamerwindows/sequentialrenamewizard.h"

#include "renamers/renamemessages.h"
#include "renamerwindows/numberconfirmwindow.h"
#include "renamerwindows/numberfileswindow.h"
#include "renamerwindows/prefixwindow.h"
#include "renamerwindows/renamepreviewdialog.h"
#include "renamerwindows/undorename.h"

namespace quilvane {

// The services and home callback go to WizardBase, and no window is made here.
SequentialRenameWizard::SequentialRenameWizard(
    const Services &services, std::function<void()> showHome, QObject *parent)
    : WizardBase(services, std::move(showHome), parent)
{ }

SequentialRenameWizard::~SequentialRenameWizard() = default;

void SequentialRenameWizard::start()
{
    numberFilesWindow()->show();
}

void SequentialRenameWizard::startWith(const QStringList &files)
{
    numberFilesWindow()->startWith(files);
}

NumberFilesWindow *SequentialRenameWizard::numberFilesWindow()
{
    // Only the first call builds the window, so the connections below are made once and a click
    // never runs its handler twice.
    if (!m_numberFilesWindow) {
        m_numberFilesWindow = std::make_unique<NumberFilesWindow>(services(), m_state.selection);
        NumberFilesWindow *window = m_numberFilesWindow.get();
        connect(window, &NumberFilesWindow::nextClicked, this,
            [this, window] { showPrefixFrom(window); });
        connect(window, &NumberFilesWindow::backClicked, this, [this, window] {
            // Back from the first window clears only the state and this window's listing. Unlike
            // resetAll, it leaves m_lastJob and the other windows as they are.
            resetSequentialRename(m_state);
            window->clearListing();
            goHome(window);
        });
    }
    return m_numberFilesWindow.get();
}

PrefixWindow *SequentialRenameWizard::prefixWindow()
{
    if (!m_prefixWindow) {
        m_prefixWindow = std::make_unique<PrefixWindow>(services(), m_state.prefix);
        PrefixWindow *window = m_prefixWindow.get();
        // Both handlers go through the accessors, so NumberConfirmWindow is created only the first
        // time Next is pressed here.
        connect(window, &PrefixWindow::previousClicked, this,
            [this, window] { moveTo(window, numberFilesWindow()); });
        connect(window, &PrefixWindow::nextClicked, this,
            [this, window] { moveTo(window, numberConfirmWindow()); });
        connect(window, &PrefixWindow::backClicked, this, [this, window] {
            resetAll();
            goHome(window);
        });
    }
    return m_prefixWindow.get();
}

NumberConfirmWindow *SequentialRenameWizard::numberConfirmWindow()
{
    // Previous goes through showPrefixFrom, so the stored prefix is read from the box again before
    // PrefixWindow shows.
    if (!m_numberConfirmWindow) {
        m_numberConfirmWindow = std::make_unique<NumberConfirmWindow>(services());
        NumberConfirmWindow *window = m_numberConfirmWindow.get();
        connect(window, &NumberConfirmWindow::previousClicked, this,
            [this, window] { showPrefixFrom(window); });
        connect(window, &NumberConfirmWindow::backClicked, this, [this, window] {
            resetAll();
            goHome(window);
        });
        // The long ones drop what the user clicked while they ran.
        connectBusy(window, &NumberConfirmWindow::confirmClicked, [this] { confirm(); });
        connectBusy(window, &NumberConfirmWindow::previewClicked, [this] { preview(); });
        connectBusy(window, &NumberConfirmWindow::undoClicked, [this] { undo(); });
    }
    return m_numberConfirmWindow.get();
}

void SequentialRenameWizard::showPrefixFrom(QWidget *from)
{
    // The prefix is what the box shows, even when a reset emptied the stored one.
    m_state.prefix = prefixWindow()->boxText();
    // prefixWindow() was already called above, so the window exists and is connected before moveTo
    // hides from and shows it.
    moveTo(from, prefixWindow());
}

void SequentialRenameWizard::resetAll()
{
    // Clearing m_lastJob and turning Undo off together keep the confirm window from offering to
    // undo a job the wizard has dropped. Each window is touched only if it already exists, so a
    // reset never creates one.
    m_lastJob.clear();
    if (m_numberConfirmWindow)
        m_numberConfirmWindow->setUndoAvailable(false);
    resetSequentialRename(m_state);
    if (m_numberFilesWindow)
        m_numberFilesWindow->clearListing();
    if (m_prefixWindow)
        m_prefixWindow->disableNext();
}

void SequentialRenameWizard::confirm()
{
    NumberConfirmWindow *window = numberConfirmWindow();
    std::unique_ptr<ProgressSink> progress = window->createProgress();
    // Unlike preview, the job store is passed here, so the report can carry the jobId that
    // tellRenameOutcome keeps for Undo.
    RenameContext context { services().files, &m_reader, progress.get() };
    context.jobs = services().jobs;
    const RenameReport report = renameInSequence(m_state, context);
    // The progress sink is destroyed before the outcome is told, so the message does not appear
    // while progress is still showing.
    progress.reset();
    // Goes home only on a successful rename without a job id. With a job id, the wizard stays here
    // with Undo on. After a failure it stays so the user can change the choice.
    if (tellRenameOutcome(window, report, &m_lastJob, [this] { resetAll(); }))
        goHome(window);
}

void SequentialRenameWizard::undo()
{
    NumberConfirmWindow *window = numberConfirmWindow();
    // On success the wizard is reset and goes home. On failure the message stays over this window
    // and m_lastJob is kept.
    if (undoRenameAndTell(window, m_reader, m_lastJob, [this] { resetAll(); }))
        goHome(window);
}

void SequentialRenameWizard::preview()
{
    NumberConfirmWindow *window = numberConfirmWindow();
    // The plan the confirmation would carry out, worked out on a copy: the state is the user's.
    SequentialRenameState planned = m_state;
    std::unique_ptr<ProgressSink> progress = window->createProgress();
    RenameContext context { services().files, &m_reader, progress.get() };
    // dryRun is set and jobs left unset, the two differences from confirm.
    context.dryRun = true;
    const RenameReport plan = renameInSequence(planned, context);
    progress.reset();
    if (!plan.succeeded()) {
        const QString message = renameFailureMessage(plan);
        // An empty failure message shows nothing, and the preview still does not open.
        if (!message.isEmpty())
            window->showMessage(message);
        return;
    }
    // parts[0] is the folder, as ChooseFilesWindow lists it in its folder box. value(0) gives an
    // empty string instead of failing on an empty selection.
    showRenamePreview(window, planned.selection.parts.value(0), plan);
}

} // namespace quilvane
