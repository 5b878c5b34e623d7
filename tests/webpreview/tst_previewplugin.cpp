#include "backgroundwindows/backgroundwizard.h"
#include "backgroundwindows/previewview.h"
#include "backgroundwindows/previewwindow.h"
#include "fakeplatform.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace quilvane;

// Finding and loading the browser-view plugin: a preview without it says why and goes on; the
// installed program finds it in the library folder.
class PreviewPluginTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void previewSaysWhyWithoutPlugin_data();
    void previewSaysWhyWithoutPlugin();
    void installedProgramFindsPlugin();
};

void PreviewPluginTest::previewSaysWhyWithoutPlugin_data()
{
    QTest::addColumn<QByteArray>("pluginBytes"); // what lies under the plugin's name; null: none
    QTest::addColumn<QString>("reason"); // a part of the message
    QTest::newRow("no plugin in the folders") << QByteArray() << "找不到网页浏览组件";
    QTest::newRow("a file that is no plugin")
        << QByteArray("not a library") << "无法载入网页浏览组件";
}

void PreviewPluginTest::previewSaysWhyWithoutPlugin()
{
    QFETCH(QByteArray, pluginBytes);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString pluginPath = folder.filePath(PluginPreviewViewFactory::pluginFileName());
    if (!pluginBytes.isNull()) {
        QFile plugin(pluginPath);
        QVERIFY(plugin.open(QIODevice::WriteOnly));
        plugin.write(pluginBytes);
    }

    LocalFileOperations files;
    FakeMessages messages;
    PluginPreviewViewFactory previews({ folder.path() });
    Services services;
    services.files = &files;
    services.messages = &messages;
    services.previews = &previews;
    BackgroundWizard wizard(services, [] {});
    PreviewWindow *preview = wizard.previewWindow();
    preview->show();
    QTRY_COMPARE(messages.shown.size(), 1);
    const QString message = messages.shown.first();
    QVERIFY2(message.startsWith(QStringLiteral("预览无法显示网页。")), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    // The message names where the plugin was looked for, or the file that failed and why.
    if (pluginBytes.isNull()) {
        QVERIFY2(message.contains(folder.path()), qPrintable(message));
    } else {
        QVERIFY2(message.contains(pluginPath), qPrintable(message));
        QVERIFY2(message.size() > message.indexOf(pluginPath) + pluginPath.size() + 2,
            qPrintable(message)); // the loader's reason follows the file name
    }
    QVERIFY(preview->isVisible());
    QVERIFY(!preview->findChild<QWidget *>(QStringLiteral("WebBrowser1")));

    // Shown again, it says so again rather than showing an empty view without a word.
    preview->hide();
    preview->show();
    QTRY_COMPARE(messages.shown.size(), 2);
}

void PreviewPluginTest::installedProgramFindsPlugin()
{
    const QString prefix = qEnvironmentVariable("QUILVANE_INSTALLED_PREFIX");
    if (prefix.isEmpty())
        QSKIP("run by ctest after the install into a scratch prefix");
    const QString bin = prefix + QStringLiteral("/bin");
    QVERIFY(QFileInfo(bin + QStringLiteral("/quilvane")).isExecutable());
    // Not beside the program, as in the build: in the library folder.
    QVERIFY(!QFileInfo::exists(bin + u'/' + PluginPreviewViewFactory::pluginFileName()));
    PluginPreviewViewFactory previews(PluginPreviewViewFactory::defaultFolders(bin));
    QWidget parent;
    QString error;
    const std::unique_ptr<PreviewView> view = previews.create(&parent, &error);
    QVERIFY2(view, qPrintable(error));
    QVERIFY(view->widget()->inherits("QWebEngineView"));
    QCOMPARE(view->widget()->parentWidget(), &parent);
}

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    PreviewPluginTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_previewplugin.moc"
