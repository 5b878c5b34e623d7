/*
 * Builds the main window as a column of four buttons, one per launcher in FeatureLaunchers. Each
 * click hides the main window and then calls that button's launcher, when one was given.
 */
#include "shell/mainwindow.h"

#include "shell/uikit.h"

#include <QPushButton>
#include <QVBoxLayout>

// Placeholder until the shaped main window lands.
MainWindow::MainWindow(const Services &services, FeatureLaunchers launchers, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_launchers(std::move(launchers))
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(applicationTitle());
    auto *layout = new QVBoxLayout(this);
    // open is copied into each button's lambda, so it outlives this constructor.
    const auto add = [&](const QString &caption, const std::function<void()> &open) {
        auto *button = new QPushButton(caption, this);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, open] {
            hide();
            if (open)
                open();
        });
    };
    add(QStringLiteral("背景选择"), m_launchers.background);
    add(QStringLiteral("按序更名"), m_launchers.sequential);
    add(QStringLiteral("小写更名 - 选择的文件"), m_launchers.lowercaseFiles);
    add(QStringLiteral("小写更名 - 选择的目录"), m_launchers.lowercaseFolder);
}
