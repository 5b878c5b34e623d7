/*
 * Drives the about window through its captions, its link look under the mouse and the focus, its
 * links, its ways of closing, the system-information button, its text fit and its keyboard order.
 * Each test opens a fresh window whose services point at fakes held by the fixture, acts on it by
 * mouse, keys or clicks, and then checks the fakes, the labels' look or whether the window has
 * gone. The fakes are shared by every test and row, so a test that reads one empties it first.
 * Tests that keep the window open delete it themselves; those that close it wait until the
 * QPointer turns null.
 */
#include "app/aboutwindow.h"
#include "keyboardprobe.h"
#include "shellfakes.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace quilvane;

class TestAboutWindow : public QObject
{
    Q_OBJECT

private slots:
    void showsTitleAndVersion();
    void linkLookFollowsTheMouse_data();
    void linkLookFollowsTheMouse();
    void linksOpenMailAndHomePage_data();
    void linksOpenMailAndHomePage();
    void closesAndGoes_data();
    void closesAndGoes();
    void systemInfo_data();
    void systemInfo();
    void nothingIsClipped();
    void keyboard_data();
    void keyboard();

private:
    // A shown about window; deleted on close.
    QPointer<AboutWindow> open()
    {
        // Every service points at a member fake, so what the window asked for can be read back
        // from those members after the action.
        Services services;
        services.messages = &m_messages;
        services.links = &m_links;
        services.systemInfo = &m_systemInfo;
        QPointer<AboutWindow> window = new AboutWindow(services);
        window->show();
        window->activateWindow();
        // Focus and key checks need the active window; a timeout only warns, so the checks that
        // follow report the failure.
        if (!QTest::qWaitForWindowActive(window))
            qWarning("about window not active");
        return window;
    }

    FakeMessages m_messages;
    FakeLinkOpener m_links;
    FakeSystemInfo m_systemInfo;
};

void TestAboutWindow::showsTitleAndVersion()
{
    QPointer<AboutWindow> window = open();
    QCOMPARE(window->windowTitle(), QStringLiteral("关于Quilvane"));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(),
        QStringLiteral("版本 2.5.1"));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(),
        QStringLiteral("Quilvane"));
    QCOMPARE(window->findChild<QAbstractButton *>(QStringLiteral("cmdSysInfo"))->text(),
        QStringLiteral("系统信息(&S)..."));
    QVERIFY(window->findChild<QLabel *>(QStringLiteral("Label2"))
                ->text()
                .startsWith(QLatin1String("Email:")));
    delete window;
}

void TestAboutWindow::linkLookFollowsTheMouse_data()
{
    // Each step names where the pointer moves to; "-" is the window's own background.
    QTest::addColumn<QStringList>("path");
    // Whether each link ends lit, that is, underlined and dark red, after the whole path.
    QTest::addColumn<bool>("mailLit");
    QTest::addColumn<bool>("homeLit");

    QTest::newRow("at load") << QStringList() << false << false;
    QTest::newRow("over the mail link") << QStringList { "Label2" } << true << false;
    QTest::newRow("over the home-page link") << QStringList { "Label4" } << false << true;
    // Only the window's own background turns a lit link back to normal; a button or another label
    // on the way keeps it lit.
    QTest::newRow("link, then background") << QStringList { "Label2", "-" } << false << false;
    QTest::newRow("one link to the other across the background")
        << QStringList { "Label2", "-", "Label4" } << false << true;
    QTest::newRow("link, then a button keeps it lit")
        << QStringList { "Label4", "cmdOK" } << false << true;
    QTest::newRow("link, then another label keeps it lit")
        << QStringList { "Label2", "lblTitle" } << true << false;
}

void TestAboutWindow::linkLookFollowsTheMouse()
{
    QFETCH(QStringList, path);
    QFETCH(bool, mailLit);
    QFETCH(bool, homeLit);

    QPointer<AboutWindow> window = open();
    // Start from a corner of the background, away from every step below.
    QTest::mouseMove(window->windowHandle(), QPoint(2, window->height() - 2));
    for (const QString &step : path) {
        QWidget *target
            = step == QLatin1String("-") ? window.data() : window->findChild<QWidget *>(step);
        QVERIFY(target);
        // The background point lies between the links, away from every control.
        const QPoint at
            = target == window ? QPoint(window->width() / 2, 5) : target->rect().center();
        // Keeps the background step honest: should a control ever cover that point, the row fails
        // instead of testing a move onto the control.
        QVERIFY(target != window || !window->childAt(at));
        // Moves go to the window handle in window coordinates, so the pointer leaves one widget
        // and enters the next as a real mouse would.
        QTest::mouseMove(window->windowHandle(), target == window ? at : target->mapTo(window, at));
    }
    const QColor darkRed(128, 0, 0);
    // Lit means an underline and text of (128, 0, 0); unlit means no underline and black text.
    for (const auto &[name, lit] : { std::pair { "Label2", mailLit }, { "Label4", homeLit } }) {
        auto *link = window->findChild<QLabel *>(QLatin1String(name));
        QCOMPARE(link->font().underline(), lit);
        QCOMPARE(link->palette().color(QPalette::WindowText), lit ? darkRed : QColor(Qt::black));
    }
    delete window;
}

void TestAboutWindow::linksOpenMailAndHomePage_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("url");

    QTest::newRow("mail") << "Label2"
                          << "mailto:sy@example.org?subject=Quilvane";
    QTest::newRow("home page") << "Label4"
                               << "http://sy.example.org";
}

