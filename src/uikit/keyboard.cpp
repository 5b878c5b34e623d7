/*
 * Gives a window its keyboard handling. KeyboardUse watches key presses on the window and on each
 * control in its order, keeps Tab inside that order, and turns Enter and Escape that no control
 * took into clicks of the default and cancel buttons. The captions table gives each shared caption
 * its translatable text and access key. commonCaption reads the table by enum index, and
 * accessKeyFor searches it by translated text. KeyboardUse is parented to the window, so it lives
 * as long as the window.
 */
#include "uikit/keyboard.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace quilvane {

namespace {
// Where the focus goes when a control is given it.
QWidget *focusTarget(QWidget *widget)
{
    // Follows the focus proxies to the last one, the widget that really receives focus when widget
    // is given it.
    while (widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

bool canTakeFocus(QWidget *widget)
{
    QWidget *target = focusTarget(widget);
    // Only controls reachable by Tab count, so hidden, disabled or click-only controls are passed
    // over.
    return target->isVisible() && target->isEnabled() && (target->focusPolicy() & Qt::TabFocus);
}

bool isEnter(const QKeyEvent *key)
{
    // Key_Return is the main keyboard's key and Key_Enter the keypad's, and both act the same.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}
} // namespace

namespace {
struct CommonCaptionEntry
{
    struct
    {
        const char *source;
        const char *disambiguation;
    } text;
    Qt::Key key;
};

// Indexed by CommonCaption. The English captions mark their key with "&"; a translation that
// leaves the mark out still gets the key.
constexpr CommonCaptionEntry commonCaptions[] = {
    { QT_TRANSLATE_NOOP3("Captions", "&Next", "go to the next window"), Qt::Key_N },
    { QT_TRANSLATE_NOOP3("Captions", "&Back", "go to the previous window"), Qt::Key_B },
    { QT_TRANSLATE_NOOP3("Captions", "&Return", "leave the wizard for the main window"),
        Qt::Key_R },
    { QT_TRANSLATE_NOOP3("Captions", "&OK", "confirm a question"), Qt::Key_O },
    { QT_TRANSLATE_NOOP3("Captions", "&OK", "confirm a change, wide caption"), Qt::Key_O },
    { QT_TRANSLATE_NOOP3("Captions", "&Choose...", "open the file dialog for pages"),
        Qt::Key_C },
    { QT_TRANSLATE_NOOP3("Captions", "&Choose...", "open the file dialog for images"),
        Qt::Key_C },
    { QT_TRANSLATE_NOOP3("Captions", "&Choose...", "open the file dialog for files"),
        Qt::Key_C },
    { QT_TRANSLATE_NOOP3("Captions", "&Start", "start renaming"), Qt::Key_S },
    { QT_TRANSLATE_NOOP3("Captions", "Subfol&ders too", "also rename the sub-folders"), Qt::Key_D },
    { QT_TRANSLATE_NOOP3("Captions", "Chosen &files", "rename the chosen files"), Qt::Key_F },
    { QT_TRANSLATE_NOOP3("Captions", "A fol&der", "rename a folder's contents"), Qt::Key_D },
    { QT_TRANSLATE_NOOP3("Captions", "&Undo", "take the change back"), Qt::Key_U },
};
} // namespace

QString commonCaption(CommonCaption caption)
{
    const CommonCaptionEntry &entry = commonCaptions[int(caption)];
    // The disambiguation is passed so that the two "&OK" and three "&Choose..." rows can be
    // translated apart.
    return QCoreApplication::translate("Captions", entry.text.source, entry.text.disambiguation);
}

QKeySequence accessKeyFor(const QString &caption)
{
    // The caption is compared with each row's translated text, and the first match gives the key.
    // Rows with equal text carry equal keys here.
    for (const CommonCaptionEntry &entry : commonCaptions) {
        const QString text
            = QCoreApplication::translate("Captions", entry.text.source, entry.text.disambiguation);
        if (caption == text)
            return QKeySequence(Qt::ALT | entry.key);
    }
    return QKeySequence();
}

KeyboardUse::KeyboardUse(QWidget *window, const QList<QWidget *> &order, QPushButton *defaultButton,
    QPushButton *cancelButton)
    : QObject(window)
    , m_window(window)
    , m_defaultButton(defaultButton)
    , m_cancelButton(cancelButton)
{
    // The window itself is watched, so Enter and Escape that no control took still reach the
    // filter.
    window->installEventFilter(this);
    add(order);
    if (m_defaultButton)
        m_defaultButton->setDefault(true);
}

void KeyboardUse::add(const QList<QWidget *> &controls)
{
    for (QWidget *control : controls) {
        if (!control)
            continue;
        // Each control is linked after the one before it, so the widgets' own tab order follows
        // the list.
        if (!m_order.isEmpty())
            QWidget::setTabOrder(m_order.last(), control);
        m_order.append(control);
        control->installEventFilter(this);
        // The proxy is watched too, because key presses go to the widget that actually holds
        // focus.
        if (focusTarget(control) != control)
            focusTarget(control)->installEventFilter(this);
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            // A caption with its own "&" already has a mnemonic, so only captions without one get
            // the table's key. A caption not in the table gets an empty sequence.
            if (QKeySequence::mnemonic(button->text()).isEmpty())
                button->setShortcut(accessKeyFor(button->text()));
        }
        // With autoDefault, a focused push button takes Enter itself before Enter reaches the
        // window.
        if (auto *button = qobject_cast<QPushButton *>(control))
            button->setAutoDefault(true);
    }
}

int KeyboardUse::indexOf(const QWidget *focused) const
{
    for (qsizetype i = 0; i < m_order.size(); ++i) {
        // A control's focus proxy also counts, since that is the widget reported as focused.
        if (m_order.at(i) == focused || focusTarget(m_order.at(i)) == focused)
            return int(i);
    }
    return -1;
}

QWidget *KeyboardUse::nextInOrder(const QWidget *from, bool forward) const
{
    const int count = int(m_order.size());
    const int at = indexOf(from);
    for (int step = 1; step <= count; ++step) {
        // When from is outside the order, forward starts at the first control and backward at the
        // last. Otherwise the index wraps: with count 4 and at 0, a backward step 1 gives ((0 - 1)
        // % 4 + 4) % 4 = 3.
        const int i = at < 0 ? (forward ? step - 1 : count - step)
                             : ((at + (forward ? step : -step)) % count + count) % count;
        if (canTakeFocus(m_order.at(i)))
            return m_order.at(i);
    }
    // Null comes back when no control in the order can take focus.
    return nullptr;
}

bool KeyboardUse::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = isEnter(key);
    const bool escape = key->key() == Qt::Key_Escape;
    // A held Enter or Escape is swallowed after its first press, so holding the key clicks a
    // button only once.
    if ((enter || escape) && key->isAutoRepeat())
        return true;
    // The keypad modifier is dropped, so keypad Enter counts as Enter with no modifiers.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;

    // Tab stays within the window's order, so a control outside it (the browser view of the
    // preview) never traps the focus.
    const bool tab = key->key() == Qt::Key_Tab && !(modifiers & ~Qt::ShiftModifier);
    const bool backtab = key->key() == Qt::Key_Backtab && !(modifiers & ~Qt::ShiftModifier);
    // Only presses on controls are redirected. The press is swallowed even when no control can
    // take focus.
    if ((tab || backtab) && watched != m_window) {
        // Shift+Tab usually arrives as Backtab, and a Tab with Shift is also treated as backward.
        const bool forward = tab && !(modifiers & Qt::ShiftModifier);
        if (QWidget *next = nextInOrder(static_cast<QWidget *>(watched), forward))
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

    // Enter and Escape that no control took reach the window.
    if (watched != m_window || modifiers != Qt::NoModifier || !(enter || escape))
        return QObject::eventFilter(watched, event);
    // Enter clicks the default button and Escape the cancel button. A missing, hidden or disabled
    // button lets the key through.
    QPushButton *button = enter ? m_defaultButton : m_cancelButton;
    if (!button || !button->isVisible() || !button->isEnabled())
        return QObject::eventFilter(watched, event);
    button->click();
    return true;
}

} // namespace quilvane
