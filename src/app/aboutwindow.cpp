/*
 * Builds the non-modal about dialog from fixed-position labels and two buttons, and makes two of
 * those labels behave as links. The mail and home-page labels send their mouse, focus and key
 * events through eventFilter, which lights them with setLinkLit and passes a click or Enter to
 * openLink. mouseMoveEvent unlights both links once the pointer reaches the bare background. Each
 * optional service is checked before use, so a missing one means nothing happens or only a message
 * shows.
 */
#include "app/aboutwindow.h"

#include "uikit/keyboard.h"
#include "uikit/uikit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVersionNumber>

namespace quilvane {

namespace {

// A one-line label whose font needs a taller or wider line than its box grows to fit, from its
// top-left corner, so nothing is cut off.
void growToFit(QLabel *label)
{
    // Word-wrapped labels are skipped because the measurement is of a single unbroken line;
    // expandedTo only grows the box, so a label already wide and tall enough keeps its size.
    if (label->text().isEmpty() || label->wordWrap())
        return;
    label->resize(label->size().expandedTo(label->fontMetrics().size(0, label->text())));
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

AboutWindow::AboutWindow(const Services &services, QWidget *parent)
    : QDialog(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmAbout"));
    // With this set, close() (what OK calls) deletes the dialog rather than only hiding it.
    setAttribute(Qt::WA_DeleteOnClose);
    setUpWindow(
        this, tr("About %1").arg(applicationTitle()), WindowStyle::FixedNoControls, 5865, 3630);
    // No taskbar button of its own.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    setModal(false);
    // The system's default dialog font.
    setFont(songTiFont(9));
    setWoodBackground(this, Wood::Large);
    // Tracking makes mouseMoveEvent arrive without a button held, so the bare background can
    // unlight the links.
    setMouseTracking(true);

    auto *icon = createLabel(this, QStringLiteral("picIcon"), QString(), QRect(240, 240, 540, 540));
    icon->setPixmap(programIcon(32));
    icon->setAlignment(Qt::AlignCenter);
    icon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    icon->setLineWidth(2);
    icon->setAutoFillBackground(true);
    QPalette iconPalette = icon->palette();
    iconPalette.setColor(QPalette::Window, QColor(192, 192, 192));
    icon->setPalette(iconPalette);

    auto *title = createLabel(
        this, QStringLiteral("lblTitle"), applicationTitle(), QRect(960, 360, 2175, 480));
    setTextColor(title, Qt::black);
    createLabel(this, QStringLiteral("Label5"), tr("1 May 2000"), QRect(4320, 600, 1335, 255));
    createLabel(this, QStringLiteral("lblVersion"), versionText(), QRect(1050, 780, 4092, 225));
    auto *description = createLabel(
        this, QStringLiteral("lblDescription"), applicationTitle(), QRect(1920, 1125, 2295, 330));
    setTextColor(description, Qt::black);
    description->setFont(kaiTiFont(15, true));
    createLabel(this, QStringLiteral("Label1"),
        tr("By Shen Shuyuan, Computer Science, Jiangcheng Institute of Technology"),
        QRect(960, 1680, 4335, 255));

    QFont linkFont = songTiFont(12);
    m_mailLink = createLabel(this, QStringLiteral("Label2"),
        QStringLiteral("Email:") + authorEmail(), QRect(120, 2040, 2655, 255));
    m_homeLink
        = createLabel(this, QStringLiteral("Label4"), homePage(), QRect(3000, 2040, 2535, 255));
    for (QLabel *link : { m_mailLink, m_homeLink }) {
        link->setFont(linkFont);
        link->setCursor(Qt::PointingHandCursor);
        link->setMouseTracking(true);
        // Reached with Tab after the buttons, never by a click; Enter or Space opens it.
        link->setFocusPolicy(Qt::TabFocus);
        link->installEventFilter(this);
        setLinkLit(link, false);
    }

    auto *disclaimer = createLabel(this, QStringLiteral("lblDisclaimer"),
        tr("This program is free of charge!"), QRect(480, 2640, 1695, 345));
    setTextColor(disclaimer, Qt::black);
    disclaimer->setFont(songTiFont(9, true));
    createLabel(this, QStringLiteral("Label3"), QStringLiteral("FOR WIN9x/NT4.0/WIN2000"),
        QRect(1080, 3000, 2175, 255));

    m_okButton = createButton(this, QStringLiteral("cmdOK"), commonCaption(CommonCaption::Ok),
        QRect(4245, 2625, 1467, 345));
    setGraphicalStyle(m_okButton, Wood::Small);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QWidget::close);

    m_systemInfoButton = createButton(
        this, QStringLiteral("cmdSysInfo"), tr("&System Info..."), QRect(4260, 3075, 1452, 345));
    setGraphicalStyle(m_systemInfoButton, Wood::Small);
    connect(m_systemInfoButton, &QPushButton::clicked, this, &AboutWindow::startSystemInfo);

    // Run last, after every font is set, because the measured size depends on each label's final
    // font, including the links' larger one.
    for (QLabel *label : findChildren<QLabel *>())
        growToFit(label);
    new KeyboardUse(this, { m_okButton, m_systemInfoButton, m_mailLink, m_homeLink });
    m_okButton->setFocus();
}

QString AboutWindow::authorEmail()
{
    return QStringLiteral("sy@example.org");
}

QString AboutWindow::homePage()
{
    return QStringLiteral("http://sy.example.org");
}

QString AboutWindow::versionText()
{
    // Segments missing from the version string read as zero, e.g. "2.1" shows as "Version 2.1.0".
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(QUILVANE_VERSION));
    return tr("Version %1.%2.%3")
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion());
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *link = qobject_cast<QLabel *>(watched);
    // qobject_cast gives null for anything that is not a label, and other labels fall through, so
    // only the two links are handled here.
    if (link == m_mailLink || link == m_homeLink) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::FocusIn: // the lit look also shows where the keyboard is
            setLinkLit(link, true);
            break;
        case QEvent::FocusOut:
            // Losing focus leaves the link lit while the pointer is still over it.
            setLinkLit(link, link->underMouse());
            break;
        case QEvent::MouseButtonRelease: {
            const auto *release = static_cast<QMouseEvent *>(event);
            // Opens only on a left-button release inside the label, so dragging off before letting
            // go cancels; the release is swallowed either way.
            if (release->button() == Qt::LeftButton
                && link->rect().contains(release->position().toPoint()))
                openLink(link);
            return true;
        }
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                || key->key() == Qt::Key_Space) {
                // Holding the key sends repeats that are swallowed without opening again, so one
                // press opens the link once.
                if (!key->isAutoRepeat())
                    openLink(link);
                return true;
            }
            // Other keys, Tab among them, go on to the base filter and the label.
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AboutWindow::openLink(QLabel *link)
{
    if (!m_services.links)
        return;
    // The mail link gets a mailto URL with the program title as subject; any other link opens the
    // home page.
    m_services.links->open(link == m_mailLink ? QUrl(QStringLiteral("mailto:") + authorEmail()
                               + QStringLiteral("?subject=") + applicationTitle())
                                              : QUrl(homePage()));
}

