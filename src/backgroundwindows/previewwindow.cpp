#include "backgroundwindows/previewwindow.h"

#include "backgroundwindows/previewview.h"
#include "uikit/keyboard.h"
#include "uikit/uikit.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QUrl>

namespace quilvane {

namespace {
constexpr int designWidth = 7590;
constexpr int designHeight = 6645;
constexpr int twipsPerPixel = 15;

// Whether a computed background-image value shows, as its top layer, the work image the
// preview pages name: then the page's own style leaves the background attribute alone.
bool showsWorkImage(const QString &backgroundImage, const BackgroundState &state)
{
    static const QRegularExpression firstUrl(
        QStringLiteral(R"re(^\s*url\(\s*"((?:[^"\\]|\\.)*)"\s*\))re"));
    const QRegularExpressionMatch match = firstUrl.match(backgroundImage);
    if (!match.hasMatch())
        return false;
    const QUrl url(match.captured(1));
    if (!url.isLocalFile())
        return false;
    const QString shown = QDir::cleanPath(url.toLocalFile());
    for (const char *extension : { "gif", "jpg" }) {
        if (shown == QDir::cleanPath(state.pageDirectory + workImageName(QLatin1String(extension))))
            return true;
    }
    return false;
}
} // namespace

PreviewWindow::PreviewWindow(const Services &services, BackgroundState &state)
    : WizardWindow(services)
    , m_state(state)
{
    setObjectName(QStringLiteral("Form13"));
    setUpWindow(
        this, tr("Choose an Image"), WindowStyle::SizableMaximizeOnly, designWidth, designHeight);
    setWoodBackground(this, Wood::Large);

    m_controlStrip = new QWidget(this);
    m_controlStrip->setObjectName(QStringLiteral("Picture1"));
    setWoodBackground(m_controlStrip, Wood::Large);
    placeTwips(m_controlStrip, 120, 120, 7335, 1095);
    createWrappingLabel(m_controlStrip, QStringLiteral("Label1"), tr("Choose an image:"),
        QRect(120, 120, 2535, 255));
    m_numberLabel = createWrappingLabel(
        m_controlStrip, QStringLiteral("Label2"), QString(), QRect(2520, 120, 1095, 255));
    m_lengthLabel = createWrappingLabel(
        m_controlStrip, QStringLiteral("Label3"), QString(), QRect(3840, 120, 2175, 255));
    m_imageScrollBar = new QScrollBar(Qt::Horizontal, m_controlStrip);
    m_imageScrollBar->setObjectName(QStringLiteral("HScroll1"));
    m_imageScrollBar->setAccessibleName(tr("Chosen image"));
    m_imageScrollBar->setRange(1, 1);
    m_imageScrollBar->setPageStep(1);
    // The arrow keys leaf through the images.
    m_imageScrollBar->setFocusPolicy(Qt::StrongFocus);
    m_imageScrollBar->installEventFilter(this);
    placeTwips(m_imageScrollBar, 120, 480, 5895, 375);
    m_previousButton = createButton(m_controlStrip, QStringLiteral("Command1"),
        commonCaption(CommonCaption::Previous), QRect(6120, 120, 1095, 375));
    m_nextButton = createButton(m_controlStrip, QStringLiteral("Command2"),
        commonCaption(CommonCaption::Next), QRect(6120, 600, 1095, 375));

    new KeyboardUse(
        this, { m_imageScrollBar, m_previousButton, m_nextButton }, m_nextButton, m_previousButton);
    m_styleNote = createWrappingLabel(this, QStringLiteral("styleNote"),
        tr("Note: this page's style sheet sets a background that covers the chosen image; it will "
           "not show after the change either."),
        QRect(120, 1320, designWidth - 200, 375));
    m_styleNote->setAttribute(Qt::WA_TranslucentBackground, false);
    m_styleNote->setAttribute(Qt::WA_NoSystemBackground, false);
    m_styleNote->setAutoFillBackground(true);
    QPalette notePalette = m_styleNote->palette();
    notePalette.setColor(QPalette::Window, QColor(255, 244, 196));
    notePalette.setColor(QPalette::WindowText, QColor(96, 48, 0));
    m_styleNote->setPalette(notePalette);
    m_styleNote->setFrameShape(QFrame::Box);
    m_styleNote->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_styleNote->setMargin(twipsToPixels(60));
    m_styleNote->hide();

    connect(m_imageScrollBar, &QScrollBar::valueChanged, this, &PreviewWindow::previewImageAt);
    connect(m_previousButton, &QPushButton::clicked, this, &PreviewWindow::previousClicked);
    connect(m_nextButton, &QPushButton::clicked, this, &PreviewWindow::nextClicked);
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::showEvent(QShowEvent *event)
{
    // The browser view is heavy: it is made only when the preview is first shown.
    QString error;
    if (!m_browserView && services().previews) {
        m_browserView = services().previews->create(this, &error);
        if (m_browserView) {
            m_browserView->widget()->setObjectName(QStringLiteral("WebBrowser1"));
            m_browserView->widget()->setAccessibleName(tr("Preview of the page"));
            m_browserView->widget()->show();
            layOut();
        }
    }
    WizardWindow::showEvent(event);
    if (!error.isEmpty()) {
        // Said once the window stands, so the message box has its parent on screen.
        QMetaObject::invokeMethod(
            this, [this, error] { showMessage(tr("The preview cannot show pages. ") + error); },
            Qt::QueuedConnection);
    }
}

bool PreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A scroll bar's controls are inverted for the wheel, which turns its own Left and Right
    // round: Right goes on to the next image here.
    if (watched == m_imageScrollBar && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            m_imageScrollBar->triggerAction(key == Qt::Key_Right
                    ? QAbstractSlider::SliderSingleStepAdd
                    : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
    }
    return WizardWindow::eventFilter(watched, event);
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
    placeTwips(m_controlStrip, 120, 120, width - 200, 1095);
    // The note, while shown, takes the top of the view's place: as high as its text needs.
    int note = 0;
    if (m_styleNote->isVisibleTo(this)) {
        const int lines = m_styleNote->heightForWidth(twipsToPixels(width - 200));
        note = qMax(lines, m_styleNote->sizeHint().height()) * twipsPerPixel;
    }
    placeTwips(m_styleNote, 120, 1320, width - 200, note);
    const int gap = note > 0 ? 60 : 0;
    if (m_browserView)
        placeTwips(m_browserView->widget(), 120, 1320 + note + gap, width - 200,
            height - (120 + 1095) - 200 - note - gap);
}

void PreviewWindow::checkBackgroundShows()
{
    const int asked = ++m_backgroundQuestion;
    if (m_state.previewPage.isEmpty()) {
        showStyleNote(false); // no page to ask about
        return;
    }
    m_browserView->askBodyBackground([this, asked](const QString &backgroundImage) {
        // A page without a body, or a view that cannot tell, gets no note.
        if (asked == m_backgroundQuestion)
            showStyleNote(!backgroundImage.isEmpty() && !showsWorkImage(backgroundImage, m_state));
    });
}

void PreviewWindow::showStyleNote(bool shown)
{
    if (m_styleNote->isVisibleTo(this) == shown)
        return;
    m_styleNote->setVisible(shown);
    layOut();
}

void PreviewWindow::showImages()
{
    const int images = m_state.imageSelection.chosenCount();
    show();
    // Ready for the arrow keys at once, not in the browser view or nowhere.
    m_imageScrollBar->setFocus(Qt::OtherFocusReason);
    {
        const QSignalBlocker quiet(m_imageScrollBar);
        m_imageScrollBar->setRange(1, qMax(images, 1));
        m_imageScrollBar->setValue(1);
    }
    previewImageAt(1);
}

void PreviewWindow::previewImageAt(int n)
{
    FileOperations &files = *services().files;
    m_numberLabel->setText(tr("File %1").arg(n));
    const qint64 length = files.fileLength(selectionPath(m_state.imageSelection, n));
    m_lengthLabel->setText(length < 0 ? QString() : tr("File length: %1 bytes").arg(length));
    QString error;
    if (!copyWorkImage(files, m_state, n, &error)) {
        showMessage(error);
        return;
    }
    if (m_browserView) {
        m_browserView->navigate(m_state.previewPage);
        checkBackgroundShows();
    }
}

} // namespace quilvane
