#pragma once

#include "backgroundwindows/backgroundwizard.h"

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
    explicit PreviewWindow(BackgroundWizard &wizard);
    ~PreviewWindow() override;
    // From the image window's Next: the scroll bar over the images, image 1 shown.
    void showImages();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void previewImageAt(int n);
    void layOut();
    void previous();
    void next();

    QWidget *m_picture1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label3 = nullptr;
    QScrollBar *m_hscroll1 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    std::unique_ptr<PreviewView> m_webBrowser1;
};

} // namespace quilvane
