/*
 * Shared widget helpers for the windows. createLabel and createButton place a control in twips and
 * attach a TextKeeper, which refits the font on each show, paint and resize using textFits.
 * setUpWindow sets the window flags and attaches a TitleBarHints that rewrites the X11 Motif hints
 * at every show. The wood helpers build textures from the resource pictures, caching a mirrored
 * tile per size. HoverEmphasis makes buttons bold under the pointer, and RoleChangeGuard swallows
 * clicks for one double-click interval after changed() is called.
 */
#include "uikit/uikit.h"

#include "core/uilanguage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

#include <cstdint>
#include <cstdlib>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace quilvane {

QString applicationTitle()
{
    return QStringLiteral("Quilvane");
}

// Upper-cases an ASCII lower-case letter that opens the text or follows a newline, so
// "scanning\nnext" becomes "Scanning\nNext"; a non-ASCII letter such as "é" is left as it is.
QString openedWithCapitals(QString text)
{
    bool lineStart = true;
    for (QChar &c : text) {
        if (lineStart && c.isLower() && c.unicode() < 0x80)
            c = c.toUpper();
        // lineStart is taken from the character just handled, so only a line's very first
        // character can change: " scanning" keeps its lower-case "s" because the space ends the
        // chance.
        lineStart = c == u'\n';
    }
    return text;
}

QString desktopEntryName()
{
    return QStringLiteral("org.quilvane.quilvane");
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

namespace {
// Gives the text as drawn for a label or a button, and empty for any other widget, which textFits
// then counts as fitting.
QString visibleText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        // "&&" shows one "&"; a single "&" marks the access key and is not drawn.
        QString text = button->text();
        // U+0001 holds each "&&" aside while single "&" marks are removed: "Save && &Quit" becomes
        // "Save \x01 Quit" and then "Save & Quit".
        return text.replace(QLatin1String("&&"), QString(QChar(0x1)))
            .remove(u'&')
            .replace(QChar(0x1), u'&');
    }
    return QString();
}

// The font sizes a text takes to fit, remembered per widget: a font the program sets later
// becomes the new largest size.
class TextKeeper final : public QObject
{
public:
    // Parented to the widget, so it is deleted with it; the widget's events reach fit() through
    // this filter.
    explicit TextKeeper(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Paint
            || event->type() == QEvent::Resize)
            fit(static_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    // A font size other than the one last fitted must have been set by the program, so it becomes
    // the new largest size. From there the size drops by 0.5 pt until the text fits or the next
    // step would pass the smallest size, two thirds of the largest but never under 6 pt. With 12
    // pt it tries 12, 11.5 and so on down to 8, and stops at 8 even if the text still does not
    // fit; with 7.5 pt the floor is 6.
    void fit(QWidget *widget)
    {
        QFont font = widget->font();
        if (!qFuzzyCompare(font.pointSizeF(), m_fitted))
            m_largest = font.pointSizeF();
        // A font given in pixels reports a point size of -1, which leaves m_largest at or below
        // zero, so such a widget is never refitted.
        if (m_largest <= 0)
            return;
        font.setPointSizeF(m_largest);
        const double smallest = qMax(6.0, m_largest * 2 / 3);
        while (font.pointSizeF() - 0.5 >= smallest && !textFits(widget, font))
            font.setPointSizeF(font.pointSizeF() - 0.5);
        m_fitted = font.pointSizeF();
        // The font is set only when the fitted size differs from the current one, so a paint that
        // runs fit() does not set the same font again on every paint.
        if (!qFuzzyCompare(widget->font().pointSizeF(), m_fitted))
            widget->setFont(font);
    }

    // The size the text starts from; zero until the first fit.
    double m_largest = 0;
    // Starts at -1, which matches no real size, so the first fit always adopts the widget's own
    // font size as the largest.
    double m_fitted = -1;
};
} // namespace

// Measures the visible text in the given font. A label without word wrap must fit its contents
// rect less its margin on every side. A wrapping label needs each unbreakable word to fit one line
// and the wrapped text to fit the height. A button keeps 8 px of width and 4 px of height for its
// frame.
bool textFits(const QWidget *widget, const QFont &font)
{
    const QString text = visibleText(widget);
    if (text.isEmpty())
        return true;
    const QFontMetrics metrics(font);
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        const QRect box = label->contentsRect().adjusted(
            label->margin(), label->margin(), -label->margin(), -label->margin());
        if (!label->wordWrap()) {
            const QSize needed = metrics.size(0, text);
            return needed.width() <= box.width() && needed.height() <= box.height();
        }
        // Runs of characters from U+0021 to U+2E7F, which stops just before the CJK blocks, count
        // as words that wrapping cannot split; Chinese characters fall outside the range and may
        // break anywhere.
        static const QRegularExpression latinWord(QStringLiteral("[\\x{21}-\\x{2e7f}]+"));
        for (const QRegularExpressionMatch &word : latinWord.globalMatch(text)) {
            if (metrics.horizontalAdvance(word.captured()) > box.width())
                return false;
        }
        // 100000 stands for an unlimited height, so the bounding rect reports the full wrapped
        // height for comparison with the box.
        return metrics.boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap, text)
                   .height()
            <= box.height();
    }
    // A button's frame and the room a style keeps beside its caption.
    const QRect ink = metrics.tightBoundingRect(text);
    return ink.width() <= widget->width() - 8 && ink.height() <= widget->height() - 4;
}

