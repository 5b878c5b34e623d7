/*
 * Drives MainWindow under the Qt test framework with fake message, link and system-info services
 * and a temporary program folder that initTestCase fills with a flat-coloured main.jpg. Each test
 * builds its own window through services(), calls start(), and then checks one behaviour: the mask
 * cut by the outline, which launcher a button or key sequence runs, the window hiding while a
 * feature is open and coming back as it was left, the single about window, and the event loop
 * ending only through Command1. ProbeMainWindow stands in where a press must be checked without
 * the window system moving anything, and visibleAbout finds the about window by its object name.
 */
#include "app/aboutwindow.h"
#include "app/mainwindow.h"
#include "keyboardprobe.h"
#include "shellfakes.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quilvane;

namespace {

// Counts the moves it would hand to the window system.
class ProbeMainWindow : public MainWindow
{
public:
    using MainWindow::MainWindow;
    // Counts calls to startMove; each test presses once, so the expected value is 0 or 1.
    int moves = 0;

protected:
    // The base class is not called, so no move reaches the window system; only the count changes.
    void startMove() override { ++moves; }
};

// Returns the about window only when exactly one visible top-level widget is named frmAbout; none,
// or two at once, gives null, so a duplicated about window fails the checks that use this.
QWidget *visibleAbout()
{
    QWidget *found = nullptr;
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("frmAbout") && widget->isVisible()) {
            found = widget;
            ++count;
        }
    }
    // With two visible copies, found holds the last one, but the count makes the result null
    // anyway.
    return count == 1 ? found : nullptr;
}

} // namespace

namespace {
// Scaling the whole grab to one pixel with smooth filtering blends every pixel, so the result is
// the widget's average colour.
QColor averageColour(QWidget *widget)
{
    return widget->grab()
        .toImage()
        .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .pixelColor(0, 0);
}
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nextButtonsOpenTheirFeature_data();
    void nextButtonsOpenTheirFeature();
    void outlineCutsTheWindow_data();
    void outlineCutsTheWindow();
    void unusablePictureLeavesAPlainWindow_data();
    void unusablePictureLeavesAPlainWindow();
    void firstPaintedComesOnce();
    void onlyTheBackgroundMovesTheWindow_data();
    void onlyTheBackgroundMovesTheWindow();
    void nothingIsClipped();
    void aboutWindowIsOneAndOutlivesHiding();
    void programEndsOnlyThroughX();
    void keyboard_data();
    void keyboard();

private:
    // The fakes are members shared by every test in this class, so tests that check
    // m_messages.shown clear it first; fields not set here keep Services' defaults.
    Services services(const QString &folder)
    {
        Services s;
        s.messages = &m_messages;
        s.links = &m_links;
        s.systemInfo = &m_systemInfo;
        s.programFolder = folder;
        return s;
    }

    QTemporaryDir m_folder;
    FakeMessages m_messages;
    FakeLinkOpener m_links;
    FakeSystemInfo m_systemInfo;
};

void TestMainWindow::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // A plain picture that decodes cleanly; every window built on m_folder loads it, and those
    // tests expect no message.
    QImage picture(400, 280, QImage::Format_RGB32);
    picture.fill(QColor(200, 160, 100));
    QVERIFY(picture.save(m_folder.filePath(QStringLiteral("main.jpg")), "JPG"));
}

void TestMainWindow::nextButtonsOpenTheirFeature_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");

    // Columns: the tab to show, an option button to click first (empty: none), the button that
    // goes on, and the launcher name it must run.
    QTest::newRow("background changer") << 0 << QString() << "Command2"
                                        << "background";
    QTest::newRow("sequential renamer") << 1 << QString() << "Command3"
                                        << "sequential";
    QTest::newRow("lowercase, chosen files") << 2 << "Option1"
                                             << "Command5"
                                             << "files";
    QTest::newRow("lowercase, chosen folder") << 2 << "Option2"
                                              << "Command5"
                                              << "folder";
}

