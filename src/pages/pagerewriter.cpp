#include "pages/pagerewriter.h"

#include "core/journal.h"
#include "core/pathrules.h"
#include "pages/bodytag.h"
#include "pages/pageencoding.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>
#ifdef Q_OS_UNIX
#include <sys/resource.h>

namespace quilvane {

#endif

namespace {
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool samePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath())
        == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// Reads until size bytes are in or the page ends; -1 on a read error.
qint64 fill(QIODevice &device, char *data, qint64 size)
{
    qint64 total = 0;
    while (total < size) {
        const qint64 n = device.read(data + total, size - total);
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        total += n;
    }
    return total;
}

// Writes what the tokeniser passes on into every output, each body start tag with its own name.
class OutputSink : public BodyTagSink
{
public:
    OutputSink(const QList<QIODevice *> &outputs, const QList<QByteArray> &values,
        const PageEncoding &encoding, PageRewriteInfo *info)
        : m_outputs(outputs)
        , m_values(values)
        , m_encoding(encoding)
        , m_info(info)
    { }

    bool copy(QByteArrayView bytes) override
    {
        for (int i = 0; i < m_outputs.size(); ++i) {
            if (!write(i, bytes))
                return false;
        }
        return true;
    }

    bool bodyTag(const BodyTag &tag) override
    {
        if (m_info) {
            ++m_info->bodyTags;
            m_info->oldBackgrounds.append(decodeAttributeValue(tag.backgroundValue(), m_encoding));
        }
        for (int i = 0; i < m_outputs.size(); ++i) {
            if (!write(i, rewriteBodyTag(tag, m_values.at(i))))
                return false;
        }
        return true;
    }

    int failedOutput = -1;

private:
    bool write(int i, QByteArrayView bytes)
    {
        if (m_outputs.at(i)->write(bytes.data(), bytes.size()) == bytes.size())
            return true;
        failedOutput = i;
        return false;
    }

    QList<QIODevice *> m_outputs;
    QList<QByteArray> m_values;
    PageEncoding m_encoding;
    PageRewriteInfo *m_info;
};

void closeAndRemove(FileOperations &files, QIODevice *device, const QString &path)
{
    if (device && device->isOpen())
        device->close();
    files.deleteFile(path);
}
} // namespace

RewriteFailure rewriteStream(QIODevice &page, const QList<QIODevice *> &outputs,
    const QStringList &newNames, PageRewriteInfo *info, int *failedOutput, QString *reason,
    qsizetype pieceSize)
{
    PageRewriteInfo found;
    QByteArray buffer(pageReadSize, Qt::Uninitialized);
    qint64 got = fill(page, buffer.data(), buffer.size());
    if (got < 0) {
        fail(reason, page.errorString());
        return RewriteFailure::Read;
    }
    bool atEnd = got < buffer.size();
    const PageEncoding encoding
        = PageEncoding::detect(QByteArrayView(buffer.constData(), got), atEnd);

    QList<QByteArray> values;
    for (const QString &name : newNames) {
        if (name.isEmpty()) {
            fail(reason, QStringLiteral("背景文件名不能为空"));
            return RewriteFailure::Name;
        }
        QByteArray value = encoding.attributeText(name, reason);
        if (value.isEmpty())
            return RewriteFailure::Name;
        values.append(value);
    }

    OutputSink sink(outputs, values, encoding, &found);
    BodyTagScanner scanner;
    const auto writeFailure = [&] {
        if (failedOutput)
            *failedOutput = sink.failedOutput;
        const int i = qMax(sink.failedOutput, 0);
        fail(reason, i < outputs.size() ? outputs.at(i)->errorString() : QString());
        return RewriteFailure::Write;
    };
    for (;;) {
        const QByteArrayView block(buffer.constData(), got);
        const qsizetype step = pieceSize > 0 ? pieceSize : qMax<qsizetype>(block.size(), 1);
        for (qsizetype at = 0; at < block.size(); at += step) {
            if (!scanner.feed(block.sliced(at, qMin(step, block.size() - at)), sink))
                return writeFailure();
        }
        if (atEnd)
            break;
        got = fill(page, buffer.data(), buffer.size());
        if (got < 0) {
            fail(reason, page.errorString());
            return RewriteFailure::Read;
        }
        atEnd = got < buffer.size();
    }
    if (!scanner.finish(sink))
        return writeFailure();
    if (info)
        *info = found;
    return RewriteFailure::None;
}

