#pragma once

#include "core/fileoperations.h"
#include "core/journal.h"
#include "core/progress.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace quilvane {

class PreviewViewFactory; // the background changer's (backgroundwindows/previewview.h)

// The windows reach the outside only through these, so a test can drive any window without a
// modal dialog, a browser or a real program folder.

class FileDialog
{
public:
    virtual ~FileDialog() = default;
    // Shows the open-file dialog for several files; the chosen full paths, empty when closed
    // without a choice. filter is in Qt's syntax ("desc (*.a *.b);;desc (*.c)").
    virtual QStringList askForFiles(QWidget *parent, const QString &filter) = 0;
};

class MessageBox
{
public:
    virtual ~MessageBox() = default;
    // A modal message: the text, one OK button, the application title as caption.
    virtual void showMessage(QWidget *parent, const QString &text) = 0;
    // A modal question with one button per choice; the index of the one chosen, -1 when the
    // box was closed without a choice.
    virtual int ask(QWidget *parent, const QString &text, const QStringList &choices)
    {
        Q_UNUSED(parent);
        Q_UNUSED(text);
        Q_UNUSED(choices);
        return -1;
    }
};

// Opens mail and web links with the desktop's handlers.
class LinkOpener
{
public:
    virtual ~LinkOpener() = default;
    virtual void open(const QUrl &url) = 0;
};

// Makes a progress sink for long work in a window: a modal progress dialog once the work
// lasts longer than about half a second.
class ProgressFactory
{
public:
    virtual ~ProgressFactory() = default;
    virtual std::unique_ptr<ProgressSink> create(QWidget *parent) = 0;
};

// Finds and starts the system-information tool.
class SystemInfoLauncher
{
public:
    virtual ~SystemInfoLauncher() = default;
    // Starts the tool; false when none was found or it could not be started.
    virtual bool start() = 0;
};

// Everything a window may use, handed to every window at creation.
struct Services
{
    FileOperations *files = nullptr;
    FileDialog *dialog = nullptr;
    MessageBox *messages = nullptr;
    PreviewViewFactory *previews = nullptr;
    LinkOpener *links = nullptr;
    ProgressFactory *progress = nullptr;
    SystemInfoLauncher *systemInfo = nullptr;
    JobStore *jobs = nullptr; // the jobs' journal; none is written without it
    QString programFolder;
    QString dataFolder; // where "main.jpg" is; the program folder when empty
};

// The real implementations.
class QtFileDialog : public FileDialog
{
public:
    QStringList askForFiles(QWidget *parent, const QString &filter) override;
};

class QtMessageBox : public MessageBox
{
public:
    void showMessage(QWidget *parent, const QString &text) override;
    int ask(QWidget *parent, const QString &text, const QStringList &choices) override;
};

class DesktopLinkOpener : public LinkOpener
{
public:
    void open(const QUrl &url) override;
};

class DialogProgressFactory : public ProgressFactory
{
public:
    std::unique_ptr<ProgressSink> create(QWidget *parent) override;
};

} // namespace quilvane
