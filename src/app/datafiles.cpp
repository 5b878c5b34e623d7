/*
 * Probes a fixed list of folders for the marker file and returns the first that holds it as a
 * file, not as a folder.
 */
#include "app/datafiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quilvane {

QString findDataFolder(const QString &programFolder)
{
    const QString marker = QStringLiteral("main.jpg");
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/../share/quilvane"));
    QStringList candidates { installed };
    candidates += QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
        QStringLiteral("quilvane"), QStandardPaths::LocateDirectory);
    candidates += programFolder;
    for (const QString &folder : std::as_const(candidates)) {
        if (QFileInfo(QDir(folder).filePath(marker)).isFile())
            return folder;
    }
    // With no marker anywhere, a program inside a folder named bin gets the install location, e.g.
    // /opt/q/bin gives /opt/q/share/quilvane; otherwise it gets its own folder.
    return QFileInfo(programFolder).fileName() == QLatin1String("bin") ? installed : programFolder;
}

} // namespace quilvane
