/*
 * Runs the choose step shared by the wizards' first windows. Files can come from the open-file
 * dialog, a drop or chooseGiven, and all three take one path through runChooseStep. That step
 * clears the listing, resets the shared FileSelection, checks the paths as the dialog would,
 * splits them into the selection, and lists several files with Next enabled. The FileSelection is
 * held by reference, so its owner sees each choice. Subclasses override the virtual chooseFiles to
 * decide what one file means.
 */
#include "uikit/choosefiles.h"

#include "uikit/keyboard.h"
#include "uikit/uikit.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QUrl>

namespace quilvane {

namespace {
QString shown(const QString &path)
{
    // Paths in messages use the platform's separators, so C:/a/b.txt reads C:\a\b.txt on Windows.
    return QDir::toNativeSeparators(path);
}

// What the open-file dialog guarantees and a file manager or a command line does not: files
// that exist, each once, all in one folder. An empty result accepts the paths.
QString checkLikeTheDialog(const FileOperations &files, const QStringList &paths)
{
    // Paths are checked in order and the first failure ends the check, so only one message is
    // shown. seen holds absolute paths, so a.txt and ./a.txt count as the same file.
    QSet<QString> seen;
    QString folder;
    for (const QString &path : paths) {
        // entryExists is tested before fileExists, so a missing path and a folder get different
        // messages.
        if (!files.entryExists(path))
            return QCoreApplication::translate("quilvane::ChooseFilesWindow", "Cannot find '%1'")
                .arg(shown(path));
        if (!files.fileExists(path))
            return QCoreApplication::translate("quilvane::ChooseFilesWindow", "'%1' is not a file")
                .arg(shown(path));
        const QFileInfo info(path);
        if (seen.contains(info.absoluteFilePath()))
            return QCoreApplication::translate(
                "quilvane::ChooseFilesWindow", "'%1' was chosen twice")
                .arg(shown(path));
        seen.insert(info.absoluteFilePath());
        // The first file fixes the folder. For example, /x/a then /x/b pass, while /x/a then /y/b
        // fails on the second path.
        if (folder.isEmpty())
            folder = info.absolutePath();
        else if (info.absolutePath() != folder)
            return QCoreApplication::translate(
                "quilvane::ChooseFilesWindow", "Please choose files from one folder!");
    }
    return QString();
}

// The local files of a drop, or nothing when anything else is dropped with them.
QStringList droppedFiles(const QMimeData *data)
{
    QStringList paths;
    // A null mimeData or a drag without URLs gives an empty list, which both drag handlers read as
    // a drop to ignore.
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls()) {
        // One non-local URL discards the whole drop, so no drop is ever chosen only in part.
        if (!url.isLocalFile())
            return QStringList();
        paths.append(QDir::cleanPath(url.toLocalFile()));
    }
    return paths;
}
} // namespace

ChooseFilesWindow::ChooseFilesWindow(const Services &services, FileSelection &selection,
    const ChooseFilesLayout &layout, QWidget *parent)
    : WizardWindow(services, Placement::CentredOnFirstShow, parent)
    , m_selection(selection)
    , m_filter(layout.filter)
    , m_guardProgramFolder(layout.guardProgramFolder)
{
    setUpWindow(this, layout.caption, WindowStyle::FixedNoControls, layout.width, layout.height);
    setWoodBackground(this, Wood::Medium);

    createWrappingLabel(this, QStringLiteral("Label1"), layout.prompt, layout.promptLabel);
    m_chooseButton
        = createButton(this, QStringLiteral("Command1"), layout.chooseCaption, layout.chooseButton);
    setGraphicalStyle(m_chooseButton, Wood::Medium);

    m_folderBox = new QLineEdit(this);
    m_folderBox->setObjectName(QStringLiteral("Text1"));
    m_folderBox->setAccessibleName(tr("Folder of the chosen files"));
    m_folderBox->setReadOnly(true);
    m_folderBox->setAcceptDrops(false); // a drop anywhere on the window chooses files
    placeTwips(m_folderBox, layout.folderBox);

    m_namesBox = new QPlainTextEdit(this);
    m_namesBox->setObjectName(QStringLiteral("Text2"));
    m_namesBox->setAccessibleName(tr("Chosen files"));
    m_namesBox->setReadOnly(true);
    m_namesBox->setAcceptDrops(false);
    m_namesBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_namesBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_namesBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeTwips(m_namesBox, layout.namesBox);

    m_countLabel
        = createWrappingLabel(this, QStringLiteral("Label2"), QString(), layout.countLabel);
    m_backButton = createButton(
        this, QStringLiteral("Command4"), commonCaption(CommonCaption::Back), layout.backButton);
    // Command2 exists only when the layout places it. Otherwise m_previousButton stays null, and
    // KeyboardUse::add skips it.
    if (!layout.previousButton.isEmpty()) {
        m_previousButton = createButton(this, QStringLiteral("Command2"),
            commonCaption(CommonCaption::Previous), layout.previousButton);
        connect(m_previousButton, &QPushButton::clicked, this, &ChooseFilesWindow::previousClicked);
    }
    m_nextButton = createButton(
        this, QStringLiteral("Command3"), commonCaption(CommonCaption::Next), layout.nextButton);
    if (layout.hoverEmphasis)
        new HoverEmphasis(this, { m_chooseButton, m_nextButton, m_backButton });
    // The window starts empty with Next disabled, so Next is enabled only by a listed choice.
    clearListing();
    setAcceptDrops(true);
    // Tab follows this list. Enter clicks Next and Escape clicks Back when no control takes them.
    new KeyboardUse(this,
        { m_chooseButton, m_folderBox, m_namesBox, m_backButton, m_previousButton, m_nextButton },
        m_nextButton, m_backButton);

    connect(m_chooseButton, &QPushButton::clicked, this, [this] { chooseFiles(); });
    connect(m_nextButton, &QPushButton::clicked, this, &ChooseFilesWindow::nextClicked);
    connect(m_backButton, &QPushButton::clicked, this, &ChooseFilesWindow::backClicked);
    setBackButton(m_backButton);
}

