#pragma once

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

// What a keyboard user meets in a window: where Tab leads and what a key press does.

// The name a control goes by: the nearest named widget, so a tab widget's tab bar answers with
// the tab widget's name.
inline QString controlName(const QWidget *widget)
{
    while (widget
        && (widget->objectName().isEmpty()
            || widget->objectName().startsWith(QLatin1String("qt_"))))
        widget = widget->parentWidget();
    return widget ? widget->objectName() : QString();
}

// Shows the window and makes it the active one, as the window system does for a new window.
inline bool activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// A key pressed and released where the focus is.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// The controls Tab (or Shift+Tab) visits, starting with the one that has the focus, until the
// focus comes back to it.
inline QStringList tabSequence(bool backwards = false)
{
    QStringList names;
    QWidget *start = QApplication::focusWidget();
    QWidget *focus = start;
    for (int i = 0; focus && i < 30; ++i) {
        names.append(controlName(focus));
        if (backwards)
            press(Qt::Key_Backtab, Qt::ShiftModifier);
        else
            press(Qt::Key_Tab);
        focus = QApplication::focusWidget();
        if (focus == start)
            break;
    }
    return names;
}

// The same list read from its first entry backwards: what Shift+Tab should visit.
inline QStringList reversedCycle(const QStringList &forward)
{
    QStringList backward { forward.value(0) };
    for (qsizetype i = forward.size() - 1; i > 0; --i)
        backward.append(forward.at(i));
    return backward;
}
