#include "renamerwindows/folderwindow.h"

#include "core/filenames.h"

#include "core/pathrules.h"
#include "uikit/keyboard.h"
#include "uikit/uikit.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyledItemDelegate>

namespace quilvane {

namespace {
// A volume's root as the folder list writes it: with its trailing separator.
QString rootOf(const QString &path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

// The parent of a folder path, or the path itself at the root.
QString parentFolder(const QString &path)
{
    if (path == QDir::rootPath())
        return path;
    QString parent = directoryOfPath(path.endsWith(u'/') ? path.chopped(1) : path);
    if (parent.size() > 1 && parent.endsWith(u'/'))
        parent.chop(1);
    return parent.isEmpty() ? QDir::rootPath() : parent;
}

// The lists' rows are as tall as the font's lines, and the Song face draws "_" just below them,
// where the next row covers it: "my_site" read as "my site". Rows two pixels taller show it.
class RowsWithRoomBelow final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 2);
    }
};
} // namespace

FolderWindow::FolderWindow(const Services &services, const FolderReader &reader)
    : WizardWindow(services, Placement::AsStored)
    , m_reader(reader)
{
    setObjectName(QStringLiteral("form52"));
    // One row more than the folder's controls need, for "Preview".
    setUpWindow(this, tr("Lowercase Names"), WindowStyle::SizableNoControls, 2250, 4770);
    move(twipsToPixels(1995), twipsToPixels(1650));
    setWoodBackground(this, Wood::Large);

    m_subfoldersButton = createButton(this, QStringLiteral("Check1"),
        commonCaption(CommonCaption::RenameSubfolders), QRect(240, 120, 1695, 375));
    m_subfoldersButton->setCheckable(true);
    QPalette light = m_subfoldersButton->palette();
    light.setColor(QPalette::Button, light.color(QPalette::Light));
    m_subfoldersButton->setPalette(light);
    m_subfoldersButton->setAutoFillBackground(true);
    setToggleLook(m_subfoldersButton);

    m_pathBox = new QLineEdit(this);
    m_pathBox->setObjectName(QStringLiteral("Text1"));
    m_pathBox->setAccessibleName(tr("Folder path"));
    m_pathBox->setReadOnly(true);
    placeTwips(m_pathBox, 120, 600, 1935, 270);

    m_driveBox = new QComboBox(this);
    m_driveBox->setObjectName(QStringLiteral("Drive1"));
    m_driveBox->setAccessibleName(tr("Drive"));
    placeTwips(m_driveBox, 120, 1080, 1935, 300);

    m_folderList = new QListWidget(this);
    m_folderList->setObjectName(QStringLiteral("Dir1"));
    m_folderList->setAccessibleName(tr("Folders"));
    m_folderList->setItemDelegate(new RowsWithRoomBelow(m_folderList));
    placeTwips(m_folderList, 120, 1560, 1935, 1770);

    m_resultLabel = createWrappingLabel(
        this, QStringLiteral("Label1"), QString(), QRect(120, 3480, 1935, 255));
    m_backButton = createButton(this, QStringLiteral("Command2"),
        commonCaption(CommonCaption::Back), QRect(120, 3840, 855, 375));
    setBackButton(m_backButton);
    m_startButton = createButton(this, QStringLiteral("Command1"),
        commonCaption(CommonCaption::StartRename), QRect(1200, 3840, 975, 375));
    m_startButton->setEnabled(false);
    m_previewButton
        = createButton(this, QStringLiteral("Command3"), tr("Preview"), QRect(120, 4320, 855, 375));
    m_previewButton->setEnabled(false);
    m_undoButton = createButton(this, QStringLiteral("undoButton"),
        commonCaption(CommonCaption::Undo), QRect(1200, 3840, 975, 375));
    m_undoButton->hide();
    m_roleGuard = new RoleChangeGuard(this, { m_startButton, m_undoButton });

    // The files of the present folder, kept out of sight beyond the right edge.
    m_fileList = new QListWidget(this);
    m_fileList->setObjectName(QStringLiteral("File1"));
    m_fileList->setAccessibleName(tr("Files of the folder"));
    m_fileList->setItemDelegate(new RowsWithRoomBelow(m_fileList));
    placeTwips(m_fileList, 2280, 2400, 3015, 1710);
    m_fileList->hide();

    // The root first, then every other mounted volume.
    QStringList roots { QDir::rootPath() };
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = rootOf(volume.rootPath());
        if (volume.isValid() && volume.isReady() && !roots.contains(root))
            roots.append(root);
    }
    m_driveBox->addItems(roots);

    // Start where the user's files are, without raising a folder change.
    const QString home = QDir::homePath();
    int best = 0;
    for (int i = 0; i < roots.size(); ++i) {
        if (rootOf(home).startsWith(roots.at(i)) && roots.at(i).size() > roots.at(best).size())
            best = i;
    }
    m_driveBox->setCurrentIndex(best);
    if (!listFolder(home))
        listFolder(roots.at(best));
    m_pathBox->setText(m_folder);

    // No default button: Enter in the folder list opens a folder, it must not start renaming.
    new KeyboardUse(this,
        { m_subfoldersButton, m_pathBox, m_driveBox, m_folderList, m_backButton, m_startButton,
            m_undoButton },
        nullptr, m_backButton);

    connect(m_driveBox, &QComboBox::activated, this, &FolderWindow::driveChanged);
    connect(m_folderList, &QListWidget::itemActivated, this, &FolderWindow::folderActivated);
    connect(m_startButton, &QPushButton::clicked, this, &FolderWindow::startClicked);
    connect(m_backButton, &QPushButton::clicked, this, &FolderWindow::backClicked);
    connect(m_previewButton, &QPushButton::clicked, this, &FolderWindow::previewClicked);
    connect(m_undoButton, &QPushButton::clicked, this, &FolderWindow::undoClicked);
}

