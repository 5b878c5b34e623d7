/*
 * Builds the windows the rename wizards show: a choose-files window set up from a layout (two
 * fixed layouts give the sequential and lowercase variants), the prefix entry, two confirmation
 * windows and the lowercase renamer's folder browser. The windows lay out controls and turn clicks
 * into signals, while the chosen files and the prefix go into storage the caller owns, by
 * reference. The confirmation windows and the folder window place an undo button on their action
 * button's rectangle and swap which one is visible after a journaled job. The folder window reads
 * folders through a FolderReader, runs the folder rename itself and keeps the job id for undo.
 */
#include "renamerwindows/renamewindows.h"

#include "core/pathrules.h"
#include "renamers/lowercaserename.h"
#include "renamers/renamemessages.h"
#include "uikit/uikit.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

#include <limits>

namespace quilvane {

namespace {

// Geometry is in twips, and the filter uses the "description|pattern" form that qtFileFilter
// converts.
ChooseWindowLayout form31Layout()
{
    ChooseWindowLayout layout;
    layout.caption = QStringLiteral("顺序更名");
    layout.width = 3060;
    layout.height = 4290;
    layout.selection = { QRect(360, 120, 975, 375), QRect(1680, 120, 1215, 375),
        QRect(120, 600, 2775, 270), QRect(120, 960, 2775, 2415), QRect(120, 3480, 2175, 255) };
    layout.back = QRect(480, 3840, 855, 375);
    layout.next = QRect(1680, 3840, 855, 375);
    layout.filter = QStringLiteral(
        "gif文件 (*.gif)|*.gif|jpg文件 (*.jpg)|*.jpg|BMP文件 (*.bmp)|*.bmp|所有文件 (*.*)|*.*");
    return layout;
}

// Same shape as form31Layout, with its own sizes and with the all-files filter listed first.
ChooseWindowLayout form53Layout()
{
    ChooseWindowLayout layout;
    layout.caption = QStringLiteral("更名为小写");
    layout.width = 2670;
    layout.height = 4290;
    layout.selection = { QRect(240, 120, 975, 375), QRect(1320, 120, 1215, 375),
        QRect(120, 600, 2415, 270), QRect(120, 960, 2415, 2415), QRect(240, 3480, 2175, 255) };
    layout.back = QRect(240, 3840, 975, 375);
    layout.next = QRect(1440, 3840, 975, 375);
    layout.filter = QStringLiteral(
        "所有文件 (*.*)|*.*|gif文件 (*.gif)|*.gif|jpg文件 (*.jpg)|*.jpg|BMP文件 (*.bmp)|*.bmp");
    return layout;
}

// A volume's root as the folder list writes it: with its trailing separator.
QString rootOf(const QString &path)
{
    // Mount points come back without a trailing slash except the root itself, so "/mnt/data"
    // becomes "/mnt/data/" while "/" stays; the slash also stops a prefix test on "/mnt/data/"
    // from matching "/mnt/database".
    return path.endsWith(u'/') ? path : path + u'/';
}

// The parent of a folder path, or the path itself at the root.
QString parentFolder(const QString &path)
{
    // The root has no parent, so ".." at the root stays put.
    if (path == QDir::rootPath())
        return path;
    // The trailing slash is dropped first so that the last real component is removed, not an empty
    // one after the slash.
    QString parent = directoryOfPath(path.endsWith(u'/') ? path.chopped(1) : path);
    // A result such as "/home/" loses its slash, but a lone "/" is kept; an empty result maps to
    // the root.
    if (parent.size() > 1 && parent.endsWith(u'/'))
        parent.chop(1);
    return parent.isEmpty() ? QDir::rootPath() : parent;
}
} // namespace

// Reads the filter as description/pattern pairs, and an unpaired last part is ignored because the
// loop needs i + 1. Example: "Images (*.gif)|*.gif|All (*.*)|*.*" gives "Images (*.gif);;All (*)".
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
        // A description that already ends in "(pattern)" has that text cut and rewritten with the
        // Qt pattern, so "All (*.*)" becomes "All (*)". Otherwise a space is added, so
        // "Images|*.gif" becomes "Images (*.gif)".
        if (description.endsWith(written))
            description.chop(written.size());
        else
            description += u' ';
        entries.append(description + u'(' + qtPattern + u')');
    }
    return entries.join(QStringLiteral(";;"));
}

