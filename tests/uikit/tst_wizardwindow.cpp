#include "uikit/uikit.h"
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
// title bar is its back button's click, messages and progress that work without a message box
// or a progress window, and a wood texture without seams.
class WizardWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placement_data();
    void placement();
    void titleBarCloseIsTheBackButton_data();
    void titleBarCloseIsTheBackButton();
    void messagesAndProgress();
    void woodRepeatsWithoutSeam();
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

void WizardWindowTest::woodRepeatsWithoutSeam()
{
    // Where the 800-pixel texture repeats, each side meets its own mirror image.
    QWidget wide;
    wide.resize(1700, 40);
    setWoodBackground(&wide, Wood::Large);
    const QImage shot = wide.grab().toImage();
    QCOMPARE(shot.width(), 1700);
    for (const int edge : { 800, 1600 }) {
        for (int y = 0; y < shot.height(); y += 7)
            QCOMPARE(shot.pixel(edge, y), shot.pixel(edge - 1, y));
    }
    // Below its own size the texture is shown as it is.
    QCOMPARE(shot.copy(0, 0, 800, 40),
        woodPicture(Wood::Large).toImage().copy(0, 0, 800, 40).convertToFormat(shot.format()));
}

QTEST_MAIN(WizardWindowTest)
#include "tst_wizardwindow.moc"
