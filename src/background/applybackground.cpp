#include "background/applybackground.h"

#include "background/applyjournal.h"
#include "background/batchrewrite.h"
#include "background/pagefiles.h"
#include "background/pagescan.h"
#include "background/pathtext.h"
#include "core/filenames.h"
#include "core/pathrules.h"
#include "pages/backgroundreference.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quilvane {

namespace {
// Values that are empty, URLs, site-absolute or carry a query are never taken for a file.
bool mayNameFile(const QString &value)
{
    return !value.isEmpty() && !value.contains(u':') && !value.startsWith(u'/')
        && !value.startsWith(u'\\') && !value.contains(u'?') && !value.contains(u'#');
}

// True when some background value may name a file at all: pages without one need no look at
// the disk for the images named after them.
bool mayNameAnyFile(const QStringList &values)
{
    return std::any_of(values.cbegin(), values.cend(),
        [](const QString &value) { return mayNameFile(value.trimmed()); });
}

// True when one of the page's background values, as the page directory resolves it, is the
// file name.
bool namesFile(const QString &directory, const QStringList &values, const QString &name)
{
    const QString target = QDir::cleanPath(directory + name);
    for (QString value : values) {
        value = value.trimmed();
        if (!mayNameFile(value))
            continue;
        // As a browser reads the reference, and as older versions wrote names unescaped.
        for (const QString &named : { referencedFileName(value), value }) {
            const QString candidate = QDir::cleanPath(directory + named);
            if (candidate == target)
                return true;
            const QString a = QFileInfo(candidate).canonicalFilePath();
            if (!a.isEmpty() && a == QFileInfo(target).canonicalFilePath())
                return true;
        }
    }
    return false;
}

// The batch's further work files take the next free numbered names by themselves.
QStringList workFileNames(const BackgroundState &state)
{
    return { state.batchMode ? batchWorkFileName(0) : singleWorkFileName() };
}

QString replaceRefusal(const QString &path)
{
    return QCoreApplication::translate("BackgroundJob",
        "the background file '%1' already exists but is not the page's background now; rename or "
        "move it first so that it is not overwritten")
        .arg(shownPath(path));
}

// The checks that run before anything is changed; an empty result lets the apply go on.
QString checkBeforeApply(const FileOperations &files, const BackgroundState &state, bool dryRun)
{
    const QString directory = state.pageDirectory;
    if (directory.isEmpty() || imageExtension(state).isEmpty())
        return QCoreApplication::translate("BackgroundJob", "no page or no image was chosen");
    const QStringList pages = pagesToChange(state);
    if (pages.isEmpty())
        return QCoreApplication::translate("BackgroundJob", "no page can be changed");
    // Each page must be able to take its new content and stay what it is (owner, group,
    // permissions, attributes); otherwise nothing is changed at all.
    for (const QString &name : pages) {
        const QString page = directory + name;
        QString why;
        if (!files.checkReplaceable(page, &why))
            return QCoreApplication::translate(
                "BackgroundJob", "the page cannot be changed: %1; no file was changed")
                .arg(why);
    }
    // The work files are made beside the pages.
    if (::faccessat(AT_FDCWD, nativeName(directory).constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return QCoreApplication::translate(
            "BackgroundJob", "the folder '%1' is not writable, so its pages cannot be changed: %2")
            .arg(shownPath(directory), systemErrorText(errno));

    const QString workImage = workImagePath(state);
    if (!dryRun && (!files.fileExists(workImage) || !state.workFiles.isOurs(workImage)))
        return QCoreApplication::translate("BackgroundJob", "cannot find the work image '%1'")
            .arg(shownPath(workImage));

    if (const QString blocked = blockingJobMessage(state, directory); !blocked.isEmpty())
        return blocked;
    const QString foreign
        = findForeignWorkFile(files, state.workFiles, directory, workFileNames(state));
    if (!foreign.isEmpty())
        return foreignWorkFileMessage(foreign);

    const QString background = backgroundFilePath(state);
    if (background != workImage && files.entryExists(background)) {
        if (state.batchMode)
            return QCoreApplication::translate(
                "BackgroundJob", "the background file '%1' already exists; choose another name")
                .arg(shownPath(background));
        // A link there is replaced as a name and kept as a link: the file it names may be
        // anybody's, and is neither read nor written.
        const bool link = isSymbolicLink(background);
        if ((!link && !files.fileExists(background)) || state.workFiles.isOurs(background))
            return replaceRefusal(background);
        // The page's own old background is replaced, and keeps what it is like the page.
        QString why;
        if (!link && !files.checkReplaceable(background, &why))
            return QCoreApplication::translate(
                "BackgroundJob", "the background file cannot be replaced: %1; no file was changed")
                .arg(why);
    }
    return QString();
}

// Passes progress on and remembers whether the user asked to stop.
class CancelWatch final : public ProgressSink
{
public:
    explicit CancelWatch(ProgressSink &inner)
        : m_inner(inner)
    { }
    void begin(const QString &label, qint64 total, bool cancellable) override
    {
        m_inner.begin(label, total, cancellable && m_cancellable);
    }
    bool step(qint64 done, const QString &note) override
    {
        if (!m_inner.step(done, note) && m_cancellable)
            m_cancelled = true;
        return !m_cancelled;
    }
    void setCancellable(bool cancellable) override
    {
        m_cancellable = cancellable;
        m_inner.setCancellable(cancellable);
    }
    void end() override { m_inner.end(); }
    bool stopRequested() const override { return m_inner.stopRequested(); }
    bool leaveRequested() const override { return m_inner.leaveRequested(); }
    bool cancelled() const { return m_cancelled; }

private:
    ProgressSink &m_inner;
    bool m_cancellable = true;
    bool m_cancelled = false;
};

// Builds the failure result: what failed, which pages are new, what is left over.
ApplyResult failure(
    const QString &what, const QStringList &pages, qsizetype changed, const QStringList &notes)
{
    ApplyResult result;
    result.status = ApplyStatus::Failed;
    result.changedPages = pages.mid(0, changed);
    QStringList lines {
        QCoreApplication::translate("BackgroundJob", "the change was not completed: %1").arg(what)
    };
    // Page names in a line, as each language lists them.
    const QString separator = QCoreApplication::translate("BackgroundJob", ", ");
    if (changed == 0) {
        lines.append(QCoreApplication::translate(
            "BackgroundJob", "no page was changed; every page is as it was"));
    } else {
        lines.append(QCoreApplication::translate("BackgroundJob", "pages updated: %1")
                         .arg(result.changedPages.join(separator)));
        if (changed < pages.size())
            lines.append(
                QCoreApplication::translate("BackgroundJob", "pages not updated (as they were): %1")
                    .arg(pages.mid(changed).join(separator)));
    }
    lines.append(notes);
    result.message = lines.join(u'\n');
    return result;
}

// The background file goes back to the work image's name when no page names it yet.
void takeBackBackground(
    FileOperations &files, BackgroundState &state, bool placedFresh, QStringList &notes)
{
    if (!placedFresh)
        return;
    const QString background = backgroundFilePath(state);
    const QString workImage = workImagePath(state);
    if (background == workImage) {
        state.workFiles.made(workImage);
        return;
    }
    QString error;
    if (files.renameFile(background, workImage, &error))
        state.workFiles.made(workImage);
    else
        notes.append(QCoreApplication::translate(
            "BackgroundJob", "the background file '%1' was left in the folder: %2")
                         .arg(shownPath(background), error));
}

void cleanUp(FileOperations &files, BackgroundState &state, QStringList &notes)
{
    QString error;
    if (!removeWorkFiles(files, state, &error))
        notes.append(QCoreApplication::translate(
            "BackgroundJob", "these work files could not be deleted: %1")
                         .arg(error));
}

ApplyResult cancelledResult()
{
    ApplyResult cancelled;
    cancelled.status = ApplyStatus::Cancelled;
    return cancelled;
}

// The user stopped the apply once it was prepared: the job's rollback puts back what it changed.
ApplyResult takeBack(
    FileOperations &files, BackgroundState &state, ApplyJournal &journal, ProgressSink &progress)
{
    progress.setCancellable(false);
    const JobOutcome outcome = journal.takeBack(progress);
    const QString workImage = workImagePath(state);
    if (!files.entryExists(workImage))
        state.workFiles.gone(workImage);
    ApplyResult result;
    result.status = outcome.ok ? ApplyStatus::TakenBack : ApplyStatus::Left;
    QStringList lines;
    for (const JobProblem &problem : outcome.problems)
        lines.append(describeJobProblem(problem));
    result.message = lines.join(u'\n');
    return result;
}

ApplyResult refusedWith(const QString &message)
{
    ApplyResult refused;
    refused.status = ApplyStatus::Refused;
    refused.message = message;
    return refused;
}

ApplyResult appliedWith(
    const BackgroundState &state, const QStringList &notes, const QStringList &pages)
{
    ApplyResult result;
    result.status = ApplyStatus::Applied;
    result.report = applyReport(state);
    result.message = notes.join(u'\n');
    result.changedPages = pages;
    return result;
}

// Why a batch whose every page would be left as it is is refused: frameset pages only, as
// when they are chosen; otherwise a note for each page.
QString leftPagesRefusal(const QList<PagePlan> &pages, const QString &directory)
{
    QStringList framesets;
    QStringList noBodyTag;
    for (const PagePlan &page : pages) {
        if (page.frameset)
            framesets.append(framesetNote(directory + page.page));
        else if (page.noBodyTag)
            noBodyTag.append(noBodyTagNote(directory + page.page));
    }
    return noBodyTag.isEmpty() ? framesetMessage() : (framesets + noBodyTag).join(u'\n');
}

// What stopped a commit, in a line.
QString problemText(const JobProblem &problem)
{
    return problem.detail.isEmpty() ? describeJobProblem(problem) : problem.detail;
}

// The commit as an apply runs it: a page that fails or changed since ends it.
CommitOptions applyCommit(const QString &label, bool stoppable)
{
    CommitOptions options;
    options.label = label;
    options.stops = stoppable ? CommitStops::OnStop : CommitStops::Never;
    options.firstFailureEnds = true;
    // The apply's journal kept every old page just before its commit.
    options.keptAlready = true;
    return options;
}

ApplyResult applySingle(FileOperations &files, BackgroundState &state, ProgressSink &progress)
{
    const QString directory = state.pageDirectory;
    const QString page = state.templatePage;
    const QStringList pages { state.pageName };
    const QString workFile = directory + singleWorkFileName();
    const QString workImage = workImagePath(state);
    const QString background = backgroundFilePath(state);
    QStringList notes;
    QString error;

    ApplyJournal journal(files, state);
    const auto failed = [&](qsizetype changed) {
        cleanUp(files, state, notes);
        journal.ended(false);
        return failure(error, pages, changed, notes);
    };
    // Nothing changed: the work file goes, the pass goes on.
    const auto dropped = [&](const ApplyResult &result) {
        deleteIfExists(files, workFile);
        journal.cancelled();
        return result;
    };
    // The job may stop before each of its changes: no page is replaced before the keep.
    const bool stoppable = state.jobs != nullptr;
    const QString label = QCoreApplication::translate("BackgroundJob", "changing pages");
    progress.begin(label, 1, stoppable);
    if (progress.stopRequested())
        return cancelledResult();
    if (const StepResult planned = journal.planned(pages, { workFile }); !planned)
        return refusedWith(planned.error);
    // A failed rewrite removes its work file itself, and only when it made it.
    const PageRewriteResult rewrite
        = rewritePage(files, page, workFile, newBackgroundName(state), true);
    if (!rewrite) {
        error = rewrite.error;
        return failed(0);
    }
    if (progress.stopRequested())
        return dropped(cancelledResult());
    const RewrittenPage &info = rewrite.page;
    // Nothing in the page would name the image: neither is touched.
    if (info.bodyTags == 0 || info.frameset)
        return dropped(refusedWith(info.frameset ? framesetMessage() : noBodyTagMessage(page)));
    const bool replacing = background != workImage && files.entryExists(background);
    if (replacing && !namesFile(directory, info.oldBackgrounds, newBackgroundName(state)))
        return dropped(refusedWith(replaceRefusal(background)));
    journal.rewritten({ directory + state.pageName }, { info });
    StepResult prepared = pagesAsRead(files, journal.plan());
    if (prepared)
        prepared = journal.prepared({});
    if (!prepared) {
        error = prepared.error;
        deleteIfExists(files, workFile);
        return failed(0);
    }
    progress.step(0);
    if (stoppable && progress.stopRequested())
        return takeBack(files, state, journal, progress);

    const BackgroundCommit commit = commitBackground(
        files, state.job.get(), journal.plan(), progress, applyCommit(label, stoppable));
    notes.append(commit.notes);
    if (commit.stopped)
        return takeBack(files, state, journal, progress);
    if (commit.placed)
        state.workFiles.gone(workImage);
    if (!commit.problems.isEmpty()) {
        error = problemText(commit.problems.first());
        if (commit.replaced == 0) {
            // No page names the background file yet.
            takeBackBackground(files, state, commit.placed && !replacing, notes);
            deleteIfExists(files, workFile);
        }
        return failed(commit.replaced);
    }
    cleanUp(files, state, notes);
    progress.end();
    journal.ended(true);
    return appliedWith(state, notes, pages);
}

// Images named after a page go only when they were that page's own background. They are found
// before anything is replaced, so the journal keeps them.
QStringList imagesRemovedWithBatch(
    const FileOperations &files, const BackgroundState &state, const BatchRewrite &batch)
{
    QStringList removed;
    QSet<QString> seen; // two pages may share a stem
    const auto isOurs = [&state](const QString &path) { return state.workFiles.isOurs(path); };
    for (qsizetype i = 0; i < batch.pageNames.size(); ++i) {
        for (const QString &image :
            imagesRemovedWith(files, state.pageDirectory, batch.pageNames.at(i),
                batch.infos.value(i).oldBackgrounds, backgroundFilePath(state), isOurs)) {
            if (!seen.contains(image)) {
                seen.insert(image);
                removed.append(image);
            }
        }
    }
    return removed;
}

// The journal learns which pages the batch replaces, as read, and keeps them and the images
// to remove; every page must still be as read, or none is replaced.
StepResult keepBeforeReplacing(
    FileOperations &files, ApplyJournal &journal, BatchRewrite &batch, const QStringList &removed)
{
    QStringList paths;
    for (const QString &name : std::as_const(batch.pageNames))
        paths.append(batch.pageDirectory + name);
    journal.rewritten(paths, batch.infos);
    if (const StepResult read = pagesAsRead(files, journal.plan()); !read)
        return StepResult::failed(
            QCoreApplication::translate("BackgroundJob", "%1; no page was changed")
                .arg(read.error));
    // Pages the journal keeps through a link of its own are not freed at their replacement:
    // holding them open until the end saves nothing.
    const BackgroundPlan &plan = journal.plan();
    if (journal.keeps()
        && std::none_of(plan.pages.cbegin(), plan.pages.cend(),
            [](const PlannedPage &page) { return !page.left && page.inPlace; }))
        batch.heldPages.clear();
    return journal.prepared(removed);
}

ApplyResult applyBatch(FileOperations &files, BackgroundState &state, ProgressSink &sink)
{
    const QString directory = state.pageDirectory;
    const QStringList chosen = pagesToChange(state);
    QStringList notes;
    QString error;

    CancelWatch progress(sink);
    BatchRewrite batch;
    ApplyJournal journal(files, state);
    // Set once the pages to change are known.
    QStringList pages = chosen;
    const auto failed = [&](qsizetype changed) {
        cleanUp(files, state, notes);
        journal.ended(false);
        return failure(error, pages, changed, notes);
    };
    const QStringList workFiles = chooseBatchWorkFiles(files, directory, chosen.size());
    if (const StepResult planned = journal.planned(chosen, workFiles); !planned) {
        error = planned.error;
        return failed(0);
    }
    if (const StepResult prepared
        = prepareBatch(files, directory, chosen, workFiles, newBackgroundName(state), batch,
            progress, 0, journal.keeps() ? PageDigests::Kept : PageDigests::None);
        !prepared) {
        error = prepared.error;
        if (progress.cancelled()) {
            journal.cancelled();
            return cancelledResult();
        }
        discardBatch(files, batch);
        return failed(0);
    }
    if (progress.stopRequested()) {
        discardBatch(files, batch);
        journal.cancelled();
        return cancelledResult();
    }
    // From the keep on, a stop takes back what the job changed; without a journal there is no
    // way back, and the apply runs to its end.
    const bool stoppable = state.jobs != nullptr;
    progress.setCancellable(false);
    const auto stopped = [&] { return stoppable && progress.stopRequested(); };
    const auto takenBack = [&] {
        discardBatch(files, batch);
        return takeBack(files, state, journal, progress);
    };

    // Pages without a body tag stay as they are; the background file is made only for pages
    // that will name it.
    QStringList problems;
    QStringList framesets;
    const QStringList unchanged = leaveOutUnchangedPages(files, batch, &problems, &framesets);
    for (const QString &name : framesets)
        notes.append(framesetNote(directory + name));
    for (const QString &name : unchanged)
        notes.append(noBodyTagNote(directory + name));
    notes.append(problems);
    if (batch.pageNames.isEmpty()) {
        discardBatch(files, batch);
        journal.cancelled();
        // Frameset pages only: as when they are chosen.
        return refusedWith(
            unchanged.isEmpty() && problems.isEmpty() ? framesetMessage() : notes.join(u'\n'));
    }
    pages = batch.pageNames;

    const QStringList removed = imagesRemovedWithBatch(files, state, batch);
    if (const StepResult kept = keepBeforeReplacing(files, journal, batch, removed); !kept) {
        error = kept.error;
        discardBatch(files, batch);
        return failed(0);
    }
    progress.setCancellable(stoppable);
    if (stopped())
        return takenBack();

    const StepResult committed = commitBatchPlan(files, state.job.get(), journal.plan(), batch,
        progress,
        applyCommit(QCoreApplication::translate("BackgroundJob", "replacing pages"), stoppable));
    if (batch.placed)
        state.workFiles.gone(workImagePath(state));
    notes.append(batch.notes);
    if (!committed) {
        if (batch.stopped)
            return takenBack();
        error = committed.error;
        takeBackBackground(files, state, batch.placed && batch.replaced == 0, notes);
        return failed(batch.replaced);
    }

    if (stopped())
        return takenBack();
    for (const QString &image : std::as_const(removed)) {
        if (files.fileExists(image) && !files.deleteFile(image, &error))
            notes.append(error);
    }
    if (stopped())
        return takenBack();
    cleanUp(files, state, notes);
    if (stopped())
        return takenBack();
    journal.ended(true);
    return appliedWith(state, notes, pages);
}
} // namespace

QStringList imagesRemovedWith(const FileOperations &files, const QString &directory,
    const QString &page, const QStringList &oldBackgrounds, const QString &background,
    const std::function<bool(const QString &)> &isOurs)
{
    QStringList removed;
    if (!mayNameAnyFile(oldBackgrounds))
        return removed;
    const QString stem = nameStem(page);
    for (const QString &extension : { QStringLiteral("jpg"), QStringLiteral("gif") }) {
        const QString name = stem + u'.' + extension;
        const QString path = directory + name;
        if (path == background || isOurs(path) || !files.fileExists(path))
            continue;
        if (namesFile(directory, oldBackgrounds, name))
            removed.append(path);
    }
    return removed;
}

namespace {
// A page saved as UTF-16 (Notepad's "Unicode") has two bytes a letter: read as bytes, as pages
// are, it holds no tag at all. Its byte-order mark tells it, so the user is not told of a
// missing tag that is there.
bool isUtf16Page(const QString &page)
{
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(2);
    return head == "\xFF\xFE" || head == "\xFE\xFF";
}
} // namespace

QString noBodyTagMessage(const QString &page)
{
    if (isUtf16Page(page))
        return QCoreApplication::translate("BackgroundJob",
            "the page '%1' is in UTF-16, which the program cannot change; it is left as it was and "
            "no background file was made")
            .arg(shownPath(page));
    return QCoreApplication::translate("BackgroundJob",
        "the page '%1' has no <body> tag, so it cannot take a background; it is left as it was and "
        "no background file was made")
        .arg(shownPath(page));
}

QString noBodyTagNote(const QString &page)
{
    if (isUtf16Page(page))
        return QCoreApplication::translate("BackgroundJob",
            "the page '%1' is in UTF-16, which the program cannot change; it is left as it was")
            .arg(shownPath(page));
    return QCoreApplication::translate(
        "BackgroundJob", "the page '%1' has no <body> tag; it is left as it was")
        .arg(shownPath(page));
}

QString framesetNote(const QString &page)
{
    return QCoreApplication::translate(
        "BackgroundJob", "the page '%1' is a frameset page; it is left as it was")
        .arg(shownPath(page));
}

QString applyReport(const BackgroundState &state)
{
    return QCoreApplication::translate("BackgroundJob",
        "The chosen image was copied as %1 into the pages' folder (%2), and the chosen pages were "
        "updated.")
        .arg(newBackgroundName(state), shownPath(state.pageDirectory));
}

ApplyResult applyBackground(FileOperations &files, BackgroundState &state, ProgressSink &progress)
{
    const QString refusal = checkBeforeApply(files, state, false);
    if (!refusal.isEmpty())
        return refusedWith(refusal);
    return state.batchMode ? applyBatch(files, state, progress)
                           : applySingle(files, state, progress);
}

ApplyPlan planBackground(FileOperations &files, const BackgroundState &state, bool dryRun)
{
    ApplyPlan plan;
    plan.message = checkBeforeApply(files, state, dryRun);
    if (!plan.message.isEmpty())
        return plan;
    plan.newBackground = newBackgroundName(state);
    const QString background = backgroundFilePath(state);

    // The old backgrounds come from a rewrite into a folder of our own.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        plan.message
            = QCoreApplication::translate("BackgroundJob", "cannot make a temporary folder: %1")
                  .arg(scratch.errorString());
        return plan;
    }
    const QString target = scratch.filePath(QStringLiteral("page.htm"));
    for (const QString &name : pagesToChange(state)) {
        const PageRewriteResult rewrite
            = rewritePage(files, state.pageDirectory + name, target, plan.newBackground, false);
        if (!rewrite) {
            plan.message = rewrite.error;
            return plan;
        }
        const RewrittenPage &info = rewrite.page;
        files.deleteFile(target);
        PagePlan page;
        page.page = name;
        page.oldBackgrounds = info.oldBackgrounds;
        page.noBodyTag = info.bodyTags == 0;
        page.frameset = info.frameset && !page.noBodyTag;
        if (page.noBodyTag || page.frameset) {
            if (!state.batchMode) {
                plan.message = page.frameset ? framesetMessage()
                                             : noBodyTagMessage(state.pageDirectory + name);
                return plan;
            }
        } else if (state.batchMode) {
            const QString stem = nameStem(name);
            for (const QString &extension : { QStringLiteral("jpg"), QStringLiteral("gif") }) {
                const QString image = stem + u'.' + extension;
                if (state.pageDirectory + image != background && mayNameAnyFile(info.oldBackgrounds)
                    && files.fileExists(state.pageDirectory + image)
                    && namesFile(state.pageDirectory, info.oldBackgrounds, image))
                    page.removedImages.append(image);
            }
        } else if (files.entryExists(background) && background != workImagePath(state)) {
            if (!namesFile(state.pageDirectory, info.oldBackgrounds, plan.newBackground)) {
                plan.message = replaceRefusal(background);
                return plan;
            }
            plan.replacedFile = background;
        }
        plan.pages.append(page);
    }
    if (std::all_of(plan.pages.cbegin(), plan.pages.cend(),
            [](const PagePlan &page) { return page.noBodyTag || page.frameset; })) {
        plan.message = leftPagesRefusal(plan.pages, state.pageDirectory);
        plan.pages.clear();
        return plan;
    }
    if (plan.replacedFile.isEmpty())
        plan.createdFile = background;
    const QStringList names = pagesToChange(state);
    const QStringList workFiles = state.batchMode
        ? chooseBatchWorkFiles(files, state.pageDirectory, names.size())
        : QStringList { state.pageDirectory + singleWorkFileName() };
    plan.plan = plannedBackground(state, names, workFiles);
    for (qsizetype i = 0; i < plan.pages.size() && i < plan.plan.pages.size(); ++i) {
        plan.plan.pages[i].left = plan.pages.at(i).noBodyTag || plan.pages.at(i).frameset;
        for (const QString &image : plan.pages.at(i).removedImages) {
            const QString path = state.pageDirectory + image;
            if (std::none_of(plan.plan.removed.cbegin(), plan.plan.removed.cend(),
                    [&path](const RemovedImage &removed) { return removed.path == path; }))
                plan.plan.removed.append({ path, stampOf(path) });
        }
    }
    plan.ok = true;
    return plan;
}

} // namespace quilvane
