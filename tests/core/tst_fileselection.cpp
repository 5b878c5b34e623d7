/*
 * Checks how a list of chosen paths is split into one shared folder followed by bare names, how
 * the separator that joins them again is chosen, how a reused selection is refilled or reset, and
 * when a selection counts as lying in the program's own folder. splitSelection fills a
 * FileSelection, setSelectionSeparator then derives the separator from the folder part it left,
 * and selectionPath rebuilds one chosen file from the folder, the separator and a name.
 */
#include "core/fileselection.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace quilvane;

class FileSelectionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void split_data();
    void split();
    void secondShorterChoiceLeavesNothingBehind();
    void resetKeepsParts();
    void programFolderGuard();
};

void FileSelectionTest::split_data()
{
    // Each row gives the dialog's paths, the expected parts (folder first, then names in order),
    // the expected separator and the full paths rebuilt from every name.
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("fullPaths");

    QTest::newRow("two files in a folder")
        << QStringList { "/pics/A.GIF", "/pics/B.GIF" } << QStringList { "/pics", "A.GIF", "B.GIF" }
        << "/" << QStringList { "/pics/A.GIF", "/pics/B.GIF" };
    // The folder part "/" already ends in a separator, so an empty separator joins it: "/" + "" +
    // "A.GIF" gives "/A.GIF", not "//A.GIF".
    QTest::newRow("files in the root keep one separator")
        << QStringList { "/A.GIF", "/B.GIF" } << QStringList { "/", "A.GIF", "B.GIF" } << ""
        << QStringList { "/A.GIF", "/B.GIF" };
    QTest::newRow("a name with blanks stays one name")
        << QStringList { "/my pics/a b.gif", "/my pics/c.gif" }
        << QStringList { "/my pics", "a b.gif", "c.gif" } << "/"
        << QStringList { "/my pics/a b.gif", "/my pics/c.gif" };
    // One path is not split: parts holds it whole and count is 1, so the rebuilding loop in split
    // runs for no index and the expected full paths are empty.
    QTest::newRow("a single choice is the full path")
        << QStringList { "/web/index.htm" } << QStringList { "/web/index.htm" } << "/"
        << QStringList {};
    QTest::newRow("order is the dialog's")
        << QStringList { "/p/B.JPG", "/p/A.GIF" } << QStringList { "/p", "B.JPG", "A.GIF" } << "/"
        << QStringList { "/p/B.JPG", "/p/A.GIF" };
}

void FileSelectionTest::split()
{
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, parts);
    QFETCH(QString, separator);
    QFETCH(QStringList, fullPaths);

    FileSelection selection;
    splitSelection(chosen, selection);
    // The separator is chosen only after the split, from the folder part that the split produced.
    setSelectionSeparator(selection);
    QCOMPARE(selection.parts, parts);
    QCOMPARE(selection.count, parts.size());
    QCOMPARE(selection.separator, separator);
    QStringList paths;
    // Index 0 is the folder, so names start at 1; for the first row "/pics" + "/" + "A.GIF" gives
    // "/pics/A.GIF".
    for (int i = 1; i < selection.count; ++i)
        paths.append(selectionPath(selection, i));
    QCOMPARE(paths, fullPaths);
}

void FileSelectionTest::secondShorterChoiceLeavesNothingBehind()
{
    FileSelection selection;
    splitSelection({ "/a/1.gif", "/a/2.gif", "/a/3.gif" }, selection);
    // The same selection is filled again with fewer paths: parts must shrink to three entries with
    // no "3.gif" left over from the first fill, and chosenCount counts only the two names, not the
    // folder.
    splitSelection({ "/b/x.gif", "/b/y.gif" }, selection);
    QCOMPARE(selection.parts, (QStringList { "/b", "x.gif", "y.gif" }));
    QCOMPARE(selection.chosenCount(), 2);

    // An empty choice leaves count at zero, whatever the selection held before.
    splitSelection({}, selection);
    QCOMPARE(selection.count, 0);
}

void FileSelectionTest::resetKeepsParts()
{
    FileSelection selection;
    splitSelection({ "/a/1.gif", "/a/2.gif" }, selection);
    setSelectionSeparator(selection);
    // Reset clears count and separator but leaves the three parts in place.
    resetSelection(selection);
    QCOMPARE(selection.count, 0);
    QCOMPARE(selection.separator, QString());
    QCOMPARE(selection.parts.size(), 3);
}

void FileSelectionTest::programFolderGuard()
{
    QTemporaryDir program;
    // The sub folder is made so that paths spelled through it name a real folder.
    QVERIFY(QDir(program.path()).mkpath(QStringLiteral("sub")));
    const QString folder = program.path();
    const auto choose = [](const QStringList &paths) {
        FileSelection selection;
        splitSelection(paths, selection);
        return selection;
    };

    // A selection of two or more files matches when their folder is the program folder itself,
    // also when spelled through "sub/.." or given with a trailing separator; a folder below it or
    // a single chosen file does not match.
    QVERIFY(isProgramFolder(choose({ folder + "/a.htm", folder + "/b.htm" }), folder));
    // Another spelling of the same folder is the same folder.
    QVERIFY(isProgramFolder(choose({ folder + "/sub/../a.htm", folder + "/sub/../b.htm" }), folder));
    QVERIFY(isProgramFolder(choose({ folder + "/a.htm", folder + "/b.htm" }), folder + "/"));
    // A folder below it, and a single choice, pass.
    QVERIFY(!isProgramFolder(choose({ folder + "/sub/a.htm", folder + "/sub/b.htm" }), folder));
    QVERIFY(!isProgramFolder(choose({ folder + "/a.htm" }), folder));
    // Linux file systems tell letter case apart: another case is another folder.
    QVERIFY(!isProgramFolder(choose({ folder.toUpper() + "/a.htm", folder.toUpper() + "/b.htm" }),
                             folder));
}

QTEST_GUILESS_MAIN(FileSelectionTest)
#include "tst_fileselection.moc"
