/*
 * Drives the quilvane name helpers with a table of raw names. Each row gives the bytes, the text
 * expected on screen, and the bytes after lower-casing. names takes every row from bytes to a
 * QString and back, and then through path joining, shownPath, the undecodable-byte test and
 * lower-casing. Each helper must agree with the others on which bytes are text and which are
 * escaped.
 */
#include "core/filenames.h"
#include "core/pathrules.h"
#include "core/shownpath.h"

#include <QtTest>

using namespace quilvane;

// Names as bytes: every byte comes back, undecodable ones are shown escaped, and lower-casing
// touches letters only where the bytes are text.
class FileNamesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void names_data();
    void names();
};

void FileNamesTest::names_data()
{
    // The name exactly as the file system holds it.
    QTest::addColumn<QByteArray>("bytes");
    // The display form, where each byte that is not valid UTF-8 appears as a backslash, an x and
    // two lower-case hex digits.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("lowered"); // the bytes of the lower-cased name

    QTest::newRow("ASCII") << QByteArray("Index.HTM") << "Index.HTM" << QByteArray("index.htm");
    QTest::newRow("UTF-8 with letters of other scripts")
        << QByteArray("\xC3\x89T\xC3\x89.GIF") << "ÉTÉ.GIF" << QByteArray("\xC3\xA9t\xC3\xA9.gif");
    QTest::newRow("Latin-1 byte e9")
        << QByteArray("Caf\xE9.TXT") << "Caf\\xe9.TXT" << QByteArray("caf\xE9.txt");
    QTest::newRow("byte ff") << QByteArray("A\xFF"
                                           "B")
                             << "A\\xffB"
                             << QByteArray("a\xFF"
                                           "b");
    QTest::newRow("GBK name") << QByteArray("\xC4\xE3\xBA\xC3.HTM") << "\\xc4\\xe3\\xba\\xc3.HTM"
                              << QByteArray("\xC4\xE3\xBA\xC3.htm");
    QTest::newRow("Latin-1 capital C9 is not lowered as a letter")
        << QByteArray("\xC9T\xC9") << "\\xc9T\\xc9" << QByteArray("\xC9t\xC9");
    // Bytes that would encode a surrogate are treated as undecodable, and each of them is escaped
    // on its own.
    QTest::newRow("encoded surrogate stays three bytes")
        << QByteArray("\xED\xB3\xA9X") << "\\xed\\xb3\\xa9X" << QByteArray("\xED\xB3\xA9x");
    QTest::newRow("overlong slash")
        << QByteArray("\xC0\xAF") << "\\xc0\\xaf" << QByteArray("\xC0\xAF");
    // A character cut short at the end is escaped byte by byte, and the letter before it is still
    // lowered.
    QTest::newRow("character cut at the end")
        << QByteArray("A\xE4\xB8") << "A\\xe4\\xb8" << QByteArray("a\xE4\xB8");
    // A valid four-byte character still decodes beside a bad byte. With no ASCII letter in the
    // row, the lowered bytes equal the input.
    QTest::newRow("four-byte character beside a bad byte")
        << QByteArray("\xF0\x90\x82\x80\xE9") << QStringLiteral("\U00010080") + "\\xe9"
        << QByteArray("\xF0\x90\x82\x80\xE9");
    // A genuine U+FFFD in the name is text. The shown form has no escape, so hasUndecodableBytes
    // must report false for it.
    QTest::newRow("replacement character written as UTF-8") << QByteArray("\xEF\xBF\xBD"
                                                                          "A")
                                                            << QStringLiteral("\uFFFDA")
                                                            << QByteArray("\xEF\xBF\xBD"
                                                                          "a");
}

void FileNamesTest::names()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(QByteArray, lowered);
    const QString name = nameFromNative(bytes);
    // The round trip must give back every byte, undecodable ones included.
    QCOMPARE(nativeName(name), bytes);
    QCOMPARE(displayName(name), shown);
    // A path joined from the bytes is the one joined from the name.
    QCOMPARE(joinNativeName(QStringLiteral("/site"), bytes), QStringLiteral("/site/") + name);
    QCOMPARE(joinNativeName(QStringLiteral("/"), bytes), QStringLiteral("/") + name);
    // A message shows the path the same way.
    QCOMPARE(shownPath(QStringLiteral("/site/") + name), QStringLiteral("/site/") + shown);
    // Only escaped bytes put a backslash-x into the shown text, so the check ties the display to
    // the undecodable test.
    QCOMPARE(hasUndecodableBytes(name), shown.contains(QStringLiteral("\\x")));
    // Lower-casing works on the decoded name, and converting back proves that escaped bytes keep
    // their values.
    QCOMPARE(nativeName(lowerCaseName(name)), lowered);
    // Valid text is what Qt makes of it.
    if (!hasUndecodableBytes(name))
        QCOMPARE(name, QString::fromUtf8(bytes));
}

QTEST_GUILESS_MAIN(FileNamesTest)
#include "tst_filenames.moc"
