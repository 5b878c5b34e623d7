#pragma once

#include "shell/platform.h"

#include <QObject>

#include <functional>

class PlaceholderWindow;

// The background changer's windows, created on first use.
class BackgroundWizard : public QObject
{
    Q_OBJECT
public:
    BackgroundWizard(const Services &services, std::function<void()> showHome,
                     QObject *parent = nullptr);
    ~BackgroundWizard() override;
    void start(); // shows Form11

private:
    Services m_services;
    std::function<void()> m_showHome;
    PlaceholderWindow *m_first = nullptr;
};
