#include "webpreview/webpreview.h"

#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <vector>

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
        QObject::connect(
            m_page, &QWebEnginePage::loadStarted, m_page, [this] { m_loading = true; });
        QObject::connect(m_page, &QWebEnginePage::loadFinished, m_page, [this](bool ok) {
            if (m_reloadWhenLoaded) {
                m_reloadWhenLoaded = false;
                m_page->triggerAction(QWebEnginePage::ReloadAndBypassCache);
                return;
            }
            m_loading = false;
            m_loaded = ok;
            answerWaiting();
        });
    }

    ~WebPreview() override
    {
        *m_alive = false;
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
        m_loading = true;
        m_page->load(url);
    }

    void askBodyBackground(std::function<void(const QString &)> answer) override
    {
        m_waiting.push_back(std::move(answer));
        if (!m_loading)
            answerWaiting();
    }

private:
    void answerWaiting()
    {
        if (m_waiting.empty())
            return;
        auto waiting = std::move(m_waiting);
        m_waiting.clear();
        if (!m_loaded) {
            // An error page's body says nothing about the page.
            for (const auto &answer : waiting)
                answer(QString());
            return;
        }
        m_page->runJavaScript(
            QStringLiteral("document.body ? getComputedStyle(document.body).backgroundImage : ''"),
            [alive = m_alive, waiting = std::move(waiting)](const QVariant &result) {
                if (!*alive)
                    return;
                for (const auto &answer : waiting)
                    answer(result.toString());
            });
    }

    QWebEngineProfile *m_profile;
    QPointer<QWebEngineView> m_view;
    QWebEnginePage *m_page = nullptr;
    bool m_reloadWhenLoaded = false;
    bool m_loading = false;
    bool m_loaded = false; // the last load succeeded
    std::vector<std::function<void(const QString &)>> m_waiting; // until the page has loaded
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
} // namespace

std::unique_ptr<PreviewView> WebPreviewPlugin::create(QWidget *parent, QString *)
{
    return std::make_unique<WebPreview>(parent);
}

} // namespace quilvane
