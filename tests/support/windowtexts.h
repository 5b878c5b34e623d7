#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

// Texts of a window's labels, buttons, frames and tabs that do not fit their boxes, or boxes
// that stick out of what their parent shows: the list a user would see clipped. A wrapped
// label must not break a latin word either (Chinese breaks between any two characters).
inline QStringList clippedTexts(const QWidget *window)
{
    static const QRegularExpression latinWord(QStringLiteral("[\\x{21}-\\x{2e7f}]+"));
    QStringList clipped;
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window))
            continue;
        QString text;
        bool fits = true;
        const QFontMetrics metrics(widget->font());
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            text = label->text();
            if (text.isEmpty())
                continue;
            const QRect box = label->contentsRect();
            const QSize needed = label->wordWrap()
                ? QSize(box.width(), label->heightForWidth(label->width()))
                : metrics.size(0, text);
            fits = needed.width() <= box.width()
                && needed.height() <= (label->wordWrap() ? label->height() : box.height());
            if (label->wordWrap()) {
                for (const QRegularExpressionMatch &word : latinWord.globalMatch(text))
                    fits = fits && metrics.horizontalAdvance(word.captured()) <= box.width();
            }
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            // The ink of the caption inside the button's frame.
            text = button->text();
            const QRect ink = metrics.tightBoundingRect(QString(text).remove(QLatin1Char('&')));
            fits = ink.width() <= button->width() - 4 && ink.height() <= button->height() - 4;
        } else if (const auto *frame = qobject_cast<const QGroupBox *>(widget)) {
            text = frame->title();
            fits = metrics.horizontalAdvance(text) <= frame->contentsRect().width();
        } else if (const auto *tabs = qobject_cast<const QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                const QString tab = tabs->tabText(i);
                if (metrics.horizontalAdvance(QString(tab).remove(QLatin1Char('&')))
                    > tabs->tabRect(i).width() - 4)
                    clipped.append(widget->objectName() + QLatin1String(" tab: ") + tab);
            }
            continue;
        } else {
            continue;
        }
        // Every box up to the window must show the whole control.
        bool inside = true;
        QRect box = widget->geometry();
        for (const QWidget *parent = widget->parentWidget(); parent && parent != window;
             parent = parent->parentWidget()) {
            inside = inside && parent->rect().contains(box);
            box.translate(parent->pos());
        }
        if (!fits || !inside)
            clipped.append(widget->objectName() + QLatin1String(": ") + text);
    }
    return clipped;
}

// The controls a screen reader can put the focus on that it cannot name: no accessible name,
// or a single letter ("A", "X"). Walks the window's accessible tree as an assistive tool does;
// the items inside lists and tables are named by their own text and are not controls.
inline QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    const auto walk = [&unnamed](QAccessibleInterface *node, const auto &self) -> void {
        if (!node || !node->isValid())
            return;
        const QAccessible::State state = node->state();
        const QObject *object = node->object();
        if (object && object->isWidgetType() && state.focusable && !state.invisible
            && !state.disabled) {
            // A combo box reports its current choice as its name; its own name is the one
            // set on it.
            QString name = node->role() == QAccessible::ComboBox
                ? static_cast<const QWidget *>(object)->accessibleName()
                : node->text(QAccessible::Name);
            name = name.remove(QLatin1Char('&')).trimmed();
            if (name.size() < 2)
                unnamed.append(
                    object->objectName() + QLatin1String(": '") + name + QLatin1Char('\''));
        }
        for (int i = 0; i < node->childCount(); ++i)
            self(node->child(i), self);
    };
    walk(QAccessible::queryAccessibleInterface(window), walk);
    return unnamed;
}
