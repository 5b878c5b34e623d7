#include "uikit/uikit.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>

using namespace quilvane;

// What the windows ask of an X11 window manager: the window functions they have, and so the
// title-bar buttons to draw. A window without a control box asks for none.
class WindowHintsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void titleBarButtons_data();
    void titleBarButtons();
};

namespace {
enum : uint32_t { Resize = 2, Move = 4, Maximize = 16 }; // no Minimize (8), no Close (32)

// The functions of _MOTIF_WM_HINTS, or -1 when the window does not give them.
qint64 motifFunctions(const QWidget &window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11->connection();
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    if (!atom)
        return -1;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, xcb_window_t(window.winId()), atom->atom, atom->atom, 0, 5),
        nullptr);
    std::free(atom);
    qint64 functions = -1;
    if (reply && xcb_get_property_value_length(reply) >= 8) {
        const auto *hints = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        if (hints[0] & 1) // the functions are given
            functions = hints[1];
    }
    std::free(reply);
    return functions;
}
} // namespace

void WindowHintsTest::titleBarButtons_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<qint64>("functions");
    QTest::newRow("fixed, no control box") << int(WindowStyle::FixedNoControls) << qint64(Move);
    QTest::newRow("sizable, no control box")
        << int(WindowStyle::SizableNoControls) << qint64(Move | Resize);
    QTest::newRow("sizable, maximise only")
        << int(WindowStyle::SizableMaximizeOnly) << qint64(Move | Resize | Maximize);
}

void WindowHintsTest::titleBarButtons()
{
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("asks an X11 window manager; this runs without one");
    QFETCH(int, style);
    QFETCH(qint64, functions);
    QWidget window;
    setUpWindow(&window, QStringLiteral("请输入文件名！"), WindowStyle(style), 2355, 2370);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(motifFunctions(window), functions);
}

QTEST_MAIN(WindowHintsTest)
#include "tst_windowhints.moc"
