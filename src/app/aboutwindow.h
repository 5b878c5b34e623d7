#pragma once

#include "uikit/platform.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace quilvane {

// The about window: title, version, credits, the mail and home-page links, and a way to the
// system-information tool. Non-modal; OK destroys it.
class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    explicit AboutWindow(const Services &services, QWidget *parent = nullptr);

    // The author's addresses the links lead to.
    static QString authorEmail();
    static QString homePage();
    // "Version " with major.minor.revision of the program's version.
    static QString versionText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setLinkLit(QLabel *link, bool lit);
    void openLink(QLabel *link);
    void startSystemInfo();

    Services m_services;
    QLabel *m_mailLink = nullptr;
    QLabel *m_homeLink = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_systemInfoButton = nullptr;
};

} // namespace quilvane
