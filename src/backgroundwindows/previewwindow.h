#pragma once

#include "background/backgroundstate.h"
#include "uikit/wizard.h"

#include <memory>

class QLabel;
class QPushButton;
class QScrollBar;

namespace quilvane {

class PreviewView;

// The preview: the chosen page with each image as its background, one at a time.
class PreviewWindow : public WizardWindow
{
    Q_OBJECT
public:
    PreviewWindow(const Services &services, BackgroundState &state);
    ~PreviewWindow() override;
    // Shows the window with the scroll bar over the chosen images, image 1 previewed.
    void showImages();

Q_SIGNALS:
    void previousClicked();
    void nextClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void previewImageAt(int n);
    // Asks the view whether the page's own style sheet hides the image, and says so.
    void checkBackgroundShows();
    void showStyleNote(bool shown);
    void layOut();

    BackgroundState &m_state;
    QWidget *m_controlStrip = nullptr;
    QLabel *m_numberLabel = nullptr;
    QLabel *m_lengthLabel = nullptr;
    QScrollBar *m_imageScrollBar = nullptr;
    QPushButton *m_previousButton = nullptr;
    QPushButton *m_nextButton = nullptr;
    QLabel *m_styleNote = nullptr; // above the view, only while the page hides the image
    int m_backgroundQuestion = 0; // the last question asked; older answers are stale
    std::unique_ptr<PreviewView> m_browserView;
};

} // namespace quilvane
