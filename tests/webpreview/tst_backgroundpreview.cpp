#include "backgroundfixture.h"
#include "backgroundwindows/backgroundwizard.h"
#include "backgroundwindows/chooseimageswindow.h"
#include "backgroundwindows/choosepageswindow.h"
#include "backgroundwindows/previewview.h"
#include "backgroundwindows/previewwindow.h"
#include "keyboardprobe.h"
#include "wizardfakes.h"

#include <QImage>
#include <QLabel>
#include <QOpenGLContext>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace quilvane;

// The preview with the real browser view, loaded from its plugin when the preview first shows:
// the page shows the image under the scroll bar, also when the same page is shown again after
// the image behind its one file name changed.
class BackgroundPreviewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageShowsEachImage();
    void styleSheetNote_data();
    void styleSheetNote();
    void pageThatDoesNotLoadGivesNoAnswer();
    void storedImageShownUnderItsName_data();
    void storedImageShownUnderItsName();
};

namespace {
// This program links no Qt WebEngine: the engine is in the process only once the plugin is.
bool engineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

QColor shownColour(QWidget *window, QWidget *view)
{
    const QImage shot = window->grab().toImage();
    const QPoint middle = view->mapTo(window, view->rect().center());
    return shot.pixelColor(middle * shot.devicePixelRatio());
}

bool waitForLoad(QSignalSpy &loads)
{
    if (!loads.wait(20000))
        return false;
    const bool ok = loads.last().value(0).toBool();
    QTest::qWait(800); // the frame reaches the widget a little after the load
    return ok;
}

// The wizard with the real browser view's plugin, up to the chosen page and two images, before
// the preview opens.
struct PreviewRun
{
    explicit PreviewRun(Scratch &s, const QString &first, const QString &second)
        : previews({ QStringLiteral(QUILVANE_PLUGIN_FOLDER) })
    {
        services.files = &files;
        services.dialog = &dialog;
        services.messages = &messages;
        services.previews = &previews;
        services.programFolder = s.path(QStringLiteral("program"));
        wizard = std::make_unique<BackgroundWizard>(services, [] {});
        wizard->start();
        dialog.answers.append({ s.path(QStringLiteral("web/index.htm")) });
        wizard->choosePagesWindow()->findChild<QPushButton *>("Command1")->click();
        wizard->choosePagesWindow()->findChild<QPushButton *>("Command3")->click();
        dialog.answers.append({ s.path(first), s.path(second) });
        wizard->chooseImagesWindow()->findChild<QPushButton *>("Command1")->click();
    }

    LocalFileOperations files;
    FakeDialog dialog;
    FakeMessages messages;
    PluginPreviewViewFactory previews;
    Services services;
    std::unique_ptr<BackgroundWizard> wizard;
};
} // namespace

