#pragma once

#include <QString>
#include <QStringList>
#include <QtPlugin>

#include <functional>
#include <memory>

class QWidget;

namespace quilvane {

// The embedded browser view of the preview.
class PreviewView
{
public:
    virtual ~PreviewView() = default;
    virtual QWidget *widget() = 0;
    // Shows the local page file again, with the present content of every file it uses.
    virtual void navigate(const QString &pagePath) = 0;
    // Once the page being shown has loaded, answers with the computed background image of its
    // body as the page's style gives it (url("file:///…"), or "none"); empty when the page has
    // no body or the view cannot tell. Never answers once the view is gone.
    virtual void askBodyBackground(std::function<void(const QString &)> answer) = 0;
};

class PreviewViewFactory
{
public:
    virtual ~PreviewViewFactory() = default;
    // A new view inside parent; null when no view can be made, with the reason in error.
    virtual std::unique_ptr<PreviewView> create(QWidget *parent, QString *error) = 0;
};

// Qt WebEngine shares OpenGL resources with the windows through one context, which Qt makes
// while the application object is built when Qt::AA_ShareOpenGLContexts is set: hundreds of
// milliseconds with software OpenGL, all before the first window. Called after setting the
// attribute and before the application object, this puts an empty context in its place, which
// PluginPreviewViewFactory makes just before it loads the plugin.
void deferSharedOpenGLContext();

// The browser view lives in a plugin (it links Qt WebEngine, which takes long to load): this
// finds and loads it the first time a view is asked for.
class PluginPreviewViewFactory : public PreviewViewFactory
{
public:
    // The plugin's file name without folder.
    static QString pluginFileName();
    // The folders looked in, in order, for a program started from programFolder: the program's
    // own folder (a build) and the installed library folder.
    static QStringList defaultFolders(const QString &programFolder);

    explicit PluginPreviewViewFactory(QStringList folders);
    std::unique_ptr<PreviewView> create(QWidget *parent, QString *error) override;

private:
    QStringList m_folders;
    PreviewViewFactory *m_plugin = nullptr;
};

} // namespace quilvane

#define QuilvanePreviewViewFactory_iid "org.quilvane.PreviewViewFactory/2"
Q_DECLARE_INTERFACE(quilvane::PreviewViewFactory, QuilvanePreviewViewFactory_iid)
