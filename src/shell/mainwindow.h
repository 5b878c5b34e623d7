#pragma once

#include "shell/platform.h"

#include <QWidget>

#include <functional>

// What the main window's "下一步" buttons open.
struct FeatureLaunchers
{
    std::function<void()> background;      // Form11
    std::function<void()> sequential;      // Form31
    std::function<void()> lowercaseFiles;  // Form53
    std::function<void()> lowercaseFolder; // form52
};

class MainWindow : public QWidget
{
    Q_OBJECT
public:
    MainWindow(const Services &services, FeatureLaunchers launchers, QWidget *parent = nullptr);

private:
    Services m_services;
    FeatureLaunchers m_launchers;
};
