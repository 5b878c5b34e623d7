#include "background/pagescan.h"

#include "background/applyjournal.h"
#include "background/pagefiles.h"
#include "background/pathtext.h"
#include "core/filenames.h"
#include "core/pathrules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

namespace quilvane {

QString framesetMessage()
{
    return QCoreApplication::translate(
        "PageScan", "the chosen page is a frameset; choose one of the pages it shows");
}

namespace {
PageScanResult finish(ScanOutcome outcome, const QString &message = QString())
{
    PageScanResult result;
    result.outcome = outcome;
    result.message = message;
    return result;
}

// True when the bytes hold "frameset" in any letter case. The exact test reads characters in the
// page's encoding; a page whose bytes lack the eight letters in a row cannot pass it, so only the
// rare candidates need it.
bool mayBeFrameset(QIODevice &in, const QString &path, bool *maybe, QString *error)
{
    static constexpr char marker[] = "frameset";
    constexpr qsizetype block = 256 * 1024;
    constexpr qsizetype keep = 7;
    QByteArray buffer(block + keep, Qt::Uninitialized);
    qsizetype carried = 0;
    for (;;) {
        const qint64 got = in.read(buffer.data() + carried, block);
        if (got < 0) {
            if (error)
                *error = readFailureMessage(path, in.errorString());
            return false;
        }
        const char *bytes = buffer.constData();
        const qsizetype size = carried + got;
        // Only an 'f' or 'F' can start the word: memchr finds those far faster than a loop
        // over every byte. Each search remembers its next hit until the other one passes it.
        const char *const end = bytes + size;
        const qsizetype starts = size - 7; // places the whole word can start at
        const auto next = [end](const char *from, char c) {
            const void *hit = from < end ? std::memchr(from, c, size_t(end - from)) : nullptr;
            return hit ? static_cast<const char *>(hit) : end;
        };
        const char *lower = next(bytes, 'f');
        const char *upper = next(bytes, 'F');
        for (;;) {
            const char *at = std::min(lower, upper);
            if (at - bytes >= starts)
                break;
            qsizetype k = 1;
            while (k < 8 && (at[k] | 0x20) == marker[k])
                ++k;
            if (k == 8) {
                *maybe = true;
                return true;
            }
            if (at == lower)
                lower = next(at + 1, 'f');
            else
                upper = next(at + 1, 'F');
        }
        if (got == 0) {
            *maybe = false;
            return true;
        }
        carried = qMin(size, keep);
        std::memmove(buffer.data(), bytes + size - carried, size_t(carried));
    }
}

// A page of the read-only pass: opened in order, searched on any thread.
struct OpenedPage
{
    qsizetype index = 0; // in the chosen pages
    std::unique_ptr<QIODevice> in;
    bool searched = false;
    bool maybe = false;
    QString error;
};

// Searches the pages on up to threads threads, the caller's among them, and closes them.
void searchPages(std::vector<OpenedPage> &pages, int threads, const QString &directory,
    const QStringList &chosen)
{
    std::atomic<size_t> next { 0 };
    const auto work = [&] {
        for (size_t k = next++; k < pages.size(); k = next++) {
            OpenedPage &page = pages[k];
            page.searched = mayBeFrameset(
                *page.in, directory + chosen.at(page.index), &page.maybe, &page.error);
            page.in->close(); // deleted where it was made
        }
    };
    QThreadPool helpers;
    helpers.setMaxThreadCount(std::max(threads - 1, 1));
    for (int t = 1; t < threads && size_t(t) < pages.size(); ++t)
        helpers.start(work);
    work();
    helpers.waitForDone();
}

QString ownWorkFileMessage(const QString &path)
{
    return QCoreApplication::translate(
        "PageScan", "'%1' is one of the program's work files, not a page to change")
        .arg(shownPath(path));
}
} // namespace

PageScanResult scanChosenPages(FileOperations &files, BackgroundState &state,
    const ScanOptions &options, ProgressSink &progress)
{
    const FileSelection &selection = state.pageSelection;
    const bool batch = selection.count >= 2;
    const QString directory = batch ? selection.parts.at(0) + selection.separator
                                    : directoryOfPath(selection.parts.value(0));
    const QStringList chosen = batch ? selection.parts.mid(1, selection.count - 1)
                                     : QStringList { fileNameFromPath(selection.parts.value(0)) };

    // Pages are read and written through Qt's file classes, which cannot name a file whose name
    // is not UTF-8: such pages are refused before anything is read, each one named.
    QStringList undecodable;
    for (const QString &name : chosen) {
        if (hasUndecodableBytes(directory + name))
            undecodable.append(
                QCoreApplication::translate("PageScan", "'%1'", "a name alone on a line")
                    .arg(shownPath(directory + name)));
    }
    if (!undecodable.isEmpty())
        return finish(ScanOutcome::Refused,
            QCoreApplication::translate("PageScan",
                "the names of these pages, or of their folder, are not UTF-8, which the program "
                "cannot handle; rename them first:")
                + u'\n' + undecodable.join(u'\n'));

    // Read-only part: nothing changes until every page is known, so a cancel or a refusal
    // leaves the folder exactly as it was.
    PageScanResult result;
    QStringList usable;
    progress.begin(QCoreApplication::translate("PageScan", "checking pages"), chosen.size(), true);
    // Pages are opened in order on this thread and searched a group at a time on every core:
    // the search reads every byte, which for thousands of pages is most of the scan.
    const int threads = std::clamp(QThread::idealThreadCount(), 1, 8);
    constexpr qsizetype group = 64;
    std::vector<OpenedPage> opened;
    // The opened pages searched, then taken in order: false with result set at the first that
    // fails.
    const auto settle = [&] {
        searchPages(opened, threads, directory, chosen);
        for (OpenedPage &page : opened) {
            const QString path = directory + chosen.at(page.index);
            if (!page.searched) {
                result = finish(ScanOutcome::Failed, page.error);
                return false;
            }
            bool frameset = false;
            if (page.maybe) {
                const FramesetPage found = isFramesetPage(files, path);
                if (!found) {
                    result = finish(ScanOutcome::Failed, found.error);
                    return false;
                }
                frameset = found.frameset;
            }
            if (frameset)
                result.skippedFramesets.append(chosen.at(page.index));
            else
                usable.append(chosen.at(page.index));
        }
        opened.clear();
        return true;
    };
    // A page and a link to it, or two links to one page, are one page: changed twice, the second
    // change would keep the new content as the old. Hard links are names of their own, which the
    // apply already changes once. The names are resolved only when a file comes again.
    QHash<std::pair<quint64, quint64>, QStringList> namesOfFile;
    const auto earlierName = [&](const QString &name, const FileIdentity &file) {
        QStringList &names = namesOfFile[{ file.device, file.inode }];
        if (batch && !names.isEmpty()) {
            const QString holder = QFileInfo(directory + name).canonicalFilePath();
            for (const QString &earlier : std::as_const(names)) {
                if (QFileInfo(directory + earlier).canonicalFilePath() == holder)
                    return earlier;
            }
        }
        names.append(name);
        return QString();
    };
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        const QString path = directory + chosen.at(i);
        if (!progress.step(i, chosen.at(i))) {
            progress.end();
            return finish(ScanOutcome::Cancelled);
        }
        if (state.workFiles.isOurs(path)) {
            if (!batch) {
                progress.end();
                return finish(ScanOutcome::Refused, ownWorkFileMessage(path));
            }
            result.skippedWorkFiles.append(chosen.at(i));
            continue;
        }
        // Only an ordinary file can be a page: a FIFO or a device is never opened, since reading
        // one may wait for ever. An earlier page's failure is told first.
        const FileStatus found = files.status(path);
        OpenedPage page;
        page.index = i;
        PageScanResult failure;
        QString reason;
        if (found.kind == FileKind::Missing) {
            failure = finish(ScanOutcome::Failed,
                QCoreApplication::translate("PageScan", "cannot find the page '%1': %2")
                    .arg(shownPath(path), systemErrorText(found.error)));
        } else if (found.kind != FileKind::Regular) {
            failure = finish(ScanOutcome::Refused,
                QCoreApplication::translate("PageScan", "'%1' is %2, not a page file")
                    .arg(shownPath(path), fileKindName(found.kind)));
        } else if (const QString earlier = earlierName(chosen.at(i), found.identity);
                   !earlier.isEmpty()) {
            result.skippedSecondNames.append({ chosen.at(i), earlier });
            continue;
        } else if (!options.findFramesets) {
            usable.append(chosen.at(i));
            continue;
        } else if (page.in = files.openForReading(path, &reason); !page.in) {
            failure = finish(ScanOutcome::Failed, reason);
        } else {
            opened.push_back(std::move(page));
            if (qsizetype(opened.size()) < group || settle())
                continue;
            progress.end();
            return result;
        }
        if (settle())
            result = failure;
        progress.end();
        return result;
    }
    if (!settle()) {
        progress.end();
        return result;
    }
    progress.step(chosen.size());
    progress.end();
    if (usable.isEmpty()) {
        // Only this run's own work files: nothing the user chose can be changed.
        if (result.skippedFramesets.isEmpty())
            return finish(ScanOutcome::Refused,
                ownWorkFileMessage(directory + result.skippedWorkFiles.value(0)));
        return finish(ScanOutcome::Frameset, framesetMessage());
    }

