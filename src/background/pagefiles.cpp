/*
 * Rewrites pages into work files, taking a SHA-256 digest of the output as it is written. It also
 * puts work files in the place of pages or of the background file, checking first that the target
 * is still the file that was read. rewriteSinglePage runs rewritePage, which opens, rewrites and
 * finishes the work file with a sync, and then replacePage. replacePage renames the work file over
 * the page, or for a page with several links calls overwritePage, which copies the content in
 * place behind a backup copy. writePreviewPages rewrites one template read into two preview
 * outputs at once.
 */
#include "background/pagefiles.h"

#include "background/filesystemwriteback.h"
#include "background/pathtext.h"
#include "background/workfilenames.h"
#include "core/filenames.h"
#include "core/journal.h"
#include "core/pathrules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <memory>
#include <openssl/evp.h>
#include <optional>
#include <sys/stat.h>

namespace quilvane {

namespace {
void closeAndRemove(FileOperations &files, QIODevice *device, const QString &path)
{
    // device may be null; then only the path is removed.
    if (device && device->isOpen())
        device->close();
    files.deleteFile(path);
}

// The page's old content, copied beside it under a free work name, kept until the page is
// safely rewritten in place. A job journal is the place for this copy once there is one.
bool keepOldContent(FileOperations &files, const QString &page, QString *backup, QString *error)
{
    const QString directory = directoryOfPath(page);
    // Takes the first free name: if tempbak.htm and tempbak1.htm exist, the backup is
    // tempbak2.htm.
    for (int i = 0;; ++i) {
        *backup = joinPath(directory,
            i == 0 ? QStringLiteral("tempbak.htm") : QStringLiteral("tempbak%1.htm").arg(i));
        if (!files.entryExists(*backup))
            break;
    }
    // On a failed copy *backup still holds the chosen name, and false is returned.
    return files.copyFile(page, *backup, error);
}

// Replacing a page with several names would give only one of them the new content: it is
// written over in place instead (see overwritePage), and the work file goes afterwards.
StepResult rewriteInPlace(FileOperations &files, const QString &work, const QString &page,
    const FileIdentity &expected, QStringList &notes)
{
    // The expected identity makes overwritePage refuse a page that changed since it was read. An
    // empty oldCopy makes overwritePage create its own backup and delete it afterwards.
    if (const StepResult written = overwritePage(files, work, page, &expected, QString(), notes);
        !written)
        return written;
    QString reason;
    // By now the page holds the new content, so a work file that cannot be deleted is only a note
    // and the step still succeeds.
    if (!files.deleteFile(work, &reason))
        notes.append(QCoreApplication::translate(
            "BackgroundJob", "the work file '%1' could not be deleted: %2")
                         .arg(shownPath(work), reason));
    return {};
}
// SHA-256 from the system's crypto library, which uses the processor's SHA instructions: the
// digest of a batch costs a fraction of its rewrite, where Qt's own implementation took as long
// again as the rewrite.
class Sha256
{
public:
    Sha256()
        : m_context(EVP_MD_CTX_new())
    {
        EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr);
    }
    ~Sha256() { EVP_MD_CTX_free(m_context); }
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void add(QByteArrayView bytes)
    {
        EVP_DigestUpdate(m_context, bytes.data(), size_t(bytes.size()));
    }
    QByteArray result()
    {
        // The buffer is sized for the largest digest, then cut to the length actually written,
        // which is 32 bytes for SHA-256.
        QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
        unsigned int size = 0;
        // Finalising ends the context, so result is meant to be called once per object.
        EVP_DigestFinal_ex(m_context, reinterpret_cast<unsigned char *>(digest.data()), &size);
        digest.resize(size);
        return digest;
    }

private:
    EVP_MD_CTX *m_context;
};

// Passes what is written on to a file and takes its digest on the way.
class DigestingOutput : public QIODevice
{
public:
    explicit DigestingOutput(QIODevice &out)
        : m_out(out)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    QByteArray digest() { return m_hash.result(); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 written = m_out.write(data, size);
        // A short write counts as a failure, and that block is not hashed, so the digest covers
        // only blocks that were fully passed on.
        if (written != size) {
            setErrorString(m_out.errorString());
            return -1;
        }
        m_hash.add(QByteArrayView(data, size));
        return written;
    }

private:
    QIODevice &m_out;
    Sha256 m_hash;
};
} // namespace

