/*
 * Drives the two rename wizards. Each wizard creates its windows on first use, moves between them
 * by hiding one and showing the next, and returns to the home screen through the showHome
 * callback. The files windows and the prefix window are given references into the wizard's
 * m_state, and they reach the wizard only through signals. Confirm runs the rename on that state.
 * A journaled job leaves its id with the wizard, or with the folder window in folder mode, so the
 * undo button can reverse it.
 */
#include "renamerwindows/renamewizards.h"

#include "renamers/renamejournal.h"
#include "renamers/renamemessages.h"
#include "renamerwindows/renamewindows.h"
#include "uikit/uikit.h"

namespace quilvane {

namespace {
// Shows a window; the first time it is centred on the screen.
void showCentred(QWidget *window)
{
    // A dynamic property marks the first show, and later shows keep wherever the window was moved.
    if (!window->property("quilvaneShown").toBool()) {
        window->setProperty("quilvaneShown", true);
        centerOnScreen(window);
    }
    window->show();
}

// Null when no progress service is configured; the rename context then gets a null sink.
std::unique_ptr<ProgressSink> progressFor(const Services &services, QWidget *window)
{
    return services.progress ? services.progress->create(window) : nullptr;
}

// Undoes a rename job; true when every name is back. Says why not otherwise.
bool undoRenameJob(
    const Services &services, const FolderReader &reader, const QString &id, QWidget *window)
{
    QString error;
    // A missing jobs service or a journal that cannot be opened ends here with false and nothing
    // undone.
    std::unique_ptr<Job> job = services.jobs ? services.jobs->open(id, &error) : nullptr;
    if (!job) {
        services.messages->showMessage(window, error);
        return false;
    }
    // Runs the journal backwards through the given reader. On failure the caller's job id is
    // untouched, so undo can be tried again.
    const JobOutcome outcome = runRenameJob(*job, JobAction::Undo, reader);
    if (!outcome.ok)
        services.messages->showMessage(window, undoFailureMessage(outcome));
    return outcome.ok;
}
} // namespace

SequentialRenameWizard::SequentialRenameWizard(
    const Services &services, std::function<void()> showHome, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_showHome(std::move(showHome))
{ }

// The windows are created without a parent, so the wizard deletes them; any that were never
// created are still null.
SequentialRenameWizard::~SequentialRenameWizard()
{
    delete m_numberFilesWindow;
    delete m_prefixWindow;
    delete m_numberConfirmWindow;
}

// These accessors return null until the window is first requested through its creating getter.
QWidget *SequentialRenameWizard::window31() const
{
    return m_numberFilesWindow;
}

QWidget *SequentialRenameWizard::window32() const
{
    return m_prefixWindow;
}

QWidget *SequentialRenameWizard::window33() const
{
    return m_numberConfirmWindow;
}

// Creates the window once and wires its signals; the picked files are written into
// m_state.selection.
NumberFilesWindow *SequentialRenameWizard::numberFilesWindow()
{
    if (!m_numberFilesWindow) {
        m_numberFilesWindow = new NumberFilesWindow(m_services, m_state.selection);
        connect(m_numberFilesWindow, &NumberFilesWindow::nextClicked, this, [this] { moveTo(m_numberFilesWindow, prefixWindow()); });
        connect(m_numberFilesWindow, &NumberFilesWindow::backClicked, this, [this] {
            // Back from the first step clears the sequence state and the listing before going
            // home.
            resetSequentialRename(m_state);
            m_numberFilesWindow->clearListing();
            goHome(m_numberFilesWindow);
        });
    }
    return m_numberFilesWindow;
}

PrefixWindow *SequentialRenameWizard::prefixWindow()
{
    if (!m_prefixWindow) {
        // The typed prefix is written straight into m_state.prefix.
        m_prefixWindow = new PrefixWindow(m_state.prefix);
        connect(m_prefixWindow, &PrefixWindow::previousClicked, this, [this] { moveTo(m_prefixWindow, numberFilesWindow()); });
        connect(m_prefixWindow, &PrefixWindow::nextClicked, this, [this] { moveTo(m_prefixWindow, numberConfirmWindow()); });
        connect(m_prefixWindow, &PrefixWindow::backClicked, this, [this] {
            resetAll();
            goHome(m_prefixWindow);
        });
    }
    return m_prefixWindow;
}

NumberConfirmWindow *SequentialRenameWizard::numberConfirmWindow()
{
    if (!m_numberConfirmWindow) {
        m_numberConfirmWindow = new NumberConfirmWindow;
        connect(m_numberConfirmWindow, &NumberConfirmWindow::previousClicked, this, [this] { moveTo(m_numberConfirmWindow, prefixWindow()); });
        connect(m_numberConfirmWindow, &NumberConfirmWindow::backClicked, this, [this] {
            resetAll();
            goHome(m_numberConfirmWindow);
        });
        connect(m_numberConfirmWindow, &NumberConfirmWindow::confirmClicked, this, &SequentialRenameWizard::confirm);
        connect(m_numberConfirmWindow, &NumberConfirmWindow::undoClicked, this, &SequentialRenameWizard::undo);
    }
    return m_numberConfirmWindow;
}

void SequentialRenameWizard::start()
{
    showCentred(numberFilesWindow());
}

void SequentialRenameWizard::moveTo(QWidget *from, QWidget *to)
{
    // The prefix is what the box shows, even when a reset emptied the stored one.
    if (to == m_prefixWindow)
        m_state.prefix = m_prefixWindow->boxText();
    // Hiding before showing keeps one wizard window on screen at a time.
    from->hide();
    showCentred(to);
}

void SequentialRenameWizard::goHome(QWidget *from)
{
    from->hide();
    if (m_showHome)
        m_showHome();
}

// Any window may not exist yet, hence the null checks. The prefix box keeps its text, which moveTo
// reads back into the state.
void SequentialRenameWizard::resetAll()
{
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
    std::unique_ptr<ProgressSink> progress = progressFor(m_services, m_numberConfirmWindow);
    RenameContext context { m_services.files, &m_reader, progress.get() };
    context.jobs = m_services.jobs;
    // renameInSequence reads the selection and the prefix from m_state.
    const RenameReport report = renameInSequence(m_state, context);
    // The progress sink is destroyed before any message box appears.
    progress.reset();
    if (!report.succeeded()) {
        // Nothing was lost; the user may change the prefix or the choice and try again.
        const QString message = renameFailureMessage(report);
        if (!message.isEmpty())
            m_services.messages->showMessage(m_numberConfirmWindow, message);
        return;
    }
    // resetAll runs before m_lastJob is set, because it clears the id and withdraws undo.
    resetAll();
    m_services.messages->showMessage(m_numberConfirmWindow, QStringLiteral("更名成功！"));
    // A journaled job can be undone from here until Back.
    if (!report.jobId.isEmpty()) {
        m_lastJob = report.jobId;
        m_numberConfirmWindow->setUndoAvailable(true);
        return;
    }
    // Without a journal there is nothing to undo, so the wizard goes home at once.
    goHome(m_numberConfirmWindow);
}

void SequentialRenameWizard::undo()
{
    // On failure the job id and the undo button stay, so the user can retry.
    if (!undoRenameJob(m_services, m_reader, m_lastJob, m_numberConfirmWindow))
        return;
    resetAll();
    m_services.messages->showMessage(
        m_numberConfirmWindow, QStringLiteral("已撤销更名，文件已恢复原名。"));
    goHome(m_numberConfirmWindow);
}

LowercaseRenameWizard::LowercaseRenameWizard(
    const Services &services, std::function<void()> showHome, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_showHome(std::move(showHome))
{ }

// The windows have no parent, so they are deleted here; deleting a null pointer does nothing.
LowercaseRenameWizard::~LowercaseRenameWizard()
{
    delete m_lowercaseFilesWindow;
    delete m_lowercaseConfirmWindow;
    delete m_form52;
}

QWidget *LowercaseRenameWizard::window53() const
{
    return m_lowercaseFilesWindow;
}

QWidget *LowercaseRenameWizard::window54() const
{
    return m_lowercaseConfirmWindow;
}

QWidget *LowercaseRenameWizard::window52() const
{
    return m_form52;
}

LowercaseFilesWindow *LowercaseRenameWizard::lowercaseFilesWindow()
{
    if (!m_lowercaseFilesWindow) {
        m_lowercaseFilesWindow = new LowercaseFilesWindow(m_services, m_state.selection);
        connect(m_lowercaseFilesWindow, &LowercaseFilesWindow::nextClicked, this, [this] { moveTo(m_lowercaseFilesWindow, lowercaseConfirmWindow()); });
        connect(m_lowercaseFilesWindow, &LowercaseFilesWindow::backClicked, this, [this] {
            reset();
            goHome(m_lowercaseFilesWindow);
        });
    }
    return m_lowercaseFilesWindow;
}

LowercaseConfirmWindow *LowercaseRenameWizard::lowercaseConfirmWindow()
{
    if (!m_lowercaseConfirmWindow) {
        m_lowercaseConfirmWindow = new LowercaseConfirmWindow;
        connect(m_lowercaseConfirmWindow, &LowercaseConfirmWindow::previousClicked, this, [this] { moveTo(m_lowercaseConfirmWindow, lowercaseFilesWindow()); });
        connect(m_lowercaseConfirmWindow, &LowercaseConfirmWindow::backClicked, this, [this] {
            reset();
            goHome(m_lowercaseConfirmWindow);
        });
        connect(m_lowercaseConfirmWindow, &LowercaseConfirmWindow::confirmClicked, this, &LowercaseRenameWizard::confirm);
        connect(m_lowercaseConfirmWindow, &LowercaseConfirmWindow::undoClicked, this, &LowercaseRenameWizard::undoFiles);
    }
    return m_lowercaseConfirmWindow;
}

FolderWindow *LowercaseRenameWizard::folderWindow()
{
    if (!m_form52) {
        // The folder window keeps a reference to this reader, the same one the files mode uses.
        m_form52 = new FolderWindow(m_services, *m_folderReader);
        // Back hides the window and then empties its caption and path box; its undo state is left
        // as is.
        connect(m_form52, &FolderWindow::backClicked, this, [this] {
            goHome(m_form52);
            m_form52->clearResult();
        });
        connect(m_form52, &FolderWindow::undoClicked, this, &LowercaseRenameWizard::undoFolder);
    }
    return m_form52;
}

void LowercaseRenameWizard::startFiles()
{
    showCentred(lowercaseFilesWindow());
}

void LowercaseRenameWizard::startFolder()
{
    // This window keeps its stored position.
    folderWindow()->show();
}

void LowercaseRenameWizard::moveTo(QWidget *from, QWidget *to)
{
    from->hide();
    showCentred(to);
}

void LowercaseRenameWizard::goHome(QWidget *from)
{
    from->hide();
    if (m_showHome)
        m_showHome();
}

void LowercaseRenameWizard::reset()
{
    m_lastJob.clear();
    if (m_lowercaseConfirmWindow)
        m_lowercaseConfirmWindow->setUndoAvailable(false);
    resetLowercaseRename(m_state);
    if (m_lowercaseFilesWindow)
        m_lowercaseFilesWindow->clearListing();
}

void LowercaseRenameWizard::confirm()
{
    std::unique_ptr<ProgressSink> progress = progressFor(m_services, m_lowercaseConfirmWindow);
    // renameSelectionToLowercase reads the chosen files from m_state.
    RenameContext context { m_services.files, m_folderReader, progress.get() };
    context.jobs = m_services.jobs;
    const RenameReport report = renameSelectionToLowercase(m_state, context);
    progress.reset();
    if (!report.succeeded()) {
        const QString message = renameFailureMessage(report);
        if (!message.isEmpty())
            m_services.messages->showMessage(m_lowercaseConfirmWindow, message);
        return;
    }
    // Reset first, since it clears m_lastJob and withdraws undo.
    reset();
    m_services.messages->showMessage(m_lowercaseConfirmWindow, QStringLiteral("更名成功！"));
    // A journaled job can be undone from here until Back.
    if (!report.jobId.isEmpty()) {
        m_lastJob = report.jobId;
        m_lowercaseConfirmWindow->setUndoAvailable(true);
        return;
    }
    goHome(m_lowercaseConfirmWindow);
}

void LowercaseRenameWizard::undoFiles()
{
    // A failed undo leaves the confirmation window showing, with undo still offered.
    if (!undoRenameJob(m_services, *m_folderReader, m_lastJob, m_lowercaseConfirmWindow))
        return;
    reset();
    m_services.messages->showMessage(
        m_lowercaseConfirmWindow, QStringLiteral("已撤销更名，文件已恢复原名。"));
    goHome(m_lowercaseConfirmWindow);
}

// The folder mode keeps its job id in the folder window. On success showUndone re-lists the folder
// and withdraws undo; on failure the window is left as it is.
void LowercaseRenameWizard::undoFolder()
{
    if (undoRenameJob(m_services, *m_folderReader, m_form52->lastJob(), m_form52))
        m_form52->showUndone();
}

} // namespace quilvane
