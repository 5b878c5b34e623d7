/*
 * Shows a caption, a fixed label and a Back button. Back hides the window and then calls showHome
 * when one was given.
 */
#include "shell/placeholderwindow.h"

#include "shell/uikit.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PlaceholderWindow::PlaceholderWindow(const QString &caption, std::function<void()> showHome,
                                     QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("此功能尚未完成。"), this));
    auto *back = new QPushButton(QStringLiteral("返  回"), this);
    back->setObjectName(QStringLiteral("Back"));
    layout->addWidget(back);
    // showHome is copied into the lambda, so the caller's function need not outlive the
    // constructor.
    connect(back, &QPushButton::clicked, this, [this, showHome] {
        hide();
        if (showHome)
            showHome();
    });
}