void TestMainWindow::nextButtonsOpenTheirFeature()
{
    QFETCH(int, tab);
    QFETCH(QString, option);
    QFETCH(QString, button);
    QFETCH(QString, expected);

    QStringList opened;
    bool hiddenWhenOpened = false;
    MainWindow *window = nullptr;
    // Each launcher keeps its name by value and the rest by reference; window is still null here
    // and is set only after the MainWindow exists, because the launchers must be handed to its
    // constructor.
    const auto launcher = [&](const QString &name) {
        return [&, name] {
            opened.append(name);
            // Records whether the window was already hidden at the moment the feature started, not
            // just afterwards.
            hiddenWhenOpened = !window->isVisible();
        };
    };
    FeatureLaunchers launchers { launcher(QStringLiteral("background")),
        launcher(QStringLiteral("sequential")), launcher(QStringLiteral("files")),
        launcher(QStringLiteral("folder")) };
    MainWindow main(services(m_folder.path()), launchers);
    window = &main;
    main.start();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    auto *tabs = main.findChild<QTabWidget *>(QStringLiteral("SSTab1"));
    QVERIFY(tabs);
    // A new window always opens on the first tab.
    QCOMPARE(tabs->currentIndex(), 0);
    tabs->setCurrentIndex(tab);
    if (!option.isEmpty())
        main.findChild<QAbstractButton *>(option)->click();
    main.findChild<QAbstractButton *>(button)->click();

    QCOMPARE(opened, QStringList { expected });
    QVERIFY(hiddenWhenOpened);
    QVERIFY(!main.isVisible());

    // Coming back shows the tab and option as they were left.
    main.show();
    QCOMPARE(tabs->currentIndex(), tab);
    if (!option.isEmpty()) {
        auto *set = main.findChild<QAbstractButton *>(option);
        QVERIFY(set->isChecked());
        // The other option of the pair; only Option1 and Option2 occur in the data.
        const QString other = option == QLatin1String("Option1") ? QStringLiteral("Option2")
                                                                 : QStringLiteral("Option1");
        auto *notSet = main.findChild<QAbstractButton *>(other);
        QVERIFY(!notSet->isChecked());
        // The set one is told from the other at a glance: a colour far from it.
        const QColor a = averageColour(set);
        const QColor b = averageColour(notSet);
        // Sum of the channel differences: for example, (250,250,250) against (180,180,180) gives
        // 70 + 70 + 70 = 210, which passes the 120 bound.
        const int distance
            = qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
        QVERIFY2(distance > 120, qPrintable(a.name() + u' ' + b.name()));
    }
    // No message at all means the picture loaded and nothing went wrong along the way.
    QVERIFY(m_messages.shown.isEmpty());
}

void TestMainWindow::outlineCutsTheWindow_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("inside");

    // Points are in window coordinates; those outside the outline fall outside the mask.
    QTest::newRow("middle") << QPoint(200, 150) << true;
    QTest::newRow("title area") << QPoint(100, 60) << true;
    QTest::newRow("top-left corner") << QPoint(0, 0) << false;
    QTest::newRow("between the top-right spikes") << QPoint(389, 3) << false;
    QTest::newRow("notch below the top edge") << QPoint(120, 20) << false;
    QTest::newRow("bottom-left corner") << QPoint(2, 268) << false;
    QTest::newRow("beyond the outline") << QPoint(395, 150) << false;
}

void TestMainWindow::outlineCutsTheWindow()
{
    QFETCH(QPoint, point);
    QFETCH(bool, inside);

    // Cleared because earlier tests share the same fake messages.
    m_messages.shown.clear();
    MainWindow main(services(m_folder.path()), {});
    main.start();
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(main.mask().contains(point), inside);
}

void TestMainWindow::unusablePictureLeavesAPlainWindow_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all

    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("this is no JPEG\n");
}

