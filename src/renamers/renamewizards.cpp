/*
 * Two QObject wizards drive the rename windows: each accessor builds its window on first request
 * and wires its buttons to moveTo, goHome, the reset helpers or confirm, so later requests only
 * hide and show the same window. The forms are built from pieces of the wizard's state (the
 * selection, the prefix), and confirm reads that state when it renames. On failure, confirm keeps
 * the state and the window. On success, it clears the state, reports, hides the window and calls
 * the showHome callback. The lowercase wizard also owns a folder window that takes the folder
 * reader in effect when it is first built.
 */
#include "renamers/renamewizards.h"

#include "renamers/renamemessages.h"
#include "renamers/renamewindows.h"
#include "shell/uikit.h"

namespace {
// Shows a window; the first time it is centred on the screen.
void showCentred(QWidget *window)
{
    // The property marks a window as already placed, so later shows keep wherever the user has
    // moved it.
    if (!window->property("quilvaneShown").toBool()) {
        window->setProperty("quilvaneShown", true);
        centerOnScreen(window);
    }
    window->show();
}

std::unique_ptr<ProgressSink> progressFor(const Services &services, QWidget *window)
{
    // Without a progress factory, the rename receives a null progress pointer.
    return services.progress ? services.progress->create(window) : nullptr;
}
} // namespace

