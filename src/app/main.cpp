#include "backgroundwindows/backgroundwizard.h"
#include "webpreview/webpreview.h"
#include "renamerwindows/renamewizards.h"
#include "app/jobrecovery.h"
#include "app/mainwindow.h"
#include "uikit/platform.h"
#include "app/systeminfo.h"
#include "uikit/uikit.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <unistd.h>

using namespace quilvane;

int main(int argc, char *argv[])
{
    // Chromium refuses to start its sandbox as root; the preview only shows the user's own pages.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(applicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(QUILVANE_VERSION));
    QApplication::setFont(songTiFont(9));
    // The interface is Chinese: so are Qt's own dialogs (the open-file dialog, message boxes).
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    QIcon icon;
    icon.addPixmap(programIcon(32));
    icon.addPixmap(programIcon(16));
    QApplication::setWindowIcon(icon);

    LocalFileOperations files;
    QtFileDialog dialog;
    QtMessageBox messages;
    WebPreviewFactory previews;
    DesktopLinkOpener links;
    DialogProgressFactory progress;
    LocalSystemInfoLauncher systemInfo;
    JobStore jobs(files);
    Services services;
    services.files = &files;
    services.dialog = &dialog;
    services.messages = &messages;
    services.previews = &previews;
    services.links = &links;
    services.progress = &progress;
    services.systemInfo = &systemInfo;
    services.jobs = &jobs;
    services.programFolder = QCoreApplication::applicationDirPath();

    MainWindow *mainWindow = nullptr;
    const auto showHome = [&mainWindow] {
        if (mainWindow)
            mainWindow->show();
    };
    BackgroundWizard background(services, showHome);
    SequentialRenameWizard sequential(services, showHome);
    LowercaseRenameWizard lowercase(services, showHome);

    FeatureLaunchers launchers;
    launchers.background = [&background] { background.start(); };
    launchers.sequential = [&sequential] { sequential.start(); };
    launchers.lowercaseFiles = [&lowercase] { lowercase.startFiles(); };
    launchers.lowercaseFolder = [&lowercase] { lowercase.startFolder(); };
    MainWindow window(services, launchers);
    mainWindow = &window;
    window.start();
    // A job the last run left unfinished is settled before anything else touches its folder.
    recoverUnfinishedJobs(services, &window);
    return QApplication::exec();
}
