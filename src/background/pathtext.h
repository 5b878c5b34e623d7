#pragma once

#include "core/shownpath.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace quilvane {

// True when two paths name the same place once made absolute and clean (links not followed).
inline bool samePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath())
        == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace quilvane
