#pragma once

#include "background/workfilenames.h"
#include "core/fileoperations.h"
#include "core/fileselection.h"
#include "core/journal.h"

#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace quilvane {

// The files this run of the program has put into page directories. A work file name that is
// already taken by a file not in this record belongs to the user and is never written over or
// deleted.
class WorkFileRecord
{
public:
    bool isOurs(const QString &path) const { return m_paths.contains(path); }
    void made(const QString &path) { m_paths.insert(path); }
    void gone(const QString &path) { m_paths.remove(path); }

private:
    QSet<QString> m_paths;
};

// The background changer's record, shared by its windows (and by the command line) for the
// whole run.
struct BackgroundState
{
    bool batchMode = false;
    QString templatePage; // the single page, or the first usable page of a batch
    QString pageDirectory; // always ends in a separator once set
    QString pageName; // single mode
    QString pageStem; // single mode: base name of the page's background file
    FileSelection pageSelection;
    QStringList usablePages; // batch mode: names in the page directory; usablePageCount valid
    int usablePageCount = 0;
    FileSelection imageSelection;
    QString previewPage;
    QString commonName; // batch mode: base name typed for the shared background file

    WorkFileRecord workFiles;
    JobStore *jobs = nullptr; // where the pass's journal goes; none is written without it
    std::shared_ptr<Job> job; // the pass's journal, from its first work file to its end
    QString lastJob; // the journal of the last apply that changed anything, for an undo
};

// Derived values: the extension of the first chosen image (extensionOf, so "jpeg" for a .JPEG),
// the work image, the base name (common name or page stem), the new name (base name + "." + the
// image extension) and the background file.
QString imageExtension(const BackgroundState &state);
QString workImagePath(const BackgroundState &state);
QString baseName(const BackgroundState &state);
QString newBackgroundName(const BackgroundState &state);
QString backgroundFilePath(const BackgroundState &state);
// The usable pages of a batch, or the one page, as names in the page directory.
QStringList pagesToChange(const BackgroundState &state);

// The message that refuses to use a work file name the user's own file already holds.
QString foreignWorkFileMessage(const QString &path);
// The first of names (in directory) that exists and was not made by this run, or empty.
QString findForeignWorkFile(const FileOperations &files, const WorkFileRecord &record,
    const QString &directory, const QStringList &names);

// Deletes path when this run made it and it is still there. False (with error) only when
// the delete itself failed.
bool deleteOwnWorkFile(
    FileOperations &files, WorkFileRecord &record, const QString &path, QString *error);
// The two preview pages (what Back in the first two windows removes).
bool removePreviewPages(FileOperations &files, BackgroundState &state, QString *error);
// The previewed image under any extension (what Previous in the preview removes).
bool removeWorkImages(FileOperations &files, BackgroundState &state, QString *error);
// The work images, then the preview pages. Errors are collected, one line each.
bool removeWorkFiles(FileOperations &files, BackgroundState &state, QString *error);

// The checks of the common name, in order; an empty result accepts the name.
QString checkCommonName(
    const FileOperations &files, const BackgroundState &state, const QString &name);

// What an image's first bytes say it is: "GIF87a"/"GIF89a" or a JPEG start of image.
enum class ImageKind { Gif, Jpeg, Other };
ImageKind imageKindOf(QByteArrayView head);
// Refuses (with the text to show) what cannot be a background image: anything but an ordinary
// file, a file that is no GIF or JPEG by its content, or one whose name says otherwise.
QString checkImageFile(FileOperations &files, const QString &path);

// The guards of the image choice (images must not lie in the program folder or the page
// directory, must be several, must be GIF or JPEG images, and the work image name must be
// free); an empty result accepts.
QString checkImageChoice(
    FileOperations &files, const BackgroundState &state, const QString &programFolder);
// The preview page for the chosen images' extension, as the choice of images sets it.
void choosePreviewPage(BackgroundState &state);

// Copies image n (1-based) to the work image, in place of the one this run showed before.
bool copyWorkImage(FileOperations &files, BackgroundState &state, int n, QString *error);

} // namespace quilvane
