#include "background/pagescan.h"

#include "background/pagerewriter.h"
#include "core/pathrules.h"

#include <QDir>

QString framesetMessage()
{
    return QStringLiteral("您所选的文件为多框架，请选择其子页！");
}

namespace {
PageScanResult finish(ScanOutcome outcome, const QString &message = QString())
{
    PageScanResult result;
    result.outcome = outcome;
    result.message = message;
    return result;
}

QString ownWorkFileMessage(const QString &path)
{
    return QStringLiteral("“%1”是本程序的工作文件，不能作为网页修改。")
        .arg(QDir::toNativeSeparators(path));
}
} // namespace

PageScanResult ScanChosenPages(FileOperations &files, BackgroundState &state,
    const ScanOptions &options, ProgressSink &progress)
{
    const FileSelection &selection = state.pageSelection;
    const bool batch = selection.count >= 2;
    const QString directory = batch ? selection.parts.at(0) + selection.separator
                                    : DirectoryOfPath(selection.parts.value(0));
    const QStringList chosen = batch ? selection.parts.mid(1, selection.count - 1)
                                     : QStringList { FileNameFromPath(selection.parts.value(0)) };

    // Read-only part: nothing changes until every page is known, so a cancel or a refusal
    // leaves the folder exactly as it was.
    PageScanResult result;
    QStringList usable;
    progress.begin(QStringLiteral("正在检查网页"), chosen.size(), true);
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
        bool frameset = false;
        QString error;
        if (!IsFramesetPage(files, path, &frameset, &error)) {
            progress.end();
            return finish(ScanOutcome::Failed, error);
        }
        if (frameset)
            result.skippedFramesets.append(chosen.at(i));
        else
            usable.append(chosen.at(i));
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

    QStringList workNames;
    if (options.writePreviews)
        workNames << previewGifName() << previewJpgName();
    workNames << (batch ? batchWorkFileName(0) : singleWorkFileName());
    const QString foreign = findForeignWorkFile(files, state.workFiles, directory, workNames);
    if (!foreign.isEmpty())
        return finish(ScanOutcome::Refused, foreignWorkFileMessage(foreign));

    if (options.resetAttributes) {
        for (const QString &name : usable) {
            QString error;
            if (!files.resetAttributes(directory + name, &error))
                return finish(ScanOutcome::Failed, error);
        }
    }

    const QString templatePage = directory + usable.first();
    if (options.writePreviews) {
        const QString gif = directory + previewGifName();
        const QString jpg = directory + previewJpgName();
        state.workFiles.made(gif);
        state.workFiles.made(jpg);
        QString error;
        if (!WritePreviewPages(files, templatePage, directory, &error)) {
            QString ignored;
            deleteOwnWorkFile(files, state.workFiles, gif, &ignored);
            deleteOwnWorkFile(files, state.workFiles, jpg, &ignored);
            return finish(ScanOutcome::Failed, error);
        }
    }

    state.templatePage = templatePage;
    state.pageDirectory = directory;
    state.batchMode = batch;
    if (batch) {
        state.usablePages = usable;
        state.usablePageCount = int(usable.size());
    } else {
        state.pageName = usable.first();
        state.pageStem = NameStem(state.pageName);
    }
    result.outcome = ScanOutcome::Accepted;
    return result;
}
