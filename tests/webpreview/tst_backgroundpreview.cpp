#include "backgroundwindows/backgroundwizard.h"
#include "backgroundwindows/choosepageswindow.h"
#include "backgroundwindows/chooseimageswindow.h"
#include "backgroundwindows/previewwindow.h"
#include "backgroundwindows/previewview.h"
#include "backgroundfixture.h"
#include "keyboardprobe.h"
#include "wizardfakes.h"

#include <QImage>
#include <QOpenGLContext>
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

    LocalFileOperations files;
    FakeDialog dialog;
    FakeMessages messages;
    PluginPreviewViewFactory previews({ QStringLiteral(QUILVANE_PLUGIN_FOLDER) });
    Services services;
    services.files = &files;
    services.dialog = &dialog;
    services.messages = &messages;
    services.previews = &previews;
    services.programFolder = s.path(QStringLiteral("program"));
    BackgroundWizard wizard(services, [] {});
    wizard.start();

    dialog.answers.append({ s.path(QStringLiteral("web/index.htm")) });
    wizard.choosePagesWindow()->findChild<QPushButton *>("Command1")->click();
    wizard.choosePagesWindow()->findChild<QPushButton *>("Command3")->click();
    dialog.answers.append(
        { s.path(QStringLiteral("pics/red.jpg")), s.path(QStringLiteral("pics/blue.jpg")) });
    wizard.chooseImagesWindow()->findChild<QPushButton *>("Command1")->click();
    QVERIFY(messages.shown.isEmpty());

    // The view is made when the preview first shows: watch it from then on.
    QVERIFY(!engineLoaded());
    QVERIFY(!QOpenGLContext::globalShareContext()->isValid());
    PreviewWindow *form13 = wizard.previewWindow();
    form13->show();
    QVERIFY(engineLoaded());
    QVERIFY(QOpenGLContext::globalShareContext()->isValid());
    auto *view = form13->findChild<QWidget *>("WebBrowser1");
    QVERIFY(view);
    QVERIFY(view->inherits("QWebEngineView"));
    QSignalSpy loads(view, SIGNAL(loadFinished(bool)));
    wizard.chooseImagesWindow()->findChild<QPushButton *>("Command3")->click();
    QVERIFY(QTest::qWaitForWindowExposed(form13));
    QVERIFY(waitForLoad(loads));
    const QColor first = shownColour(form13, view);
    QVERIFY2(first.red() > 160 && first.blue() < 90, qPrintable(first.name()));

    loads.clear();
    form13->findChild<QScrollBar *>("HScroll1")->setValue(2);
    QVERIFY(waitForLoad(loads));
    const QColor second = shownColour(form13, view);
    QVERIFY2(second.blue() > 160 && second.red() < 90, qPrintable(second.name()));

    // And back again: nothing is taken from a cache.
    loads.clear();
    form13->findChild<QScrollBar *>("HScroll1")->setValue(1);
    QVERIFY(waitForLoad(loads));
    const QColor again = shownColour(form13, view);
    QVERIFY2(again.red() > 160 && again.blue() < 90, qPrintable(again.name()));

    // From the keyboard: Tab passes the browser view by, and Right shows the next image.
    QVERIFY(activate(form13));
    form13->findChild<QWidget *>("HScroll1")->setFocus();
    QCOMPARE(tabSequence(), QStringList({ "HScroll1", "Command1", "Command2" }));
    loads.clear();
    press(Qt::Key_Right);
    QVERIFY(waitForLoad(loads));
    const QColor byKey = shownColour(form13, view);
    QVERIFY2(byKey.blue() > 160 && byKey.red() < 90, qPrintable(byKey.name()));
    QVERIFY(messages.shown.isEmpty());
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