void TestMainWindow::unusablePictureLeavesAPlainWindow()
{
    QFETCH(QByteArray, content);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("main.jpg"));
    // An empty content stands for no file at all, so nothing is written.
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    m_messages.shown.clear();
    FeatureLaunchers launchers;
    bool opened = false;
    launchers.sequential = [&] { opened = true; };
    MainWindow main(services(folder.path()), launchers);
    main.start();

    // Exactly one message, naming the path in the platform's own separators.
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY2(m_messages.shown.first().contains(QDir::toNativeSeparators(path)),
        qPrintable(m_messages.shown.first()));
    QVERIFY(main.isVisible());
    // An empty mask leaves the window unshaped, a plain rectangle, yet still shown.
    QVERIFY(main.mask().isEmpty());
    // Still usable.
    main.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    main.findChild<QAbstractButton *>(QStringLiteral("Command3"))->click();
    QVERIFY(opened);
}

// What waits for the window to be on the screen (the question about an unfinished job) is asked
// once, not again at each repaint or each return from a feature.
void TestMainWindow::firstPaintedComesOnce()
{
    MainWindow main(services(m_folder.path()), FeatureLaunchers());
    QSignalSpy painted(&main, &MainWindow::firstPainted);
    main.start();
    // Painting happens in the event loop, so the signal is polled for until it arrives.
    QTRY_COMPARE(painted.count(), 1);
    QVERIFY(main.isVisible());

    // Repaints, hiding and showing again must all leave the count at one.
    main.repaint();
    main.hide();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.repaint();
    QCOMPARE(painted.count(), 1);
}

void TestMainWindow::onlyTheBackgroundMovesTheWindow_data()
{
    QTest::addColumn<QString>("target"); // empty: the window's own background
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("moves");

    QTest::newRow("background, left button") << QString() << Qt::LeftButton << 1;
    QTest::newRow("background, right button") << QString() << Qt::RightButton << 1;
    QTest::newRow("title label") << "Label1" << Qt::LeftButton << 0;
    QTest::newRow("TM label") << "Label6" << Qt::LeftButton << 0;
    QTest::newRow("tab control") << "SSTab1" << Qt::LeftButton << 0;
    QTest::newRow("image on the first tab") << "Image1" << Qt::LeftButton << 0;
    QTest::newRow("text on the first tab") << "Label5" << Qt::LeftButton << 0;
}

void TestMainWindow::onlyTheBackgroundMovesTheWindow()
{
    QFETCH(QString, target);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, moves);

    ProbeMainWindow main(services(m_folder.path()), {});
    main.start();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // A point on the window's own background; it must lie inside the outline, or the press would
    // miss the window.
    const QPoint background(40, 150);
    QVERIFY(main.mask().contains(background));

    // An empty target presses on the main window itself at the background point; any other target
    // is pressed at its centre.
    QWidget *widget = target.isEmpty() ? &main : main.findChild<QWidget *>(target);
    QVERIFY(widget);
    const QPoint at = target.isEmpty() ? background : widget->rect().center();
    // Press and release at the same point, with no drag in between.
    QTest::mousePress(widget, button, {}, at);
    QTest::mouseRelease(widget, button, {}, at);
    QCOMPARE(main.moves, moves);

    // The decision itself, for every control with an action of its own.
    for (const char *name : { "Command1", "Command2", "Command4", "Label1", "Label6", "SSTab1" }) {
        auto *control = main.findChild<QWidget *>(QLatin1String(name));
        // pressStartsMove takes a point in the main window's coordinates, hence the mapping of
        // each control's centre.
        QVERIFY2(!main.pressStartsMove(control->mapTo(&main, control->rect().center())), name);
    }
    QVERIFY(main.pressStartsMove(background));
}

void TestMainWindow::nothingIsClipped()
{
    MainWindow main(services(m_folder.path()), {});
    main.start();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    auto *tabs = main.findChild<QTabWidget *>(QStringLiteral("SSTab1"));
    // Each tab is made current and events are processed so that its layout is done before
    // clippedTexts measures it.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        const QStringList clipped = clippedTexts(tabs->widget(tab));
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1String(" | "))));
    }
    const QStringList clipped = clippedTexts(&main);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1String(" | "))));
    // Everything on the window itself lies inside the outline.
    for (QWidget *child : main.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(main.mask().contains(child->geometry()), qPrintable(child->objectName()));
}