void BackgroundPreviewTest::pageShowsEachImage()
{
    Scratch s;
    s.write(
        QStringLiteral("web/index.htm"), "<html><head></head><body>\n<p></p>\n</body></html>\n");
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(QColor(220, 20, 20));
    QVERIFY(red.save(s.path(QStringLiteral("pics/red.jpg")), "JPG", 95));
    QImage blue(64, 64, QImage::Format_RGB32);
    blue.fill(QColor(20, 20, 220));
    QVERIFY(blue.save(s.path(QStringLiteral("pics/blue.jpg")), "JPG", 95));

    PreviewRun run(s, QStringLiteral("pics/red.jpg"), QStringLiteral("pics/blue.jpg"));
    BackgroundWizard &wizard = *run.wizard;
    FakeMessages &messages = run.messages;
    QVERIFY(messages.shown.isEmpty());

    // The view is made when the preview first shows: watch it from then on.
    QVERIFY(!engineLoaded());
    QVERIFY(!QOpenGLContext::globalShareContext()->isValid());
    PreviewWindow *previewWindow = wizard.previewWindow();
    previewWindow->show();
    QVERIFY(engineLoaded());
    QVERIFY(QOpenGLContext::globalShareContext()->isValid());
    auto *view = previewWindow->findChild<QWidget *>("WebBrowser1");
    QVERIFY(view);
    QVERIFY(view->inherits("QWebEngineView"));
    QSignalSpy loads(view, SIGNAL(loadFinished(bool)));
    wizard.chooseImagesWindow()->findChild<QPushButton *>("Command3")->click();
    QVERIFY(QTest::qWaitForWindowExposed(previewWindow));
    QVERIFY(waitForLoad(loads));
    const QColor first = shownColour(previewWindow, view);
    QVERIFY2(first.red() > 160 && first.blue() < 90, qPrintable(first.name()));

    loads.clear();
    previewWindow->findChild<QScrollBar *>("HScroll1")->setValue(2);
    QVERIFY(waitForLoad(loads));
    const QColor second = shownColour(previewWindow, view);
    QVERIFY2(second.blue() > 160 && second.red() < 90, qPrintable(second.name()));

    // And back again: nothing is taken from a cache.
    loads.clear();
    previewWindow->findChild<QScrollBar *>("HScroll1")->setValue(1);
    QVERIFY(waitForLoad(loads));
    const QColor again = shownColour(previewWindow, view);
    QVERIFY2(again.red() > 160 && again.blue() < 90, qPrintable(again.name()));

    // From the keyboard: the preview opens ready for the arrow keys, Tab passes the browser
    // view by, and Right shows the next image. A Wayland compositor alone gives a window the
    // keyboard (a headless one never): this part is for X11.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    QVERIFY(activate(previewWindow));
    QCOMPARE(controlName(QApplication::focusWidget()), QStringLiteral("HScroll1"));
    previewWindow->findChild<QWidget *>("HScroll1")->setFocus();
    QCOMPARE(tabSequence(), QStringList({ "HScroll1", "Command1", "Command2" }));
    loads.clear();
    press(Qt::Key_Right);
    QVERIFY(waitForLoad(loads));
    const QColor byKey = shownColour(previewWindow, view);
    QVERIFY2(byKey.blue() > 160 && byKey.red() < 90, qPrintable(byKey.name()));
    QVERIFY(messages.shown.isEmpty());
}

void BackgroundPreviewTest::styleSheetNote_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QString>("shownImage"); // the file the body's background image names
    QTest::addColumn<bool>("noted");
    QTest::newRow("no style sheet") << QByteArray() << "bj2000.jpg" << false;
    QTest::newRow("a style sheet with a colour only")
        << QByteArray("<style>body { background-color: #ddd; color: #333 }</style>") << "bj2000.jpg"
        << false;
    QTest::newRow("a style sheet that sets the background")
        << QByteArray("<style>\nbody { background: #ddd url(paper.png) }\n</style>") << "paper.png"
        << true;
}

// The note tells, after the page has loaded, when the page's own style sheet covers the image.
void BackgroundPreviewTest::styleSheetNote()
{
    QFETCH(QByteArray, head);
    QFETCH(QString, shownImage);
    QFETCH(bool, noted);
    Scratch s;
    s.write(QStringLiteral("web/index.htm"),
        "<html><head>" + head + "</head><body>\n<p></p>\n</body></html>\n");
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(QColor(220, 20, 20));
    QVERIFY(red.save(s.path(QStringLiteral("pics/red.jpg")), "JPG", 95));
    QVERIFY(red.save(s.path(QStringLiteral("pics/red2.jpg")), "JPG", 95));

    PreviewRun run(s, QStringLiteral("pics/red.jpg"), QStringLiteral("pics/red2.jpg"));
    BackgroundWizard &wizard = *run.wizard;
    FakeMessages &messages = run.messages;
    PluginPreviewViewFactory &previews = run.previews;

    PreviewWindow *previewWindow = wizard.previewWindow();
    previewWindow->show();
    auto *view = previewWindow->findChild<QWidget *>("WebBrowser1");
    QVERIFY(view);
    QSignalSpy loads(view, SIGNAL(loadFinished(bool)));
    wizard.chooseImagesWindow()->findChild<QPushButton *>("Command3")->click();
    QVERIFY(QTest::qWaitForWindowExposed(previewWindow));
    QVERIFY(waitForLoad(loads));
    auto *note = previewWindow->findChild<QLabel *>("styleNote");
    QVERIFY(note);
    // The view's own answer, asked once more of a view of the same page.
    QString answer;
    QString error;
    std::unique_ptr<PreviewView> probe = previews.create(nullptr, &error);
    QVERIFY2(probe, qPrintable(error));
    probe->navigate(wizard.state().previewPage);
    probe->askBodyBackground([&answer](const QString &image) { answer = image; });
    QTRY_VERIFY_WITH_TIMEOUT(!answer.isEmpty(), 20000);
    QVERIFY2(answer.startsWith(QStringLiteral("url(\"file://"))
            && answer.endsWith(u'/' + shownImage + QStringLiteral("\")")),
        qPrintable(answer));

    QTRY_COMPARE_WITH_TIMEOUT(note->isVisible(), noted, 10000);
    // What the page shows agrees with the note: the image, or the style sheet's background.
    const QColor shown = shownColour(previewWindow, view);
    QCOMPARE(shown.red() > 160 && shown.green() < 90, !noted);
    QCOMPARE(note->isVisible(), noted);
    QVERIFY(messages.shown.isEmpty());
}

