// The program as a user starts it on a desktop: under a real display server, X11 or a Wayland
// compositor, photographed from the screen.
#include "app/mainwindow.h"
#include "uikit/uikit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <optional>

using namespace quilvane;

namespace {

// The colour of the desktop behind the window: nothing in the window's picture is this blue.
constexpr QRgb desktopColour = 0x3060c0;

bool isDesktop(QRgb pixel)
{
    return qAbs(qRed(pixel) - qRed(desktopColour)) <= 10
        && qAbs(qGreen(pixel) - qGreen(desktopColour)) <= 10
        && qAbs(qBlue(pixel) - qBlue(desktopColour)) <= 10;
}

QString missingTool(const QStringList &tools)
{
    for (const QString &tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return tool;
    }
    return QString();
}

// A display server of its own for one test, with a desktop of one colour.
class DisplayServer
{
public:
    virtual ~DisplayServer()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
            m_server.waitForFinished();
        }
    }
    virtual bool start(const QString &folder) = 0;
    // What a program needs in its environment to show its windows here.
    virtual void addTo(QProcessEnvironment &environment) const = 0;
    virtual QImage screenshot() = 0;
    QString log() const { return QString::fromLocal8Bit(m_log); }

protected:
    QProcess m_server;
    QByteArray m_log;
};

class X11Server : public DisplayServer
{
public:
    bool start(const QString &folder) override
    {
        m_folder = folder;
        // -displayfd: the server takes a free display and names it on standard output.
        m_server.start(QStringLiteral("Xvfb"),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-noreset"),
                QStringLiteral("-nolisten"), QStringLiteral("tcp") });
        QByteArray number;
        while (!number.endsWith('\n') && m_server.waitForReadyRead(10000))
            number += m_server.readAllStandardOutput();
        if (number.trimmed().isEmpty())
            return false;
        m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        // The root window stands for the desktop.
        xcb_connection_t *connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            return false;
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const uint32_t pixel = desktopColour;
        xcb_change_window_attributes(connection, root, XCB_CW_BACK_PIXEL, &pixel);
        xcb_clear_area(connection, 0, root, 0, 0, 0, 0);
        waitUntilDone(connection);
        xcb_disconnect(connection);
        return true;
    }
    void addTo(QProcessEnvironment &environment) const override
    {
        environment.insert(QStringLiteral("DISPLAY"), m_display);
    }
    QImage screenshot() override
    {
        const QString file = m_folder + QStringLiteral("/x11.png");
        QProcess::execute(QStringLiteral("import"),
            { QStringLiteral("-display"), m_display, QStringLiteral("-window"),
                QStringLiteral("root"), file });
        return QImage(file);
    }
    // The windows' WM_CLASS among the rest of the window tree.
    QString windowTree() const
    {
        QProcess tree;
        tree.start(QStringLiteral("xwininfo"),
            { QStringLiteral("-display"), m_display, QStringLiteral("-root"),
                QStringLiteral("-tree") });
        tree.waitForFinished();
        return QString::fromLocal8Bit(tree.readAllStandardOutput());
    }

private:
    static void waitUntilDone(xcb_connection_t *connection)
    {
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    QString m_folder;
    QString m_display;
};

class WaylandServer : public DisplayServer
{
public:
    bool start(const QString &folder) override
    {
        m_folder = folder;
        QFile config(folder + QStringLiteral("/weston.ini"));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        config.write(QStringLiteral("[shell]\nbackground-color=0xff%1\npanel-position=none\n")
                         .arg(desktopColour, 6, 16, QLatin1Char('0'))
                         .toLatin1());
        config.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
        m_server.setProcessEnvironment(environment);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        // --debug lets a client take screenshots.
        m_server.start(QStringLiteral("weston"),
            { QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                QStringLiteral("--config=") + config.fileName(),
                QStringLiteral("--socket=") + socket, QStringLiteral("--width=1024"),
                QStringLiteral("--height=768"), QStringLiteral("--idle-time=0"),
                QStringLiteral("--debug") });
        // Up once its shell has painted the desktop.
        for (int i = 0; i < 100; ++i) {
            QTest::qWait(100);
            m_log += m_server.readAll();
            if (QFile::exists(folder + u'/' + socket) && !screenshot().isNull())
                return true;
            if (m_server.state() == QProcess::NotRunning)
                break;
        }
        return false;
    }
    void addTo(QProcessEnvironment &environment) const override
    {
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder);
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    }
    QImage screenshot() override
    {
        // weston-screenshooter writes wayland-screenshot-TIME.png into its working folder.
        QDir shots(m_folder + QStringLiteral("/shots"));
        shots.removeRecursively();
        shots.mkpath(QStringLiteral("."));
        QProcess shooter;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        addTo(environment);
        shooter.setProcessEnvironment(environment);
        shooter.setWorkingDirectory(shots.path());
        shooter.start(QStringLiteral("weston-screenshooter"), {});
        shooter.waitForFinished(10000);
        const QStringList found = shots.entryList({ QStringLiteral("*.png") }, QDir::Files);
        return found.isEmpty() ? QImage() : QImage(shots.filePath(found.first()));
    }

