#include "core/pathrules.h"

#include <QtTest>

class PathRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rules_data();
    void rules();
    void portableNames_data();
    void portableNames();
};

void PathRulesTest::rules_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("expected");

    QTest::newRow("file name of a full path") << "FileNameFromPath" << "/web/index.htm" << "" << "index.htm";
    QTest::newRow("file name of a bare name") << "FileNameFromPath" << "index.htm" << "" << "index.htm";
    QTest::newRow("file name of the root is empty") << "FileNameFromPath" << "/" << "" << "";
    QTest::newRow("file name of a folder path is empty") << "FileNameFromPath" << "/web/" << "" << "";
    QTest::newRow("directory keeps its separator") << "DirectoryOfPath" << "/web/index.htm" << "" << "/web/";
    QTest::newRow("directory of a bare name is empty") << "DirectoryOfPath" << "index.htm" << "" << "";
    QTest::newRow("stem stops at the first dot") << "NameStem" << "a.b.htm" << "" << "a";
    QTest::newRow("stem of a Chinese name") << "NameStem" << "首页.htm" << "" << "首页";
    QTest::newRow("extension is lower-cased") << "ExtensionOf" << "Photo.JPG" << "" << "jpg";
    QTest::newRow("extension is the last three characters") << "ExtensionOf" << "photo.jpeg" << "" << "peg";
    QTest::newRow("extension of a short name is the name") << "ExtensionOf" << "Ab" << "" << "ab";
    QTest::newRow("join at the root adds no separator") << "JoinPath" << "/" << "a.htm" << "/a.htm";
    QTest::newRow("join adds one separator") << "JoinPath" << "/web" << "a.htm" << "/web/a.htm";
    QTest::newRow("join to a folder ending in a separator") << "JoinPath" << "/web/" << "a.htm" << "/web/a.htm";
    QTest::newRow("separator for a folder") << "SeparatorFor" << "/web" << "" << "/";
    QTest::newRow("no separator for the root") << "SeparatorFor" << "/" << "" << "";
}

void PathRulesTest::rules()
{
    QFETCH(QString, rule);
    QFETCH(QString, input);
    QFETCH(QString, second);
    QFETCH(QString, expected);
    QString actual;
    if (rule == u"FileNameFromPath")
        actual = FileNameFromPath(input);
    else if (rule == u"DirectoryOfPath")
        actual = DirectoryOfPath(input);
    else if (rule == u"NameStem")
        actual = NameStem(input);
    else if (rule == u"ExtensionOf")
        actual = ExtensionOf(input);
    else if (rule == u"JoinPath")
        actual = JoinPath(input, second);
    else if (rule == u"SeparatorFor")
        actual = SeparatorFor(input);
    QCOMPARE(actual, expected);
}

void PathRulesTest::portableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("portable");
    QTest::newRow("plain") << "bg" << true;
    QTest::newRow("Chinese") << "背景" << true;
    QTest::newRow("inner blank") << "my bg" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("colon") << "a:b" << false;
    QTest::newRow("wildcard") << "a*" << false;
    QTest::newRow("question mark") << "a?" << false;
    QTest::newRow("quote") << "a\"b" << false;
    QTest::newRow("angle") << "a<b" << false;
    QTest::newRow("bar") << "a|b" << false;
    QTest::newRow("control character") << QStringLiteral("a\tb") << false;
    QTest::newRow("trailing blank") << "bg " << false;
    QTest::newRow("trailing dot") << "bg." << false;
}

void PathRulesTest::portableNames()
{
    QFETCH(QString, name);
    QFETCH(bool, portable);
    QCOMPARE(isPortableFileName(name), portable);
}

QTEST_GUILESS_MAIN(PathRulesTest)
#include "tst_pathrules.moc"
