#pragma once

#include <QString>

namespace quilvane {

// The folder that holds the program's data ("main.jpg"): the installed share/quilvane beside
// the program's bin/, then the desktop's data folders, then the program's own folder (a build
// that is not installed). When none holds it, the folder where an install would put it.
QString findDataFolder(const QString &programFolder);

} // namespace quilvane