    // A killed job's work files are told from the user's by its journal: it is named first.
    if (const QString blocked = blockingJobMessage(state, directory); !blocked.isEmpty())
        return finish(ScanOutcome::Refused, blocked);
    QStringList workNames;
    if (options.writePreviews)
        workNames << previewGifName() << previewJpgName();
    workNames << (batch ? batchWorkFileName(0) : singleWorkFileName());
    const QString foreign = findForeignWorkFile(files, state.workFiles, directory, workNames);
    if (!foreign.isEmpty())
        return finish(ScanOutcome::Refused, foreignWorkFileMessage(foreign));

    const QString templatePage = directory + usable.first();
    if (options.writePreviews) {
        // The preview pages are made exclusively; a failed attempt removes what it made, and
        // only what it made, so they are recorded as this run's once they are there.
        QString error;
        if (!beginBackgroundJob(state, directory, int(usable.size()), &error))
            return finish(ScanOutcome::Failed, error);
        if (const StepResult written = writePreviewPages(files, templatePage, directory);
            !written) {
            dropBackgroundJob(state);
            return finish(ScanOutcome::Failed, written.error);
        }
        state.workFiles.made(directory + previewGifName());
        state.workFiles.made(directory + previewJpgName());
    }

    state.templatePage = templatePage;
    state.pageDirectory = directory;
    state.batchMode = batch;
    if (batch) {
        state.usablePages = usable;
        state.usablePageCount = int(usable.size());
    } else {
        state.pageName = usable.first();
        state.pageStem = nameStem(state.pageName);
    }
    result.outcome = ScanOutcome::Accepted;
    return result;
}

} // namespace quilvane
