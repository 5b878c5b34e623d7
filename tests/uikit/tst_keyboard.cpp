/*
 * Checks the keyboard handling that KeyboardUse adds to a window, using a small window built from
 * the same kinds of controls a wizard has. Each test builds a fresh Window, activates it, puts the
 * focus somewhere and then presses keys, or asks for the tab sequence, through the helpers from
 * keyboardprobe.h. Every button appends its object name to the window's pressed list when clicked,
 * so each test ends by comparing that list with the clicks it expects. Data rows cover Enter,
 * Escape, auto-repeat and Alt access keys, each with the default button enabled or disabled.
 */
#include "uikit/keyboard.h"

#include "keyboardprobe.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace quilvane;

namespace {
// A wizard-like window: a name box, then 返  回, a hidden button, 上一步 and 下一步, with a
// focusable view outside the order (as the preview's browser view is).
struct Window
{
    // KeyboardUse is built last, once every control it is given exists. The rows below expect
    // Enter to press next and Escape to press back, the two buttons passed after the list.
    Window()
    {
        window.setObjectName(QStringLiteral("window"));
        window.resize(300, 200);
        box = new QLineEdit(&window);
        box->setObjectName(QStringLiteral("box"));
        // The name is a string literal, so the pointer captured for the click handler stays valid
        // for the whole test.
        const auto button = [this](const char *name, const QString &caption) {
            auto *b = new QPushButton(caption, &window);
            b->setObjectName(QLatin1String(name));
            QObject::connect(b, &QPushButton::clicked, &window,
                [this, name] { pressed.append(QLatin1String(name)); });
            return b;
        };
        back = button("back", QStringLiteral("返  回"));
        hidden = button("hidden", QStringLiteral("确定"));
        // It stays in the list given to KeyboardUse but is hidden, so the tab order and the Alt+O
        // row both expect it to be passed over.
        hidden->hide();
        previous = button("previous", QStringLiteral("上一步"));
        next = button("next", QStringLiteral("下一步"));
        outside = new QWidget(&window);
        outside->setObjectName(QStringLiteral("outside"));
        // It can take the focus but is not in the list, and the expected tab order leaves it out.
        outside->setFocusPolicy(Qt::StrongFocus);
        new KeyboardUse(&window, { box, back, hidden, previous, next }, next, back);
    }

    QWidget window;
    QLineEdit *box;
    QPushButton *back;
    QPushButton *hidden;
    QPushButton *previous;
    QPushButton *next;
    QWidget *outside;
    QStringList pressed;
};
} // namespace

class KeyboardTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tabFollowsTheOrder();
    void enterAndEscape_data();
    void enterAndEscape();
    void accessKeys_data();
    void accessKeys();
};

void KeyboardTest::tabFollowsTheOrder()
{
    Window w;
    QVERIFY(activate(&w.window));
    w.box->setFocus();
    const QStringList order { "box", "back", "previous", "next" };
    QCOMPARE(tabSequence(), order);
    // Going backwards visits the same controls in the reverse cycle.
    QCOMPARE(tabSequence(true), reversedCycle(order));
    // A disabled button drops out of the tab order without the order being set again.
    w.previous->setEnabled(false);
    QCOMPARE(tabSequence(), QStringList({ "box", "back", "next" }));
    // Moving the focus with Tab never clicks anything.
    QVERIFY(w.pressed.isEmpty());
}

void KeyboardTest::enterAndEscape_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("held"); // an auto-repeated press of a key held down
    QTest::addColumn<bool>("nextEnabled");
    QTest::addColumn<QStringList>("pressed");

    // The rows where no button may be clicked.
    const QStringList none;
    QTest::newRow("Enter in the box presses the default")
        << "box" << int(Qt::Key_Return) << false << true << QStringList { "next" };
    QTest::newRow("the keypad's Enter too")
        << "box" << int(Qt::Key_Enter) << false << true << QStringList { "next" };
    QTest::newRow("Enter on a button presses that button")
        << "previous" << int(Qt::Key_Return) << false << true << QStringList { "previous" };
    QTest::newRow("Escape presses the cancel button")
        << "box" << int(Qt::Key_Escape) << false << true << QStringList { "back" };
    QTest::newRow("Escape on another button too")
        << "next" << int(Qt::Key_Escape) << false << true << QStringList { "back" };
    // Enter finds the default disabled and falls through to nothing, not to another button.
    QTest::newRow("a disabled default is not pressed")
        << "box" << int(Qt::Key_Return) << false << false << none;
    QTest::newRow("held Enter in the box") << "box" << int(Qt::Key_Return) << true << true << none;
    QTest::newRow("held Enter on a button")
        << "previous" << int(Qt::Key_Return) << true << true << none;
    QTest::newRow("held Escape") << "box" << int(Qt::Key_Escape) << true << true << none;
}

void KeyboardTest::enterAndEscape()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, held);
    QFETCH(bool, nextEnabled);
    QFETCH(QStringList, pressed);

    Window w;
    QVERIFY(activate(&w.window));
    w.next->setEnabled(nextEnabled);
    w.window.findChild<QWidget *>(focus)->setFocus();
    // The keypad's Enter arrives with the keypad modifier, so it is sent that way.
    const Qt::KeyboardModifiers modifiers
        = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    if (held) {
        // The first press went by long ago; these are the repeats.
        for (int i = 0; i < 3; ++i) {
            // The last argument marks the press as an auto-repeat. None of the three repeats may
            // click, whatever key it is.
            QKeyEvent repeat(QEvent::KeyPress, key, modifiers, QString(), true);
            // Sent straight to the focused control, as the window system would deliver it.
            QApplication::sendEvent(QApplication::focusWidget(), &repeat);
        }
    } else {
        press(Qt::Key(key), modifiers);
    }
    QCOMPARE(w.pressed, pressed);
}

void KeyboardTest::accessKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("nextEnabled");
    QTest::addColumn<QStringList>("pressed");
    QTest::newRow("Alt+N: 下一步") << int(Qt::Key_N) << true << QStringList { "next" };
    QTest::newRow("Alt+B: 上一步") << int(Qt::Key_B) << true << QStringList { "previous" };
    // The two spaces in the caption do not stop its access key from working.
    QTest::newRow("Alt+R: 返  回") << int(Qt::Key_R) << true << QStringList { "back" };
    QTest::newRow("Alt+N, 下一步 disabled") << int(Qt::Key_N) << false << QStringList();
    // A hidden button's access key does nothing.
    QTest::newRow("Alt+O: 确定 hidden") << int(Qt::Key_O) << true << QStringList();
}

void KeyboardTest::accessKeys()
{
    QFETCH(int, key);
    QFETCH(bool, nextEnabled);
    QFETCH(QStringList, pressed);

    Window w;
    QVERIFY(activate(&w.window));
    w.next->setEnabled(nextEnabled);
    w.box->setFocus();
    press(Qt::Key(key), Qt::AltModifier);
    QTest::qWait(300); // a button pressed by its access key goes down for a moment first
    QCOMPARE(w.pressed, pressed);
    // The captions stay as they are.
    QCOMPARE(w.next->text(), QStringLiteral("下一步"));
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
