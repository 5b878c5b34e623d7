#include "background/applyjournal.h"

#include "background/backgroundplan.h"

#include "background/applybackground.h"
#include "background/pagefiles.h"
#include "background/pathtext.h"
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

// What preparing made of each page not left: its work file's stamp and file, which the page
// has once replaced, and whether it is written over in place (several names, counted without
// a link of the journal's that a keep cut short may have made). Names of one file (hard links)
// all get the first one's new content: the later ones' own work files are dropped, so their new
// stamp is the first one's.
void settlePrepared(FileOperations &files, const Job *job, BackgroundPlan &pass)
{
    QHash<std::pair<quint64, quint64>, std::pair<FileStamp, Written>> firstAfter;
    for (qsizetype i = 0; i < pass.pages.size(); ++i) {
        PlannedPage &page = pass.pages[i];
        if (page.left)
            continue;
        const FileStatus now = files.status(page.path);
        const QByteArray digest = page.written.digest;
        std::tie(page.after, page.written) = lookAt(page.work);
        page.written.digest = digest;
        const bool ownLink = job && now.links > 1 && job->keptIsLinkOf(pageKey(i), now);
        page.inPlace
            = now.kind == FileKind::Regular && now.links > 1 && now.links > 1 + (ownLink ? 1 : 0);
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
    }
}