QByteArray rewritePageBytes(const QByteArray &page, const QString &newName, PageRewriteInfo *info,
    QString *error, qsizetype pieceSize)
{
    QByteArray source = page;
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    QByteArray result;
    QBuffer out(&result);
    out.open(QIODevice::WriteOnly);
    if (rewriteStream(in, { &out }, { newName }, info, nullptr, error, pieceSize)
        != RewriteFailure::None)
        return QByteArray();
    return result;
}

namespace {
// rewritePage; with keepOpen, the page's reading device is handed back open.
bool rewritePageKeeping(FileOperations &files, const QString &page, const QString &target,
    const QString &newName, bool sync, PageRewriteInfo *info, QString *error,
    std::unique_ptr<QIODevice> *keepOpen)
{
    // Writing the page into itself would empty it before it is read.
    if (samePath(page, target))
        return fail(error, QStringLiteral("网页“%1”与工作文件同名，无法改写").arg(shown(page)));
    FileIdentity identity;
    std::unique_ptr<QIODevice> in = files.openForReading(page, error, &identity);
    if (!in)
        return false;
    const std::unique_ptr<QIODevice> out = files.createFile(target, error);
    if (!out)
        return false;
    QString reason;
    PageRewriteInfo found;
    const RewriteFailure failure
        = rewriteStream(*in, { out.get() }, { newName }, &found, nullptr, &reason);
    // A page handed back stays open: that is what keeps its old content from being freed at the
    // replacement.
    if (!keepOpen)
        in->close();
    if (failure != RewriteFailure::None) {
        closeAndRemove(files, out.get(), target);
        if (failure == RewriteFailure::Read)
            return fail(error, QStringLiteral("无法读取“%1”：%2").arg(shown(page), reason));
        if (failure == RewriteFailure::Write)
            return fail(error, QStringLiteral("无法写入“%1”：%2").arg(shown(target), reason));
        return fail(error, reason);
    }
    if (!files.finishFile(*out, sync, error)) {
        closeAndRemove(files, out.get(), target);
        return false;
    }
    if (info) {
        *info = found;
        info->page = identity;
    }
    if (keepOpen)
        *keepOpen = std::move(in);
    return true;
}

// The page's old content, copied beside it under a free work name, kept until the page is
// safely rewritten in place. A job journal is the place for this copy once there is one.
bool keepOldContent(FileOperations &files, const QString &page, QString *backup, QString *error)
{
    const QString directory = directoryOfPath(page);
    for (int i = 0;; ++i) {
        *backup = joinPath(directory,
            i == 0 ? QStringLiteral("tempbak.htm") : QStringLiteral("tempbak%1.htm").arg(i));
        if (!files.entryExists(*backup))
            break;
    }
    return files.copyFile(page, *backup, error);
}

// Replacing a page with several names would give only one of them the new content: it is
// written over in place instead, and put back from the kept copy when that fails. A journal's
// copy of the old content serves as that copy and stays the journal's.
bool rewriteInPlace(FileOperations &files, const QString &work, const QString &page,
    const FileIdentity &expected, QString *error, QStringList *notes, const QString &journalCopy)
{
    QString backup = journalCopy;
    if (backup.isEmpty() && !keepOldContent(files, page, &backup, error))
        return false;
    const auto dropBackup = [&](QString *problem) {
        QString reason;
        if (!journalCopy.isEmpty())
            return;
        if (!files.deleteFile(backup, &reason) && problem)
            *problem += QStringLiteral("\n网页“%1”原内容的副本“%2”未能删除：%3")
                            .arg(shown(page), shown(backup), reason);
    };
    // The copy is of the page as it was read, or the page is not touched.
    if (files.status(page).identity != expected) {
        fail(error, changedSinceReadingMessage(page));
        dropBackup(error);
        return false;
    }
    const FileStamp written = stampOf(work);
    if (!files.overwriteFile(work, page, error)) {
        QString restoreError;
        if (files.overwriteFile(backup, page, &restoreError))
            dropBackup(error);
        else if (error)
            *error += QStringLiteral("\n网页“%1”的原内容保存在“%2”中：%3")
                          .arg(shown(page), shown(backup), restoreError);
        return false;
    }
    if (!journalCopy.isEmpty())
        setModified(page, written.modified);
    QString left;
    dropBackup(&left);
    QString reason;
    if (!files.deleteFile(work, &reason))
        left += QStringLiteral("\n工作文件“%1”未能删除：%2").arg(shown(work), reason);
    if (notes && !left.isEmpty())
        notes->append(left.mid(1));
    return true;
}

// Replacing a page frees its old content when the last handle on it goes. On a file system
// mounted with "discard" each free waits for the disk, and right after the batch's sync that
// can take milliseconds per page. So the batch keeps the pages open from their reading on and
// lets go of them at the end, on several threads, where those waits overlap.
qsizetype pagesToHold(qsizetype pages)
{
#ifdef Q_OS_UNIX
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    const rlim_t wanted = rlim_t(pages) * 2 + 64;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted
        && limit.rlim_max > limit.rlim_cur) {
        rlimit raised = limit;
        raised.rlim_cur
            = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    // Half of what may be open, so the batch's own files and the rest of the program have room.
    const rlim_t room = limit.rlim_cur == RLIM_INFINITY ? rlim_t(pages) : limit.rlim_cur / 2;
    return qsizetype(std::min<rlim_t>(room, rlim_t(pages)));
#else
    Q_UNUSED(pages);
    return 0; // an open page cannot be replaced there
#endif
}

void releaseHeldPages(BatchRewrite &batch)
{
    QList<std::shared_ptr<QIODevice>> held;
    held.swap(batch.heldPages);
    std::atomic<qsizetype> next { 0 };
    const auto work = [&] {
        for (qsizetype i = next++; i < held.size(); i = next++)
            held[i]->close();
    };
    std::vector<std::thread> workers;
    for (qsizetype w = 1; w < std::min<qsizetype>(8, held.size() / 16 + 1); ++w)
        workers.emplace_back(work);
    work();
    for (std::thread &worker : workers)
        worker.join();
}
} // namespace