// The filter is converted once here and reused by every pick.
ChooseFilesWindow::ChooseFilesWindow(const Services &services, FileSelection &selection,
    const ChooseWindowLayout &layout, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_selection(selection)
    , m_filter(qtFileFilter(layout.filter))
{
    setUpWindow(this, layout.caption, WindowStyle::FixedNoControls, layout.width, layout.height);
    setWoodBackground(this, Wood::Medium);
    m_command1 = createSelectionControls(this, QStringLiteral("请选择所要更名的文件"),
        QStringLiteral("选择文件"), layout.selection, m_view);
    setGraphicalStyle(m_command1, Wood::Medium);
    m_command4
        = createButton(this, QStringLiteral("Command4"), QStringLiteral("返  回"), layout.back);
    m_command3
        = createButton(this, QStringLiteral("Command3"), QStringLiteral("下一步"), layout.next);
    // Giving the view the Next button lets the shared selection helpers turn it on or off as the
    // listing changes.
    m_view.next = m_command3;
    new HoverEmphasis(this, { m_command1, m_command3, m_command4 });
    // The window starts empty with Next off, so files must be chosen before moving on.
    clearListing();

    connect(m_command1, &QPushButton::clicked, this, &ChooseFilesWindow::chooseFiles);
    connect(m_command3, &QPushButton::clicked, this, &ChooseFilesWindow::nextClicked);
    connect(m_command4, &QPushButton::clicked, this, &ChooseFilesWindow::backClicked);
}

void ChooseFilesWindow::clearListing()
{
    clearSelectionView(m_view);
}

// A Single result, meaning one file was picked, is answered with a message asking for several
// files.
void ChooseFilesWindow::chooseFiles()
{
    const ChooseResult result
        = runChooseFilesStep(m_services, this, m_view, m_selection, m_filter, true);
    if (result == ChooseResult::Single)
        m_services.messages->showMessage(this, QStringLiteral("请选择多个文件！"));
}

NumberFilesWindow::NumberFilesWindow(const Services &services, FileSelection &selection, QWidget *parent)
    : ChooseFilesWindow(services, selection, form31Layout(), parent)
{
    setObjectName(QStringLiteral("Form31"));
}

LowercaseFilesWindow::LowercaseFilesWindow(const Services &services, FileSelection &selection, QWidget *parent)
    : ChooseFilesWindow(services, selection, form53Layout(), parent)
{
    setObjectName(QStringLiteral("Form53"));
}

// m_prefix refers to storage the caller owns, so each edit of the box is written into it directly.
PrefixWindow::PrefixWindow(QString &prefix, QWidget *parent)
    : QWidget(parent)
    , m_prefix(prefix)
{
    setObjectName(QStringLiteral("Form32"));
    setUpWindow(this, QStringLiteral("输入前缀"), WindowStyle::FixedNoControls, 3000, 1140);
    setWoodBackground(this, Wood::Medium);
    createLabel(this, QStringLiteral("Label1"), QStringLiteral("输入文件名的前缀"),
        QRect(240, 240, 735, 375));
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    // Lifts QLineEdit's default length limit.
    m_text1->setMaxLength(std::numeric_limits<int>::max());
    placeTwips(m_text1, 1200, 240, 1335, 270);
    m_command3 = createButton(
        this, QStringLiteral("Command3"), QStringLiteral("返  回"), QRect(120, 720, 855, 375));
    m_command1 = createButton(
        this, QStringLiteral("Command1"), QStringLiteral("上一步"), QRect(1080, 720, 855, 375));
    m_command2 = createButton(
        this, QStringLiteral("Command2"), QStringLiteral("下一步"), QRect(2040, 720, 855, 375));
    m_command2->setEnabled(false);
    new HoverEmphasis(this, { m_command1, m_command2, m_command3 });

    connect(m_text1, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_prefix = text;
        // Emptying the box again leaves Next as it is.
        if (!text.isEmpty())
            m_command2->setEnabled(true);
    });
    connect(m_command1, &QPushButton::clicked, this, &PrefixWindow::previousClicked);
    connect(m_command2, &QPushButton::clicked, this, &PrefixWindow::nextClicked);
    connect(m_command3, &QPushButton::clicked, this, &PrefixWindow::backClicked);
}

