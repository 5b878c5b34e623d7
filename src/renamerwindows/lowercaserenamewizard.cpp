/*
 * Routes the lowercase renamer's windows and runs its renaming. Each window is made on first use,
 * and its signals are connected there: the files window leads to the confirmation, while the
 * folder window works on its own. Back clears what the wizard holds and goes home. Each rename and
 * preview builds a RenameContext from the services, the current folder reader and a progress sink,
 * and destroys the sink before the outcome is shown. The last job id is kept per mode, so Undo can
 * reverse that job until Back clears it.
 */
#include "renamerwindows/lowercaserenamewizard.h"

#include "renamers/renamemessages.h"
#include "renamerwindows/folderwindow.h"
#include "renamerwindows/lowercaseconfirmwindow.h"
#include "renamerwindows/lowercasefileswindow.h"
#include "renamerwindows/renamepreviewdialog.h"
#include "renamerwindows/undorename.h"

namespace quilvane {

LowercaseRenameWizard::LowercaseRenameWizard(
    const Services &services, std::function<void()> showHome, QObject *parent)
    : WizardBase(services, std::move(showHome), parent)
{ }

LowercaseRenameWizard::~LowercaseRenameWizard() = default;

void LowercaseRenameWizard::startFiles()
{
    lowercaseFilesWindow()->show();
}

void LowercaseRenameWizard::startFolder()
{
    folderWindow()->show();
}

void LowercaseRenameWizard::startFilesWith(const QStringList &files)
{
    lowercaseFilesWindow()->startWith(files);
}

void LowercaseRenameWizard::startFolderAt(const QString &folder)
{
    FolderWindow *window = folderWindow();
    // Shown before openAt, so that a folder that cannot be read has its message over a window
    // already on screen.
    window->show();
    window->openAt(folder);
}

LowercaseFilesWindow *LowercaseRenameWizard::lowercaseFilesWindow()
{
    // Built once and kept by m_lowercaseFilesWindow; later calls return the same window, so the
    // connections below are made once.
    if (!m_lowercaseFilesWindow) {
        m_lowercaseFilesWindow
            = std::make_unique<LowercaseFilesWindow>(services(), m_state.selection);
        LowercaseFilesWindow *window = m_lowercaseFilesWindow.get();
        connect(window, &LowercaseFilesWindow::nextClicked, this,
            [this, window] { moveTo(window, lowercaseConfirmWindow()); });
        connect(window, &LowercaseFilesWindow::backClicked, this, [this, window] {
            reset();
            goHome(window);
        });
    }
    return m_lowercaseFilesWindow.get();
}

LowercaseConfirmWindow *LowercaseRenameWizard::lowercaseConfirmWindow()
{
    if (!m_lowercaseConfirmWindow) {
        m_lowercaseConfirmWindow = std::make_unique<LowercaseConfirmWindow>(services());
        LowercaseConfirmWindow *window = m_lowercaseConfirmWindow.get();
        connect(window, &LowercaseConfirmWindow::previousClicked, this,
            [this, window] { moveTo(window, lowercaseFilesWindow()); });
        connect(window, &LowercaseConfirmWindow::backClicked, this, [this, window] {
            reset();
            goHome(window);
        });
        // The long ones drop what the user clicked while they ran.
        connectBusy(window, &LowercaseConfirmWindow::confirmClicked, [this] { confirm(); });
        connectBusy(window, &LowercaseConfirmWindow::previewClicked, [this] { previewFiles(); });
        connectBusy(window, &LowercaseConfirmWindow::undoClicked, [this] { undoFiles(); });
    }
    return m_lowercaseConfirmWindow.get();
}

FolderWindow *LowercaseRenameWizard::folderWindow()
{
    if (!m_folderWindow) {
        // The window keeps a reference to the reader current at this moment, so a later
        // setFolderReader does not reach it.
        m_folderWindow = std::make_unique<FolderWindow>(services(), *m_folderReader);
        FolderWindow *window = m_folderWindow.get();
        connectBusy(window, &FolderWindow::startClicked, [this] { renameFolder(); });
        connectBusy(window, &FolderWindow::previewClicked, [this] { previewFolder(); });
        connectBusy(window, &FolderWindow::undoClicked, [this] { undoFolder(); });
        connect(window, &FolderWindow::backClicked, this, [this, window] {
            // Back forgets the folder job and takes Undo away before going home; the result
            // caption is cleared after that, while the lists and path stay.
            m_lastFolderJob.clear();
            window->setUndoAvailable(false);
            goHome(window);
            window->clearResult();
        });
    }
    return m_folderWindow.get();
}

void LowercaseRenameWizard::reset()
{
    // Used by Back in both file windows and passed as the callback to tellRenameOutcome and
    // undoRenameAndTell. It forgets the undoable job, puts OK back in the confirmation if that
    // window exists, and empties the state and the files listing.
    m_lastJob.clear();
    if (m_lowercaseConfirmWindow)
        m_lowercaseConfirmWindow->setUndoAvailable(false);
    resetLowercaseRename(m_state);
    if (m_lowercaseFilesWindow)
        m_lowercaseFilesWindow->clearListing();
}

void LowercaseRenameWizard::confirm()
{
    LowercaseConfirmWindow *window = lowercaseConfirmWindow();
    std::unique_ptr<ProgressSink> progress = window->createProgress();
    RenameContext context { services().files, m_folderReader, progress.get() };
    context.jobs = services().jobs;
    const RenameReport report = renameSelectionToLowercase(m_state, context);
    // Ended before tellRenameOutcome runs; when that returns true, the wizard leaves the
    // confirmation for home.
    progress.reset();
    if (tellRenameOutcome(window, report, &m_lastJob, [this] { reset(); }))
        goHome(window);
}

void LowercaseRenameWizard::undoFiles()
{
    LowercaseConfirmWindow *window = lowercaseConfirmWindow();
    if (undoRenameAndTell(window, *m_folderReader, m_lastJob, [this] { reset(); }))
        goHome(window);
}

void LowercaseRenameWizard::undoFolder()
{
    FolderWindow *window = folderWindow();
    // A failed undo returns here with m_lastFolderJob kept, so Undo stays offered.
    if (!undoRenameJob(window, *m_folderReader, m_lastFolderJob))
        return;
    m_lastFolderJob.clear();
    window->setUndoAvailable(false);
    // The lists show the old names again, from the folder the renaming started in: the one they
    // ended in has its old name back, so its new one is gone.
    window->setFolder(m_renamedFolder);
    window->showResult(tr("Renaming undone"));
}

void LowercaseRenameWizard::renameFolder()
{
    FolderWindow *window = folderWindow();
    std::unique_ptr<ProgressSink> progress = window->createProgress();
    RenameContext context { services().files, m_folderReader, progress.get() };
    context.jobs = services().jobs;
    // Each folder the walk enters is written into the path box as it happens.
    context.visited = [window](const QString &folder) { window->showWalkedFolder(folder); };
    const QString chosen = window->folder();
    const RenameReport report
        = renameFolderToLowercase(chosen, window->includesSubfolders(), context);
    progress.reset();
    if (report.succeeded()) {
        // The lists end in the last folder visited and show the new names.
        if (!window->setFolder(report.lastFolder))
            window->setFolder(chosen);
        window->showResult(changedFilesCaption(report.fileCount));
        // An empty job id leaves Undo off; m_renamedFolder is where undoFolder later reopens the
        // lists.
        m_lastFolderJob = report.jobId;
        m_renamedFolder = chosen;
        window->setUndoAvailable(!m_lastFolderJob.isEmpty());
        return;
    }
    const QString message = renameFailureMessage(report);
    if (!message.isEmpty())
        window->showMessage(message);
    // The lists show the names as they are now; a folder that cannot be read was told of just
    // above, once.
    QList<FolderEntry> entries;
    if (m_folderReader->read(chosen, entries, nullptr))
        window->setFolder(chosen);
}

void LowercaseRenameWizard::previewFiles()
{
    LowercaseConfirmWindow *window = lowercaseConfirmWindow();
    // Worked out on a copy: the state is the user's.
    LowercaseRenameState planned = m_state;
    std::unique_ptr<ProgressSink> progress = window->createProgress();
    RenameContext context { services().files, m_folderReader, progress.get() };
    // Marked as a dry run, and given no jobs service, unlike confirm; its report is shown as a
    // plan.
    context.dryRun = true;
    const RenameReport plan = renameSelectionToLowercase(planned, context);
    progress.reset();
    // The preview's folder is the first element of the copied selection's parts, or a
    // default-constructed value when there is none.
    showPlan(window, planned.selection.parts.value(0), plan);
}

void LowercaseRenameWizard::previewFolder()
{
    FolderWindow *window = folderWindow();
    std::unique_ptr<ProgressSink> progress = window->createProgress();
    RenameContext context { services().files, m_folderReader, progress.get() };
    context.dryRun = true;
    const RenameReport plan
        = renameFolderToLowercase(window->folder(), window->includesSubfolders(), context);
    progress.reset();
    showPlan(window, window->folder(), plan);
}

void LowercaseRenameWizard::showPlan(
    WizardWindow *window, const QString &folder, const RenameReport &plan)
{
    // A plan that would fail opens no preview; its failure message, if any, is shown instead.
    if (plan.succeeded()) {
        showRenamePreview(window, folder, plan);
        return;
    }
    const QString message = renameFailureMessage(plan);
    if (!message.isEmpty())
        window->showMessage(message);
}

} // namespace quilvane