// The old content of everything the apply will replace or remove, and the record of the
// prepared apply, on the disk before the first page is replaced.
bool keepPrepared(Job &job, BackgroundPlan &pass, const QStringList &removedImages, QString *error)
{
    for (qsizetype i = 0; i < pass.pages.size(); ++i) {
        const PlannedPage &page = pass.pages.at(i);
        const KnownContent read { page.read, page.readBytes, page.readDigest };
        if (!page.left
            && !job.keep(page.path, pageKey(i), error, page.inPlace,
                page.readDigest.isEmpty() || page.inPlace ? nullptr : &read))
            return false;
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

// Whether page i, written over in place either way (by the apply, a rollback or an undo), was
// cut short there: both contents are kept whole, the page holds parts of each.
bool cutShort(const Job &job, const PlannedPage &page, qsizetype i)
{
    if (!page.inPlace || !job.isKept(pageKey(i)))
        return false;
    const QString old = job.keptPath(pageKey(i));
    QString fresh;
    if (stampOf(page.work) == page.after)
        fresh = page.work;
    else if (job.isKept(newPageKey(i)))
        fresh = job.keptPath(newPageKey(i));
    else
        return false;
    return mixOfBoth(job.files(), page.path, old, fresh);
}

// Whether the background file (now its stamp) is the image the job put there.
bool backgroundPlaced(const BackgroundPlan &plan, const FileStamp &now)
{
    return now == plan.image
        && (!plan.imageWritten.known()
            || holdsWritten(plan.background, plan.image, plan.imageWritten));
}

// The commit of a prepared job (see commitBackground).
class Commit
{
public:
    Commit(FileOperations &files, Job *job, const BackgroundPlan &plan, ProgressSink &progress,
        const CommitOptions &options)
        : m_files(files)
        , m_job(job)
        , m_plan(plan)
        , m_progress(progress)
        , m_options(options)
    { }

    BackgroundCommit run();

private:
    bool problem(JobProblem::Kind kind, const QString &path, const QString &detail = QString())
    {
        m_result.problems.append({ kind, path, detail });
        return false;
    }
    bool interrupted()
    {
        const bool asked = m_options.stops == CommitStops::OnStop ? m_progress.stopRequested()
            : m_options.stops == CommitStops::OnLeave             ? m_progress.leaveRequested()
                                                                  : false;
        m_result.stopped = m_result.stopped || asked;
        return asked;
    }
    bool sync()
    {
        QString error;
        return m_files.syncDirectory(m_plan.directory, &error)
            || problem(JobProblem::Failed, m_plan.directory, error);
    }
    void dropWorkFile(const QString &work)
    {
        QString error;
        if (!deleteIfExists(m_files, work, &error))
            m_result.notes.append(QCoreApplication::translate(
                "BackgroundJob", "the work file '%1' could not be deleted: %2")
                                      .arg(shownPath(work), error));
    }
    bool placeBackground();
    bool pages();
    // Page i, neither left nor new: false when it ends the commit.
    bool commitPage(qsizetype i);
    StepResult replacePage(qsizetype i);

    FileOperations &m_files;
    Job *m_job;
    const BackgroundPlan &m_plan;
    ProgressSink &m_progress;
    const CommitOptions &m_options;
    BackgroundCommit m_result;
    // The files given their new content in place, through a set: batches run to thousands of
    // pages.
    QSet<std::pair<quint64, quint64>> m_writtenInPlace;
};

BackgroundCommit Commit::run()
{
    // The background file goes before the pages that name it; one they name already is
    // replaced after them, so that at every step the pages name an image that is there.
    // A plan of pages alone has none.
    const bool first = !m_plan.background.isEmpty() && !m_plan.replacing();
    const bool after = m_plan.replacing();
    const bool done = (!first || (placeBackground() && sync())) && pages() && sync()
        && (!after || (placeBackground() && sync()));
    // A request made while the last step was made is honoured too.
    if (done)
        interrupted();
    return m_result;
}

bool Commit::placeBackground()
{
    const FileStamp now = stampOf(m_plan.background);
    if (backgroundPlaced(m_plan, now))
        return m_result.placed = true;
    if (m_plan.background == m_plan.workImage)
        return problem(now.exists() ? JobProblem::Changed : JobProblem::Missing, m_plan.background);
    QString error;
    const bool free = m_plan.replacing() ? now == m_plan.backgroundBefore : !now.exists();
    if (!free)
        return problem(JobProblem::Changed, m_plan.background);
    if (m_plan.replacing() && m_job && !m_job->keep(m_plan.background, backgroundKey, &error))
        return problem(JobProblem::Failed, m_plan.background, error);
    bool placed = false;
    if (stampOf(m_plan.workImage) == m_plan.image) {
        const StepResult moved = m_plan.replacing()
            ? replaceBackgroundFile(m_files, m_plan.workImage, m_plan.background)
            : StepResult { m_files.renameFile(m_plan.workImage, m_plan.background, &error), error };
        placed = moved || problem(JobProblem::Failed, m_plan.workImage, moved.error);
    } else if (m_job && m_job->isKept(placedKey)) {
        // A rollback cut short took it away; it kept it.
        placed = m_job->restoreKept(
                     placedKey, m_plan.background, freeName(m_files, m_plan.workImage), &error)
            || problem(JobProblem::Failed, m_plan.background, error);
    } else {
        problem(JobProblem::Missing, m_plan.workImage);
    }
    return m_result.placed = placed;
}

bool Commit::pages()
{
    m_progress.begin(m_options.label, m_plan.pages.size(), m_options.stops == CommitStops::OnStop);
    for (qsizetype i = 0; i < m_plan.pages.size(); ++i) {
        if (interrupted())
            return false;
        const PlannedPage &page = m_plan.pages.at(i);
        if (!page.left && !commitPage(i))
            return false;
        m_progress.step(i + 1, fileNameFromPath(page.path));
    }
    return !interrupted();
}

bool Commit::commitPage(qsizetype i)
{
    const PlannedPage &page = m_plan.pages.at(i);
    // Names of one file written over in place: the first gave it its new content, and this
    // one's work file is not used.
    const std::pair<quint64, quint64> file { page.written.device, page.written.inode };
    if (page.inPlace && m_writtenInPlace.contains(file)) {
        dropWorkFile(page.work);
        ++m_result.replaced;
        return true;
    }
    Version version = versionOf(page, true);
    if (version == Version::New) {
        ++m_result.replaced;
        return true;
    }
    // Its old content is kept whole: the overwrite starts again.
    if (version == Version::Other && m_job && cutShort(*m_job, page, i))
        version = Version::Old;
    if (version != Version::Old) {
        // The user's now: a finish leaves it as it is, an apply ends there.
        if (m_options.firstFailureEnds)
            return problem(JobProblem::Failed, page.path, changedSinceReadingMessage(page.path));
        m_result.leftAlone.append(
            { version == Version::Gone ? JobProblem::Missing : JobProblem::Changed, page.path,
                {} });
        return true;
    }
    if (const StepResult replaced = replacePage(i); !replaced) {
        problem(JobProblem::Failed, page.path, replaced.error);
        return !m_options.firstFailureEnds;
    }
    if (page.inPlace)
        m_writtenInPlace.insert(file);
    ++m_result.replaced;
    return true;
}

StepResult Commit::replacePage(qsizetype i)
{
    const PlannedPage &page = m_plan.pages.at(i);
    QString error;
    if (m_job && !m_options.keptAlready
        && !m_job->keep(page.path, pageKey(i), &error, page.inPlace))
        return StepResult::failed(error);
    const bool workReady = stampOf(page.work) == page.after;
    const bool keptNew = m_job && m_job->isKept(newPageKey(i));
    if (!workReady && !keptNew)
        return StepResult::failed(describeJobProblem({ JobProblem::Missing, page.work, {} }));
    const FileIdentity *expected = page.read.inode != 0 ? &page.read : nullptr;
    if (page.inPlace) {
        const QString source = workReady ? page.work : m_job->keptPath(newPageKey(i));
        const QString oldCopy = m_job ? m_job->keptPath(pageKey(i)) : QString();
        const StepResult written
            = overwritePage(m_files, source, page.path, expected, oldCopy, m_result.notes);
        if (written && workReady)
            dropWorkFile(page.work);
        return written;
    }
    const bool replaced = workReady
        ? m_files.replaceFile(page.work, page.path, &error, expected)
        : m_job->restoreKept(newPageKey(i), page.path, page.work, &error);
    return replaced ? StepResult() : StepResult::failed(error);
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
    // Writes source over target in place and gives target the stamp's modification time.
    bool overwriteKeepingStamp(
        const QString &source, const QString &target, const FileStamp &stamp, QString *error)
    {
        if (!m_files.overwriteFile(source, target, error))
            return false;
        setModified(target, stamp.modified);
        return true;
    }
    void removeWorkFiles();

    Job &m_job;
    FileOperations &m_files;
    JobOutcome &m_outcome;
    ProgressSink &m_progress;
    BackgroundPlan m_pass;
};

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
    settlePrepared(m_files, &m_job, m_pass);
    if (!keepPrepared(m_job, m_pass, removed, &error))
        return failed(m_job.folder(), error);
    return true;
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
    CommitOptions options;
    options.label = QCoreApplication::translate("BackgroundJob", "changing pages");
    options.stops = leaving ? CommitStops::OnLeave : CommitStops::OnStop;
    const BackgroundCommit commit = commitBackground(m_files, &m_job, m_pass, m_progress, options);
    m_outcome.problems.append(commit.problems);
    m_outcome.leftAlone.append(commit.leftAlone);
    if (commit.stopped) {
        m_outcome.stopped = true;
        m_outcome.left = leaving;
        return false;
    }
    // A background file that could not be placed is named by no new page.
    if (!commit.placed)
        return false;
    QString error;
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
    if (!backgroundPlaced(m_pass, background) && !(failedJob && notPlaced))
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
        const bool torn = version == Version::Other && cutShort(m_job, page, i);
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
        if (backgroundPlaced(m_pass, background)) {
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

BackgroundCommit commitBackground(FileOperations &files, Job *job, const BackgroundPlan &plan,
    ProgressSink &progress, const CommitOptions &options)
{
    return Commit(files, job, plan, progress, options).run();
}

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

ApplyJournal::ApplyJournal(FileOperations &files, BackgroundState &state)
    : m_files(files)
    , m_state(state)
{ }

StepResult ApplyJournal::planned(const QStringList &pages, const QStringList &workFiles)
{
    m_plan = plannedBackground(m_state, pages, workFiles);
    if (!m_state.jobs)
        return {};
    QString error;
    if (!beginBackgroundJob(m_state, m_state.pageDirectory, int(pages.size()), &error)
        || !m_state.job->writeRecord(applyRecord, applyRecordText(m_plan), true, &error))
        return StepResult::failed(error);
    return {};
}

BackgroundPlan plannedPages(FileOperations &files, const QString &directory,
    const QStringList &pages, const QStringList &workFiles, const QList<RewrittenPage> &rewritten)
{
    BackgroundPlan plan;
    plan.directory = directory;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        PlannedPage page;
        page.path = holderOf(pages.at(i), &page.before);
        page.work = workFiles.value(i);
        page.written.digest = rewritten.value(i).digest;
        page.read = rewritten.value(i).page;
        plan.pages.append(page);
    }
    settlePrepared(files, nullptr, plan);
    return plan;
}

StepResult pagesAsRead(FileOperations &files, const BackgroundPlan &plan)
{
    for (const PlannedPage &page : plan.pages) {
        if (!page.left && files.status(page.path).identity != page.read)
            return StepResult::failed(changedSinceReadingMessage(page.path));
    }
    return {};
}

void ApplyJournal::rewritten(const QStringList &pages, const QList<RewrittenPage> &rewritten)
{
    // Pages by the file that holds them, through a hash: batches run to thousands of pages.
    QHash<QString, qsizetype> pageOf;
    for (qsizetype k = 0; k < pages.size(); ++k)
        pageOf.insert(holderOf(pages.at(k)), k);
    for (PlannedPage &page : m_plan.pages) {
        const auto found = pageOf.constFind(page.path);
        page.left = found == pageOf.cend();
        if (page.left)
            continue;
        const RewrittenPage info = rewritten.value(found.value());
        page.written.digest = info.digest;
        page.read = info.page;
        page.readDigest = info.readDigest;
        page.readBytes = info.readBytes;
    }
    settlePrepared(m_files, m_state.job.get(), m_plan);
}

StepResult ApplyJournal::prepared(const QStringList &removedImages)
{
    if (!m_state.job)
        return {};
    QString error;
    if (!keepPrepared(*m_state.job, m_plan, removedImages, &error))
        return StepResult::failed(error);
    // The journal's link changes a page's status, not the page: its replacement expects the
    // page as it is now.
    for (PlannedPage &page : m_plan.pages) {
        if (!page.left)
            page.read = m_files.status(page.path).identity;
    }
    return {};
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
