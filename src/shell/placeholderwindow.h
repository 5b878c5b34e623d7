#pragma once

#include <QWidget>

#include <functional>

// A window for a feature that is not built yet, with a way back.
class PlaceholderWindow : public QWidget
{
    Q_OBJECT
public:
    PlaceholderWindow(const QString &caption, std::function<void()> showHome,
                      QWidget *parent = nullptr);
};
