#include "core/messagelanguage.h"

#include "core/uilanguage.h"

#include <atomic>
#include <clocale>
#include <cstring>
#include <locale.h>

namespace quilvane {

namespace {
std::atomic<MessageLanguage> language { MessageLanguage::Chinese };

// strerror in the named locale's messages and its character set (a UTF-8 one; under C's, the
// Chinese would come out as question marks); null when the locale is not installed.
QString reasonUnder(const char *localeName, int code)
{
    const locale_t locale
        = ::newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, localeName, locale_t(nullptr));
    if (!locale)
        return QString();
    const QString reason = QString::fromUtf8(::strerror_l(code, locale));
    ::freelocale(locale);
    return reason;
}
} // namespace

MessageLanguage languageOfLocale()
{
    return systemUiLanguage() == UiLanguage::English ? MessageLanguage::English
                                                     : MessageLanguage::Chinese;
}

MessageLanguage messageLanguage()
{
    return language.load(std::memory_order_relaxed);
}

void setMessageLanguage(MessageLanguage chosen)
{
    language.store(chosen, std::memory_order_relaxed);
}

QString localized(const QString &chinese, const QString &english)
{
    return messageLanguage() == MessageLanguage::Chinese ? chinese : english;
}

QString systemReason(int errorCode)
{
    return systemReason(errorCode, messageLanguage());
}

QString systemReason(int errorCode, MessageLanguage language)
{
    // The C library's own wording where its locale for the language is installed, else its
    // English one.
    if (language == MessageLanguage::Chinese) {
        const char *locale = installedUiLanguage() == UiLanguage::TraditionalChinese
            ? "zh_TW.UTF-8"
            : "zh_CN.UTF-8";
        if (const QString reason = reasonUnder(locale, errorCode); !reason.isEmpty())
            return reason;
    }
    return reasonUnder("C", errorCode);
}

} // namespace quilvane
