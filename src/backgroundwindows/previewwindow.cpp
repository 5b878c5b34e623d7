#include "backgroundwindows/previewwindow.h"

#include "backgroundwindows/chooseimageswindow.h"
#include "backgroundwindows/commonnamewindow.h"
#include "backgroundwindows/applywindow.h"
#include "backgroundwindows/previewview.h"
#include "uikit/choosefiles.h"
#include "uikit/uikit.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>

namespace quilvane {

namespace {
constexpr int designWidth = 7590;
constexpr int designHeight = 6645;
constexpr int twipsPerPixel = 15;
} // namespace

PreviewWindow::PreviewWindow(BackgroundWizard &wizard)
    : WizardWindow(wizard)
{
    setObjectName(QStringLiteral("Form13"));
    setUpWindow(this, QStringLiteral("选择图像"), WindowStyle::SizableMaximizeOnly, designWidth,
        designHeight);
    setWoodBackground(this, Wood::Large);

    m_picture1 = new QWidget(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    setWoodBackground(m_picture1, Wood::Large);
    placeTwips(m_picture1, 120, 120, 7335, 1095);
    createLabel(m_picture1, QStringLiteral("Label1"), QStringLiteral("请选择图像:"),
        QRect(120, 120, 2535, 255));
    m_label2
        = createLabel(m_picture1, QStringLiteral("Label2"), QString(), QRect(2520, 120, 1095, 255));
    m_label3
        = createLabel(m_picture1, QStringLiteral("Label3"), QString(), QRect(3840, 120, 2175, 255));
    m_hscroll1 = new QScrollBar(Qt::Horizontal, m_picture1);
    m_hscroll1->setObjectName(QStringLiteral("HScroll1"));
    m_hscroll1->setRange(1, 1);
    m_hscroll1->setPageStep(1);
    placeTwips(m_hscroll1, 120, 480, 5895, 375);
    m_command1 = createButton(m_picture1, QStringLiteral("Command1"), QStringLiteral("上一步"),
        QRect(6120, 120, 1095, 375));
    m_command2 = createButton(m_picture1, QStringLiteral("Command2"), QStringLiteral("下一步"),
        QRect(6120, 600, 1095, 375));

    connect(m_hscroll1, &QScrollBar::valueChanged, this, &PreviewWindow::previewImageAt);
    connect(m_command1, &QPushButton::clicked, this, &PreviewWindow::previous);
    connect(m_command2, &QPushButton::clicked, this, &PreviewWindow::next);
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::showEvent(QShowEvent *event)
{
    // The browser view is heavy: it is made only when the preview is first shown.
    QString error;
    if (!m_webBrowser1 && m_wizard.services().previews) {
        m_webBrowser1 = m_wizard.services().previews->create(this, &error);
        if (m_webBrowser1) {
            m_webBrowser1->widget()->setObjectName(QStringLiteral("WebBrowser1"));
            m_webBrowser1->widget()->show();
            layOut();
        }
    }
    WizardWindow::showEvent(event);
    if (!error.isEmpty()) {
        // Said once the window stands, so the message box has its parent on screen.
        QMetaObject::invokeMethod(
            this,
            [this, error] {
                m_wizard.showMessage(this, QStringLiteral("预览无法显示网页。") + error);
            },
            Qt::QueuedConnection);
    }
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    WizardWindow::resizeEvent(event);
    layOut();
}

void PreviewWindow::layOut()
{
    // Below the design size the controls keep their size and are cut off at the edges.
    const int width = qMax(this->width() * twipsPerPixel, designWidth);
    const int height = qMax(this->height() * twipsPerPixel, designHeight);
    placeTwips(m_picture1, 120, 120, width - 200, 1095);
    if (m_webBrowser1)
        placeTwips(m_webBrowser1->widget(), 120, 1320, width - 200, height - (120 + 1095) - 200);
}

void PreviewWindow::showImages()
{
    const int images = m_wizard.state().imageSelection.chosenCount();
    show();
    {
        const QSignalBlocker quiet(m_hscroll1);
        m_hscroll1->setRange(1, qMax(images, 1));
        m_hscroll1->setValue(1);
    }
    previewImageAt(1);
}

void PreviewWindow::previewImageAt(int n)
{
    BackgroundState &state = m_wizard.state();
    FileOperations &files = *m_wizard.services().files;
    m_label2->setText(QStringLiteral("第%1个文件").arg(n));
    const qint64 length = files.fileLength(selectionPath(state.imageSelection, n));
    m_label3->setText(length < 0 ? QString() : QStringLiteral("文件长度为：%1字节").arg(length));
    QString error;
    if (!copyWorkImage(files, state, n, &error)) {
        m_wizard.showMessage(this, error);
        return;
    }
    if (m_webBrowser1)
        m_webBrowser1->navigate(state.previewPage);
}

void PreviewWindow::previous()
{
    QString error;
    if (!removeWorkImages(*m_wizard.services().files, m_wizard.state(), &error))
        m_wizard.showMessage(this, error);
    hide();
    m_wizard.chooseImagesWindow()->show();
}

void PreviewWindow::next()
{
    m_wizard.state().commonName.clear();
    hide();
    if (m_wizard.state().batchMode)
        m_wizard.commonNameWindow()->show();
    else
        m_wizard.applyWindow()->show();
}

} // namespace quilvane
