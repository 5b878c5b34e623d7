#pragma once

#include "renamers/folderreader.h"
#include "uikit/wizard.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace quilvane {

class RoleChangeGuard;

// The lowercase renamer's folder mode: a volume, a folder, and whether to go below it. The
// window keeps the position it was given. It starts in the user's home folder and from then on
// shows the folder last opened, with its path; renaming waits until the user opens a folder.
class FolderWindow : public WizardWindow
{
    Q_OBJECT
public:
    FolderWindow(const Services &services, const FolderReader &reader);
    // Moves the folder list to path, as if the user had opened it; false (with a message) when
    // the folder cannot be read.
    bool setFolder(const QString &path);
    // setFolder, with the volume list moved to the volume that holds the folder.
    bool openAt(const QString &path);
    QString folder() const { return m_folder; }
    // Whether the sub-folders are renamed too ("Subfolders too").
    bool includesSubfolders() const;
    // The path box, which follows the walk while the folder is renamed.
    void showWalkedFolder(const QString &path);
    // The result caption.
    void showResult(const QString &caption);
    // After Back: the result caption is emptied; the lists and the path stay for the next visit.
    void clearResult();
    // After a renaming that can be undone: "Undo" in the place of the start button, until the
    // folder list moves.
    void setUndoAvailable(bool available);

Q_SIGNALS:
    void startClicked();
    void backClicked();
    void previewClicked();
    void undoClicked();

private:
    void driveChanged(int index);
    void folderActivated(QListWidgetItem *item);
    bool listFolder(const QString &path);

    const FolderReader &m_reader;
    QString m_folder;
    QPushButton *m_subfoldersButton = nullptr;
    QLineEdit *m_pathBox = nullptr;
    QComboBox *m_driveBox = nullptr;
    QListWidget *m_folderList = nullptr;
    QListWidget *m_fileList = nullptr;
    QLabel *m_resultLabel = nullptr;
    QPushButton *m_startButton = nullptr;
    QPushButton *m_backButton = nullptr;
    QPushButton *m_previewButton = nullptr;
    QPushButton *m_undoButton = nullptr;
    RoleChangeGuard *m_roleGuard = nullptr; // Start and Undo take turns
};

} // namespace quilvane
