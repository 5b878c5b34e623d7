#include "background/backgroundwizard.h"

#include "shell/placeholderwindow.h"

BackgroundWizard::BackgroundWizard(const Services &services, std::function<void()> showHome,
                                   QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_showHome(std::move(showHome))
{
}

BackgroundWizard::~BackgroundWizard()
{
    delete m_first;
}

void BackgroundWizard::start()
{
    if (!m_first)
        m_first = new PlaceholderWindow(QStringLiteral("批量选择背景"), m_showHome);
    m_first->show();
}