QByteArray contentDigest(QByteArrayView bytes)
{
    Sha256 hash;
    hash.add(bytes);
    return hash.result();
}

QByteArray contentDigest(QIODevice &device)
{
    Sha256 hash;
    QByteArray block(pageReadSize, Qt::Uninitialized);
    for (;;) {
        const qint64 got = device.read(block.data(), block.size());
        // A read error gives an empty array, which differs from any real digest, since every
        // SHA-256 digest is 32 bytes.
        if (got < 0)
            return QByteArray();
        if (got == 0)
            return hash.result();
        hash.add(QByteArrayView(block.constData(), got));
    }
}

RewriteResult rewritePageInto(FileOperations &files, QIODevice &page, QIODevice &out,
    const QString &newName, bool alone, const QString &writebackDirectory, QByteArray *digest)
{
    // The writeback is made only when needed. Its destructor calls finish, so the thread is joined
    // before the function returns.
    std::optional<FileSystemWriteback> writeback;
    qint64 reported = 0;
    RewriteOptions options;
    // Pipelining is used only when the page is rewritten alone; batch threads pass false.
    options.pipelineBlock = alone ? pipelineBlockFor(page) : 0;
    if (!writebackDirectory.isEmpty()) {
        // consumed is a running total. With blocks ending at 20, 40 and 60 MiB, nothing happens at
        // 20. At 40 the writeback is made and told 20 MiB, which is below the step. At 60 it is
        // told another 20, reaching 40, and a pass starts. Pages under 32 MiB never start the
        // thread.
        options.afterBlock = [&](qint64 consumed) {
            if (!writeback && consumed >= pageWritebackStep)
                writeback.emplace(files, writebackDirectory, pageWritebackStep);
            if (writeback)
                writeback->written(consumed - reported);
            reported = consumed;
        };
    }
    // Without a digest request the rewrite writes straight to out, with no hashing layer.
    if (!digest)
        return rewriteStream(page, { &out }, { newName }, options);
    DigestingOutput digesting(out);
    const RewriteResult result = rewriteStream(page, { &digesting }, { newName }, options);
    *digest = digesting.digest();
    return result;
}

QString readFailureMessage(const QString &page, const QString &reason)
{
    return QCoreApplication::translate("BackgroundJob", "cannot read '%1': %2")
        .arg(shownPath(page), reason);
}

QString workFileNameMessage(const QString &page)
{
    return QCoreApplication::translate(
        "BackgroundJob", "the page '%1' has the name of a work file and cannot be rewritten")
        .arg(shownPath(page));
}

QString rewriteFailureMessage(
    const RewriteResult &result, const QString &page, const QString &target)
{
    // Read failures name the page and write failures name the target; any other failure's reason
    // is returned as it is.
    if (result.failure == RewriteFailure::Read)
        return readFailureMessage(page, result.reason);
    if (result.failure == RewriteFailure::Write)
        return QCoreApplication::translate("BackgroundJob", "cannot write '%1': %2")
            .arg(shownPath(target), result.reason);
    return result.reason;
}

PageRewriteResult rewritePage(FileOperations &files, const QString &page, const QString &target,
    const QString &newName, bool sync)
{
    using Result = PageRewriteResult;
    // Writing the page into itself would empty it before it is read.
    if (samePath(page, target))
        return failedStep<Result>(workFileNameMessage(page));
    QString error;
    FileIdentity identity;
    const std::unique_ptr<QIODevice> in = files.openForReading(page, &error, &identity);
    if (!in)
        return failedStep<Result>(error);
    const std::unique_ptr<QIODevice> out = files.createFile(target, &error);
    if (!out)
        return failedStep<Result>(error);
    // With sync a big page is written out while it grows, so the sync waits for little.
    QByteArray digest;
    const RewriteResult rewrite = rewritePageInto(
        files, *in, *out, newName, true, sync ? directoryOfPath(target) : QString(), &digest);
    // The input is closed whatever the outcome; on failure the partly written target is closed and
    // removed.
    in->close();
    if (!rewrite.ok()) {
        closeAndRemove(files, out.get(), target);
        return failedStep<Result>(rewriteFailureMessage(rewrite, page, target));
    }
    if (!files.finishFile(*out, sync, &error)) {
        closeAndRemove(files, out.get(), target);
        return failedStep<Result>(error);
    }
    Result result;
    // Only the PageRewriteInfo base of the page result is assigned from the rewrite; identity and
    // digest are filled in next.
    static_cast<PageRewriteInfo &>(result.page) = rewrite.info;
    result.page.page = identity;
    result.page.digest = digest;
    return result;
}

