#include "backgroundwindows/previewview.h"

#include "core/shownpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPluginLoader>

// Sets what QOpenGLContext::globalShareContext() gives: exported by Qt Gui, declared only in its
// private headers (Qt WebEngine declares Qt's functions of this kind the same way).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace quilvane {

namespace {
QOpenGLContext *deferredContext = nullptr;

// Goes while the application object still holds the windowing system, as Qt's own would.
void deleteDeferredContext()
{
    if (QOpenGLContext::globalShareContext() == deferredContext)
        qt_gl_set_global_share_context(nullptr);
    delete deferredContext;
    deferredContext = nullptr;
}

void makeDeferredContext()
{
    if (!deferredContext || deferredContext->isValid())
        return;
    deferredContext->setFormat(QSurfaceFormat::defaultFormat());
    deferredContext->setScreen(QGuiApplication::primaryScreen());
    deferredContext->create(); // as Qt does: without one, the view still shows, unshared
}

QString shownFolders(const QStringList &folders)
{
    QStringList shown;
    for (const QString &folder : folders)
        shown.append(shownPath(folder));
    return shown.join(QCoreApplication::translate(
        "quilvane::PluginPreviewViewFactory", ", ", "between the folders looked in"));
}
} // namespace

void deferSharedOpenGLContext()
{
    if (deferredContext || QCoreApplication::instance() || QOpenGLContext::globalShareContext())
        return;
    deferredContext = new QOpenGLContext;
    qt_gl_set_global_share_context(deferredContext);
    qAddPostRoutine(deleteDeferredContext);
}

QString PluginPreviewViewFactory::pluginFileName()
{
    return QStringLiteral(QUILVANE_PREVIEW_PLUGIN);
}

QStringList PluginPreviewViewFactory::defaultFolders(const QString &programFolder)
{
    return { programFolder,
        QDir::cleanPath(programFolder + u'/' + QStringLiteral(QUILVANE_PLUGIN_FOLDER_FROM_BIN)) };
}

PluginPreviewViewFactory::PluginPreviewViewFactory(QStringList folders)
    : m_folders(std::move(folders))
{ }

std::unique_ptr<PreviewView> PluginPreviewViewFactory::create(QWidget *parent, QString *error)
{
    if (!m_plugin) {
        QString path;
        for (const QString &folder : std::as_const(m_folders)) {
            const QString candidate = QDir(folder).filePath(pluginFileName());
            if (QFileInfo(candidate).isFile()) {
                path = candidate;
                break;
            }
        }
        if (path.isEmpty()) {
            if (error)
                *error = QCoreApplication::translate("quilvane::PluginPreviewViewFactory",
                    "Cannot find the browser component '%1' (looked in: %2)")
                             .arg(pluginFileName(), shownFolders(m_folders));
            return nullptr;
        }
        makeDeferredContext(); // before Qt WebEngine looks for it
        // The plugin stays loaded for the rest of the run: its views may outlive any one window.
        QPluginLoader loader(path);
        QObject *instance = loader.instance();
        m_plugin = qobject_cast<PreviewViewFactory *>(instance);
        if (!m_plugin) {
            if (error)
                *error = QCoreApplication::translate("quilvane::PluginPreviewViewFactory",
                    "Cannot load the browser component '%1': %2")
                             .arg(shownPath(path),
                                 instance ? QCoreApplication::translate(
                                     "quilvane::PluginPreviewViewFactory",
                                     "it is not this program's browser component")
                                          : loader.errorString());
            return nullptr;
        }
    }
    return m_plugin->create(parent, error);
}

} // namespace quilvane
