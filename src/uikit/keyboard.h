#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class QPushButton;
class QWidget;

namespace quilvane {

// The captions that recur across the windows, in the language of the run.
enum class CommonCaption {
    Next,
    Previous,
    Back, // leaves the wizard for the main window
    Ok,
    OkWide, // the background changer's wider "OK"
    ChoosePages,
    ChooseImages,
    ChooseFiles,
    StartRename,
    RenameSubfolders,
    ChosenFiles,
    ChosenFolder,
    Undo
};
QString commonCaption(CommonCaption caption);

// The access key a common caption has in every language (Alt+N for Next, Alt+B for Back, and
// so on), for a translation that does not mark it with "&"; empty for any other caption.
QKeySequence accessKeyFor(const QString &caption);

// Keyboard use of one window. Tab and Shift+Tab visit the controls in the order given, leaving
// out hidden and disabled ones; each button gets its caption's access key, and Enter presses the
// button that has the focus. Where the window has them, Enter elsewhere presses the default
// button and Escape the cancel button, when they are enabled. A key held down does no more than
// its first press: holding Enter cannot run on through the windows of a wizard into a change.
class KeyboardUse : public QObject
{
    Q_OBJECT
public:
    KeyboardUse(QWidget *window, const QList<QWidget *> &order,
        QPushButton *defaultButton = nullptr, QPushButton *cancelButton = nullptr);
    // Controls made after the window, visited after those given so far.
    void add(const QList<QWidget *> &controls);

    // The control after from (before it when backwards) that can take the focus now; the first
    // (last) one when from is none of them.
    QWidget *nextInOrder(const QWidget *from, bool forward) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int indexOf(const QWidget *focused) const;

    QWidget *m_window;
    QList<QWidget *> m_order;
    QPushButton *m_defaultButton;
    QPushButton *m_cancelButton;
};

} // namespace quilvane