void keepTextWhole(QWidget *widget)
{
    new TextKeeper(widget);
}

// Plain text, so a quoted tag such as "<body>" shows as written; it is placed in twips and keeps
// its text whole as the window changes.
QLabel *createLabel(QWidget *parent, const QString &name, const QString &text, const QRect &twips)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(label, twips);
    keepTextWhole(label);
    return label;
}

// The translucent background lets a wood background behind the label show through.
QLabel *createWrappingLabel(
    QWidget *parent, const QString &name, const QString &text, const QRect &twips)
{
    QLabel *label = createLabel(parent, name, text, twips);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// Undoes the translucency that createWrappingLabel sets and fills the label with white.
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
    keepTextWhole(button);
    return button;
}

namespace {
// The Motif window-manager hints, as window managers read them from _MOTIF_WM_HINTS.
enum : uint32_t {
    MotifFunctions = 1,
    MotifDecorations = 2,
    FunctionResize = 2,
    FunctionMove = 4,
    FunctionMaximize = 16,
    DecorBorder = 2,
    DecorResizeHandle = 4,
    DecorTitle = 8,
    DecorMaximize = 64
};

// Writes the window's functions and decorations into _MOTIF_WM_HINTS just before it is mapped:
// for a window without title-bar buttons Qt names no functions, which a window manager may
// take as all of them, closing included.
class TitleBarHints final : public QObject
{
public:
    TitleBarHints(QWidget *window, WindowStyle style)
        : QObject(window)
        , m_style(style)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            apply(static_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    void apply(QWidget *window) const
    {
#if QT_CONFIG(xcb)
        // Other platforms (offscreen among them) may answer for X11 without being on it.
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        // Leaves before the window has a native handle, since winId() below names the X11 window
        // that gets the property.
        if (!x11 || QGuiApplication::platformName() != u"xcb" || !window->windowHandle())
            return;
        xcb_connection_t *connection = x11->connection();
        static const char name[] = "_MOTIF_WM_HINTS";
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        if (!atom)
            return;
        // Only FixedNoControls is fixed in size and only SizableMaximizeOnly can be maximised; the
        // close and minimise bits are never set, so the window manager offers neither.
        const bool sizable = m_style != WindowStyle::FixedNoControls;
        const bool maximizable = m_style == WindowStyle::SizableMaximizeOnly;
        // Flags, functions, decorations, input mode and status. For FixedNoControls, for example,
        // the functions word is 4 (move only) and the decorations word is 2 | 8 = 10 (border and
        // title).
        const uint32_t hints[5] = { MotifFunctions | MotifDecorations,
            FunctionMove | (sizable ? FunctionResize : 0u) | (maximizable ? FunctionMaximize : 0u),
            DecorBorder | DecorTitle | (sizable ? DecorResizeHandle : 0u)
                | (maximizable ? DecorMaximize : 0u),
            0, 0 };
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
            atom->atom, atom->atom, 32, 5, hints);
        xcb_flush(connection);
        // The intern-atom reply is allocated by xcb and is released with free().
        std::free(atom);
#else
        Q_UNUSED(window);
#endif
    }

    WindowStyle m_style;
};
} // namespace

// CustomizeWindowHint drops Qt's default title-bar buttons, so the title bar shows only the title,
// plus a maximise button for SizableMaximizeOnly. Only a FixedNoControls window gets a fixed size;
// the other styles can be resized from the given size.
void setUpWindow(
    QWidget *window, const QString &caption, WindowStyle style, int widthTwips, int heightTwips)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style == WindowStyle::SizableMaximizeOnly)
        flags |= Qt::WindowMaximizeButtonHint;
    window->setWindowFlags(flags);
    new TitleBarHints(window, style);
    window->setWindowTitle(caption);
    const QSize size(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    if (style == WindowStyle::FixedNoControls)
        window->setFixedSize(size);
    else
        window->resize(size);
}

