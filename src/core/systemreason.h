#pragma once

#include <QString>

namespace quilvane {

// The system's reason for an error number (errno), in the installed language
// (installTranslations): the C library's own wording where its locale for that language is
// installed (zh_CN.UTF-8, zh_TW.UTF-8), else its English one.
QString systemReason(int errorCode);

} // namespace quilvane
