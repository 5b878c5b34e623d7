#include "uikit/uikit.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace quilvane {

QString applicationTitle()
{
    return QStringLiteral("Quilvane");
}

void placeTwips(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(
        twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

void placeTwips(QWidget *widget, const QRect &twips)
{
    placeTwips(widget, twips.x(), twips.y(), twips.width(), twips.height());
}

QLabel *createLabel(QWidget *parent, const QString &name, const QString &text, const QRect &twips)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(label, twips);
    return label;
}

QLabel *createWrappingLabel(
    QWidget *parent, const QString &name, const QString &text, const QRect &twips)
{
    QLabel *label = createLabel(parent, name, text, twips);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

void setOpaqueWhite(QLabel *label)
{
    label->setAttribute(Qt::WA_TranslucentBackground, false);
    label->setAttribute(Qt::WA_NoSystemBackground, false);
    label->setAutoFillBackground(true);
    QPalette white = label->palette();
    white.setColor(QPalette::Window, Qt::white);
    label->setPalette(white);
}

QPushButton *createButton(
    QWidget *parent, const QString &name, const QString &caption, const QRect &twips)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    placeTwips(button, twips);
    return button;
}

void setUpWindow(
    QWidget *window, const QString &caption, WindowStyle style, int widthTwips, int heightTwips)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style == WindowStyle::SizableMaximizeOnly)
        flags |= Qt::WindowMaximizeButtonHint;
    window->setWindowFlags(flags);
    window->setWindowTitle(caption);
    const QSize size(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    if (style == WindowStyle::FixedNoControls)
        window->setFixedSize(size);
    else
        window->resize(size);
}

void centerOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

namespace {
QFont mappedFont(const QStringList &families, double pointSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
} // namespace

QFont songTiFont(double pointSize, bool bold)
{
    return mappedFont({ QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"),
                          QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                          QStringLiteral("WenQuanYi Zen Hei") },
        pointSize, bold);
}

QFont kaiTiFont(double pointSize, bool bold)
{
    return mappedFont({ QStringLiteral("KaiTi_GB2312"), QStringLiteral("KaiTi"),
                          QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC") },
        pointSize, bold);
}

QFont timesFont(double pointSize, bool bold)
{
    return mappedFont({ QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                          QStringLiteral("DejaVu Serif") },
        pointSize, bold);
}

QFont consoleFont(double pointSize, bool bold)
{
    return mappedFont({ QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"),
                          QStringLiteral("Liberation Mono") },
        pointSize, bold);
}

QPixmap woodPicture(Wood size)
{
    switch (size) {
    case Wood::Large:
        return QPixmap(QStringLiteral(":/pictures/wood-800x600.jpg"));
    case Wood::Medium:
        return QPixmap(QStringLiteral(":/pictures/wood-290x302.jpg"));
    case Wood::Small:
        return QPixmap(QStringLiteral(":/pictures/wood-169x63.jpg"));
    }
    return QPixmap();
}

QPixmap programIcon(int size)
{
    return QPixmap(size <= 16 ? QStringLiteral(":/pictures/icon-16.png")
                              : QStringLiteral(":/pictures/icon-32.png"));
}

void setWoodBackground(QWidget *widget, Wood size)
{
    const QPixmap picture = woodPicture(size);
    if (picture.isNull())
        return;
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Window, QBrush(picture));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setGraphicalStyle(QAbstractButton *button, Wood size)
{
    const QPixmap picture = woodPicture(size);
    if (picture.isNull())
        return;
    QPalette palette = button->palette();
    QBrush brush(picture);
    // Styles that shade the button from its colour (Fusion) would otherwise draw it black.
    brush.setColor(picture.toImage()
                       .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .pixelColor(0, 0));
    palette.setBrush(QPalette::Button, brush);
    button->setPalette(palette);
    button->setAutoFillBackground(true);
}

HoverEmphasis::HoverEmphasis(QWidget *window, std::initializer_list<QAbstractButton *> buttons)
    : QObject(window)
    , m_window(window)
    , m_buttons(buttons)
{
    window->setMouseTracking(true);
    window->installEventFilter(this);
    for (QAbstractButton *button : m_buttons)
        button->installEventFilter(this);
    reset();
}

void HoverEmphasis::reset()
{
    for (QAbstractButton *button : m_buttons) {
        QFont font = button->font();
        font.setBold(false);
        button->setFont(font);
    }
}

bool HoverEmphasis::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::MouseMove) {
        const auto *move = static_cast<QMouseEvent *>(event);
        if (!m_window->childAt(move->position().toPoint()))
            reset();
    } else if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        for (QAbstractButton *button : m_buttons) {
            if (watched == button && !button->font().bold()) {
                QFont font = button->font();
                font.setBold(true);
                button->setFont(font);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quilvane
