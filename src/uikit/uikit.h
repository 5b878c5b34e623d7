#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <initializer_list>
#include <vector>

class QAbstractButton;
class QLabel;
class QPushButton;
class QRect;
class QWidget;

namespace quilvane {

// Small helpers every window uses, so positions and sizes stay in twips as designed.

QString applicationTitle();
// The installed desktop entry's name without ".desktop": the program's id on the desktop.
QString desktopEntryName();
// The logic words a message as the command line prints it, after "quilvane-cli: " and in lower
// case; a window opens each of its lines with a capital.
QString openedWithCapitals(QString text);

// 15 twips per pixel at 96 dpi; Qt scales pixels for high-dpi screens.
constexpr int twipsToPixels(int twips)
{
    return (twips * 2 + 15) / 30;
}
void placeTwips(QWidget *widget, int left, int top, int width, int height);
void placeTwips(QWidget *widget, const QRect &twips); // left, top, width, height

// The one set of control factories: each control gets its original name as objectName and its
// place in twips (left, top, width, height).

// A label with its plain text from the top-left corner.
QLabel *createLabel(QWidget *parent, const QString &name, const QString &text, const QRect &twips);
// A label on a wizard's texture: transparent, its text wrapped at words.
QLabel *createWrappingLabel(
    QWidget *parent, const QString &name, const QString &text, const QRect &twips);
// Keeps a label's or button's whole text inside it, in every language: when the text does not
// fit at the widget's font, it takes a smaller size of the same family (down to two thirds),
// each time it is shown or painted, so a text set later fits too. The factories below make
// every label and button fit.
void keepTextWhole(QWidget *widget);
// Whether text fits widget at font: a label's contents rect (wrapped at words when it wraps,
// no latin word cut), a button's contents.
bool textFits(const QWidget *widget, const QFont &font);

// Turns a label into an opaque white box, unlike the transparent ones on the texture.
void setOpaqueWhite(QLabel *label);
// A push button; in a dialog it keeps the dialog's default-button behaviour.
QPushButton *createButton(
    QWidget *parent, const QString &name, const QString &caption, const QRect &twips);

enum class WindowStyle {
    FixedNoControls, // fixed border, no title-bar buttons
    SizableNoControls, // sizable border, no title-bar buttons
    SizableMaximizeOnly // sizable, maximise button only (no close, no minimise)
};
// Caption, title-bar buttons and the client size in twips. On X11 the window manager is also
// told the window's functions (moving, resizing, maximising; never closing or minimising), so
// that it offers no button the window has not got.
void setUpWindow(
    QWidget *window, const QString &caption, WindowStyle style, int widthTwips, int heightTwips);
void centerOnScreen(QWidget *window);

// The fonts the windows were designed with, mapped to installed families.
QFont songTiFont(double pointSize, bool bold = false); // 宋体
QFont kaiTiFont(double pointSize, bool bold = false); // 楷体_GB2312
QFont timesFont(double pointSize, bool bold = false); // Times New Roman
QFont consoleFont(double pointSize, bool bold = false); // Lucida Console

// The wood-grain texture in its three sizes, and the program icon.
enum class Wood { Large, Medium, Small }; // 800 × 600, 290 × 302, 169 × 63 pixels
QPixmap woodPicture(Wood size);
QPixmap programIcon(int size); // 32 or 16
// Paints the texture behind the widget from its top-left corner; beyond the texture's own size
// it goes on mirrored, so that no seam shows where it repeats.
void setWoodBackground(QWidget *widget, Wood size);
// A "graphical style" button: the texture behind its caption.
void setGraphicalStyle(QAbstractButton *button, Wood size);
// A checkable button that stays pressed while it is set: set, it is drawn in a colour of its
// own, so that it is told from the others at a glance.
void setToggleLook(QAbstractButton *button);

// Hover emphasis: a button's caption turns bold while the mouse is over it; moving over the
// window's own background sets every one back to normal weight.
class HoverEmphasis : public QObject
{
    Q_OBJECT
public:
    HoverEmphasis(QWidget *window, std::initializer_list<QAbstractButton *> buttons);
    void reset();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    std::vector<QAbstractButton *> m_buttons;
};

// Buttons that take turns in one place (OK and Undo): for the double-click interval after
// they change places, mouse clicks on them are dropped, so the second click of a double click
// never lands on the button that has just taken the first one's place.
class RoleChangeGuard : public QObject
{
    Q_OBJECT
public:
    RoleChangeGuard(QObject *parent, std::initializer_list<QAbstractButton *> buttons);
    // The buttons have just changed places.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<QAbstractButton *> m_buttons;
    QElapsedTimer m_sinceChange;
};

} // namespace quilvane
