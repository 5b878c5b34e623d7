#pragma once

#include "uikit/platform.h"

#include <QPixmap>
#include <QPointer>
#include <QPolygon>
#include <QWidget>

#include <functional>

class QPushButton;
class QTabWidget;

namespace quilvane {

class AboutWindow;
class KeyboardUse;

// What the main window's Next buttons open.
struct FeatureLaunchers
{
    std::function<void()> background; // ChoosePagesWindow
    std::function<void()> sequential; // NumberFilesWindow
    std::function<void()> lowercaseFiles; // LowercaseFilesWindow
    std::function<void()> lowercaseFolder; // FolderWindow
};

// The shaped, borderless hub the program starts with and returns to.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    MainWindow(const Services &services, FeatureLaunchers launchers, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Shows the window maximised, then paints it with "main.jpg" from the program folder and
    // cuts it to its outline. Without a readable picture it stays a plain rectangle.
    void start();
    // The same without showing it, for a start straight into a job: shown later, it opens
    // maximised.
    void startHidden();

    // The 34 corners of the outline, in pixels, in the order the region is built from.
    static QPolygon outline();
    // Whether a mouse press at pos (window coordinates) moves the window: only on the
    // window's own uncovered background, never on a control.
    bool pressStartsMove(const QPoint &pos) const;

    AboutWindow *aboutWindow() const;

signals:
    // Once, when the window has been painted for the first time: what can wait for the window
    // to be on the screen starts then.
    void firstPainted();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Hands the window to the window system's own move loop.
    virtual void startMove();

private:
    bool loadPicture();
    // Makes the controls of the tab at index the first time it shows.
    void fillTab(int index);
    void fillSequentialTab(QWidget *page);
    void fillLowercaseTab(QWidget *page);
    void openFeature(const std::function<void()> &open);
    void openLowercase();
    void showAbout();
    void showAgainIfNothingVisible();

    Services m_services;
    FeatureLaunchers m_launchers;
    QPixmap m_picture;
    bool m_painted = false;
    QPointer<AboutWindow> m_about;
    QPushButton *m_aboutButton = nullptr; // Command4, "A"
    QPushButton *m_quitButton = nullptr; // Command1, "X"
    QTabWidget *m_tabs = nullptr;
    QPushButton *m_backgroundNextButton = nullptr;
    QPushButton *m_sequentialNextButton = nullptr;
    QPushButton *m_filesOption = nullptr; // "Chosen files"
    QPushButton *m_folderOption = nullptr; // "A folder"
    QPushButton *m_lowercaseNextButton = nullptr;
    KeyboardUse *m_keyboard = nullptr;
};

} // namespace quilvane
