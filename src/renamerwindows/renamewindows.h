#pragma once

#include "core/fileselection.h"
#include "renamers/folderreader.h"
#include "uikit/choosefiles.h"
#include "uikit/platform.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace quilvane {

class HoverEmphasis;

// Where a choose-files window puts its controls, and what it says.
struct ChooseWindowLayout
{
    QString caption;
    int width = 0; // client area in twips
    int height = 0;
    SelectionGeometry selection;
    QRect back; // Command4
    QRect next; // Command3
    QString filter; // "description|pattern|..."
};

// The first window of both renamers: several files of one folder, listed, then Next.
class ChooseFilesWindow : public QWidget
{
    Q_OBJECT
public:
    ChooseFilesWindow(const Services &services, FileSelection &selection,
        const ChooseWindowLayout &layout, QWidget *parent = nullptr);
    // Empties the listing and disables Next.
    void clearListing();

Q_SIGNALS:
    void nextClicked();
    void backClicked();

private:
    void chooseFiles();

    Services m_services;
    FileSelection &m_selection;
    QString m_filter;
    SelectionView m_view;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command3 = nullptr;
    QPushButton *m_command4 = nullptr;
};

class NumberFilesWindow : public ChooseFilesWindow
{
    Q_OBJECT
public:
    NumberFilesWindow(const Services &services, FileSelection &selection, QWidget *parent = nullptr);
};

class LowercaseFilesWindow : public ChooseFilesWindow
{
    Q_OBJECT
public:
    LowercaseFilesWindow(const Services &services, FileSelection &selection, QWidget *parent = nullptr);
};

// The prefix of the sequential renamer.
class PrefixWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PrefixWindow(QString &prefix, QWidget *parent = nullptr);
    void disableNext();
    QString boxText() const;

Q_SIGNALS:
    void backClicked();
    void previousClicked();
    void nextClicked();

private:
    QString &m_prefix;
    QLineEdit *m_text1 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    QPushButton *m_command3 = nullptr;
};

// The sequential renamer's confirmation.
class NumberConfirmWindow : public QWidget
{
    Q_OBJECT
public:
    explicit NumberConfirmWindow(QWidget *parent = nullptr);
    // After a job that can be undone: "撤销" in the place of the confirm button, Previous off.
    void setUndoAvailable(bool available);

Q_SIGNALS:
    void confirmClicked();
    void backClicked();
    void previousClicked();
    void undoClicked();

private:
    QPushButton *m_confirm = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_undoButton = nullptr;
};

// The lowercase renamer's confirmation for chosen files.
class LowercaseConfirmWindow : public QWidget
{
    Q_OBJECT
public:
    explicit LowercaseConfirmWindow(QWidget *parent = nullptr);
    // After a job that can be undone: "撤销" in the place of the confirm button, Previous off.
    void setUndoAvailable(bool available);

Q_SIGNALS:
    void confirmClicked();
    void backClicked();
    void previousClicked();
    void undoClicked();

private:
    QPushButton *m_confirm = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_undoButton = nullptr;
};

// The lowercase renamer's folder mode: a volume, a folder, and whether to go below it.
class FolderWindow : public QWidget
{
    Q_OBJECT
public:
    FolderWindow(const Services &services, const FolderReader &reader, QWidget *parent = nullptr);
    // Moves the folder list to path, as if the user had opened it; false (with a message) when
    // the folder cannot be read.
    bool setFolder(const QString &path);
    QString folder() const { return m_folder; }
    // After Back: the result caption and the path box are emptied.
    void clearResult();
    // The journal of the last renaming, while it can be undone from here.
    QString lastJob() const { return m_lastJob; }
    // The last renaming was undone: the lists show the old names again.
    void showUndone();

Q_SIGNALS:
    void backClicked();
    void undoClicked();

private:
    void driveChanged(int index);
    void folderActivated(QListWidgetItem *item);
    void startRenaming();
    bool listFolder(const QString &path);
    void setUndoAvailable(bool available);

    Services m_services;
    const FolderReader &m_reader;
    QString m_folder;
    QPushButton *m_check1 = nullptr;
    QLineEdit *m_text1 = nullptr;
    QComboBox *m_drive1 = nullptr;
    QListWidget *m_dir1 = nullptr;
    QListWidget *m_file1 = nullptr;
    QLabel *m_label1 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    QPushButton *m_undoButton = nullptr;
    QString m_lastJob;
};

// The document's "description|pattern|..." filter in Qt's syntax; "*.*" means every file.
QString qtFileFilter(const QString &filter);

} // namespace quilvane
