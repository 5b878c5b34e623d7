#include "renamers/renamewizards.h"

#include "shell/placeholderwindow.h"

SequentialRenameWizard::SequentialRenameWizard(const Services &services,
                                               std::function<void()> showHome, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_showHome(std::move(showHome))
{
}

SequentialRenameWizard::~SequentialRenameWizard()
{
    delete m_first;
}

void SequentialRenameWizard::start()
{
    if (!m_first)
        m_first = new PlaceholderWindow(QStringLiteral("顺序更名"), m_showHome);
    m_first->show();
}

LowercaseRenameWizard::LowercaseRenameWizard(const Services &services,
                                             std::function<void()> showHome, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_showHome(std::move(showHome))
{
}

LowercaseRenameWizard::~LowercaseRenameWizard()
{
    delete m_files;
    delete m_folder;
}

void LowercaseRenameWizard::startFiles()
{
    if (!m_files)
        m_files = new PlaceholderWindow(QStringLiteral("更名为小写"), m_showHome);
    m_files->show();
}

void LowercaseRenameWizard::startFolder()
{
    if (!m_folder)
        m_folder = new PlaceholderWindow(QStringLiteral("更名为小写"), m_showHome);
    m_folder->show();
}
