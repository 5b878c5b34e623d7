#pragma once

#include <QString>
#include <QStringList>

namespace quilvane {

// The languages the program's windows and messages come in; English is the source text.
enum class UiLanguage { English, SimplifiedChinese, TraditionalChinese };

// The first of the user's languages (most wanted first, as QLocale::uiLanguages() gives them)
// that is Chinese decides the script: zh_CN, zh_SG and zh-Hans are Simplified; zh_TW, zh_HK,
// zh_MO and zh-Hant Traditional. A language that is not Chinese before any that is gives
// English.
UiLanguage uiLanguageFor(const QStringList &uiLanguages);
// The language of the system's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
UiLanguage systemUiLanguage();

// The catalogue suffix: "zh_CN", "zh_TW", or "en".
QString catalogueName(UiLanguage language);

// Installs the program's catalogue and Qt's own for the language into the application, in
// place of those of a language installed before. Call after the application object is made.
// False when a catalogue the language needs was not found.
bool installTranslations(UiLanguage language);
UiLanguage installedUiLanguage();

} // namespace quilvane
