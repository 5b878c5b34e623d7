// Linked into the window tests: their windows read in Simplified Chinese, whatever the
// machine's locale, as the captions they check are written.
#include "core/uilanguage.h"

#include <QCoreApplication>

namespace {
void useSimplifiedChinese()
{
    quilvane::installTranslations(quilvane::UiLanguage::SimplifiedChinese);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(useSimplifiedChinese)
