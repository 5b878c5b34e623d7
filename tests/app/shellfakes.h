#pragma once

#include "fakeplatform.h"
#include "uikit/platform.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QUrl>
#include <QWidget>

using namespace quilvane;

class FakeLinkOpener : public LinkOpener
{
public:
    QList<QUrl> opened;
    void open(const QUrl &url) override { opened.append(url); }
};

class FakeSystemInfo : public SystemInfoLauncher
{
public:
    bool result = false;
    int starts = 0;
    bool start() override
    {
        ++starts;
        return result;
    }
};

// Texts of window's labels, buttons and frames that do not fit their boxes, or boxes that
// stick out of what their parent shows: the list a user would see clipped.
inline QStringList clippedTexts(const QWidget *window)
{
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
            const QSize needed = label->wordWrap()
                ? QSize(label->width(), label->heightForWidth(label->width()))
                : metrics.size(0, text);
            fits = needed.width() <= label->width() && needed.height() <= label->height();
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            // The ink of the caption inside the button's frame.
            text = button->text();
            const QRect ink = metrics.tightBoundingRect(QString(text).remove(QLatin1Char('&')));
            fits = ink.width() <= button->width() - 4 && ink.height() <= button->height() - 4;
        } else if (const auto *frame = qobject_cast<const QGroupBox *>(widget)) {
            text = frame->title();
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