// Only the button changes; the box keeps its text, so boxText can still read it after a reset.
void PrefixWindow::disableNext()
{
    m_command2->setEnabled(false);
}

QString PrefixWindow::boxText() const
{
    return m_text1->text();
}

NumberConfirmWindow::NumberConfirmWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form33"));
    setUpWindow(this, QStringLiteral("是否更名？"), WindowStyle::FixedNoControls, 2280, 1335);
    setWoodBackground(this, Wood::Medium);
    createLabel(this, QStringLiteral("Label1"), QStringLiteral("您确定是否更名吗？"),
        QRect(120, 240, 975, 375));
    auto *confirm = createButton(
        this, QStringLiteral("Command3"), QStringLiteral("确定"), QRect(1200, 240, 975, 375));
    setGraphicalStyle(confirm, Wood::Medium);
    auto *back = createButton(
        this, QStringLiteral("Command2"), QStringLiteral("返  回"), QRect(240, 840, 855, 375));
    auto *previous = createButton(
        this, QStringLiteral("Command1"), QStringLiteral("上一步"), QRect(1200, 840, 855, 375));
    m_undoButton = createButton(
        this, QStringLiteral("undoButton"), QStringLiteral("撤销"), QRect(1200, 240, 975, 375));
    m_undoButton->hide();
    m_confirm = confirm;
    m_previous = previous;
    new HoverEmphasis(this, { previous, back, confirm });
    connect(confirm, &QPushButton::clicked, this, &NumberConfirmWindow::confirmClicked);
    connect(back, &QPushButton::clicked, this, &NumberConfirmWindow::backClicked);
    connect(previous, &QPushButton::clicked, this, &NumberConfirmWindow::previousClicked);
    connect(m_undoButton, &QPushButton::clicked, this, &NumberConfirmWindow::undoClicked);
}

// The undo button shares the confirm button's rectangle, so after this call exactly one of the two
// is visible.
void NumberConfirmWindow::setUndoAvailable(bool available)
{
    m_undoButton->setVisible(available);
    m_confirm->setVisible(!available);
    m_previous->setEnabled(!available);
}

LowercaseConfirmWindow::LowercaseConfirmWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form54"));
    setUpWindow(this, QStringLiteral("更名为小写"), WindowStyle::SizableNoControls, 2175, 1050);
    setWoodBackground(this, Wood::Medium);
    createLabel(
        this, QStringLiteral("Label1"), QStringLiteral("确定是否更名"), QRect(240, 120, 615, 375));
    auto *confirm = createButton(
        this, QStringLiteral("Command1"), QStringLiteral("确定"), QRect(1200, 120, 855, 375));
    setGraphicalStyle(confirm, Wood::Small);
    auto *back = createButton(
        this, QStringLiteral("Command3"), QStringLiteral("返  回"), QRect(120, 600, 855, 375));
    auto *previous = createButton(
        this, QStringLiteral("Command2"), QStringLiteral("上一步"), QRect(1200, 600, 855, 375));
    m_undoButton = createButton(
        this, QStringLiteral("undoButton"), QStringLiteral("撤销"), QRect(1200, 120, 855, 375));
    m_undoButton->hide();
    m_confirm = confirm;
    m_previous = previous;
    connect(confirm, &QPushButton::clicked, this, &LowercaseConfirmWindow::confirmClicked);
    connect(back, &QPushButton::clicked, this, &LowercaseConfirmWindow::backClicked);
    connect(previous, &QPushButton::clicked, this, &LowercaseConfirmWindow::previousClicked);
    connect(m_undoButton, &QPushButton::clicked, this, &LowercaseConfirmWindow::undoClicked);
}

void LowercaseConfirmWindow::setUndoAvailable(bool available)
{
    m_undoButton->setVisible(available);
    m_confirm->setVisible(!available);
    m_previous->setEnabled(!available);
}