void FolderWindow::setUndoAvailable(bool available)
{
    if (m_undoButton->isVisibleTo(this) != available)
        m_roleGuard->changed();
    m_undoButton->setVisible(available);
    m_startButton->setVisible(!available);
    m_previewButton->setEnabled(!available); // the names are the job's, which is done
}

bool FolderWindow::listFolder(const QString &path)
{
    QList<FolderEntry> entries;
    QString error;
    if (!m_reader.read(path, entries, &error)) {
        showMessage(error);
        return false;
    }
    sortEntries(entries);
    m_folder = path;
    m_folderList->clear();
    m_fileList->clear();
    if (path != QDir::rootPath())
        m_folderList->addItem(QStringLiteral(".."));
    for (const FolderEntry &entry : std::as_const(entries)) {
        if (entry.isHidden())
            continue;
        // A name that is not UTF-8 shows its bytes escaped; the item keeps the real name.
        auto *item = new QListWidgetItem(displayName(entry.name));
        item->setData(Qt::UserRole, entry.name);
        if (entry.isFolder())
            m_folderList->addItem(item);
        else if (entry.kind == FolderEntry::File)
            m_fileList->addItem(item);
        else
            delete item;
    }
    return true;
}

bool FolderWindow::setFolder(const QString &path)
{
    if (!listFolder(path))
        return false;
    setUndoAvailable(false); // the button is needed to start here
    m_resultLabel->clear();
    m_pathBox->setText(displayName(m_folder));
    m_startButton->setEnabled(true);
    m_previewButton->setEnabled(true);
    return true;
}

bool FolderWindow::openAt(const QString &path)
{
    if (!setFolder(path))
        return false;
    int best = -1;
    for (int i = 0; i < m_driveBox->count(); ++i) {
        const QString root = m_driveBox->itemText(i);
        if (rootOf(path).startsWith(root)
            && (best < 0 || root.size() > m_driveBox->itemText(best).size()))
            best = i;
    }
    if (best >= 0)
        m_driveBox->setCurrentIndex(best);
    return true;
}

bool FolderWindow::includesSubfolders() const
{
    return m_subfoldersButton->isChecked();
}

void FolderWindow::showWalkedFolder(const QString &path)
{
    m_pathBox->setText(displayName(path));
}

void FolderWindow::showResult(const QString &caption)
{
    // The label is one line of a fixed width: a count of many digits would push the caption's
    // end onto a line it has no room for. The caption then takes a smaller size of the font
    // rather than lose its end.
    QFont font = m_resultLabel->parentWidget()->font();
    const int room = m_resultLabel->contentsRect().width();
    while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(caption) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    m_resultLabel->setFont(font);
    m_resultLabel->setText(caption);
}

void FolderWindow::clearResult()
{
    m_resultLabel->clear();
}

void FolderWindow::driveChanged(int index)
{
    setFolder(m_driveBox->itemText(index));
    m_resultLabel->clear();
}

void FolderWindow::folderActivated(QListWidgetItem *item)
{
    if (!item)
        return;
    const QString name = item->data(Qt::UserRole).toString();
    setFolder(name.isEmpty() ? parentFolder(m_folder) : joinPath(m_folder, name));
}

} // namespace quilvane
