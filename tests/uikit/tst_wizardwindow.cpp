#include "uikit/wizard.h"

#include "fakeplatform.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

using namespace quilvane;

namespace {
// A wizard window with or without a back button, counting its clicks.
class WindowWithBack : public WizardWindow
{
public:
    explicit WindowWithBack(bool withBack)
        : WizardWindow(Services())
    {
        if (!withBack)
            return;
        back = new QPushButton(QStringLiteral("返  回"), this);
        connect(back, &QPushButton::clicked, this, [this] {
            ++backClicks;
            hide();
        });
        setBackButton(back);
    }
    QPushButton *back = nullptr;
    int backClicks = 0;
};

// A close from the title bar, delivered as the window system delivers it.
bool closeFromTitleBar(QWidget *window)
{
    QCloseEvent fromTitleBar;
    QSpontaneKeyEvent::setSpontaneous(&fromTitleBar);
    qApp->notify(window, &fromTitleBar);
    return fromTitleBar.isAccepted();
}
} // namespace

// What every wizard window gets from its base: where it first appears, that a close from the
// title bar is its back button's click, and messages and progress that work without a message
// box or a progress window.
class WizardWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placement_data();
    void placement();
    void titleBarCloseIsTheBackButton_data();
    void titleBarCloseIsTheBackButton();
    void messagesAndProgress();
};

void WizardWindowTest::placement_data()
{
    QTest::addColumn<bool>("keepsPosition");
    QTest::newRow("centred on first show") << false;
    QTest::newRow("at its stored position") << true;
}

void WizardWindowTest::placement()
{
    QFETCH(bool, keepsPosition);
    WizardWindow window(Services(),
        keepsPosition ? WizardWindow::Placement::AsStored
                      : WizardWindow::Placement::CentredOnFirstShow);
    window.resize(200, 100);
    window.move(7, 9);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    if (keepsPosition)
        QCOMPARE(window.pos(), QPoint(7, 9));
    else
        QVERIFY2((window.frameGeometry().center() - screenCentre).manhattanLength() <= 2,
            qPrintable(QStringLiteral("%1,%2").arg(window.x()).arg(window.y())));

    // Moved by the user and shown again: it stays where the user put it.
    window.hide();
    window.move(11, 13);
    window.show();
    QCOMPARE(window.pos(), QPoint(11, 13));
}

void WizardWindowTest::titleBarCloseIsTheBackButton_data()
{
    QTest::addColumn<bool>("withBack");
    QTest::addColumn<bool>("backEnabled");
    QTest::addColumn<int>("backClicks");
    QTest::newRow("no back button: stays open") << false << false << 0;
    QTest::newRow("back button: clicked") << true << true << 1;
    QTest::newRow("back button disabled: stays open") << true << false << 0;
}

void WizardWindowTest::titleBarCloseIsTheBackButton()
{
    QFETCH(bool, withBack);
    QFETCH(bool, backEnabled);
    QFETCH(int, backClicks);
    WindowWithBack window(withBack);
    if (window.back)
        window.back->setEnabled(backEnabled);
    window.show();
    // The event itself is refused: the back button alone decides what happens.
    QVERIFY(!closeFromTitleBar(&window));
    QCOMPARE(window.backClicks, backClicks);
    QCOMPARE(window.isVisible(), backClicks == 0);

    // The program's own shutdown still closes it.
    window.show();
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
    QCOMPARE(window.backClicks, backClicks);
}

void WizardWindowTest::messagesAndProgress()
{
    WizardWindow bare { Services() };
    bare.showMessage(QStringLiteral("无人接收")); // no message box: nothing happens
    const std::unique_ptr<ProgressSink> silent = bare.createProgress();
    QVERIFY(silent);
    silent->begin(QStringLiteral("正在更名……"), 2, true);
    QVERIFY(silent->step(1));
    silent->end();

    FakeMessages messages;
    QuietProgress progress;
    Services services;
    services.messages = &messages;
    services.progress = &progress;
    WizardWindow window(services);
    window.showMessage(QStringLiteral("更名成功！"));
    QCOMPARE(messages.shown, QStringList { QStringLiteral("更名成功！") });
    QVERIFY(window.createProgress());
}

QTEST_MAIN(WizardWindowTest)
#include "tst_wizardwindow.moc"