bool replacePage(FileOperations &files, const QString &work, const QString &page,
    const FileIdentity &expected, QString *error, QStringList *notes, const KeptPage &kept)
{
    const FileStatus now = files.status(page);
    if (now.kind == FileKind::Regular && now.links > 1 + kept.ownLinks)
        return rewriteInPlace(files, work, page, expected, error, notes, kept.oldContent);
    return files.replaceFile(work, page, error, &expected);
}

bool rewritePage(FileOperations &files, const QString &page, const QString &target,
    const QString &newName, bool sync, PageRewriteInfo *info, QString *error)
{
    return rewritePageKeeping(files, page, target, newName, sync, info, error, nullptr);
}

bool writePreviewPages(FileOperations &files, const QString &templatePage,
    const QString &pageDirectory, QString *error)
{
    const QStringList paths
        = { joinPath(pageDirectory, previewGifName()), joinPath(pageDirectory, previewJpgName()) };
    const QStringList names
        = { workImageName(QStringLiteral("gif")), workImageName(QStringLiteral("jpg")) };
    for (const QString &path : paths) {
        if (samePath(templatePage, path))
            return fail(
                error, QStringLiteral("网页“%1”与预览文件同名，无法预览").arg(shown(templatePage)));
    }
    const std::unique_ptr<QIODevice> in = files.openForReading(templatePage, error);
    if (!in)
        return false;
    std::unique_ptr<QIODevice> outputs[2];
    const auto removeWritten = [&] {
        for (int i = 0; i < 2; ++i) {
            if (outputs[i])
                closeAndRemove(files, outputs[i].get(), paths[i]);
        }
        return false;
    };
    for (int i = 0; i < 2; ++i) {
        outputs[i] = files.createFile(paths[i], error);
        if (!outputs[i])
            return removeWritten();
    }
    QString reason;
    int failedOutput = -1;
    const RewriteFailure failure = rewriteStream(
        *in, { outputs[0].get(), outputs[1].get() }, names, nullptr, &failedOutput, &reason);
    in->close();
    if (failure == RewriteFailure::Read)
        fail(error, QStringLiteral("无法读取“%1”：%2").arg(shown(templatePage), reason));
    else if (failure == RewriteFailure::Write)
        fail(error,
            QStringLiteral("无法写入“%1”：%2").arg(shown(paths[qMax(failedOutput, 0)]), reason));
    else if (failure == RewriteFailure::Name)
        fail(error, reason);
    if (failure != RewriteFailure::None)
        return removeWritten();
    for (int i = 0; i < 2; ++i) {
        if (!files.finishFile(*outputs[i], false, error))
            return removeWritten();
    }
    return true;
}