// A page that cannot be shown has no style of its own to tell about.
void BackgroundPreviewTest::pageThatDoesNotLoadGivesNoAnswer()
{
    Scratch s;
    PluginPreviewViewFactory previews({ QStringLiteral(QUILVANE_PLUGIN_FOLDER) });
    QString error;
    std::unique_ptr<PreviewView> view = previews.create(nullptr, &error);
    QVERIFY2(view, qPrintable(error));
    view->navigate(s.path(QStringLiteral("web/gone.htm")));
    bool answered = false;
    QString answer = QStringLiteral("unset");
    view->askBodyBackground([&](const QString &image) {
        answered = true;
        answer = image;
    });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
    QCOMPARE(answer, QString());
}

void BackgroundPreviewTest::storedImageShownUnderItsName_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("a hash") << "a#b.htm";
    QTest::newRow("a question mark") << "what?.htm";
    QTest::newRow("a percent sign before hex digits") << "p%41.htm";
    QTest::newRow("a leading blank") << " lead.htm";
    QTest::newRow("a tab") << "t\tab.htm";
    QTest::newRow("a backslash") << "back\\slash.htm";
}

// A page changed on its own is given an image named after it: whatever that name holds, a
// browser opening the changed page finds the stored image, not a fragment or a query.
void BackgroundPreviewTest::storedImageShownUnderItsName()
{
    QFETCH(QString, page);
    Scratch s;
    s.write(QStringLiteral("web/") + page, "<html><head></head><body>\n<p></p>\n</body></html>\n");
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(QColor(220, 20, 20));
    QVERIFY(red.save(s.path(QStringLiteral("pics/red.jpg")), "JPG", 95));

    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_STATE_HOME"), s.path(QStringLiteral("state")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), s.path(QStringLiteral("config")));
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(QUILVANE_CLI),
        { QStringLiteral("background"), QStringLiteral("--image"),
            s.path(QStringLiteral("pics/red.jpg")), QStringLiteral("--"),
            s.path(QStringLiteral("web/") + page) });
    QVERIFY(cli.waitForFinished(30000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
    const QString stored
        = s.path(QStringLiteral("web/") + page.chopped(4) + QStringLiteral(".jpg"));
    QVERIFY2(QFileInfo::exists(stored), qPrintable(stored));

    PluginPreviewViewFactory previews({ QStringLiteral(QUILVANE_PLUGIN_FOLDER) });
    QWidget window;
    window.resize(200, 200);
    QString error;
    std::unique_ptr<PreviewView> view = previews.create(&window, &error);
    QVERIFY2(view, qPrintable(error));
    view->widget()->setGeometry(0, 0, 200, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy loads(view->widget(), SIGNAL(loadFinished(bool)));
    view->navigate(s.path(QStringLiteral("web/") + page));
    QVERIFY(waitForLoad(loads));
    QString answer;
    view->askBodyBackground([&answer](const QString &image) { answer = image; });
    QTRY_VERIFY_WITH_TIMEOUT(!answer.isEmpty(), 20000);
    // The browser's own reading of the reference: the stored file, whole.
    QVERIFY2(answer.startsWith(QStringLiteral("url(\"")), qPrintable(answer));
    const QUrl url(answer.mid(5, answer.size() - 7));
    QCOMPARE(url.toLocalFile(), stored);
    QVERIFY(url.fragment().isNull() && url.query().isNull());
    const QColor shown = shownColour(&window, view->widget());
    QVERIFY2(shown.red() > 160 && shown.blue() < 90, qPrintable(shown.name()));
}

int main(int argc, char *argv[])
{
    // As the program starts: the shared OpenGL context is made when the plugin loads.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    deferSharedOpenGLContext();
    QApplication app(argc, argv);
    BackgroundPreviewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_backgroundpreview.moc"