void TestAboutWindow::linksOpenMailAndHomePage()
{
    QFETCH(QString, link);
    QFETCH(QString, url);

    // Emptied first, because the opener is shared by both rows; afterwards exactly one URL must
    // have arrived.
    m_links.opened.clear();
    QPointer<AboutWindow> window = open();
    auto *label = window->findChild<QLabel *>(link);
    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    QCOMPARE(m_links.opened, QList<QUrl> { QUrl(url) });
    // The label shows its target: the address for the mail link, the whole URL for the home page.
    QVERIFY(label->text().contains(
        url.contains(QLatin1String("mailto:")) ? QStringLiteral("sy@example.org") : url));
    // Opening a link leaves the about window open.
    QVERIFY(window->isVisible());
    delete window;
}

void TestAboutWindow::closesAndGoes_data()
{
    QTest::addColumn<int>("key"); // 0: click "确定"

    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("确定") << 0;
}

void TestAboutWindow::closesAndGoes()
{
    QFETCH(int, key);

    QPointer<AboutWindow> window = open();
    auto *ok = window->findChild<QPushButton *>(QStringLiteral("cmdOK"));
    // The OK button has the focus on opening, so both Esc and Return are sent straight to it.
    QCOMPARE(QApplication::focusWidget(), ok);
    if (key)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    else
        ok->click();
    // QTRY_VERIFY keeps processing events until the self-deleting window has gone and the pointer
    // reads null.
    QTRY_VERIFY(window.isNull());
}

void TestAboutWindow::systemInfo_data()
{
    QTest::addColumn<bool>("started");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("tool started") << true << QStringList();
    // A failed start shows exactly one message; a successful one shows none.
    QTest::newRow("no tool") << false << QStringList { QStringLiteral("此时系统信息不可用") };
}

void TestAboutWindow::systemInfo()
{
    QFETCH(bool, started);
    QFETCH(QStringList, messages);

    m_messages.shown.clear();
    m_systemInfo.starts = 0;
    m_systemInfo.result = started;
    QPointer<AboutWindow> window = open();
    window->findChild<QAbstractButton *>(QStringLiteral("cmdSysInfo"))->click();
    // One click starts the tool exactly once, whether or not the start succeeds.
    QCOMPARE(m_systemInfo.starts, 1);
    QCOMPARE(m_messages.shown, messages);
    QVERIFY(window->isVisible());
    delete window;
}

void TestAboutWindow::nothingIsClipped()
{
    QPointer<AboutWindow> window = open();
    // Every text that does not fit its control goes into the failure message, joined with " | ".
    const QStringList clipped = clippedTexts(window);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1String(" | "))));
    delete window;
}

void TestAboutWindow::keyboard_data()
{
    QTest::addColumn<QString>("focus"); // where the focus is when the key is pressed
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("result"); // "closed", "system information" or the opened link

    QTest::newRow("Enter on 系统信息") << "cmdSysInfo"
                                       << "Return"
                                       << "system information";
    QTest::newRow("Alt+S") << "cmdOK"
                           << "Alt+S"
                           << "system information";
    QTest::newRow("Enter on the mail link")
        << "Label2"
        << "Return" << QStringLiteral("mailto:sy@example.org?subject=Quilvane");
    QTest::newRow("Space on the home-page link") << "Label4"
                                                 << "Space"
                                                 << "http://sy.example.org";
    QTest::newRow("Escape on a link") << "Label4"
                                      << "Esc"
                                      << "closed";
}

void TestAboutWindow::keyboard()
{
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    QFETCH(QString, result);

    m_links.opened.clear();
    m_systemInfo.starts = 0;
    // Starts succeed, so a start leaves no message behind and shows up only in the start count.
    m_systemInfo.result = true;
    QPointer<AboutWindow> window = open();
    // "确定" has the focus when the window opens; Tab goes on through the buttons to the links.
    const QStringList order { "cmdOK", "cmdSysInfo", "Label2", "Label4" };
    QCOMPARE(tabSequence(), order);
    // With true, the walk goes the other way round and must give the same cycle reversed.
    QCOMPARE(tabSequence(true), reversedCycle(order));

    auto *link = window->findChild<QLabel *>(QStringLiteral("Label2"));
    // The chosen control takes the focus before the key; the mail link is checked because it alone
    // shows whether focus lights a link.
    window->findChild<QWidget *>(focus)->setFocus();
    // A link with the focus shows it in its lit look.
    QCOMPARE(link->font().underline(), focus == QLatin1String("Label2"));
    const QKeySequence sequence(keys);
    // Only the first chord of the sequence is pressed, with its modifiers, so "Alt+S" is a single
    // S held with Alt.
    press(sequence[0].key(), sequence[0].keyboardModifiers());
    QTest::qWait(200); // a button pressed by its access key goes down for a moment first

    QString happened;
    // Closing is checked first, so it wins over the other outcomes; when nothing happened, the
    // empty string fails the comparison.
    if (window.isNull())
        happened = QStringLiteral("closed");
    else if (m_systemInfo.starts == 1)
        happened = QStringLiteral("system information");
    else if (m_links.opened.size() == 1)
        happened = m_links.opened.first().toString();
    QCOMPARE(happened, result);
    delete window;
}

QTEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
