/*
 * Wraps a browser view in the PreviewView interface: the factory makes one as a child of the given
 * parent widget, and navigate loads a page from its local file path.
 */
#include "background/webpreview.h"

#include <QUrl>
#include <QWebEngineView>

namespace {
class WebPreview final : public PreviewView
{
public:
    explicit WebPreview(QWidget *parent)
        : m_view(new QWebEngineView(parent))
    {
    }
    QWidget *widget() override { return m_view; }
    void navigate(const QString &pagePath) override { m_view->load(QUrl::fromLocalFile(pagePath)); }

private:
    QWebEngineView *m_view;
};
} // namespace

std::unique_ptr<PreviewView> WebPreviewFactory::create(QWidget *parent)
{
    return std::make_unique<WebPreview>(parent);
}
