#include "app/startoptions.h"

#include <QProcess>
#include <QTest>

using namespace quilvane;

Q_DECLARE_METATYPE(quilvane::StartJob)

class StartOptionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arguments_data();
    void arguments();
    void toldInTheLocalesLanguage_data();
    void toldInTheLocalesLanguage();
    void answeredWithoutADisplay_data();
    void answeredWithoutADisplay();
};

void StartOptionsTest::arguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<StartJob>("job");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<bool>("error");

    const QStringList none;
    QTest::newRow("nothing opens the main window") << none << StartJob::Home << none << false;
    QTest::newRow("plain pages go to the background changer")
        << QStringList { "a.htm", "/web/b.htm" } << StartJob::Background
        << QStringList { "/work/a.htm", "/web/b.htm" } << false;
    QTest::newRow("background") << QStringList { "--background", "a.htm" } << StartJob::Background
                                << QStringList { "/work/a.htm" } << false;
    QTest::newRow("number, option after the files")
        << QStringList { "x.JPG", "y.JPG", "--number" } << StartJob::Number
        << QStringList { "/work/x.JPG", "/work/y.JPG" } << false;
    QTest::newRow("lowercase") << QStringList { "--lowercase", "../A.TXT" } << StartJob::Lowercase
                               << QStringList { "/A.TXT" } << false;
    QTest::newRow("lowercase folder")
        << QStringList { "--lowercase-folder", "Site" } << StartJob::LowercaseFolder
        << QStringList { "/work/Site" } << false;
    QTest::newRow("a name beginning with a dash after --")
        << QStringList { "--number", "--", "-dash.JPG", "--lowercase" } << StartJob::Number
        << QStringList { "/work/-dash.JPG", "/work/--lowercase" } << false;
    QTest::newRow("two jobs") << QStringList { "--number", "--lowercase", "a" } << StartJob::Number
                              << none << true;
    QTest::newRow("a job without files")
        << QStringList { "--number" } << StartJob::Number << none << true;
    QTest::newRow("two folders") << QStringList { "--lowercase-folder", "a", "b" }
                                 << StartJob::LowercaseFolder
                                 << QStringList { "/work/a", "/work/b" } << true;
    QTest::newRow("unknown option")
        << QStringList { "--frobnicate" } << StartJob::Home << none << true;
    QTest::newRow("-v is not the version")
        << QStringList { "-v" } << StartJob::Home << none << true;
    QTest::newRow("Qt's own options and their values are not pages") << QStringList {
        "-platform", "xcb", "--style", "fusion", "-stylesheet=a.qss", "-reverse", "a.htm"
    } << StartJob::Background << QStringList { "/work/a.htm" } << false;
    QTest::newRow("a Qt option's name after -- is a file")
        << QStringList { "--", "-reverse" } << StartJob::Background
        << QStringList { "/work/-reverse" } << false;
    QTest::newRow("a Qt option does not hide a wrong one")
        << QStringList { "-platform", "wayland", "--bogus" } << StartJob::Home << none << true;
}

void StartOptionsTest::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(StartJob, job);
    QFETCH(QStringList, paths);
    QFETCH(bool, error);

    const StartRequest request
        = parseStartArguments(withoutQtOptions(arguments), QStringLiteral("/work"));
    QCOMPARE(!request.error.isEmpty(), error);
    QCOMPARE(request.job, job);
    if (!error)
        QCOMPARE(request.paths, paths);
}

void StartOptionsTest::toldInTheLocalesLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("usage"); // the help's first line

    QTest::newRow("English") << "en_US.UTF-8"
                             << "unknown option '--frobnicate'"
                             << "Usage: quilvane [PAGE...]";
    QTest::newRow("Simplified Chinese") << "zh_CN.UTF-8"
                                        << "无效的选项“--frobnicate”"
                                        << "用法：quilvane [网页]...";
    QTest::newRow("Traditional Chinese") << "zh_TW.UTF-8"
                                         << "無效的選項「--frobnicate」"
                                         << "用法：quilvane [網頁]...";
}

// Answered before the windows' application object exists, in the system's language all the same.
void StartOptionsTest::toldInTheLocalesLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, error);
    QFETCH(QString, usage);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE", "LC_MESSAGES", "LANG" })
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LC_ALL"), locale);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUILVANE_PROGRAM), { QStringLiteral("--frobnicate") });
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()).section(u'\n', 0, 0),
        QStringLiteral("quilvane: ") + error);
    program.start(QStringLiteral(QUILVANE_PROGRAM), { QStringLiteral("--help") });
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()).section(u'\n', 0, 0), usage);
}

void StartOptionsTest::answeredWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // the first line
    QTest::addColumn<QString>("err");

    const QString tryHelp = QStringLiteral("Try 'quilvane --help' for more information.\n");
    QTest::newRow("help") << QStringList { "--help" } << 0 << "Usage: quilvane [PAGE...]"
                          << QString();
    QTest::newRow("version") << QStringList { "-V" } << 0 << "quilvane " QUILVANE_VERSION
                             << QString();
    QTest::newRow("unknown option") << QStringList { "--bogus" } << 2 << QString()
                                    << "quilvane: unknown option '--bogus'\n" + tryHelp;
    QTest::newRow("after a Qt option") << QStringList { "-platform", "xcb", "-x" } << 2 << QString()
                                       << "quilvane: unknown option '-x'\n" + tryHelp;
    QTest::newRow("job without files")
        << QStringList { "--number" } << 2 << QString() << "quilvane: no files given\n" + tryHelp;
}

// The program's own answers come before it needs a display: the same with one or without.
void StartOptionsTest::answeredWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE" })
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUILVANE_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(20000));
    const QString standardOut = QString::fromLocal8Bit(program.readAllStandardOutput());
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), err);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    QCOMPARE(standardOut.section(u'\n', 0, 0), out);
}

QTEST_GUILESS_MAIN(StartOptionsTest)
#include "tst_startoptions.moc"