// The reader is held by reference and must outlive the window.
FolderWindow::FolderWindow(const Services &services, const FolderReader &reader, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_reader(reader)
{
    setObjectName(QStringLiteral("form52"));
    setUpWindow(this, QStringLiteral("更名为小写"), WindowStyle::SizableNoControls, 2250, 4290);
    move(twipsToPixels(1995), twipsToPixels(1650));
    setWoodBackground(this, Wood::Large);

    m_check1 = createButton(
        this, QStringLiteral("Check1"), QStringLiteral("更改子目录"), QRect(240, 120, 1695, 375));
    // A checkable push button serves as the subfolder switch and is read when renaming starts.
    m_check1->setCheckable(true);
    QPalette light = m_check1->palette();
    light.setColor(QPalette::Button, light.color(QPalette::Light));
    m_check1->setPalette(light);
    m_check1->setAutoFillBackground(true);

    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    // The box shows the current folder, and during a rename the folder being visited.
    m_text1->setReadOnly(true);
    placeTwips(m_text1, 120, 600, 1935, 270);

    m_drive1 = new QComboBox(this);
    m_drive1->setObjectName(QStringLiteral("Drive1"));
    placeTwips(m_drive1, 120, 1080, 1935, 300);

    m_dir1 = new QListWidget(this);
    m_dir1->setObjectName(QStringLiteral("Dir1"));
    placeTwips(m_dir1, 120, 1560, 1935, 1770);

    m_label1 = createLabel(this, QStringLiteral("Label1"), QString(), QRect(120, 3480, 1935, 255));
    m_command2 = createButton(
        this, QStringLiteral("Command2"), QStringLiteral("返  回"), QRect(120, 3840, 855, 375));
    m_command1 = createButton(
        this, QStringLiteral("Command1"), QStringLiteral("开始更名"), QRect(1200, 3840, 975, 375));
    // Start stays off until setFolder runs. The constructor lists a folder only through
    // listFolder, so the user must first pick a drive or a folder.
    m_command1->setEnabled(false);
    m_undoButton = createButton(
        this, QStringLiteral("undoButton"), QStringLiteral("撤销"), QRect(1200, 3840, 975, 375));
    m_undoButton->hide();

    // The files of the present folder, kept out of sight beyond the right edge.
    m_file1 = new QListWidget(this);
    m_file1->setObjectName(QStringLiteral("File1"));
    placeTwips(m_file1, 2280, 2400, 3015, 1710);
    m_file1->hide();

    // The root first, then every other mounted volume.
    QStringList roots { QDir::rootPath() };
    // Volumes that are invalid or not ready are skipped, and a root already listed, such as "/",
    // is not added twice.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = rootOf(volume.rootPath());
        if (volume.isValid() && volume.isReady() && !roots.contains(root))
            roots.append(root);
    }
    m_drive1->addItems(roots);

    // Start where the user's files are, without raising a folder change.
    const QString home = QDir::homePath();
    int best = 0;
    for (int i = 0; i < roots.size(); ++i) {
        // Picks the longest listed root that prefixes the home folder. With roots "/" and "/home/"
        // and home "/home/u", "/home/u/" matches both, and "/home/" wins with 6 characters against
        // 1.
        if (rootOf(home).startsWith(roots.at(i)) && roots.at(i).size() > roots.at(best).size())
            best = i;
    }
    // setCurrentIndex does not emit activated, so driveChanged does not run here.
    m_drive1->setCurrentIndex(best);
    // If home cannot be read, its message is shown and the selected volume's root is listed
    // instead.
    if (!listFolder(home))
        listFolder(roots.at(best));

    connect(m_drive1, &QComboBox::activated, this, &FolderWindow::driveChanged);
    connect(m_dir1, &QListWidget::itemActivated, this, &FolderWindow::folderActivated);
    connect(m_command1, &QPushButton::clicked, this, &FolderWindow::startRenaming);
    connect(m_command2, &QPushButton::clicked, this, &FolderWindow::backClicked);
    connect(m_undoButton, &QPushButton::clicked, this, &FolderWindow::undoClicked);
}

