#include "app/systeminfo.h"

#include <QMap>
#include <QSet>
#include <QTest>

using namespace quilvane;

namespace {

// A machine with the given commands on PATH and executable files on disk.
class FakeEnvironment : public SystemInfoEnvironment
{
public:
    QMap<QString, QString> onPath; // command -> full path
    QSet<QString> files;
    bool startSucceeds = true;
    QStringList started;

    QString findOnPath(const QString &command) const override { return onPath.value(command); }
    bool isExecutableFile(const QString &path) const override { return files.contains(path); }
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        started.append((QStringList { program } + arguments).join(QLatin1Char(' ')));
        return startSucceeds;
    }
};

} // namespace

class TestSystemInfo : public QObject
{
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
};

void TestSystemInfo::lookup_data()
{
    QTest::addColumn<QStringList>("pathEntries"); // "command=/full/path"
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("startSucceeds");
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<bool>("result");

    QTest::newRow("nothing installed")
        << QStringList() << QStringList() << true << QStringList() << false;
    QTest::newRow("first known command on PATH")
        << QStringList { "kinfocenter=/usr/bin/kinfocenter", "hardinfo=/opt/x/hardinfo" }
        << QStringList() << true << QStringList { "/opt/x/hardinfo" } << true;
    QTest::newRow("a later command on PATH")
        << QStringList { "gnome-system-monitor=/usr/bin/gnome-system-monitor" } << QStringList()
        << true << QStringList { "/usr/bin/gnome-system-monitor" } << true;
    QTest::newRow("PATH comes before the folders")
        << QStringList { "kinfocenter=/usr/bin/kinfocenter" }
        << QStringList { "/usr/local/bin/hardinfo" } << true
        << QStringList { "/usr/bin/kinfocenter" } << true;
    QTest::newRow("not on PATH, found in a program folder")
        << QStringList() << QStringList { "/snap/bin/kinfocenter" } << true
        << QStringList { "/snap/bin/kinfocenter" } << true;
    QTest::newRow("folder order wins over command order")
        << QStringList() << QStringList { "/snap/bin/hardinfo", "/usr/bin/kinfocenter" } << true
        << QStringList { "/usr/bin/kinfocenter" } << true;
    QTest::newRow("an unknown program is never started")
        << QStringList { "msinfo32=/usr/bin/msinfo32" }
        << QStringList { "/usr/bin/msinfo32", "/usr/share/hardinfo" } << true << QStringList()
        << false;
    QTest::newRow("found but will not start")
        << QStringList { "hardinfo=/usr/bin/hardinfo" } << QStringList() << false
        << QStringList { "/usr/bin/hardinfo" } << false;
}

void TestSystemInfo::lookup()
{
    QFETCH(QStringList, pathEntries);
    QFETCH(QStringList, files);
    QFETCH(bool, startSucceeds);
    QFETCH(QStringList, started);
    QFETCH(bool, result);

    FakeEnvironment environment;
    for (const QString &entry : pathEntries)
        environment.onPath.insert(
            entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    environment.files = QSet<QString>(files.cbegin(), files.cend());
    environment.startSucceeds = startSucceeds;

    LocalSystemInfoLauncher launcher(&environment);
    QCOMPARE(launcher.start(), result);
    QCOMPARE(environment.started, started);
}

QTEST_GUILESS_MAIN(TestSystemInfo)
#include "tst_systeminfo.moc"
