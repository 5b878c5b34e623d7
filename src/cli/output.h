#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace quilvane {

// Everything the command line prints goes out as UTF-8: Qt reads the arguments and file names as
// UTF-8 on every Unix system, so the same bytes come back out that the user typed.
void printOut(const QString &line);
void printErr(const QString &line);

// The command works on absolute paths; messages show each path as the user gave it: a file or
// folder given by name appears as given, other paths in its folder or below a given folder
// under the same spelling of that folder (relative stays relative).
class ShownPaths
{
public:
    // A file or folder named on the command line, absolute as the command uses it. Without
    // mayBeFolder (pages are files) it is not looked up: batches run to thousands of pages.
    void addGiven(const QString &given, const QString &absolute, bool mayBeFolder = true);
    // A path as the user would read it, on one line.
    QString shown(const QString &absolute) const;

private:
    QString located(const QString &absolute) const;

    QList<QPair<QString, QString>> m_exact; // absolute, as given
    QList<QPair<QString, QString>> m_folders; // absolute with a final '/', as given (may be "")
};

} // namespace quilvane
