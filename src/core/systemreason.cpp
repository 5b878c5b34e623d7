#include "core/systemreason.h"

#include "core/uilanguage.h"

#include <cstring>
#include <locale.h>

namespace quilvane {

namespace {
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

QString systemReason(int errorCode)
{
    switch (installedUiLanguage()) {
    case UiLanguage::SimplifiedChinese:
        if (const QString reason = reasonUnder("zh_CN.UTF-8", errorCode); !reason.isEmpty())
            return reason;
        break;
    case UiLanguage::TraditionalChinese:
        if (const QString reason = reasonUnder("zh_TW.UTF-8", errorCode); !reason.isEmpty())
            return reason;
        break;
    case UiLanguage::English:
        break;
    }
    return reasonUnder("C", errorCode);
}

} // namespace quilvane
