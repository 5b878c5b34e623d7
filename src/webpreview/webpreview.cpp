#include "webpreview/webpreview.h"

#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace quilvane {

namespace {
// The preview shows the same page again and again while the image behind one file name
// changes: nothing may come from a cache.
class WebPreview final : public PreviewView
{
public:
    explicit WebPreview(QWidget *parent)
        : m_profile(new QWebEngineProfile())
        , m_view(new QWebEngineView(parent))
    {
        m_profile->setHttpCacheType(QWebEngineProfile::NoCache);
        m_page = new QWebEnginePage(m_profile);
        m_view->setPage(m_page);
        QObject::connect(m_page, &QWebEnginePage::loadFinished, m_page, [this](bool) {
            if (m_reloadWhenLoaded) {
                m_reloadWhenLoaded = false;
                m_page->triggerAction(QWebEnginePage::ReloadAndBypassCache);
            }
        });
    }

    ~WebPreview() override
    {
        // The page must go before its profile.
        delete m_view;
        delete m_page;
        delete m_profile;
    }

    QWidget *widget() override { return m_view; }

    void navigate(const QString &pagePath) override
    {
        const QUrl url = pagePath.isEmpty() ? QUrl(QStringLiteral("about:blank"))
                                            : QUrl::fromLocalFile(pagePath);
        const QUrl current = m_page->url();
        if (url == current && !current.isEmpty()) {
            m_page->triggerAction(QWebEnginePage::ReloadAndBypassCache);
            return;
        }
        // An image seen under this name in an earlier page may still be held in memory.
        m_reloadWhenLoaded = !current.isEmpty() && current != QUrl(QStringLiteral("about:blank"));
        m_page->load(url);
    }

private:
    QWebEngineProfile *m_profile;
    QPointer<QWebEngineView> m_view;
    QWebEnginePage *m_page = nullptr;
    bool m_reloadWhenLoaded = false;
};
} // namespace

std::unique_ptr<PreviewView> WebPreviewPlugin::create(QWidget *parent, QString *)
{
    return std::make_unique<WebPreview>(parent);
}

} // namespace quilvane