private:
    static inline const QString socket = QStringLiteral("quilvane-test");
    QString m_folder;
};

// Where the outline's corner lies on the screen: the top-left of all that is not desktop.
std::optional<QPoint> windowOrigin(const QImage &screen)
{
    QRect drawn;
    for (int y = 0; y < screen.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x) {
            if (!isDesktop(line[x]))
                drawn |= QRect(x, y, 1, 1);
        }
    }
    if (drawn.isEmpty())
        return std::nullopt;
    return drawn.topLeft() - MainWindow::outline().boundingRect().topLeft();
}

struct Samples
{
    int inside = 0;
    int insideDesktop = 0; // inside the outline, yet the desktop shows
    int outside = 0;
    int outsideDesktop = 0;
};

// Points every 3 pixels around the outline, leaving out those within 2 pixels of its edge.
Samples sample(const QImage &screen, QPoint origin)
{
    const QPolygon outline = MainWindow::outline();
    const auto inside = [&](QPoint p) { return outline.containsPoint(p, Qt::OddEvenFill); };
    Samples samples;
    const QRect around = outline.boundingRect().adjusted(-12, -12, 12, 12);
    for (int y = around.top(); y <= around.bottom(); y += 3) {
        for (int x = around.left(); x <= around.right(); x += 3) {
            const QPoint p(x, y);
            const bool in = inside(p);
            bool clear = true;
            for (const QPoint step : { QPoint(2, 0), QPoint(-2, 0), QPoint(0, 2), QPoint(0, -2),
                     QPoint(2, 2), QPoint(-2, -2), QPoint(2, -2), QPoint(-2, 2) })
                clear = clear && inside(p + step) == in;
            const QPoint onScreen = origin + p;
            if (!clear || !screen.rect().contains(onScreen))
                continue;
            const bool desktop = isDesktop(screen.pixel(onScreen));
            (in ? samples.inside : samples.outside)++;
            (in ? samples.insideDesktop : samples.outsideDesktop) += desktop ? 1 : 0;
        }
    }
    return samples;
}

} // namespace

class DesktopSessionTest : public QObject
{
    Q_OBJECT

private slots:
    void theIdIsTheDesktopEntrys();
    void shapedWindowShowsTheDesktop_data();
    void shapedWindowShowsTheDesktop();
};

// The name the program gives its windows is the one the menu entry is installed under, and the
// entry says so for X11, where the class hint's instance is what docks match.
void DesktopSessionTest::theIdIsTheDesktopEntrys()
{
    QFile entry(
        QStringLiteral(QUILVANE_DATA_DIR "/") + desktopEntryName() + QStringLiteral(".desktop"));
    QVERIFY2(entry.open(QIODevice::ReadOnly), qPrintable(entry.fileName()));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(u'\n');
    QVERIFY(lines.contains(QStringLiteral("StartupWMClass=") + desktopEntryName()));
}

void DesktopSessionTest::shapedWindowShowsTheDesktop_data()
{
    QTest::addColumn<bool>("wayland"); // the window is shown by a Wayland compositor, not X11
    QTest::addColumn<QStringList>("environment"); // more for the program, NAME=VALUE

    QTest::newRow("X11") << false << QStringList();
    QTest::newRow("Wayland, as a desktop session starts it")
        << true << QStringList { "QT_QPA_PLATFORM=wayland", "XDG_SESSION_TYPE=wayland" };
    // Qt's own order, the platform not named: Wayland first, then X11.
    QTest::newRow("a Wayland session whose compositor is gone falls back to X11")
        << false << QStringList { "XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=gone" };
}

