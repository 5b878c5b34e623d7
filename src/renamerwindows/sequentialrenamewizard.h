#pragma once

#include "renamers/folderreader.h"
#include "renamers/sequentialrename.h"
#include "uikit/wizard.h"

#include <memory>

namespace quilvane {

class NumberFilesWindow;
class PrefixWindow;
class NumberConfirmWindow;

// The sequential renamer: choose files, type a prefix, confirm. The windows report what the
// user asked for; this routes between them, resets on Back and renames on confirmation.
class SequentialRenameWizard : public WizardBase
{
    Q_OBJECT
public:
    SequentialRenameWizard(
        const Services &services, std::function<void()> showHome, QObject *parent = nullptr);
    ~SequentialRenameWizard() override;
    void start(); // shows NumberFilesWindow
    // Starts with these files chosen: on to PrefixWindow when they are usable, else
    // NumberFilesWindow with the refusal.
    void startWith(const QStringList &files);

    const SequentialRenameState &state() const { return m_state; }
    // The windows, made on first use.
    NumberFilesWindow *numberFilesWindow();
    PrefixWindow *prefixWindow();
    NumberConfirmWindow *numberConfirmWindow();

private:
    void showPrefixFrom(QWidget *from);
    void resetAll();
    void confirm();
    void preview();
    void undo();

    LocalFolderReader m_reader;
    SequentialRenameState m_state;
    QString m_lastJob; // the last numbering, while its window offers to undo it
    std::unique_ptr<NumberFilesWindow> m_numberFilesWindow;
    std::unique_ptr<PrefixWindow> m_prefixWindow;
    std::unique_ptr<NumberConfirmWindow> m_numberConfirmWindow;
};

} // namespace quilvane
