/*
 * Checks how core/uilanguage.h chooses one of three UI languages from a list of locale names. It
 * also checks that installing a language changes what QCoreApplication::translate returns.
 * uiLanguageFor gets lists shaped like the output of QLocale::uiLanguages, and the result is
 * compared as the int value of UiLanguage. catalogueSwitchesText installs a different language
 * just before each check, so a passing row shows that installTranslations replaces whatever
 * catalogue was installed before.
 */
#include "core/uilanguage.h"

#include <QCoreApplication>
#include <QtTest>

using namespace quilvane;

// Which catalogue a user's languages choose.
class UiLanguageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void languageOfUiLanguages_data();
    void languageOfUiLanguages();
    void catalogueSwitchesText_data();
    void catalogueSwitchesText();
};

void UiLanguageTest::languageOfUiLanguages_data()
{
    QTest::addColumn<QStringList>("uiLanguages"); // as QLocale::uiLanguages() gives them
    QTest::addColumn<int>("expected");
    // Languages are stored in the data table as plain ints, and uiLanguageFor's result is cast the
    // same way before it is compared.
    const int english = int(UiLanguage::English);
    const int simplified = int(UiLanguage::SimplifiedChinese);
    const int traditional = int(UiLanguage::TraditionalChinese);
    // Regions CN and SG choose Simplified, and TW, HK and MO choose Traditional.
    QTest::newRow("zh_CN") << QStringList { "zh-CN", "zh-Hans-CN", "zh" } << simplified;
    QTest::newRow("zh_SG") << QStringList { "zh-SG", "zh-Hans-SG" } << simplified;
    QTest::newRow("zh-Hans alone") << QStringList { "zh-Hans" } << simplified;
    // A bare "zh" with no region or script defaults to Simplified.
    QTest::newRow("bare zh") << QStringList { "zh" } << simplified;
    QTest::newRow("zh_TW") << QStringList { "zh-TW", "zh-Hant-TW", "zh" } << traditional;
    QTest::newRow("zh_HK") << QStringList { "zh-HK", "zh-Hant-HK" } << traditional;
    QTest::newRow("zh_MO") << QStringList { "zh-MO" } << traditional;
    QTest::newRow("zh-Hant alone") << QStringList { "zh-Hant" } << traditional;
    // The POSIX spelling, with an underscore and a ".UTF-8" suffix, is recognised as well.
    QTest::newRow("zh_TW in POSIX spelling with charset")
        << QStringList { "zh_TW.UTF-8" } << traditional;
    // A Hant script subtag wins over the CN region that follows it.
    QTest::newRow("Traditional script named before a Simplified region")
        << QStringList { "zh-Hant-CN" } << traditional;
    QTest::newRow("en_US") << QStringList { "en-US", "en" } << english;
    QTest::newRow("de_DE") << QStringList { "de-DE", "de" } << english;
    QTest::newRow("ja_JP, a CJK language that is not Chinese")
        << QStringList { "ja-JP", "ja" } << english;
    // The first real language decides, so French ahead of zh-TW gives English.
    QTest::newRow("LANGUAGE=fr:zh_TW, French first") << QStringList { "fr-FR", "zh-TW" } << english;
    QTest::newRow("LANGUAGE=zh_TW:en, Chinese first")
        << QStringList { "zh-TW", "en-US" } << traditional;
    QTest::newRow("C locale") << QStringList { "C" } << english;
    // "C" is passed over and the next entry decides, so "C" then "zh-CN" gives Simplified, while
    // "C" alone gives English.
    QTest::newRow("C before Chinese") << QStringList { "C", "zh-CN" } << simplified;
    // An empty list falls back to English.
    QTest::newRow("nothing") << QStringList() << english;
}

void UiLanguageTest::languageOfUiLanguages()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(int, expected);
    QCOMPARE(int(uiLanguageFor(uiLanguages)), expected);
}

void UiLanguageTest::catalogueSwitchesText_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("caption"); // a common caption of every wizard
    QTest::addColumn<QString>("qtWord"); // one of Qt's own message-box buttons
    // Both Chinese catalogues translate "&Next" as 下一步, so only Qt's own word for "Open" tells the
    // two apart.
    QTest::newRow("English") << int(UiLanguage::English) << "&Next"
                             << "Open";
    QTest::newRow("Simplified") << int(UiLanguage::SimplifiedChinese) << "下一步"
                                << "打开";
    QTest::newRow("Traditional") << int(UiLanguage::TraditionalChinese) << "下一步"
                                 << "開啟";
}

// Installing a language replaces the one before: the program's catalogue and Qt's both follow.
void UiLanguageTest::catalogueSwitchesText()
{
    QFETCH(int, language);
    QFETCH(QString, caption);
    QFETCH(QString, qtWord);
    // Each target language is reached once from Traditional Chinese and once from English, so text
    // left over from the previous catalogue would show.
    for (const UiLanguage before : { UiLanguage::TraditionalChinese, UiLanguage::English }) {
        installTranslations(before);
        QVERIFY(installTranslations(UiLanguage(language)));
        QCOMPARE(installedUiLanguage(), UiLanguage(language));
        // The context, source text and disambiguation all have to match the catalogue entry, or
        // translate returns "&Next" unchanged.
        QCOMPARE(
            QCoreApplication::translate("Captions", "&Next", "go to the next window"), caption);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Open"), qtWord);
    }
    // Ends with Traditional installed and checks one more program string and one more Qt string
    // against that catalogue.
    installTranslations(UiLanguage::TraditionalChinese);
    QCOMPARE(QCoreApplication::translate("Captions", "&Undo", "take the change back"),
        QStringLiteral("復原"));
    QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"),
        QStringLiteral("資料夾"));
}

QTEST_GUILESS_MAIN(UiLanguageTest)
#include "tst_uilanguage.moc"