void centerOnScreen(QWidget *window)
{
    // Falls back to the primary screen when the window has none yet; with no screen at all the
    // window stays where it is.
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame geometry is centred, so the title bar is counted in the window's height.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

namespace {
// Qt takes the first of the families that is installed, so each list runs from the preferred
// typeface to fallbacks.
QFont mappedFont(const QStringList &families, double pointSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
} // namespace

// Traditional Chinese takes the Taiwan cut of the same typefaces: its characters have their own
// standard shapes.
QFont songTiFont(double pointSize, bool bold)
{
    // The language is read at each call, so a font made before the language changes keeps the
    // families it was made with.
    if (installedUiLanguage() == UiLanguage::TraditionalChinese)
        return mappedFont(
            { QStringLiteral("AR PL UMing TW"), QStringLiteral("Noto Serif CJK TC"),
                QStringLiteral("Noto Sans CJK TC"), QStringLiteral("AR PL UMing CN") },
            pointSize, bold);
    return mappedFont({ QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"),
                          QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                          QStringLiteral("WenQuanYi Zen Hei") },
        pointSize, bold);
}

QFont kaiTiFont(double pointSize, bool bold)
{
    if (installedUiLanguage() == UiLanguage::TraditionalChinese)
        return mappedFont({ QStringLiteral("AR PL UKai TW"), QStringLiteral("Noto Serif CJK TC"),
                              QStringLiteral("AR PL UKai CN") },
            pointSize, bold);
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
    // Reached only for a value outside the enum, which gives a null pixmap that the callers below
    // skip.
    return QPixmap();
}

QPixmap programIcon(int size)
{
    // Sizes of 16 and below take the 16-pixel icon; any larger size takes the 32-pixel one.
    return QPixmap(size <= 16 ? QStringLiteral(":/pictures/icon-16.png")
                              : QStringLiteral(":/pictures/icon-32.png"));
}

namespace {
// The texture and its mirror images, two by two: repeated, its edges meet their own mirror
// image, so the grain runs on without a seam.
QPixmap seamlessWood(Wood size)
{
    // One cache entry per size. If Qt's pixmap cache drops the entry, the tile is simply built
    // again.
    const QString key = QStringLiteral("quilvane-seamless-wood-%1").arg(int(size));
    QPixmap tile;
    if (QPixmapCache::find(key, &tile))
        return tile;
    const QImage picture = woodPicture(size).toImage();
    // A picture that fails to load yields a null pixmap, which is not cached.
    if (picture.isNull())
        return tile;
    // The tile is twice the picture in each direction: the 800x600 picture gives a 1600x1200 tile.
    QImage tiled(picture.size() * 2, picture.format());
    QPainter painter(&tiled);
    painter.drawImage(0, 0, picture);
    painter.drawImage(picture.width(), 0, picture.mirrored(true, false));
    painter.drawImage(0, picture.height(), picture.mirrored(false, true));
    painter.drawImage(picture.width(), picture.height(), picture.mirrored(true, true));
    painter.end();
    tile = QPixmap::fromImage(tiled);
    QPixmapCache::insert(key, tile);
    return tile;
}
} // namespace

void setWoodBackground(QWidget *widget, Wood size)
{
    const QPixmap picture = seamlessWood(size);
    if (picture.isNull())
        return;
    QPalette palette = widget->palette();
    // A brush with a pixmap repeats it across the whole window background, and autofill makes the
    // widget paint it.
    palette.setBrush(QPalette::Window, QBrush(picture));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setGraphicalStyle(QAbstractButton *button, Wood size)
{
    // Uses the picture itself, not the mirrored tile.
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

void setToggleLook(QAbstractButton *button)
{
    // normal is the palette at the time of the call, so any palette change made later is replaced
    // at the next toggle.
    const QPalette normal = button->palette();
    QPalette set = normal;
    // A cool blue, unlike the wood around the button and the white of a button not set.
    set.setColor(QPalette::Button, QColor(120, 170, 240));
    set.setColor(QPalette::ButtonText, Qt::black);
    const auto show
        = [button, normal, set](bool checked) { button->setPalette(checked ? set : normal); };
    QObject::connect(button, &QAbstractButton::toggled, button, show);
    show(button->isChecked());
}

HoverEmphasis::HoverEmphasis(QWidget *window, std::initializer_list<QAbstractButton *> buttons)
    : QObject(window)
    , m_window(window)
    , m_buttons(buttons)
{
    // Mouse tracking makes the window receive moves without a pressed button, so the pointer
    // leaving the buttons is seen.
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
    // Only a move over bare window area, where no child lies under the pointer, clears the bold;
    // entering or moving over a watched button makes that button bold.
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

RoleChangeGuard::RoleChangeGuard(QObject *parent, std::initializer_list<QAbstractButton *> buttons)
    : QObject(parent)
    , m_buttons(buttons)
{
    for (QAbstractButton *button : m_buttons)
        button->installEventFilter(this);
}

// Restarts the clock that eventFilter measures, for use when a button changes what it does.
void RoleChangeGuard::changed()
{
    m_sinceChange.start();
}

bool RoleChangeGuard::eventFilter(QObject *watched, QEvent *event)
{
    // Within one double-click interval after changed(), mouse presses, releases and double-clicks
    // on the buttons are swallowed, so the second click of a double click cannot trigger the
    // button's new role. Before the first call to changed() the clock is invalid and nothing is
    // swallowed.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (m_sinceChange.isValid()
            && m_sinceChange.elapsed() < QApplication::doubleClickInterval())
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quilvane
