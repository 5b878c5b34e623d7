/*
 * Checks the path and file-name helpers from core/pathrules.h with two data-driven Qt tests. Each
 * row of rules_data names one helper as a string and gives an input, a second argument and the
 * expected result. rules calls the helper that string names and compares its output with the
 * expected one. portableNames_data pairs candidate names with whether isPortableFileName should
 * accept them, and portableNames checks each pair.
 */
#include "core/pathrules.h"

#include <QtTest>

using namespace quilvane;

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

    // Paths use forward slashes, and a path ending in a separator, including the root itself, has
    // no file name.
    QTest::newRow("file name of a full path") << "fileNameFromPath" << "/web/index.htm" << "" << "index.htm";
    QTest::newRow("file name of a bare name") << "fileNameFromPath" << "index.htm" << "" << "index.htm";
    QTest::newRow("file name of the root is empty") << "fileNameFromPath" << "/" << "" << "";
    QTest::newRow("file name of a folder path is empty") << "fileNameFromPath" << "/web/" << "" << "";
    // The directory part keeps its trailing separator, so "/web/index.htm" gives "/web/" and not
    // "/web".
    QTest::newRow("directory keeps its separator") << "directoryOfPath" << "/web/index.htm" << "" << "/web/";
    QTest::newRow("directory of a bare name is empty") << "directoryOfPath" << "index.htm" << "" << "";
    // The stem ends at the first dot, while the extension starts after the last one, so "a.b.htm"
    // has stem "a" but "a.tar.GZ" has extension "gz".
    QTest::newRow("stem stops at the first dot") << "nameStem" << "a.b.htm" << "" << "a";
    QTest::newRow("stem of a Chinese name") << "nameStem" << "首页.htm" << "" << "首页";
    QTest::newRow("extension is lower-cased") << "extensionOf" << "Photo.JPG" << "" << "jpg";
    QTest::newRow("extension of four letters") << "extensionOf"
                                               << "photo.jpeg"
                                               << ""
                                               << "jpeg";
    QTest::newRow("extension of an html page") << "extensionOf"
                                               << "index.HTML"
                                               << ""
                                               << "html";
    QTest::newRow("extension after the last of several dots") << "extensionOf"
                                                              << "a.tar.GZ"
                                                              << ""
                                                              << "gz";
    QTest::newRow("one-letter extension") << "extensionOf"
                                          << "notes.c"
                                          << ""
                                          << "c";
    QTest::newRow("no dot, no extension") << "extensionOf"
                                          << "README"
                                          << ""
                                          << "";
    QTest::newRow("short name without a dot") << "extensionOf"
                                              << "Ab"
                                              << ""
                                              << "";
    // A dot at the very start does not mark an extension, yet ".config.ini" still gives "ini" from
    // its later dot.
    QTest::newRow("a leading dot is no extension") << "extensionOf"
                                                   << ".htaccess"
                                                   << ""
                                                   << "";
    // A name that ends in a dot has an empty extension, not the dot.
    QTest::newRow("a trailing dot gives none") << "extensionOf"
                                               << "photo."
                                               << ""
                                               << "";
    QTest::newRow("leading dot and another dot") << "extensionOf"
                                                 << ".config.ini"
                                                 << ""
                                                 << "ini";
    QTest::newRow("Chinese extension is kept") << "extensionOf"
                                               << "图.图片"
                                               << ""
                                               << "图片";
    // Joining never doubles the separator: "/" with "a.htm" gives "/a.htm" and "/web/" with
    // "a.htm" gives "/web/a.htm".
    QTest::newRow("join at the root adds no separator") << "joinPath" << "/" << "a.htm" << "/a.htm";
    QTest::newRow("join adds one separator") << "joinPath" << "/web" << "a.htm" << "/web/a.htm";
    QTest::newRow("join to a folder ending in a separator") << "joinPath" << "/web/" << "a.htm" << "/web/a.htm";
    // separatorFor returns "/" for "/web" and nothing for the root.
    QTest::newRow("separator for a folder") << "separatorFor" << "/web" << "" << "/";
    QTest::newRow("no separator for the root") << "separatorFor" << "/" << "" << "";
}

void PathRulesTest::rules()
{
    QFETCH(QString, rule);
    QFETCH(QString, input);
    QFETCH(QString, second);
    QFETCH(QString, expected);
    QString actual;
    // A rule name that matches no branch leaves actual empty, so such a row can pass only when its
    // expected value is empty.
    if (rule == u"fileNameFromPath")
        actual = fileNameFromPath(input);
    else if (rule == u"directoryOfPath")
        actual = directoryOfPath(input);
    else if (rule == u"nameStem")
        actual = nameStem(input);
    else if (rule == u"extensionOf")
        actual = extensionOf(input);
    else if (rule == u"joinPath")
        actual = joinPath(input, second);
    else if (rule == u"separatorFor")
        actual = separatorFor(input);
    // On a mismatch QCOMPARE fails only the current row and prints both strings.
    QCOMPARE(actual, expected);
}

void PathRulesTest::portableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("portable");
    QTest::newRow("plain") << "bg" << true;
    QTest::newRow("Chinese") << "背景" << true;
    // Blanks inside a name are allowed; only a trailing one is refused.
    QTest::newRow("inner blank") << "my bg" << true;
    // The empty name and ".." are refused.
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
    // QStringLiteral carries a real tab character, which stands for the control characters.
    QTest::newRow("control character") << QStringLiteral("a\tb") << false;
    // Trailing blanks and trailing dots are refused, so "bg" is portable but "bg " and "bg." are
    // not.
    QTest::newRow("trailing blank") << "bg " << false;
    QTest::newRow("trailing dot") << "bg." << false;
}

void PathRulesTest::portableNames()
{
    QFETCH(QString, name);
    QFETCH(bool, portable);
    QCOMPARE(isPortableFileName(name), portable);
}

// The test class is declared in this source file, so the moc output must be included here.
QTEST_GUILESS_MAIN(PathRulesTest)
#include "tst_pathrules.moc"
