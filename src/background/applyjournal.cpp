#include "background/applyjournal.h"

#include "background/backgroundplan.h"

#include "background/applybackground.h"
#include "background/pagefiles.h"
#include "core/filenames.h"
#include "core/pathrules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilvane {

namespace {
const QString applyRecord = applyRecordName();
const QString preparedRecord = preparedRecordName();
const QString backgroundKey = QStringLiteral("background"); // the background file it replaced
const QString placedKey = QStringLiteral("placed"); // the background file a rollback removed

QString pageKey(qsizetype i)
{
    return QStringLiteral("page-%1").arg(i); // a page's old content
}

QString newPageKey(qsizetype i)
{
    return QStringLiteral("new-%1").arg(i); // a page's new content, kept by a rollback or undo
}

QString imageKey(qsizetype i)
{
    return QStringLiteral("image-%1").arg(i); // an image the apply removed
}

// The file that holds a page: for a symbolic link, the file it names, which the apply replaces
// and the journal keeps.
// With stamp, the holder's stamp too, from the same look where it can.
QString holderOf(const QString &page, FileStamp *stamp = nullptr)
{
    const QByteArray native = nativeName(page);
    struct stat st = {};
    const bool found = ::lstat(native.constData(), &st) == 0;
    if (!found || !S_ISLNK(st.st_mode)) {
        if (stamp)
            *stamp = found ? stampOf(st) : FileStamp();
        return page;
    }
    char *resolved = ::realpath(native.constData(), nullptr);
    const QString holder = resolved ? nameFromNative(resolved) : page;
    std::free(resolved);
    if (stamp)
        *stamp = stampOf(holder);
    return holder;
}

// The stamp and the file of what stands under path, a link not followed.
std::pair<FileStamp, Written> lookAt(const QString &path)
{
    struct stat st = {};
    if (::lstat(nativeName(path).constData(), &st) != 0)
        return {};
    return { stampOf(st), Written { quint64(st.st_dev), quint64(st.st_ino), {} } };
}

// Whether path still holds what the job wrote: the same ordinary file, not a link, with the
// stamp and the content it had. The file is opened without following a link, from its folder.
bool holdsWritten(const QString &path, const FileStamp &stamp, const Written &written)
{
    const int folder
        = ::open(nativeName(directoryOfPath(path)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const int fd = ::openat(folder, nativeName(fileNameFromPath(path)).constData(),
        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    ::close(folder);
    if (fd < 0)
        return false;
    struct stat st = {};
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && quint64(st.st_dev) == written.device
        && quint64(st.st_ino) == written.inode && stampOf(st) == stamp;
    QFile file;
    if (same && file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        same = contentDigest(file) == written.digest;
    ::close(fd);
    return same;
}

QByteArray digestOfFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? contentDigest(file) : QByteArray();
}

// The stamps of the complete work files, and the old content of everything the apply will
// replace or remove, on the disk before the first page is replaced. kept receives, for each
// page, what its replacement needs to know of the journal's keep.
bool recordPrepared(Job &job, BackgroundPlan &pass, const QStringList &removedImages,
    QList<KeptPage> *kept, QString *error)
{
    FileOperations &files = job.files();
    if (kept)
        kept->clear();
    // Names of one file (hard links) all get the first one's new content: the later ones' own
    // work files are dropped, so their new stamp is the first one's, not their work file's.
    QHash<std::pair<quint64, quint64>, std::pair<FileStamp, Written>> firstAfter;
    for (qsizetype i = 0; i < pass.pages.size(); ++i) {
        PlannedPage &page = pass.pages[i];
        if (page.left) {
            if (kept)
                kept->append(KeptPage());
            continue;
        }
        // A page with several names is written over in place, which a link of the journal's
        // would follow: its old content is kept as a copy. Its names are counted without the
        // journal's own (a keep cut short may have made one).
        // The journal's link is looked for only where there are several names to count.
        const FileStatus now = files.status(page.path);
        const QByteArray digest = page.written.digest;
        std::tie(page.after, page.written) = lookAt(page.work);
        page.written.digest = digest;
        page.inPlace = now.kind == FileKind::Regular && now.links > 1
            && now.links > 1 + (job.keptIsLinkOf(pageKey(i), now) ? 1 : 0);
        // Written over in place, the page stays its own file.
        if (page.inPlace)
            page.written = { now.identity.device, now.identity.inode, digest };
        if (now.kind == FileKind::Regular && now.links > 1) {
            const std::pair<quint64, quint64> file { now.identity.device, now.identity.inode };
            if (const auto first = firstAfter.constFind(file); first != firstAfter.cend())
                std::tie(page.after, page.written) = first.value();
            else
                firstAfter.insert(file, { page.after, page.written });
        }
        if (!job.keep(page.path, pageKey(i), error, page.inPlace))
            return false;
        if (kept) {
            KeptPage keep;
            // The keep changed the page's count of names, not which file it is.
            keep.ownLinks = job.keptIsLinkOf(pageKey(i), now) ? 1 : 0;
            if (page.inPlace)
                keep.oldContent = job.keptPath(pageKey(i));
            kept->append(keep);
        }
    }
    if (pass.replacing() && !job.keep(pass.background, backgroundKey, error))
        return false;
    pass.removed.clear();
    for (const QString &image : removedImages) {
        const FileStamp stamp = stampOf(image);
        if (!job.keep(image, imageKey(pass.removed.size()), error))
            return false;
        pass.removed.append({ image, stamp });
    }
    if (!job.syncKept(error)
        || !job.writeRecord(preparedRecord, preparedRecordText(pass), true, error))
        return false;
    pass.prepared = true;
    return true;
}

enum class Version { Old, New, Other, Gone };

Version versionOf(const PlannedPage &page, bool prepared)
{
    const FileStamp now = stampOf(page.path);
    if (!now.exists())
        return Version::Gone;
    if (now == page.before)
        return Version::Old;
    if (!prepared || now != page.after)
        return Version::Other;
    // A link, another file or other content under the same stamp is not the job's.
    return !page.written.known() || holdsWritten(page.path, page.after, page.written)
        ? Version::New
        : Version::Other;
}

// A name beside path that nothing holds, for a copy on its way in.
QString freeName(const FileOperations &files, const QString &path)
{
    QString name = path;
    for (int i = 1; files.entryExists(name); ++i)
        name = path + QStringLiteral(".%1~").arg(i);
    return name;
}

// Whether page is what writing one of two contents over the other in place leaves when a kill
// cuts it short, once or again while it is being put right: each byte as in one or the other
// at its place, at a size from the smaller content's to the larger's. A page so left is the
// job's own doing, not a change of the user's, which would shift what follows it.
bool mixOfBoth(FileOperations &files, const QString &page, const QString &one, const QString &other)
{
    const std::unique_ptr<QIODevice> p = files.openForReading(page);
    const std::unique_ptr<QIODevice> a = files.openForReading(one);
    const std::unique_ptr<QIODevice> b = files.openForReading(other);
    if (!p || !a || !b)
        return false;
    const qint64 size = p->size();
    if (size < std::min(a->size(), b->size()) || size > std::max(a->size(), b->size()))
        return false;
    constexpr qint64 block = 1 << 16;
    for (qint64 read = 0; read < size;) {
        const QByteArray pageBlock = p->read(block);
        const QByteArray oneBlock = a->read(block);
        const QByteArray otherBlock = b->read(block);
        if (pageBlock.isEmpty())
            return false; // unreadable: nothing is known
        for (qsizetype i = 0; i < pageBlock.size(); ++i) {
            const char c = pageBlock.at(i);
            if (!(i < oneBlock.size() && oneBlock.at(i) == c)
                && !(i < otherBlock.size() && otherBlock.at(i) == c))
                return false;
        }
        read += pageBlock.size();
    }
    return true;
}

class PassRecovery
{
public:
    PassRecovery(Job &job, JobOutcome &outcome, ProgressSink &progress)
        : m_job(job)
        , m_files(job.files())
        , m_outcome(outcome)
        , m_progress(progress)
        , m_pass(readBackgroundPlan(job))
    { }

    // leaving: the way back of a job the user stopped, which a second request leaves to a
    // recovery; otherwise a first request stops it where it is.
    bool toAfter(bool leaving = false);
    bool toBefore(bool undo, bool leaving = false);
    bool checkUndo();
    void describeUndo(BackgroundUndoPreview &preview) const;

private:
    void problem(JobProblem::Kind kind, const QString &path, const QString &detail = QString())
    {
        m_outcome.problems.append({ kind, path, detail });
    }
    // A page changed or removed since the job is the user's now: a finish or a rollback leaves
    // it as it is and settles the rest, or the job could never be settled.
    void leave(Version version, const QString &path)
    {
        m_outcome.leftAlone.append(
            { version == Version::Gone ? JobProblem::Missing : JobProblem::Changed, path, {} });
    }
    // Asked before each page: the user stopped the work (leaving: asked again).
    bool interrupted(bool leaving)
    {
        if (!(leaving ? m_progress.leaveRequested() : m_progress.stopRequested()))
            return false;
        m_outcome.stopped = true;
        m_outcome.left = leaving;
        return true;
    }
    void beginPages(const QString &label, bool leaving)
    {
        m_progress.begin(label, m_pass.pages.size(), !leaving);
    }
    bool failed(const QString &path, const QString &error)
    {
        problem(JobProblem::Failed, path, error);
        return false;
    }
    bool prepareAgain();
    // Whether page i, written over in place either way (by the apply, a rollback or an undo),
    // was cut short there.
    bool cutShort(qsizetype i) const;
    // Writes source over target in place and gives target the stamp's modification time.
    bool overwriteKeepingStamp(
        const QString &source, const QString &target, const FileStamp &stamp, QString *error)
    {
        if (!m_files.overwriteFile(source, target, error))
            return false;
        setModified(target, stamp.modified);
        return true;
    }
    bool placeBackground();
    // Whether the background file (now its stamp) is the image the job put there.
    bool backgroundPlaced(const FileStamp &now) const;
    void removeWorkFiles();

    Job &m_job;
    FileOperations &m_files;
    JobOutcome &m_outcome;
    ProgressSink &m_progress;
    BackgroundPlan m_pass;
};

bool PassRecovery::cutShort(qsizetype i) const
{
    const PlannedPage &page = m_pass.pages.at(i);
    if (!page.inPlace || !m_job.isKept(pageKey(i)))
        return false;
    const QString old = m_job.keptPath(pageKey(i));
    QString fresh;
    if (stampOf(page.work) == page.after)
        fresh = page.work;
    else if (m_job.isKept(newPageKey(i)))
        fresh = m_job.keptPath(newPageKey(i));
    else
        return false;
    return mixOfBoth(m_files, page.path, old, fresh);
}

bool PassRecovery::prepareAgain()
{
    // No page is replaced before every work file is complete: none was, so all are written anew.
    for (PlannedPage &page : m_pass.pages) {
        if (const Version version = versionOf(page, false); version != Version::Old) {
            leave(version, page.path);
            page.left = true;
        }
    }
    if (stampOf(m_pass.workImage) != m_pass.image)
        problem(JobProblem::Missing, m_pass.workImage);
    if (!m_outcome.problems.isEmpty())
        return false;
    QStringList removed;
    QSet<QString> own(m_pass.workNames.cbegin(), m_pass.workNames.cend());
    for (const PlannedPage &page : std::as_const(m_pass.pages))
        own.insert(page.work);
    const auto isOurs = [&own](const QString &path) { return own.contains(path); };
    for (PlannedPage &page : m_pass.pages) {
        QString error;
        if (page.left) {
            if (!deleteIfExists(m_files, page.work, &error))
                return failed(page.work, error);
            continue;
        }
        if (!deleteIfExists(m_files, page.work, &error))
            return failed(page.path, error);
        const PageRewriteResult rewrite
            = rewritePage(m_files, page.path, page.work, m_pass.newName, false);
        if (!rewrite)
            return failed(page.path, rewrite.error);
        const RewrittenPage &info = rewrite.page;
        page.written.digest = info.digest;
        if (info.bodyTags == 0 || info.frameset) {
            // The apply leaves such a page as it is.
            page.left = true;
            if (!deleteIfExists(m_files, page.work, &error))
                return failed(page.work, error);
            continue;
        }
        if (m_pass.batch) {
            for (const QString &image : imagesRemovedWith(m_files, m_pass.directory,
                     fileNameFromPath(page.path), info.oldBackgrounds, m_pass.background, isOurs)) {
                if (!removed.contains(image)) // rare: an image that was a page's background
                    removed.append(image);
            }
        }
    }
    QString error;
    if (!m_files.syncFileSystem(m_pass.directory, &error))
        return failed(m_pass.directory, error);
    if (!recordPrepared(m_job, m_pass, removed, nullptr, &error))
        return failed(m_job.folder(), error);
    return true;
}

bool PassRecovery::backgroundPlaced(const FileStamp &now) const
{
    return now == m_pass.image
        && (!m_pass.imageWritten.known()
            || holdsWritten(m_pass.background, m_pass.image, m_pass.imageWritten));
}

bool PassRecovery::placeBackground()
{
    const FileStamp now = stampOf(m_pass.background);
    if (backgroundPlaced(now))
        return true;
    if (m_pass.background == m_pass.workImage) {
        problem(now.exists() ? JobProblem::Changed : JobProblem::Missing, m_pass.background);
        return false;
    }
    QString error;
    const bool free = m_pass.replacing() ? now == m_pass.backgroundBefore : !now.exists();
    if (!free) {
        problem(JobProblem::Changed, m_pass.background);
        return false;
    }
    if (m_pass.replacing() && !m_job.keep(m_pass.background, backgroundKey, &error))
        return failed(m_pass.background, error);
    if (stampOf(m_pass.workImage) == m_pass.image) {
        if (m_pass.replacing()) {
            const StepResult placed
                = replaceBackgroundFile(m_files, m_pass.workImage, m_pass.background);
            return placed || failed(m_pass.workImage, placed.error);
        }
        return m_files.renameFile(m_pass.workImage, m_pass.background, &error)
            || failed(m_pass.workImage, error);
    }
    // A rollback cut short took it away; it kept it.
    if (m_job.isKept(placedKey)) {
        return m_job.restoreKept(
                   placedKey, m_pass.background, freeName(m_files, m_pass.workImage), &error)
            || failed(m_pass.background, error);
    }
    problem(JobProblem::Missing, m_pass.workImage);
    return false;
}

void PassRecovery::removeWorkFiles()
{
    QStringList names = m_pass.workNames;
    for (const PlannedPage &page : std::as_const(m_pass.pages))
        names.append(page.work);
    for (const QString &name : std::as_const(names)) {
        QString error;
        if (name != m_pass.background && !deleteIfExists(m_files, name, &error))
            problem(JobProblem::Failed, name, error);
    }
}

bool PassRecovery::toAfter(bool leaving)
{
    const auto clearAway = [this] {
        m_outcome.nothingBegun = true;
        removeWorkFiles();
        QString error;
        if (m_outcome.problems.isEmpty() && !m_job.remove(&error))
            problem(JobProblem::Failed, m_job.folder(), error);
        return m_outcome.problems.isEmpty();
    };
    // The pass never applied: there is nothing to finish, only its work files to remove.
    if (!m_pass.applied)
        return clearAway();
    if (!m_pass.prepared) {
        if (!prepareAgain())
            return false;
        // No page was replaced, and every one was changed since: a background file would be
        // named by none.
        if (std::all_of(m_pass.pages.cbegin(), m_pass.pages.cend(),
                [](const PlannedPage &page) { return page.left; }))
            return clearAway();
    }
    // The background file first: a new page names it.
    QString error;
    if (!placeBackground() || !m_files.syncDirectory(m_pass.directory, &error)) {
        if (!error.isEmpty())
            problem(JobProblem::Failed, m_pass.directory, error);
        return false;
    }
    beginPages(QCoreApplication::translate("BackgroundJob", "changing pages"), leaving);
    for (qsizetype i = 0; i < m_pass.pages.size(); ++i) {
        if (interrupted(leaving))
            return false;
        m_progress.step(i);
        const PlannedPage &page = m_pass.pages.at(i);
        if (page.left)
            continue;
        Version version = versionOf(page, true);
        if (version == Version::New)
            continue;
        // Its old content is kept whole: the overwrite starts again.
        if (version == Version::Other && cutShort(i))
            version = Version::Old;
        if (version != Version::Old) {
            leave(version, page.path);
            continue;
        }
        if (!m_job.keep(page.path, pageKey(i), &error, page.inPlace)) {
            problem(JobProblem::Failed, page.path, error);
            continue;
        }
        bool replaced = false;
        const bool workReady = stampOf(page.work) == page.after;
        if (page.inPlace && (workReady || m_job.isKept(newPageKey(i)))) {
            replaced = overwriteKeepingStamp(workReady ? page.work : m_job.keptPath(newPageKey(i)),
                page.path, page.after, &error);
            if (replaced && workReady)
                deleteIfExists(m_files, page.work);
        } else if (workReady)
            replaced = m_files.replaceFile(page.work, page.path, &error);
        else if (m_job.isKept(newPageKey(i)))
            replaced = m_job.restoreKept(newPageKey(i), page.path, page.work, &error);
        else
            error = describeJobProblem({ JobProblem::Missing, page.work, {} });
        if (!replaced)
            problem(JobProblem::Failed, page.path, error);
    }
    m_progress.step(m_pass.pages.size());
    if (!m_files.syncDirectory(m_pass.directory, &error))
        problem(JobProblem::Failed, m_pass.directory, error);
    if (interrupted(leaving))
        return false;
    for (qsizetype i = 0; i < m_pass.removed.size(); ++i) {
        const RemovedImage &image = m_pass.removed.at(i);
        const FileStamp now = stampOf(image.path);
        if (now == image.stamp) {
            // An undo cut short took it back out of the journal: it is kept again, or a later
            // undo would find it lost.
            if (!m_job.keep(image.path, imageKey(i), &error)
                || !m_files.deleteFile(image.path, &error))
                problem(JobProblem::Failed, image.path, error);
        } else if (now.exists()) {
            problem(JobProblem::Changed, image.path);
        }
    }
    if (!m_outcome.problems.isEmpty())
        return false;
    removeWorkFiles();
    if (m_outcome.problems.isEmpty() && !m_job.end(JobState::Done, QByteArray(), &error))
        problem(JobProblem::Failed, m_job.folder(), error);
    return m_outcome.problems.isEmpty();
}

bool PassRecovery::checkUndo()
{
    const bool failedJob = m_job.info().state == JobState::Failed;
    for (qsizetype i = 0; i < m_pass.pages.size(); ++i) {
        const PlannedPage &page = m_pass.pages.at(i);
        if (page.left)
            continue;
        switch (versionOf(page, m_pass.prepared)) {
        case Version::New:
            if (!m_job.isKept(pageKey(i)))
                problem(JobProblem::KeptMissing, page.path);
            break;
        case Version::Old:
            // A failed apply left some pages as they were.
            if (!failedJob)
                problem(JobProblem::Changed, page.path);
            break;
        case Version::Other:
            problem(JobProblem::Changed, page.path);
            break;
        case Version::Gone:
            problem(JobProblem::Missing, page.path);
            break;
        }
    }
    // A failed apply may have stopped before the background file took its place.
    const FileStamp background = stampOf(m_pass.background);
    const bool notPlaced
        = m_pass.replacing() ? background == m_pass.backgroundBefore : !background.exists();
    if (!backgroundPlaced(background) && !(failedJob && notPlaced))
        problem(background.exists() ? JobProblem::Changed : JobProblem::Missing, m_pass.background);
    if (m_pass.replacing() && !m_job.isKept(backgroundKey))
        problem(JobProblem::KeptMissing, m_pass.background);
    for (qsizetype i = 0; i < m_pass.removed.size(); ++i) {
        const RemovedImage &image = m_pass.removed.at(i);
        const FileStamp now = stampOf(image.path);
        if (now == image.stamp) // a failed apply stopped before removing it
            continue;
        if (now.exists())
            problem(JobProblem::Taken, image.path);
        else if (!m_job.isKept(imageKey(i)))
            problem(JobProblem::KeptMissing, image.path);
    }
    return m_outcome.problems.isEmpty();
}

void PassRecovery::describeUndo(BackgroundUndoPreview &preview) const
{
    for (const PlannedPage &page : m_pass.pages) {
        if (!page.left)
            preview.pages.append(page.path);
    }
    preview.background = m_pass.background;
    if (!m_pass.background.isEmpty())
        (m_pass.replacing() ? preview.restored : preview.removed).append(m_pass.background);
    for (const RemovedImage &image : m_pass.removed)
        preview.restored.append(image.path);
}

bool PassRecovery::toBefore(bool undo, bool leaving)
{
    QString error;
    beginPages(QCoreApplication::translate("BackgroundJob", "putting pages back"), leaving);
    for (qsizetype i = 0; i < m_pass.pages.size(); ++i) {
        if (interrupted(leaving))
            return false;
        m_progress.step(i);
        const PlannedPage &page = m_pass.pages.at(i);
        if (page.left)
            continue;
        const Version version = versionOf(page, m_pass.prepared);
        if (version == Version::Old)
            continue;
        // Both contents are kept whole; the page holds parts of each and is not kept again.
        const bool torn = version == Version::Other && cutShort(i);
        if (version != Version::New && !torn) {
            // An undo checked every page first: one changed since is a problem, not the user's.
            if (undo)
                problem(version == Version::Gone ? JobProblem::Missing : JobProblem::Changed,
                    page.path);
            else
                leave(version, page.path);
            continue;
        }
        // The new content stays kept, so an undo cut short can still go either way. A page
        // with several names gets its old content back in place, so every name sees it.
        const bool back = (torn || m_job.keep(page.path, newPageKey(i), &error, page.inPlace))
            && (page.inPlace ? (m_job.isKept(pageKey(i))
                        ? overwriteKeepingStamp(
                            m_job.keptPath(pageKey(i)), page.path, page.before, &error)
                        : (error = describeJobProblem({ JobProblem::KeptMissing, page.path, {} }),
                            false))
                             : m_job.restoreKept(
                                 pageKey(i), page.path, freeName(m_files, page.work), &error));
        if (!back)
            problem(JobProblem::Failed, page.path, error);
    }
    m_progress.step(m_pass.pages.size());
    if (interrupted(leaving))
        return false;
    for (qsizetype i = 0; i < m_pass.removed.size(); ++i) {
        const RemovedImage &image = m_pass.removed.at(i);
        const FileStamp now = stampOf(image.path);
        if (now == image.stamp)
            continue;
        if (now.exists())
            problem(JobProblem::Taken, image.path);
        else if (!m_job.restoreKept(imageKey(i), image.path, freeName(m_files, image.path), &error))
            problem(JobProblem::Failed, image.path, error);
    }
    // A page left new, or changed since, may name the background file: it stays unless every
    // page is back. A later finish needs the work files: they stay while the job does.
    const bool pagesBack = m_outcome.problems.isEmpty() && m_outcome.leftAlone.isEmpty();
    if (interrupted(leaving))
        return false;
    if (m_pass.applied && pagesBack) {
        const FileStamp background = stampOf(m_pass.background);
        if (backgroundPlaced(background)) {
            const bool back = m_job.keep(m_pass.background, placedKey, &error)
                && (m_pass.replacing() ? m_job.restoreKept(backgroundKey, m_pass.background,
                        freeName(m_files, m_pass.workImage), &error)
                                       : m_files.deleteFile(m_pass.background, &error));
            if (!back)
                problem(JobProblem::Failed, m_pass.background, error);
        } else if (background.exists()
            && !(m_pass.replacing() && background == m_pass.backgroundBefore)) {
            problem(JobProblem::Changed, m_pass.background);
        }
    }
    if (m_pass.applied && !m_files.syncDirectory(m_pass.directory, &error))
        problem(JobProblem::Failed, m_pass.directory, error);
    // After an undo the work file names are the user's again: only a rollback clears them.
    if (!undo && m_outcome.problems.isEmpty())
        removeWorkFiles();
    if (!m_outcome.problems.isEmpty() || interrupted(leaving))
        return false;
    // With pages left as the user has them the job ends failed rather than going: its journal
    // still holds their content from before the job.
    const bool settled = m_outcome.leftAlone.isEmpty()
        ? m_job.remove(&error)
        : m_job.end(JobState::Failed, QByteArray(), &error);
    if (!settled)
        problem(JobProblem::Failed, m_job.folder(), error);
    return m_outcome.problems.isEmpty();
}
} // namespace

bool beginBackgroundJob(BackgroundState &state, const QString &directory, int pages, QString *error)
{
    if (!state.jobs)
        return true;
    if (state.job && QDir::cleanPath(state.job->folder()) == QDir::cleanPath(directory))
        return true;
    dropBackgroundJob(state);
    state.job.reset();
    // Only the names free now are the pass's: a file already there is the user's.
    RecordWriter plan;
    FileOperations &files = state.jobs->files();
    for (const QString &name :
        { previewGifName(), previewJpgName(), workImageName(QStringLiteral("gif")),
            workImageName(QStringLiteral("jpg")), singleWorkFileName() }) {
        const QString path = joinPath(directory, name);
        if (!files.entryExists(path))
            plan.field(QByteArrayView("work")).path(path).endLine();
    }
    std::unique_ptr<Job> job = state.jobs->create(QStringLiteral("background"),
        QDir::cleanPath(directory), QStringLiteral("更改网页背景"), pages, plan.text(), error);
    if (!job)
        return false;
    state.job = std::move(job);
    return true;
}

void dropBackgroundJob(BackgroundState &state)
{
    if (!state.job || state.job->hasRecord(applyRecord))
        return;
    const BackgroundPlan pass = readBackgroundPlan(*state.job);
    for (const QString &name : pass.workNames) {
        if (state.job->files().entryExists(name))
            return;
    }
    state.job->remove(nullptr);
    state.job.reset();
}

QString blockingJobMessage(const BackgroundState &state, const QString &directory)
{
    if (!state.jobs)
        return QString();
    for (const JobInfo &info : state.jobs->blocking(directory)) {
        if (state.job && info.id == state.job->id())
            continue;
        return JobStore::blockingMessage(info);
    }
    return QString();
}

BackgroundPlan plannedBackground(
    const BackgroundState &state, const QStringList &pages, const QStringList &workFiles)
{
    BackgroundPlan plan;
    plan.applied = true;
    plan.batch = state.batchMode;
    plan.directory = state.pageDirectory;
    plan.newName = newBackgroundName(state);
    plan.background = backgroundFilePath(state);
    plan.backgroundBefore = stampOf(plan.background);
    plan.workImage = workImagePath(state);
    // The work image is the background file once placed: renamed, it stays the same file.
    std::tie(plan.image, plan.imageWritten) = lookAt(plan.workImage);
    plan.imageWritten.digest = digestOfFile(plan.workImage);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        PlannedPage page;
        page.path = holderOf(plan.directory + pages.at(i), &page.before);
        page.work = workFiles.value(i);
        plan.pages.append(page);
    }
    return plan;
}

ApplyJournal::ApplyJournal(BackgroundState &state)
    : m_state(state)
{ }

bool ApplyJournal::planned(const QStringList &pages, const QStringList &workFiles, QString *error)
{
    if (!m_state.jobs)
        return true;
    if (!beginBackgroundJob(m_state, m_state.pageDirectory, int(pages.size()), error))
        return false;
    return m_state.job->writeRecord(
        applyRecord, applyRecordText(plannedBackground(m_state, pages, workFiles)), true, error);
}

bool ApplyJournal::prepared(const QStringList &pages, const QList<QByteArray> &digests,
    QList<FileIdentity> &read, QList<KeptPage> &kept, const QStringList &removedImages,
    QString *error)
{
    kept = QList<KeptPage>(pages.size());
    if (!m_state.job)
        return true;
    FileOperations &files = m_state.job->files();
    BackgroundPlan pass = readBackgroundPlan(*m_state.job);
    // Pages by the file that holds them, through a set: batches run to thousands of pages.
    QStringList holders;
    QSet<QString> held;
    for (const QString &page : pages) {
        holders.append(holderOf(page));
        held.insert(holders.last());
    }
    for (PlannedPage &page : pass.pages)
        page.left = !held.contains(page.path);
    // The last entry of each path, as a scan of every entry for each page would find.
    QHash<QString, qsizetype> entryOf;
    for (qsizetype i = 0; i < pass.pages.size(); ++i)
        entryOf.insert(pass.pages.at(i).path, i);
    for (qsizetype k = 0; k < pages.size(); ++k) {
        if (const auto entry = entryOf.constFind(holders.at(k)); entry != entryOf.cend())
            pass.pages[entry.value()].written.digest = digests.value(k);
    }
    QList<FileStatus> before;
    for (const QString &page : pages)
        before.append(files.status(page));
    QList<KeptPage> byEntry;
    if (!recordPrepared(*m_state.job, pass, removedImages, &byEntry, error))
        return false;
    for (qsizetype k = 0; k < pages.size(); ++k) {
        if (const auto entry = entryOf.constFind(holders.at(k)); entry != entryOf.cend())
            kept[k] = byEntry.value(entry.value());
        // The journal's link is a change of the page's status to the system, not of the page:
        // a page that was as read before it is as read after.
        const FileIdentity now = files.status(pages.at(k)).identity;
        FileIdentity was = before.at(k).identity;
        if (k < read.size() && was == read.at(k)) {
            was.changed = now.changed;
            if (was == now)
                read[k] = now;
        }
    }
    return true;
}

void ApplyJournal::cancelled()
{
    if (!m_state.job)
        return;
    m_state.job->removeRecord(preparedRecord, nullptr);
    m_state.job->removeRecord(applyRecord, nullptr);
}

JobOutcome ApplyJournal::takeBack(ProgressSink &progress)
{
    JobOutcome outcome;
    m_state.lastJob.clear();
    if (!m_state.job)
        return outcome;
    outcome.ok = PassRecovery(*m_state.job, outcome, progress).toBefore(false, true);
    progress.end();
    m_state.job.reset();
    return outcome;
}

void ApplyJournal::ended(bool succeeded)
{
    m_state.lastJob.clear();
    if (!m_state.job)
        return;
    bool changed = succeeded;
    const BackgroundPlan pass = readBackgroundPlan(*m_state.job);
    // A work file that could not be removed stays the job's: the job is left for a recovery,
    // which removes it, rather than ended with the file taken for the user's.
    QStringList workNames = pass.workNames;
    for (const PlannedPage &page : pass.pages) {
        if (!succeeded || page.left) // replaced ones are gone
            workNames.append(page.work);
    }
    for (const QString &name : std::as_const(workNames)) {
        if (name != pass.background && m_state.job->files().entryExists(name)) {
            m_state.job.reset();
            return;
        }
    }
    for (qsizetype i = 0; i < pass.pages.size() && !changed; ++i)
        changed = stampOf(pass.pages.at(i).path) != pass.pages.at(i).before;
    if (!changed && pass.applied)
        changed = stampOf(pass.background) != pass.backgroundBefore;
    if (changed) {
        // An end that cannot be written leaves the job to be recovered at the next start.
        if (m_state.job->end(succeeded ? JobState::Done : JobState::Failed, QByteArray(), nullptr))
            m_state.lastJob = m_state.job->id();
    } else {
        m_state.job->remove(nullptr);
    }
    m_state.job.reset();
}

bool backgroundJobApplied(const Job &job)
{
    return job.hasRecord(applyRecord);
}

JobOutcome runBackgroundJob(Job &job, JobAction action, ProgressSink *progress)
{
    JobOutcome outcome;
    ProgressSink &sink = progressOrSilent(progress);
    PassRecovery pass(job, outcome, sink);
    const bool undoing = job.info().state == JobState::Undoing;
    switch (action) {
    case JobAction::Finish:
        outcome.ok = undoing ? pass.toBefore(true) : pass.toAfter();
        break;
    case JobAction::Rollback:
        outcome.ok = undoing ? pass.toAfter() : pass.toBefore(false);
        break;
    case JobAction::Undo: {
        QString error;
        if (!job.info().isFinished() || !pass.checkUndo()) {
            outcome.refused = true;
            return outcome;
        }
        if (!job.startUndo(&error)) {
            outcome.refused = true;
            outcome.problems.append({ JobProblem::Failed, job.folder(), error });
            return outcome;
        }
        outcome.ok = pass.toBefore(true);
        if (outcome.stopped) {
            // A stopped undo goes back to the job done, where the user stood before asking.
            outcome.problems.clear();
            outcome.leftAlone.clear();
            outcome.left = !pass.toAfter(true) && outcome.stopped;
        }
        break;
    }
    }
    sink.end();
    return outcome;
}

JobOutcome previewBackgroundUndo(Job &job, BackgroundUndoPreview &preview)
{
    JobOutcome outcome;
    NullProgress silent;
    PassRecovery pass(job, outcome, silent);
    pass.describeUndo(preview);
    outcome.refused = !job.info().isFinished() || !pass.checkUndo();
    outcome.ok = !outcome.refused;
    return outcome;
}

} // namespace quilvane
