#pragma once

#include "shell/platform.h"

#include <QObject>

#include <functional>

class PlaceholderWindow;

// The sequential renamer's windows, created on first use.
class SequentialRenameWizard : public QObject
{
    Q_OBJECT
public:
    SequentialRenameWizard(const Services &services, std::function<void()> showHome,
                           QObject *parent = nullptr);
    ~SequentialRenameWizard() override;
    void start(); // shows Form31

private:
    Services m_services;
    std::function<void()> m_showHome;
    PlaceholderWindow *m_first = nullptr;
};

// The lowercase renamer's windows, created on first use.
class LowercaseRenameWizard : public QObject
{
    Q_OBJECT
public:
    LowercaseRenameWizard(const Services &services, std::function<void()> showHome,
                          QObject *parent = nullptr);
    ~LowercaseRenameWizard() override;
    void startFiles();  // shows Form53
    void startFolder(); // shows form52

private:
    Services m_services;
    std::function<void()> m_showHome;
    PlaceholderWindow *m_files = nullptr;
    PlaceholderWindow *m_folder = nullptr;
};
