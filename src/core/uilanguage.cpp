/*
 * Decides the program's interface language from locale tags and swaps translation catalogues in
 * the running application. uiLanguageFor walks the user's tags in order and stops at the first one
 * naming a language; Chinese tags are resolved to a script by chineseScriptOf. installTranslations
 * removes the previous catalogues before recording and loading the new ones, and the recorded
 * language is what installedUiLanguage reports.
 */
#include "core/uilanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <atomic>
#include <memory>

namespace quilvane {

namespace {
// English until installTranslations stores another.
std::atomic<UiLanguage> installed { UiLanguage::English };
// The catalogues installed last, taken out again when another language is installed.
QTranslator *installedQt = nullptr;
QTranslator *installedOwn = nullptr;

void removeInstalled()
{
    // Each translator is taken out of the application before it is deleted, and nulled so a second
    // call does nothing.
    for (QTranslator **translator : { &installedQt, &installedOwn }) {
        if (*translator) {
            QCoreApplication::removeTranslator(*translator);
            delete *translator;
            *translator = nullptr;
        }
    }
}

// A Chinese tag's script, region or old-style name; English for anything else.
UiLanguage chineseScriptOf(const QString &tag)
{
    // "zh_TW.UTF-8" becomes the parts "zh" and "TW.UTF-8"; the loop then drops ".UTF-8" and any
    // "@" modifier, leaving "tw", which is Traditional.
    const QStringList parts = QString(tag).replace(u'_', u'-').split(u'-', Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.first().compare(u"zh", Qt::CaseInsensitive) != 0)
        return UiLanguage::English;
    for (const QString &part : parts.mid(1)) {
        const QString p = part.section(u'.', 0, 0).section(u'@', 0, 0).toLower();
        if (p == u"hant" || p == u"tw" || p == u"hk" || p == u"mo")
            return UiLanguage::TraditionalChinese;
        if (p == u"hans" || p == u"cn" || p == u"sg")
            return UiLanguage::SimplifiedChinese;
    }
    // A bare "zh" reads as the script most of its readers use.
    return UiLanguage::SimplifiedChinese;
}
} // namespace

UiLanguage uiLanguageFor(const QStringList &uiLanguages)
{
    for (const QString &tag : uiLanguages) {
        // "zh-Hant-TW" gives "zh"; "de_DE" gives "de", which ends the search with English.
        const QString language = tag.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        // "C" and "POSIX" name no language; Qt gives them as en-US.
        if (language == u"zh")
            return chineseScriptOf(tag);
        if (!language.isEmpty() && language != u"c" && language != u"posix")
            return UiLanguage::English;
    }
    return UiLanguage::English;
}

UiLanguage systemUiLanguage()
{
    return uiLanguageFor(QLocale::system().uiLanguages());
}

QString catalogueName(UiLanguage language)
{
    switch (language) {
    case UiLanguage::SimplifiedChinese:
        return QStringLiteral("zh_CN");
    case UiLanguage::TraditionalChinese:
        return QStringLiteral("zh_TW");
    case UiLanguage::English:
        break;
    }
    return QStringLiteral("en");
}

bool installTranslations(UiLanguage language)
{
    removeInstalled();
    // Stored before loading, so installedUiLanguage reports the chosen language even when its
    // catalogues are missing.
    installed.store(language, std::memory_order_relaxed);
    const QLocale locale(catalogueName(language));
    if (language == UiLanguage::English)
        return true;
    auto qt = std::make_unique<QTranslator>();
    const bool qtFound = qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Released only once installed; otherwise the unique_ptr deletes it when the function returns.
    if (qtFound && QCoreApplication::installTranslator(qt.get()))
        installedQt = qt.release();
    // Installed last, so asked first.
    auto own = std::make_unique<QTranslator>();
    const bool ownFound
        = own->load(QStringLiteral(":/i18n/quilvane_%1.qm").arg(catalogueName(language)));
    if (ownFound && QCoreApplication::installTranslator(own.get()))
        installedOwn = own.release();
    // True only when both were found, though either one alone may have been installed.
    return qtFound && ownFound;
}

UiLanguage installedUiLanguage()
{
    return installed.load(std::memory_order_relaxed);
}

} // namespace quilvane