void DesktopSessionTest::shapedWindowShowsTheDesktop()
{
    QFETCH(bool, wayland);
    QFETCH(QStringList, environment);
    const QString missing = missingTool(wayland
            ? QStringList { QStringLiteral("weston"), QStringLiteral("weston-screenshooter") }
            : QStringList {
                QStringLiteral("Xvfb"), QStringLiteral("import"), QStringLiteral("xwininfo") });
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing + QStringLiteral(" is not installed")));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    std::unique_ptr<DisplayServer> server;
    if (wayland)
        server = std::make_unique<WaylandServer>();
    else
        server = std::make_unique<X11Server>();
    QVERIFY2(server->start(folder.path()), qPrintable(server->log()));

    QProcessEnvironment programEnvironment = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE" })
        programEnvironment.remove(QLatin1String(name));
    server->addTo(programEnvironment);
    for (const QString &variable : std::as_const(environment))
        programEnvironment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    // Its journal and settings in the test's folder; the Wayland requests on standard error.
    for (const char *name : { "HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME" })
        programEnvironment.insert(QLatin1String(name), folder.path());
    programEnvironment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    QProcess program;
    program.setProcessEnvironment(programEnvironment);
    const QString errors = folder.filePath(QStringLiteral("stderr"));
    program.setStandardErrorFile(errors);
    program.start(QStringLiteral(QUILVANE_PROGRAM), {});
    QVERIFY(program.waitForStarted());

    // Until the picture is on the screen.
    QImage screen;
    std::optional<QPoint> origin;
    Samples samples;
    for (int i = 0; i < 60 && program.state() == QProcess::Running; ++i) {
        QTest::qWait(500);
        screen = server->screenshot();
        origin = windowOrigin(screen);
        if (origin) {
            samples = sample(screen, *origin);
            if (samples.inside > 1000 && samples.insideDesktop < samples.inside / 20)
                break;
        }
    }
    const QString shot = QDir::current().filePath(
        QStringLiteral("desktopsession-%1.png").arg(wayland ? "wayland" : "x11"));
    screen.save(shot);
    const auto errorText = [&errors] {
        QFile file(errors);
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    };
    QVERIFY2(program.state() == QProcess::Running, qPrintable(errorText().right(2000)));
    QVERIFY2(origin, qPrintable(QStringLiteral("nothing on the screen: ") + shot));

    // The picture fills the outline, and all around it the desktop shows.
    QVERIFY2(samples.inside > 1000 && samples.insideDesktop < samples.inside / 20,
        qPrintable(QStringLiteral("%1 of %2 points inside the outline show the desktop (%3)")
                       .arg(samples.insideDesktop)
                       .arg(samples.inside)
                       .arg(shot)));
    QVERIFY(samples.outside > 1000);
    QVERIFY2(samples.outsideDesktop == samples.outside,
        qPrintable(QStringLiteral("%1 of %2 points outside the outline show the desktop (%3)")
                       .arg(samples.outsideDesktop)
                       .arg(samples.outside)
                       .arg(shot)));

    // The window is known by its desktop entry's name (the X11 class hint's instance, the
    // Wayland app id), and on Wayland takes input only inside the outline.
    const QString id = desktopEntryName();
    if (!wayland) {
        const QString tree = static_cast<X11Server *>(server.get())->windowTree();
        QVERIFY2(tree.contains(QStringLiteral("(\"%1\" ").arg(id)), qPrintable(tree));
    }
    program.terminate();
    program.waitForFinished(10000);
    if (wayland) {
        const QString requests = errorText();
        QVERIFY(requests.contains(QStringLiteral("set_app_id(\"%1\")").arg(id)));
        QVERIFY(requests.contains(QStringLiteral("set_input_region(wl_region@")));
    }
}

QTEST_GUILESS_MAIN(DesktopSessionTest)
#include "tst_desktopsession.moc"
