#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace quilvane {

// A path as the background changer's messages show it.
inline QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// True when two paths name the same place once made absolute and clean (links not followed).
inline bool samePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath())
        == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace quilvane
