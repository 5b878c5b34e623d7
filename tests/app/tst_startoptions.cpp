#include "app/startoptions.h"

#include <QTest>

using namespace quilvane;

Q_DECLARE_METATYPE(quilvane::StartJob)

class StartOptionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arguments_data();
    void arguments();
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
}

void StartOptionsTest::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(StartJob, job);
    QFETCH(QStringList, paths);
    QFETCH(bool, error);

    const StartRequest request = parseStartArguments(arguments, QStringLiteral("/work"));
    QCOMPARE(!request.error.isEmpty(), error);
    QCOMPARE(request.job, job);
    if (!error)
        QCOMPARE(request.paths, paths);
}

QTEST_GUILESS_MAIN(StartOptionsTest)
#include "tst_startoptions.moc"