void AboutWindow::mouseMoveEvent(QMouseEvent *event)
{
    // Only the window's own background puts the links back to plain black.
    if (!childAt(event->position().toPoint())) {
        setLinkLit(m_mailLink, false);
        setLinkLit(m_homeLink, false);
    }
    QDialog::mouseMoveEvent(event);
}

void AboutWindow::keyPressEvent(QKeyEvent *event)
{
    // OK is also the cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Routed through OK so that Escape ends the window exactly as a click on OK does.
        m_okButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutWindow::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // An etched separator: a grey line with a white one just below it.
    QPainter painter(this);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.drawLine(
        twipsToPixels(225), twipsToPixels(2430), twipsToPixels(5657), twipsToPixels(2430));
    painter.setPen(QPen(QColor(255, 255, 255), 2));
    painter.drawLine(
        twipsToPixels(240), twipsToPixels(2445), twipsToPixels(5657), twipsToPixels(2445));
}

void AboutWindow::setLinkLit(QLabel *link, bool lit)
{
    // Lit is dark red and underlined, unlit is plain black; the font is copied from the label, so
    // only the underline changes.
    setTextColor(link, lit ? QColor(128, 0, 0) : QColor(0, 0, 0));
    QFont font = link->font();
    font.setUnderline(lit);
    link->setFont(font);
}

void AboutWindow::startSystemInfo()
{
    // A missing launcher and a failed start both lead to the same message, and without a message
    // service nothing is shown.
    if (!m_services.systemInfo || !m_services.systemInfo->start()) {
        if (m_services.messages)
            m_services.messages->showMessage(this, tr("System information is not available now"));
    }
}

} // namespace quilvane