StepResult overwritePage(FileOperations &files, const QString &source, const QString &page,
    const FileIdentity *expected, const QString &oldCopy, QStringList &notes)
{
    QString error;
    // When the caller supplies a copy, it owns that copy and dropBackup leaves it alone. Otherwise
    // a copy is made here and deleted at the end.
    QString backup = oldCopy;
    if (backup.isEmpty() && !keepOldContent(files, page, &backup, &error))
        return StepResult::failed(error);
    const auto dropBackup = [&](QString &problem) {
        QString reason;
        if (!oldCopy.isEmpty())
            return;
        // A backup that cannot be deleted adds a line to the problem text, starting with a
        // newline, and does not change the outcome.
        if (!files.deleteFile(backup, &reason))
            problem += u'\n'
                + QCoreApplication::translate("BackgroundJob",
                    "the copy '%2' of the page '%1' as it was could not be deleted: %3")
                      .arg(shownPath(page), shownPath(backup), reason);
    };
    // The copy is of the page as it was read, or the page is not touched.
    if (expected && files.status(page).identity != *expected) {
        // The identity is compared before anything is written. On a mismatch the page stays
        // untouched and the fresh backup is removed.
        error = changedSinceReadingMessage(page);
        dropBackup(error);
        return StepResult::failed(error);
    }
    // The source's stamp is taken before the overwrite. It is used only with a caller's copy, to
    // give the page the work file's modification time.
    const FileStamp written = stampOf(source);
    if (!files.overwriteFile(source, page, &error)) {
        QString restoreError;
        // After a failed overwrite the page is restored from the backup. The backup is deleted
        // only if the restore succeeded; otherwise its name is reported.
        if (files.overwriteFile(backup, page, &restoreError))
            dropBackup(error);
        else
            error += u'\n'
                + QCoreApplication::translate(
                    "BackgroundJob", "the page '%1' as it was is kept in '%2': %3")
                      .arg(shownPath(page), shownPath(backup), restoreError);
        return StepResult::failed(error);
    }
    if (!oldCopy.isEmpty())
        setModified(page, written.modified);
    QString left;
    dropBackup(left);
    // dropBackup starts its text with a newline, which mid(1) strips off before the note is
    // stored.
    if (!left.isEmpty())
        notes.append(left.mid(1));
    return {};
}

StepResult replacePage(FileOperations &files, const QString &work, const QString &page,
    const FileIdentity &expected, QStringList &notes)
{
    const FileStatus now = files.status(page);
    // Any other kind of entry, or a single link, is replaced by a rename that is given the
    // expected identity.
    if (now.kind == FileKind::Regular && now.links > 1)
        return rewriteInPlace(files, work, page, expected, notes);
    QString error;
    if (!files.replaceFile(work, page, &error, &expected))
        return StepResult::failed(error);
    return {};
}

