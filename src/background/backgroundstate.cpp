/*
 * Derives names and paths from the shared BackgroundState, checks the user's common name and image
 * choice, and creates or removes the work files this run places beside the pages. Each creation
 * and deletion goes through the state's WorkFileRecord: only recorded paths are deleted, and a
 * work file name held by an unrecorded file is refused rather than written over. Copying the work
 * image opens the pass's job with beginBackgroundJob before anything is deleted or copied.
 * Removing work images or preview pages then calls dropBackgroundJob, which forgets the job only
 * when nothing it made is left.
 */
#include "background/backgroundstate.h"

#include "background/applyjournal.h"
#include "background/pathtext.h"
#include "core/filenames.h"
#include "core/pathrules.h"

#include <QCoreApplication>
#include <QDir>

namespace quilvane {

// checkImageChoice treats parts.at(0) as the images' folder, so parts.at(1) is the first chosen
// image. With fewer than two entries there is no image, and the extension is empty.
QString imageExtension(const BackgroundState &state)
{
    const FileSelection &images = state.imageSelection;
    if (images.count < 2 || images.parts.size() < 2)
        return QString();
    return extensionOf(images.parts.at(1));
}

QString workImagePath(const BackgroundState &state)
{
    return state.pageDirectory + workImageName(imageExtension(state));
}

// A batch shares the typed common name; a single page keeps its own stem.
QString baseName(const BackgroundState &state)
{
    return state.batchMode ? state.commonName : state.pageStem;
}

// With no image chosen, the empty extension leaves the name ending in a bare dot.
QString newBackgroundName(const BackgroundState &state)
{
    return baseName(state) + u'.' + imageExtension(state);
}

QString backgroundFilePath(const BackgroundState &state)
{
    return state.pageDirectory + newBackgroundName(state);
}

QStringList pagesToChange(const BackgroundState &state)
{
    // mid takes the first usablePageCount names; a count larger than the list yields the whole
    // list.
    if (state.batchMode)
        return state.usablePages.mid(0, state.usablePageCount);
    return { state.pageName };
}

QString foreignWorkFileMessage(const QString &path)
{
    return QCoreApplication::translate("BackgroundChoice",
        "'%1' already exists beside the pages, and the program needs that name for a work file; "
        "rename or move it first so that it is not overwritten")
        .arg(shownPath(path));
}

// Only the first taken name is reported. Names this run made, even if they exist, do not count.
QString findForeignWorkFile(const FileOperations &files, const WorkFileRecord &record,
    const QString &directory, const QStringList &names)
{
    for (const QString &name : names) {
        const QString path = directory + name;
        if (files.entryExists(path) && !record.isOurs(path))
            return path;
    }
    return QString();
}

// A path not in the record is left untouched and counts as success, so a user's file under a work
// name is never deleted. The record entry goes only after the delete succeeds, so a failed delete
// stays recorded and can be tried again.
bool deleteOwnWorkFile(
    FileOperations &files, WorkFileRecord &record, const QString &path, QString *error)
{
    if (!record.isOurs(path))
        return true;
    if (!deleteIfExists(files, path, error))
        return false;
    record.gone(path);
    return true;
}

namespace {
// Runs every deletion even after one failed, so as little as possible is left behind.
bool deleteAll(
    FileOperations &files, WorkFileRecord &record, const QStringList &paths, QString *error)
{
    // Each failure adds one line; error is left unchanged when every deletion succeeds.
    QStringList problems;
    for (const QString &path : paths) {
        QString problem;
        if (!deleteOwnWorkFile(files, record, path, &problem))
            problems.append(problem);
    }
    if (!problems.isEmpty() && error)
        *error = problems.join(u'\n');
    return problems.isEmpty();
}
} // namespace

// An empty page directory means no page was chosen yet, so there is nothing to remove.
bool removePreviewPages(FileOperations &files, BackgroundState &state, QString *error)
{
    if (state.pageDirectory.isEmpty())
        return true;
    const bool removed = deleteAll(files, state.workFiles,
        { state.pageDirectory + previewGifName(), state.pageDirectory + previewJpgName() }, error);
    // Called even after a failed delete; dropBackgroundJob itself keeps the job while anything the
    // job made is left.
    dropBackgroundJob(state);
    return removed;
}

bool removeWorkImages(FileOperations &files, BackgroundState &state, QString *error)
{
    if (state.pageDirectory.isEmpty())
        return true;
    // Both the gif and jpg names are tried whatever the current choice, because an earlier choice
    // may have copied under the other extension.
    QStringList paths { state.pageDirectory + workImageName(QStringLiteral("gif")),
        state.pageDirectory + workImageName(QStringLiteral("jpg")) };
    const QString extension = imageExtension(state);
    // Adds a third name only for another extension, for example "jpeg", whose work image name
    // differs from the two above.
    if (!extension.isEmpty() && !paths.contains(workImagePath(state)))
        paths.append(workImagePath(state));
    const bool removed = deleteAll(files, state.workFiles, paths, error);
    dropBackgroundJob(state);
    return removed;
}

bool removeWorkFiles(FileOperations &files, BackgroundState &state, QString *error)
{
    QString imagesError;
    QString pagesError;
    // Both removals run even when the first fails. The error becomes their messages joined by
    // newlines, and it is empty when both succeed.
    const bool images = removeWorkImages(files, state, &imagesError);
    const bool pages = removePreviewPages(files, state, &pagesError);
    if (error) {
        QStringList problems;
        if (!images)
            problems.append(imagesError);
        if (!pages)
            problems.append(pagesError);
        *error = problems.join(u'\n');
    }
    return images && pages;
}

QString checkCommonName(
    const FileOperations &files, const BackgroundState &state, const QString &name)
{
    if (name.isEmpty())
        return QCoreApplication::translate("BackgroundChoice", "the name is empty");
    // A dot is refused because the image extension is appended after it: "spring.old" would give
    // "spring.old.gif".
    if (name.contains(u'.'))
        return QCoreApplication::translate(
            "BackgroundChoice", "give the name without an extension");
    // The name becomes a file beside the pages and a value inside them: it must be a plain
    // file name on every system the pages may be copied to.
    if (!isPortableFileName(name))
        return QCoreApplication::translate("BackgroundChoice",
            "a file name may hold none of \\ / : * ? \" < > | nor control characters and may not "
            "end in a space; choose another name");
    // Checks the exact path the shared background file would take, so an existing file is never
    // overwritten by the apply.
    if (files.entryExists(state.pageDirectory + name + u'.' + imageExtension(state)))
        return QCoreApplication::translate(
            "BackgroundChoice", "that file already exists; choose another name ('%1')")
            .arg(shownPath(state.pageDirectory + name + u'.' + imageExtension(state)));
    return QString();
}

ImageKind imageKindOf(QByteArrayView head)
{
    // A head shorter than the six or three signature bytes matches neither and gives Other.
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return ImageKind::Gif;
    if (head.startsWith("\xFF\xD8\xFF"))
        return ImageKind::Jpeg;
    return ImageKind::Other;
}

QString checkImageFile(FileOperations &files, const QString &path)
{
    const QString shown = shownPath(path);
    const FileStatus found = files.status(path);
    // The kind is checked before opening, so a missing file, a folder or another non-regular entry
    // gets its own message instead of a read error.
    if (found.kind == FileKind::Missing)
        return QCoreApplication::translate("BackgroundChoice", "cannot find the image '%1': %2")
            .arg(shown, systemErrorText(found.error));
    if (found.kind != FileKind::Regular)
        return QCoreApplication::translate("BackgroundChoice", "'%1' is %2, not an image file")
            .arg(shown, fileKindName(found.kind));
    QString error;
    const std::unique_ptr<QIODevice> file = files.openForReading(path, &error);
    if (!file)
        return error;
    const ImageKind kind = imageKindOf(file->read(6));
    const QString extension = extensionOf(fileNameFromPath(path));
    // The kind the name claims: "gif", any extension isJpegExtension accepts, or Other.
    const ImageKind named = extension == u"gif" ? ImageKind::Gif
        : isJpegExtension(extension)            ? ImageKind::Jpeg
                                                : ImageKind::Other;
    // Content is judged first: a file that is neither GIF nor JPEG is refused for that, whatever
    // its name.
    if (kind == ImageKind::Other)
        return QCoreApplication::translate("BackgroundChoice", "'%1' is not a GIF or JPEG image")
            .arg(shown);
    // A GIF named "x.jpg" is refused, and so is a JPEG named "x.gif".
    if (kind != named)
        return QCoreApplication::translate("BackgroundChoice",
            "'%1' is a %2 image but its name does not end in %3: choose an image whose extension "
            "matches its content")
            .arg(shown, kind == ImageKind::Gif ? QStringLiteral("GIF") : QStringLiteral("JPEG"),
                kind == ImageKind::Gif ? QStringLiteral(".gif") : QStringLiteral(".jpg"));
    return QString();
}

QString checkImageChoice(
    FileOperations &files, const BackgroundState &state, const QString &programFolder)
{
    const FileSelection &images = state.imageSelection;
    // The folder checks run only when images were chosen; with none, the next check reports that.
    if (images.count >= 2) {
        if (isSameFolder(images.parts.at(0), programFolder))
            return QCoreApplication::translate(
                "BackgroundChoice", "the image may not lie in the program's folder");
        if (isSameFolder(images.parts.at(0), state.pageDirectory))
            return QCoreApplication::translate(
                "BackgroundChoice", "the image may not lie in the folder of the pages it is for");
    }
    if (images.count < 2)
        return QCoreApplication::translate("BackgroundChoice", "choose several image files");
    // Index 0 is the folder, so images run from 1 to count − 1. The first refusal found is
    // returned, and later images go unchecked.
    for (int i = 1; i < images.count; ++i) {
        const QString path = selectionPath(images, i);
        if (hasUndecodableBytes(path))
            return QCoreApplication::translate("BackgroundChoice",
                "the name of the image '%1', or of its folder, is not UTF-8, which the program "
                "cannot handle; rename it first")
                .arg(shownPath(path));
        // The background file takes the image's extension; without one its type is unknown.
        if (extensionOf(fileNameFromPath(path)).isEmpty())
            return QCoreApplication::translate("BackgroundChoice",
                "the image '%1' has no extension, so its type cannot be told; choose a GIF or JPEG "
                "image")
                .arg(shownPath(path));
        if (const QString refusal = checkImageFile(files, path); !refusal.isEmpty())
            return refusal;
    }
    // Only the work image name for the current extension must be free; the two preview page names
    // are not checked here.
    const QString foreign = findForeignWorkFile(
        files, state.workFiles, state.pageDirectory, { workImageName(imageExtension(state)) });
    if (!foreign.isEmpty())
        return foreignWorkFileMessage(foreign);
    return QString();
}

void choosePreviewPage(BackgroundState &state)
{
    const QString extension = imageExtension(state);
    // An extension that is neither gif nor a JPEG extension leaves previewPage as it was.
    if (extension == u"gif")
        state.previewPage = state.pageDirectory + previewGifName();
    else if (isJpegExtension(extension))
        state.previewPage = state.pageDirectory + previewJpgName();
}

bool copyWorkImage(FileOperations &files, BackgroundState &state, int n, QString *error)
{
    const QString target = workImagePath(state);
    // Refused before the job is opened, so a user's file at this name causes no journal entry.
    if (files.entryExists(target) && !state.workFiles.isOurs(target)) {
        if (error)
            *error = foreignWorkFileMessage(target);
        return false;
    }
    // The job is opened first so its journal names the work files before any work file is created.
    if (!beginBackgroundJob(state, state.pageDirectory, int(pagesToChange(state).size()), error))
        return false;
    // The image shown before goes first: the copy never writes over anything. A copy that
    // fails removes what it made itself, so only a finished copy is recorded as this run's.
    if (!deleteOwnWorkFile(files, state.workFiles, target, error))
        return false;
    if (!files.copyFile(selectionPath(state.imageSelection, n), target, error))
        return false;
    state.workFiles.made(target);
    return true;
}

} // namespace quilvane
