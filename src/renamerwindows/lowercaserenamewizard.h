#pragma once

#include "renamers/folderreader.h"
#include "renamers/lowercaserename.h"
#include "uikit/wizard.h"

#include <memory>

namespace quilvane {

class LowercaseFilesWindow;
class LowercaseConfirmWindow;
class FolderWindow;

// The lowercase renamer: chosen files then a confirmation, or a folder. The windows report what
// the user asked for; this routes between them, resets on Back and renames.
class LowercaseRenameWizard : public WizardBase
{
    Q_OBJECT
public:
    LowercaseRenameWizard(
        const Services &services, std::function<void()> showHome, QObject *parent = nullptr);
    ~LowercaseRenameWizard() override;
    void startFiles(); // shows LowercaseFilesWindow
    void startFolder(); // shows FolderWindow
    // Starts with these files chosen: on to LowercaseConfirmWindow when they are usable, else
    // LowercaseFilesWindow with the refusal.
    void startFilesWith(const QStringList &files);
    // Shows FolderWindow opened at this folder, or with the message why it cannot be read.
    void startFolderAt(const QString &folder);

    const LowercaseRenameState &state() const { return m_state; }
    // The windows, made on first use.
    LowercaseFilesWindow *lowercaseFilesWindow();
    LowercaseConfirmWindow *lowercaseConfirmWindow();
    FolderWindow *folderWindow();
    // Folder reading for the windows (a test may make folders unreadable); set before the
    // folder window is first used.
    void setFolderReader(const FolderReader *reader) { m_folderReader = reader; }

private:
    void reset();
    void confirm();
    void renameFolder();
    void previewFiles();
    void previewFolder();
    // Shows the plan over window, or why it would be refused.
    void showPlan(WizardWindow *window, const QString &folder, const RenameReport &plan);
    void undoFiles();
    void undoFolder();

    LocalFolderReader m_reader;
    const FolderReader *m_folderReader = &m_reader;
    LowercaseRenameState m_state;
    QString m_lastJob; // the last lowercasing of chosen files, while its window offers to undo it
    QString m_lastFolderJob; // the last folder lowercasing, while its window offers to undo it
    QString m_renamedFolder; // the folder it was started in
    std::unique_ptr<LowercaseFilesWindow> m_lowercaseFilesWindow;
    std::unique_ptr<LowercaseConfirmWindow> m_lowercaseConfirmWindow;
    std::unique_ptr<FolderWindow> m_folderWindow;
};

} // namespace quilvane