StepResult writePreviewPages(
    FileOperations &files, const QString &templatePage, const QString &pageDirectory)
{
    // The same template becomes two preview pages, one per image type, each with its own image
    // name inserted.
    const QStringList paths
        = { joinPath(pageDirectory, previewGifName()), joinPath(pageDirectory, previewJpgName()) };
    const QStringList names
        = { workImageName(QStringLiteral("gif")), workImageName(QStringLiteral("jpg")) };
    for (const QString &path : paths) {
        // A template that has either preview name is refused before any output is created.
        if (samePath(templatePage, path))
            return StepResult::failed(QCoreApplication::translate("BackgroundJob",
                "the page '%1' has the name of a preview file and cannot be previewed")
                                          .arg(shownPath(templatePage)));
    }
    QString error;
    const std::unique_ptr<QIODevice> in = files.openForReading(templatePage, &error);
    if (!in)
        return StepResult::failed(error);
    std::unique_ptr<QIODevice> outputs[2];
    // Removes every output created so far, including one that is partly written, and returns the
    // current error.
    const auto removeWritten = [&] {
        for (int i = 0; i < 2; ++i) {
            if (outputs[i])
                closeAndRemove(files, outputs[i].get(), paths[i]);
        }
        return StepResult::failed(error);
    };
    for (int i = 0; i < 2; ++i) {
        outputs[i] = files.createFile(paths[i], &error);
        if (!outputs[i])
            return removeWritten();
    }
    RewriteOptions options;
    options.pipelineBlock = pipelineBlockFor(*in);
    const RewriteResult rewrite
        = rewriteStream(*in, { outputs[0].get(), outputs[1].get() }, names, options);
    in->close();
    if (!rewrite.ok()) {
        // failedOutput can be negative when no output is at fault; qMax turns -1 into 0, so the
        // message names the first path.
        error = rewriteFailureMessage(rewrite, templatePage, paths[qMax(rewrite.failedOutput, 0)]);
        return removeWritten();
    }
    for (int i = 0; i < 2; ++i) {
        if (!files.finishFile(*outputs[i], false, &error))
            return removeWritten();
    }
    return {};
}

PageRewriteResult rewriteSinglePage(FileOperations &files, const QString &page,
    const QString &pageDirectory, const QString &newName)
{
    // The work file has one fixed name in the page directory.
    const QString work = joinPath(pageDirectory, singleWorkFileName());
    // The work file is on the disk before it takes the page's place, so the page holds its old
    // or its new content whatever happens.
    PageRewriteResult result = rewritePage(files, page, work, newName, true);
    if (!result)
        return result;
    if (const StepResult replaced
        = replacePage(files, work, page, result.page.page, result.page.notes);
        !replaced) {
        // On a failed replacement the work file is removed and the failure is returned.
        files.deleteFile(work);
        return failedStep<PageRewriteResult>(replaced.error);
    }
    return result;
}

bool isSymbolicLink(const QString &path)
{
    struct stat st = {};
    // lstat does not follow the link, so only the entry itself counts; a failed lstat gives false.
    return ::lstat(nativeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

StepResult replaceBackgroundFile(
    FileOperations &files, const QString &workImage, const QString &background)
{
    QString error;
    // A link is replaced as a name: the file it names may be anybody's.
    if (const EntryIdentity entry = files.identifyEntry(background);
        entry.type == EntryIdentity::Link) {
        if (!files.replaceEntry(workImage, background, &error, &entry))
            return StepResult::failed(error);
        return {};
    }
    struct stat st = {};
    const FileStatus now = files.status(background);
    // The name looked at without following a link, then with: the same ordinary file both times.
    if (::lstat(nativeName(background).constData(), &st) != 0 || !S_ISREG(st.st_mode)
        || now.kind != FileKind::Regular || now.identity.device != quint64(st.st_dev)
        || now.identity.inode != quint64(st.st_ino))
        return StepResult::failed(changedSinceReadingMessage(background));
    if (!files.replaceFile(workImage, background, &error, &now.identity))
        return StepResult::failed(error);
    return {};
}

FramesetPage isFramesetPage(FileOperations &files, const QString &page)
{
    QString error;
    const std::unique_ptr<QIODevice> in = files.openForReading(page, &error);
    if (!in)
        return failedStep<FramesetPage>(error);
    // A read failure is reported as an error, which keeps it apart from a page that simply has no
    // frameset tag.
    const FramesetSearch search = findFramesetTag(*in);
    if (!search.read)
        return failedStep<FramesetPage>(readFailureMessage(page, search.reason));
    FramesetPage result;
    result.frameset = search.frameset;
    return result;
}

} // namespace quilvane
