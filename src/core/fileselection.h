#pragma once

#include <QString>
#include <QStringList>

namespace quilvane {

// The files a user picked in one folder. After a split of a multiple choice, parts[0] is the
// folder and parts[1..count-1] the chosen names in the dialog's order; after a single choice
// parts[0] is the file's full path and count is 1. An empty choice gives count 0.
struct FileSelection
{
    int count = 0;
    QString separator;
    QStringList parts;

    // Number of chosen names in a multiple choice (count - 1), 0 otherwise.
    int chosenCount() const { return count > 1 ? count - 1 : 0; }
};

// Zeroes the counters and the separator; parts keeps what it holds.
void resetSelection(FileSelection &selection);

// Builds parts from the dialog's list of full paths: one path gives the path itself, several
// give their common folder followed by the names in order. All paths of a multiple choice lie
// in one folder (the dialog guarantees it); a name with blanks stays one name.
void splitSelection(const QStringList &chosenPaths, FileSelection &selection);

// True when parts[0] names the program folder itself (compared as folders, not spellings).
bool isProgramFolder(const FileSelection &selection, const QString &programFolder);

void setSelectionSeparator(FileSelection &selection);

// parts[0] + separator + parts[i].
QString selectionPath(const FileSelection &selection, int i);

// The caption the listing shows, in the language of the windows ("Files chosen: " + n).
QString selectionCountCaption(int chosen);

// True when the two paths name the same folder: canonical paths, letter case ignored only
// where the file system ignores it. A folder that does not exist compares by its clean path.
bool isSameFolder(const QString &a, const QString &b);

} // namespace quilvane