bool rewriteSinglePage(FileOperations &files, const QString &page, const QString &pageDirectory,
    const QString &newName, PageRewriteInfo *info, QString *error)
{
    const QString work = joinPath(pageDirectory, singleWorkFileName());
    // The work file is on the disk before it takes the page's place, so the page holds its old
    // or its new content whatever happens.
    PageRewriteInfo found;
    if (!rewritePage(files, page, work, newName, true, &found, error))
        return false;
    if (!replacePage(files, work, page, found.page, error, &found.notes)) {
        files.deleteFile(work);
        return false;
    }
    if (info)
        *info = found;
    return true;
}

bool prepareBatch(FileOperations &files, const QString &pageDirectory, const QStringList &pageNames,
    const QString &newName, BatchRewrite &batch, ProgressSink &progress, QString *error,
    const BatchHook &beforeWriting)
{
    batch = BatchRewrite();
    batch.pageDirectory = pageDirectory;
    batch.pageNames = pageNames;
    int next = 0;
    for (qsizetype i = 0; i < pageNames.size(); ++i) {
        QString work;
        do
            work = joinPath(pageDirectory, batchWorkFileName(next++));
        while (files.entryExists(work));
        batch.workFiles.append(work);
    }
    if (beforeWriting && !beforeWriting(batch, error))
        return false;

    const qsizetype hold = pagesToHold(pageNames.size());
    progress.begin(QStringLiteral("正在改写网页"), pageNames.size(), true);
    const auto stop = [&] {
        discardBatch(files, batch);
        progress.end();
        return false;
    };
    for (qsizetype i = 0; i < pageNames.size(); ++i) {
        PageRewriteInfo info;
        std::unique_ptr<QIODevice> page;
        // No sync per page: one sync of the whole file system below is far cheaper.
        if (!rewritePageKeeping(files, joinPath(pageDirectory, pageNames.at(i)),
                batch.workFiles.at(i), newName, false, &info, error,
                batch.heldPages.size() < hold ? &page : nullptr))
            return stop();
        if (page)
            batch.heldPages.append(std::shared_ptr<QIODevice>(std::move(page)));
        batch.infos.append(info);
        batch.prepared = int(i + 1);
        if (!progress.step(i + 1, pageNames.at(i))) {
            fail(error, QStringLiteral("已取消，网页均未改动"));
            return stop();
        }
    }
    if (!pageNames.isEmpty() && !files.syncFileSystem(pageDirectory, error))
        return stop();
    progress.end();
    return true;
}

QStringList leaveOutPagesWithoutBodyTag(
    FileOperations &files, BatchRewrite &batch, QStringList *problems)
{
    QStringList left;
    if (batch.replaced != 0 || batch.prepared != batch.pageNames.size())
        return left;
    for (qsizetype i = batch.pageNames.size() - 1; i >= 0; --i) {
        if (batch.infos.value(i).bodyTags > 0)
            continue;
        QString error;
        if (!deleteIfExists(files, batch.workFiles.at(i), &error) && problems)
            problems->append(error);
        left.prepend(batch.pageNames.at(i));
        batch.pageNames.removeAt(i);
        batch.workFiles.removeAt(i);
        batch.infos.removeAt(i);
        if (i < batch.kept.size())
            batch.kept.removeAt(i);
        --batch.prepared;
    }
    return left;
}

