#include "uikit/wizard.h"

#include "fakeplatform.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

using namespace quilvane;

// What every wizard window gets from its base: where it first appears, that only its own
// buttons leave it, and messages and progress that work without a message box or a progress
// window.
class WizardWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placement_data();
    void placement();
    void onlyTheProgramClosesIt();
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

void WizardWindowTest::onlyTheProgramClosesIt()
{
    WizardWindow window { Services() };
    window.show();
    QCloseEvent fromTitleBar;
    QSpontaneKeyEvent::setSpontaneous(&fromTitleBar);
    qApp->notify(&window, &fromTitleBar); // as the window system delivers it
    QVERIFY(!fromTitleBar.isAccepted());
    QVERIFY(window.isVisible());

    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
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
