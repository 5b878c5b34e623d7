#include "app/datafiles.h"
#include "app/jobrecovery.h"
#include "app/mainwindow.h"
#include "app/startoptions.h"
#include "app/startwindows.h"
#include "app/systeminfo.h"
#include "backgroundwindows/backgroundwizard.h"
#include "backgroundwindows/previewview.h"
#include "core/uilanguage.h"
#include "renamerwindows/lowercaserenamewizard.h"
#include "renamerwindows/sequentialrenamewizard.h"
#include "uikit/platform.h"
#include "uikit/qtdialogs.h"
#include "uikit/uikit.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>

#include <cstdio>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace quilvane;

namespace {
// Answers --help and --version, and refuses a wrong command line, before any window exists
// (so both work without a display), in the system's language.
int answerWithoutWindows(int argc, char *argv[], const QStringList &given)
{
    // The catalogue needs an application object: a plain one, gone before the windows' own.
    QCoreApplication core(argc, argv);
    installTranslations(systemUiLanguage());
    const StartRequest request = parseStartArguments(withoutQtOptions(given), QDir::currentPath());
    if (!request.error.isEmpty()) {
        const QString text = QStringLiteral("quilvane: ") + request.error + u'\n'
            + QCoreApplication::translate(
                "StartOptions", "Try 'quilvane --help' for more information.")
            + u'\n';
        std::fputs(text.toLocal8Bit().constData(), stderr);
        return 2;
    }
    if (request.help) {
        std::fputs(startUsage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    std::printf("quilvane %s\n", QUILVANE_VERSION);
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    // Read before the application object, which needs a display: help, version and a wrong
    // command line are answered the same with or without one.
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given.append(QString::fromLocal8Bit(argv[i]));
    const StartRequest request = parseStartArguments(withoutQtOptions(given), QDir::currentPath());
    if (request.help || request.version || !request.error.isEmpty())
        return answerWithoutWindows(argc, argv, given);

    // One name for the program on every desktop: the Wayland app id, and on X11 the instance
    // part of WM_CLASS (Qt takes it from -name), are the installed desktop entry's.
    QGuiApplication::setDesktopFileName(desktopEntryName());
    std::vector<char *> arguments(argv, argv + argc);
    QByteArray instanceName = desktopEntryName().toLatin1();
    char nameOption[] = "-name";
    if (!given.contains(QLatin1String("-name")) && !given.contains(QLatin1String("--name"))
        && qEnvironmentVariableIsEmpty("RESOURCE_NAME")) {
        arguments.insert(arguments.begin() + 1, { nameOption, instanceName.data() });
    }
    arguments.push_back(nullptr);
    int argumentCount = int(arguments.size()) - 1;

    // Chromium refuses to start its sandbox as root; the preview only shows the user's own pages.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Set before the application object, though the browser view comes later from its plugin;
    // the shared OpenGL context it asks for is made when the plugin loads, not before the first
    // window.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    deferSharedOpenGLContext();
    QApplication app(argumentCount, arguments.data());
    // Looking up the picture formats and loading the font database take about 12 ms, which the
    // main window's first picture and first text measure would wait for: another core does both
    // while the windows are made. Joined before the application object, which owns both, goes.
    std::jthread warmUp([] {
        QImageReader::supportedImageFormats();
        QFontDatabase::families();
    });
    QApplication::setApplicationName(applicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(QUILVANE_VERSION));
    // The windows follow the system's language; so do Qt's own dialogs (the open-file dialog,
    // message boxes), and they carry the program's title. The font follows the script.
    useSystemLanguage();
    QApplication::setFont(songTiFont(9));
    titleEveryMessageBox();
    LocalFileOperations files;
    QtFileDialog dialog;
    QtMessageBox messages;
    // Qt WebEngine is loaded only when the preview first opens: the main window comes up fast.
    PluginPreviewViewFactory previews(
        PluginPreviewViewFactory::defaultFolders(QCoreApplication::applicationDirPath()));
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
    services.dataFolder = findDataFolder(services.programFolder);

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
    // Set before any window shows; the picture formats were looked up on the other core meanwhile.
    QIcon icon;
    icon.addPixmap(programIcon(32));
    icon.addPixmap(programIcon(16));
    QApplication::setWindowIcon(icon);
    // A job the last run left unfinished is settled before anything else touches its folder:
    // asked over the main window when it shows, before a job's wizard opens otherwise.
    if (request.job == StartJob::Home) {
        // Once the main window is on the screen: reading the journal must not hold it back.
        // Queued, so its children and the flush to the screen come first. Every command
        // refuses the folder of a job still to be settled, so nothing waits on this for safety.
        QObject::connect(
            &window, &MainWindow::firstPainted, &window,
            [&services, &window] { recoverUnfinishedJobs(services, &window); },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        openStartWindows(request, { &window, &background, &sequential, &lowercase });
    } else {
        recoverUnfinishedJobs(services, nullptr);
        openStartWindows(request, { &window, &background, &sequential, &lowercase });
    }
    return QApplication::exec();
}