bool commitBatch(FileOperations &files, BatchRewrite &batch, ProgressSink &progress, QString *error)
{
    const int count = int(batch.pageNames.size());
    if (batch.prepared != count || batch.workFiles.size() != count)
        return fail(error, QStringLiteral("新网页尚未全部生成，网页均未改动"));
    // A page edited while the batch was busy keeps that edit: then no page is replaced.
    for (int i = batch.replaced; i < count; ++i) {
        const QString page = joinPath(batch.pageDirectory, batch.pageNames.at(i));
        if (files.status(page).identity != batch.infos.at(i).page) {
            discardBatch(files, batch);
            return fail(error,
                changedSinceReadingMessage(page)
                    + (batch.replaced == 0 ? QStringLiteral("。网页均未改动")
                                           : QStringLiteral("。其余网页保持原样")));
        }
    }
    progress.begin(QStringLiteral("正在替换网页"), count, false);
    QString reason;
    for (int i = batch.replaced; i < count; ++i) {
        const QString page = joinPath(batch.pageDirectory, batch.pageNames.at(i));
        const FileIdentity read = batch.infos.at(i).page;
        // Two names of one file (a hard link, a symbolic link): the first gave it its new content.
        const bool seen = std::any_of(
            batch.infos.cbegin(), batch.infos.cbegin() + i, [&](const PageRewriteInfo &earlier) {
                return earlier.page.device == read.device && earlier.page.inode == read.inode;
            });
        if (seen) {
            if (!files.deleteFile(batch.workFiles.at(i), &reason))
                batch.notes.append(QStringLiteral("工作文件“%1”未能删除：%2")
                                       .arg(shown(batch.workFiles.at(i)), reason));
            batch.replaced = i + 1;
            progress.step(i + 1, batch.pageNames.at(i));
            continue;
        }
        if (!replacePage(files, batch.workFiles.at(i), page, read, &reason, &batch.notes,
                batch.kept.value(i))) {
            discardBatch(files, batch);
            progress.end();
            return fail(error,
                QStringLiteral("%1个网页中已有%2个更新，其余网页保持原样：%3")
                    .arg(count)
                    .arg(batch.replaced)
                    .arg(reason));
        }
        batch.replaced = i + 1;
        progress.step(i + 1, batch.pageNames.at(i));
    }
    const bool synced = files.syncDirectory(batch.pageDirectory, &reason);
    releaseHeldPages(batch);
    if (!synced) {
        progress.end();
        return fail(error, QStringLiteral("网页已全部更新，但无法确认已写入磁盘：%1").arg(reason));
    }
    progress.end();
    return true;
}

void discardBatch(FileOperations &files, BatchRewrite &batch)
{
    releaseHeldPages(batch);
    for (int i = batch.replaced; i < batch.prepared && i < batch.workFiles.size(); ++i)
        deleteIfExists(files, batch.workFiles.at(i));
    batch.prepared = batch.replaced;
}

bool isFramesetPage(FileOperations &files, const QString &page, bool *frameset, QString *error)
{
    *frameset = false;
    const std::unique_ptr<QIODevice> in = files.openForReading(page, error);
    if (!in)
        return false;
    // Only what the tokeniser reads as a start tag counts: not the word in text, a comment,
    // an attribute value or raw text.
    class Discard : public BodyTagSink
    {
    public:
        bool copy(QByteArrayView) override { return true; }
        bool bodyTag(const BodyTag &) override { return true; }
    } sink;
    BodyTagScanner scanner;
    QByteArray buffer(pageReadSize, Qt::Uninitialized);
    for (;;) {
        const qint64 got = fill(*in, buffer.data(), buffer.size());
        if (got < 0)
            return fail(
                error, QStringLiteral("无法读取“%1”：%2").arg(shown(page), in->errorString()));
        scanner.feed(QByteArrayView(buffer.constData(), got), sink);
        if (scanner.sawFrameset() || got < buffer.size())
            break;
    }
    scanner.finish(sink);
    *frameset = scanner.sawFrameset();
    return true;
}

} // namespace quilvane
