#pragma once

#include "renamers/folderreader.h"
#include "renamers/lowercaserename.h"
#include "renamers/sequentialrename.h"
#include "uikit/platform.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace quilvane {

class NumberFilesWindow;
class PrefixWindow;
class NumberConfirmWindow;
class LowercaseFilesWindow;
class LowercaseConfirmWindow;
class FolderWindow;

// The sequential renamer's windows, created on first use and then only hidden and shown.
class SequentialRenameWizard : public QObject
{
    Q_OBJECT
public:
    SequentialRenameWizard(
        const Services &services, std::function<void()> showHome, QObject *parent = nullptr);
    ~SequentialRenameWizard() override;
    void start(); // shows NumberFilesWindow

    const SequentialRenameState &state() const { return m_state; }
    // The windows made so far (null before their first show).
    QWidget *window31() const;
    QWidget *window32() const;
    QWidget *window33() const;

private:
    NumberFilesWindow *numberFilesWindow();
    PrefixWindow *prefixWindow();
    NumberConfirmWindow *numberConfirmWindow();
    void moveTo(QWidget *from, QWidget *to);
    void goHome(QWidget *from);
    void resetAll();
    void confirm();
    void undo();

    Services m_services;
    std::function<void()> m_showHome;
    LocalFolderReader m_reader;
    SequentialRenameState m_state;
    QString m_lastJob; // the last numbering, while its window offers to undo it
    QPointer<NumberFilesWindow> m_numberFilesWindow;
    QPointer<PrefixWindow> m_prefixWindow;
    QPointer<NumberConfirmWindow> m_numberConfirmWindow;
};

// The lowercase renamer's windows, created on first use and then only hidden and shown.
class LowercaseRenameWizard : public QObject
{
    Q_OBJECT
public:
    LowercaseRenameWizard(
        const Services &services, std::function<void()> showHome, QObject *parent = nullptr);
    ~LowercaseRenameWizard() override;
    void startFiles(); // shows LowercaseFilesWindow
    void startFolder(); // shows FolderWindow

    const LowercaseRenameState &state() const { return m_state; }
    QWidget *window53() const;
    QWidget *window54() const;
    QWidget *window52() const;
    // Folder reading for the windows (a test may make folders unreadable).
    void setFolderReader(const FolderReader *reader) { m_folderReader = reader; }

private:
    LowercaseFilesWindow *lowercaseFilesWindow();
    LowercaseConfirmWindow *lowercaseConfirmWindow();
    FolderWindow *folderWindow();
    void moveTo(QWidget *from, QWidget *to);
    void goHome(QWidget *from);
    void reset();
    void confirm();
    void undoFiles();
    void undoFolder();

    Services m_services;
    std::function<void()> m_showHome;
    LocalFolderReader m_reader;
    const FolderReader *m_folderReader = &m_reader;
    LowercaseRenameState m_state;
    QString m_lastJob; // the last lowercasing of chosen files, while its window offers to undo it
    QPointer<LowercaseFilesWindow> m_lowercaseFilesWindow;
    QPointer<LowercaseConfirmWindow> m_lowercaseConfirmWindow;
    QPointer<FolderWindow> m_form52;
};

} // namespace quilvane