void TestMainWindow::aboutWindowIsOneAndOutlivesHiding()
{
    bool featureOpened = false;
    FeatureLaunchers launchers;
    launchers.background = [&] { featureOpened = true; };
    MainWindow main(services(m_folder.path()), launchers);
    main.start();
    auto *aboutButton = main.findChild<QAbstractButton *>(QStringLiteral("Command4"));

    aboutButton->click();
    // The QPointer turns null once the about window is destroyed, which is what the end of the
    // test waits for.
    QPointer<QWidget> about = visibleAbout();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QVERIFY(main.isVisible());
    auto *mail = about->findChild<QLabel *>(QStringLiteral("Label2"));
    // The move goes to the about window's native window in its own coordinates, so the label sees
    // a real hover and underlines itself.
    QTest::mouseMove(about->windowHandle(), mail->mapTo(about, mail->rect().center()));
    QVERIFY(mail->font().underline());

    // A second click brings the same window forward without loading it again.
    aboutButton->click();
    // The same widget as before, and the underline from the hover is still there, so it was not
    // rebuilt.
    QCOMPARE(visibleAbout(), about.data());
    QVERIFY(mail->font().underline());

    // It stays open while a feature hides the main window.
    main.findChild<QAbstractButton *>(QStringLiteral("Command2"))->click();
    QVERIFY(featureOpened);
    QVERIFY(!main.isVisible());
    // The about window is a top-level window of its own and stays visible while the main one
    // hides.
    QVERIFY(about && about->isVisible());

    // "确定" destroys it; the next click makes a fresh one.
    main.show();
    about->findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
    // Polled, because the destruction completes only as events are processed.
    QTRY_VERIFY(about.isNull());
    aboutButton->click();
    QWidget *fresh = visibleAbout();
    QVERIFY(fresh);
    // A fresh window has had no hover yet, so no underline shows it is not the old one.
    QVERIFY(!fresh->findChild<QLabel *>(QStringLiteral("Label2"))->font().underline());
}

void TestMainWindow::programEndsOnlyThroughX()
{
    // A plain widget standing in for a feature window, shown by the sequential launcher.
    QWidget feature;
    FeatureLaunchers launchers;
    launchers.sequential = [&] { feature.show(); };
    MainWindow main(services(m_folder.path()), launchers);
    main.start();

    bool survivedCloses = false;
    bool mainBack = false;
    bool aboutOpenAtEnd = false;
    // The script runs only once exec() below has started the loop, so each close is seen by a
    // running application.
    QTimer::singleShot(0, &main, [&] {
        main.findChild<QAbstractButton *>(QStringLiteral("Command4"))->click();
        main.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        main.findChild<QAbstractButton *>(QStringLiteral("Command3"))->click();
        // The about window goes, then the feature window is closed by the window system
        // while the main window is hidden.
        visibleAbout()->findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
        feature.close();
        // Fifty milliseconds later the loop must still be running despite both windows having
        // closed while the main one was hidden.
        QTimer::singleShot(50, &main, [&] {
            survivedCloses = true;
            mainBack = main.isVisible();
            main.findChild<QAbstractButton *>(QStringLiteral("Command4"))->click();
            aboutOpenAtEnd = visibleAbout() != nullptr;
            // Command1 must end the loop with exit code 0 after the about window has been opened
            // again.
            main.findChild<QAbstractButton *>(QStringLiteral("Command1"))->click();
        });
    });
    // Ends the loop with code 2 after ten seconds, so a program that never quits fails the
    // comparison below instead of hanging.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    watchdog.start(10000);

    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(survivedCloses);
    QVERIFY(mainBack);
    QVERIFY(aboutOpenAtEnd);
}