// Clearing m_lastJob here keeps lastJob empty whenever undo is withdrawn.
void FolderWindow::setUndoAvailable(bool available)
{
    m_undoButton->setVisible(available);
    m_command1->setVisible(!available);
    if (!available)
        m_lastJob.clear();
}

// The folder is re-read so the lists show the restored names. The caption is set last because
// setFolder clears it.
void FolderWindow::showUndone()
{
    setUndoAvailable(false);
    setFolder(m_folder);
    m_label1->setText(QStringLiteral("已撤销更名"));
}

// On a failed read the message is shown, and m_folder and both lists keep their old contents. On
// success the entries are sorted and hidden ones are skipped. Folders go to the visible list after
// ".." (left out at the root), plain files go to the hidden list, and other kinds are dropped.
bool FolderWindow::listFolder(const QString &path)
{
    QList<FolderEntry> entries;
    QString error;
    if (!m_reader.read(path, entries, &error)) {
        m_services.messages->showMessage(this, error);
        return false;
    }
    sortEntries(entries);
    m_folder = path;
    m_dir1->clear();
    m_file1->clear();
    if (path != QDir::rootPath())
        m_dir1->addItem(QStringLiteral(".."));
    for (const FolderEntry &entry : std::as_const(entries)) {
        if (entry.isHidden())
            continue;
        if (entry.isFolder())
            m_dir1->addItem(entry.name);
        else if (entry.kind == FolderEntry::File)
            m_file1->addItem(entry.name);
    }
    return true;
}

// A successful listing also withdraws any offered undo (clearing m_lastJob), empties the caption,
// updates the path box and enables Start. A failed listing changes none of these.
bool FolderWindow::setFolder(const QString &path)
{
    if (!listFolder(path))
        return false;
    setUndoAvailable(false); // the button is needed to start here
    m_label1->clear();
    m_text1->setText(m_folder);
    m_command1->setEnabled(true);
    return true;
}

void FolderWindow::clearResult()
{
    m_label1->clear();
    m_text1->clear();
}

// setFolder clears the caption only on success; this call also empties it when the volume cannot
// be read.
void FolderWindow::driveChanged(int index)
{
    setFolder(m_drive1->itemText(index));
    m_label1->clear();
}

void FolderWindow::folderActivated(QListWidgetItem *item)
{
    if (!item)
        return;
    const QString name = item->text();
    // ".." moves up through parentFolder; any other line is a subfolder name joined to the current
    // folder.
    setFolder(name == u".." ? parentFolder(m_folder) : joinPath(m_folder, name));
}

void FolderWindow::startRenaming()
{
    // The sink lives only while the job runs and is reset before the lists are rebuilt or any
    // message appears.
    std::unique_ptr<ProgressSink> progress
        = m_services.progress ? m_services.progress->create(this) : nullptr;
    RenameContext context { m_services.files, &m_reader, progress.get() };
    context.jobs = m_services.jobs;
    context.visited = [this](const QString &folder) { m_text1->setText(folder); };
    // Copied because setFolder(report.lastFolder) changes m_folder, and the fallback needs the
    // original.
    const QString chosen = m_folder;
    const RenameReport report = renameFolderToLowercase(chosen, m_check1->isChecked(), context);
    progress.reset();
    if (report.succeeded()) {
        // The lists end in the last folder visited and show the new names.
        if (!setFolder(report.lastFolder))
            setFolder(chosen);
        // Set after setFolder, which clears the caption.
        m_label1->setText(changedFilesCaption(report.fileCount));
        // Stored only after setFolder, because its setUndoAvailable(false) clears m_lastJob. Undo
        // replaces Start only when the job was journaled.
        m_lastJob = report.jobId;
        m_undoButton->setVisible(!m_lastJob.isEmpty());
        m_command1->setVisible(m_lastJob.isEmpty());
        return;
    }
    // After a failure the chosen folder is listed again so the lists show the names it now holds.
    // An empty failure message shows nothing.
    setFolder(chosen);
    const QString message = renameFailureMessage(report);
    if (!message.isEmpty())
        m_services.messages->showMessage(this, message);
}

} // namespace quilvane