void ChooseFilesWindow::clearListing()
{
    m_folderBox->clear();
    m_namesBox->clear();
    m_countLabel->clear();
    m_nextButton->setEnabled(false);
}

void ChooseFilesWindow::chooseGiven(const QStringList &paths)
{
    // m_givenPaths is set only for this call, so a later click of the choose button asks the
    // dialog again.
    m_givenPaths = paths;
    chooseFiles();
    m_givenPaths.reset();
}

void ChooseFilesWindow::startWith(const QStringList &paths)
{
    show();
    chooseGiven(paths);
    // Next is enabled only when the choose step listed a choice, and clicking it emits nextClicked
    // as a user's click would. Any other result leaves the window showing.
    if (m_nextButton->isEnabled())
        m_nextButton->click();
}

void ChooseFilesWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepting only drags of local files makes the cursor show that other drops will be ignored.
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void ChooseFilesWindow::dropEvent(QDropEvent *event)
{
    const QStringList paths = droppedFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // This goes through the virtual chooseFiles, so a dropped choice meets the same rules as one
    // made in the dialog.
    chooseGiven(paths);
}

void ChooseFilesWindow::chooseFiles()
{
    // Only Single gets a message here. Refused and ProgramFolder have already shown theirs, and
    // Nothing needs none.
    if (runChooseStep() == ChooseResult::Single)
        showMessage(tr("Please choose more than one file!"));
}

ChooseResult ChooseFilesWindow::runChooseStep()
{
    // Clearing comes first, so every early return below leaves the listing empty, Next disabled
    // and the selection reset.
    clearListing();
    resetSelection(m_selection);
    const QStringList chosen
        = m_givenPaths ? *m_givenPaths : services().dialog->askForFiles(this, m_filter);
    // Without a file operations service, the dialog-like checks are skipped and the paths go
    // straight to splitSelection.
    if (services().files) {
        if (const QString refusal = checkLikeTheDialog(*services().files, chosen);
            !refusal.isEmpty()) {
            showMessage(refusal);
            return ChooseResult::Refused;
        }
    }
    splitSelection(chosen, m_selection);
    // Zero means nothing was chosen, for example a closed dialog, and no message is shown.
    if (m_selection.count == 0)
        return ChooseResult::Nothing;
    if (m_guardProgramFolder && isProgramFolder(m_selection, services().programFolder)) {
        showMessage(tr("This program is in use: it must not be changed!"));
        return ChooseResult::ProgramFolder;
    }
    setSelectionSeparator(m_selection);
    if (m_selection.count == 1)
        return ChooseResult::Single;
    showSelection();
    return ChooseResult::Several;
}

void ChooseFilesWindow::showSelection()
{
    m_folderBox->setText(m_selection.parts.value(0));
    // One name a line, in the dialog's order.
    m_namesBox->setPlainText(m_selection.parts.mid(1, m_selection.count - 1).join(u'\n'));
    // With count 4 the caption counts 3 files. qMax keeps it at 1 when a subclass lists a single
    // file.
    m_countLabel->setText(selectionCountCaption(qMax(m_selection.count - 1, 1)));
    m_nextButton->setEnabled(true);
    // Chosen from the keyboard: Enter now goes on.
    if (focusWidget() == m_chooseButton)
        m_nextButton->setFocus();
}

// For example, "Text|*.txt|All|*.*" pairs into (Text, *.txt) and (All, *.*) and gives "Text
// (*.txt);;All (*)". A last description without a pattern is dropped by the i + 1 < size test.
QString qtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString &pattern = parts.at(i + 1);
        // On Windows "*.*" matches every name; here it would miss names without a dot.
        const QString qtPattern = pattern == u"*.*" ? QStringLiteral("*") : pattern;
        QString description = parts.at(i);
        const QString written = u'(' + pattern + u')';
        // A description that already ends with its pattern loses it before the rebuild. So "Text
        // (*.txt)|*.txt" stays "Text (*.txt)", while a bare "Text" becomes "Text (*.txt)".
        if (description.endsWith(written))
            description.chop(written.size());
        else
            description += u' ';
        entries.append(description + u'(' + qtPattern + u')');
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace quilvane