void TestMainWindow::keyboard_data()
{
    QTest::addColumn<int>("tab");
    // Columns: the tab shown, the focus stops Tab visits in order, where focus starts, the keys
    // pressed, and what must be opened.
    QTest::addColumn<QStringList>("tabs"); // what Tab visits, in order
    QTest::addColumn<QString>("focus"); // where the focus is when the keys are pressed
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("opened");

    // The stops every tab shares, ahead of the controls on the current tab.
    const QStringList top { "Command4", "Command1", "SSTab1" };
    const QStringList background = top + QStringList { "Command2" };
    // The two options are one stop, as option buttons are: the arrow keys move between them.
    const QStringList lowercase = top + QStringList { "Option1", "Command5" };
    QTest::newRow("背景选择, Enter on 下一步") << 0 << background << "Command2"
                                               << "Return" << QStringList { "background" };
    QTest::newRow("按序更名, Alt+N") << 1 << top + QStringList { "Command3" } << "Command4"
                                     << "Alt+N" << QStringList { "sequential" };
    QTest::newRow("小写更名, Enter on 下一步") << 2 << lowercase << "Command5"
                                               << "Return" << QStringList { "files" };
    QTest::newRow("小写更名, Down to 选择的目录, then Enter")
        << 2 << lowercase << "Option1"
        << "Down, Tab, Return" << QStringList { "folder" };
    QTest::newRow("小写更名, Alt+D for 选择的目录, then Alt+N")
        << 2 << lowercase << "SSTab1"
        << "Alt+D, Alt+N" << QStringList { "folder" };
    QTest::newRow("no cancel button: Escape does nothing") << 0 << background << "Command2"
                                                           << "Esc" << QStringList();
    QTest::newRow("Alt+A: the about window") << 0 << background << "Command2"
                                             << "Alt+A" << QStringList { "about" };
    // From outside the tabs too.
    QTest::newRow("Ctrl+Tab from A to 按序更名, then Alt+N")
        << 0 << background << "Command4"
        << "Ctrl+Tab, Alt+N" << QStringList { "sequential" };
    QTest::newRow("Ctrl+Shift+Tab from X to 小写更名, then Alt+N")
        << 0 << background << "Command1"
        << "Ctrl+Shift+Tab, Alt+N" << QStringList { "files" };
}

void TestMainWindow::keyboard()
{
    QFETCH(int, tab);
    QFETCH(QStringList, tabs);
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    QFETCH(QStringList, opened);

    QStringList launched;
    // Like the launchers above, but only appending the name, so several launches in one row would
    // all be seen.
    const auto launcher = [&](const char *name) {
        return [&launched, name] { launched.append(QLatin1String(name)); };
    };
    MainWindow main(services(m_folder.path()),
        { launcher("background"), launcher("sequential"), launcher("files"), launcher("folder") });
    main.start();
    // Keys go to the active window, so the test cannot proceed without activation.
    QVERIFY(activate(&main));
    main.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(tab);
    main.findChild<QWidget *>(tabs.first())->setFocus();
    // Shift+Tab must visit the same stops in the reverse cycle starting from the same control.
    QCOMPARE(tabSequence(), tabs);
    QCOMPARE(tabSequence(true), reversedCycle(tabs));

    main.findChild<QWidget *>(focus)->setFocus();
    // A comma-separated string becomes one key combination per part: "Down, Tab, Return" gives
    // three presses.
    const QKeySequence sequence(keys);
    for (int i = 0; i < sequence.count(); ++i) {
        press(sequence[i].key(), sequence[i].keyboardModifiers());
        QTest::qWait(200); // a button pressed by its access key goes down for a moment first
    }
    // The about window counts as opened, so the Alt+A row can name it among the launches.
    if (visibleAbout())
        launched.append(QStringLiteral("about"));
    QCOMPARE(launched, opened);
    // "A" and "X" keep their captions; the access key is only underlined.
    QCOMPARE(main.findChild<QAbstractButton *>(QStringLiteral("Command4"))->text().remove(u'&'),
        QStringLiteral("A"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