SequentialRenameWizard::SequentialRenameWizard(
    const Services &services, std::function<void()> showHome, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_showHome(std::move(showHome))
{ }

SequentialRenameWizard::~SequentialRenameWizard()
{
    // QPointer turns null if a window was deleted elsewhere, and deleting null does nothing, so
    // each window is deleted at most once here.
    delete m_form31;
    delete m_form32;
    delete m_form33;
}

QWidget *SequentialRenameWizard::window31() const
{
    return m_form31;
}

QWidget *SequentialRenameWizard::window32() const
{
    return m_form32;
}

QWidget *SequentialRenameWizard::window33() const
{
    return m_form33;
}

Form31 *SequentialRenameWizard::form31()
{
    if (!m_form31) {
        m_form31 = new Form31(m_services, m_state.selection);
        connect(m_form31, &Form31::nextClicked, this, [this] { moveTo(m_form31, form32()); });
        connect(m_form31, &Form31::backClicked, this, [this] {
            // Only the state and the listing are cleared here; unlike resetAll, Form32's Next
            // button keeps its state.
            ResetSequentialRename(m_state);
            m_form31->clearListing();
            goHome(m_form31);
        });
    }
    return m_form31;
}

Form32 *SequentialRenameWizard::form32()
{
    if (!m_form32) {
        m_form32 = new Form32(m_state.prefix);
        connect(m_form32, &Form32::previousClicked, this, [this] { moveTo(m_form32, form31()); });
        connect(m_form32, &Form32::nextClicked, this, [this] { moveTo(m_form32, form33()); });
        connect(m_form32, &Form32::backClicked, this, [this] {
            resetAll();
            goHome(m_form32);
        });
    }
    return m_form32;
}

Form33 *SequentialRenameWizard::form33()
{
    if (!m_form33) {
        m_form33 = new Form33;
        connect(m_form33, &Form33::previousClicked, this, [this] { moveTo(m_form33, form32()); });
        connect(m_form33, &Form33::backClicked, this, [this] {
            resetAll();
            goHome(m_form33);
        });
        connect(m_form33, &Form33::confirmClicked, this, &SequentialRenameWizard::confirm);
    }
    return m_form33;
}

void SequentialRenameWizard::start()
{
    showCentred(form31());
}

void SequentialRenameWizard::moveTo(QWidget *from, QWidget *to)
{
    // The prefix is what the box shows, even when a reset emptied the stored one.
    if (to == m_form32)
        m_state.prefix = m_form32->boxText();
    // The current window is hidden first, so one wizard window shows at a time.
    from->hide();
    showCentred(to);
}

void SequentialRenameWizard::goHome(QWidget *from)
{
    from->hide();
    if (m_showHome)
        m_showHome();
}

void SequentialRenameWizard::resetAll()
{
    ResetSequentialRename(m_state);
    if (m_form31)
        m_form31->clearListing();
    if (m_form32)
        m_form32->disableNext();
}

void SequentialRenameWizard::confirm()
{
    std::unique_ptr<ProgressSink> progress = progressFor(m_services, m_form33);
    const RenameReport report
        = RenameInSequence(m_state, { m_services.files, &m_reader, progress.get() });
    // The progress sink is destroyed before any message is shown, so no progress display stays up
    // behind it.
    progress.reset();
    if (!report.succeeded()) {
        // Nothing was lost; the user may change the prefix or the choice and try again.
        const QString message = renameFailureMessage(report);
        // An empty failure message means the failure is reported silently and the user stays on
        // Form33.
        if (!message.isEmpty())
            m_services.messages->showMessage(m_form33, message);
        return;
    }
    // Clearing before going home makes the next start begin with no chosen names and an empty
    // prefix.
    resetAll();
    m_services.messages->showMessage(m_form33, QStringLiteral("更名成功！"));
    goHome(m_form33);
}

LowercaseRenameWizard::LowercaseRenameWizard(
    const Services &services, std::function<void()> showHome, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_showHome(std::move(showHome))
{ }

LowercaseRenameWizard::~LowercaseRenameWizard()
{
    delete m_form53;
    delete m_form54;
    delete m_form52;
}

QWidget *LowercaseRenameWizard::window53() const
{
    return m_form53;
}

QWidget *LowercaseRenameWizard::window54() const
{
    return m_form54;
}

QWidget *LowercaseRenameWizard::window52() const
{
    return m_form52;
}

Form53 *LowercaseRenameWizard::form53()
{
    if (!m_form53) {
        m_form53 = new Form53(m_services, m_state.selection);
        connect(m_form53, &Form53::nextClicked, this, [this] { moveTo(m_form53, form54()); });
        connect(m_form53, &Form53::backClicked, this, [this] {
            reset();
            goHome(m_form53);
        });
    }
    return m_form53;
}

Form54 *LowercaseRenameWizard::form54()
{
    if (!m_form54) {
        m_form54 = new Form54;
        connect(m_form54, &Form54::previousClicked, this, [this] { moveTo(m_form54, form53()); });
        connect(m_form54, &Form54::backClicked, this, [this] {
            reset();
            goHome(m_form54);
        });
        connect(m_form54, &Form54::confirmClicked, this, &LowercaseRenameWizard::confirm);
    }
    return m_form54;
}

form52 *LowercaseRenameWizard::folderWindow()
{
    if (!m_form52) {
        // The window keeps the reader in effect now; a later setFolderReader call does not reach
        // it, though confirm still uses the newer reader.
        m_form52 = new form52(m_services, *m_folderReader);
        connect(m_form52, &form52::backClicked, this, [this] {
            goHome(m_form52);
            // The result is cleared after hiding, so the next startFolder opens with an empty
            // result label.
            m_form52->clearResult();
        });
    }
    return m_form52;
}

void LowercaseRenameWizard::startFiles()
{
    showCentred(form53());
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
    ResetLowercaseRename(m_state);
    if (m_form53)
        m_form53->clearListing();
}

void LowercaseRenameWizard::confirm()
{
    std::unique_ptr<ProgressSink> progress = progressFor(m_services, m_form54);
    // Unlike the sequential wizard, which always passes m_reader, this uses m_folderReader, so a
    // reader set through setFolderReader applies here.
    RenameContext context { m_services.files, m_folderReader, progress.get() };
    const RenameReport report = RenameSelectionToLowercase(m_state, context);
    progress.reset();
    if (!report.succeeded()) {
        const QString message = renameFailureMessage(report);
        if (!message.isEmpty())
            m_services.messages->showMessage(m_form54, message);
        return;
    }
    reset();
    m_services.messages->showMessage(m_form54, QStringLiteral("更名成功！"));
    goHome(m_form54);
}
