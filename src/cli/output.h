#pragma once

#include <QHash>
#include <QJsonObject>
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
    // The same, control characters left as they are.
    QString given(const QString &absolute) const { return located(absolute); }

private:
    QString located(const QString &absolute) const;

    QHash<QString, QString> m_exact; // absolute -> as first given; batches give thousands
    QList<QPair<QString, QString>> m_folders; // absolute with a final '/', as given (may be "")
    QHash<QString, QString> m_firstShown; // the first of m_folders for each absolute folder
};

// JSON output. A path is a string as the user gave it, undecodable bytes written "\xe9" as the
// listings write them; a path that is not UTF-8 is also given exactly, as base64 of its bytes,
// under "raw" with the same key: {"from": "caf\\xe9.txt", "raw": {"from": "Y2Fm6S50eHQ="}}.
void putPath(
    QJsonObject &object, const QString &key, const QString &absolute, const ShownPaths &paths);
// A whole document (indented), or one line of JSON Lines.
void printJson(const QJsonObject &object, bool oneLine);

} // namespace quilvane
