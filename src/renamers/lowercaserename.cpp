/*
 * Lower-cases entry names inside one folder, either for a chosen list of names or for every
 * visible entry, optionally walking sub-folders breadth first. Both paths build a RenamePlan
 * rooted at the folder and add each entry with the inode its listing gave. They then pass the plan
 * and the entry order to lowerAndRun, which gives each entry one lower-case step, checks the plan
 * and, unless it is a dry run, renames. A problem found while gathering entries refuses the whole
 * job, so nothing is renamed. Every return after progress.begin also calls progress.end.
 */
#include "renamers/lowercaserename.h"

#include "core/filenames.h"
#include "core/pathrules.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace quilvane {

namespace {
// Plans the lower-casing of every entry, checks it and, unless it is a dry run, renames.
void lowerAndRun(RenamePlan &plan, const QList<int> &order, const RenameContext &context,
    ProgressSink &progress, RenameReport &report)
{
    // Each entry gets exactly one step, its original name lower-cased, added in the order the
    // caller passes.
    for (int entry : order)
        plan.addStep(entry, lowerCaseName(plan.originalName(entry)));
    plan.setVerifyOnDisk(true);
    plan.setJournal(context.jobs, QStringLiteral("lowercase"),
        QStringLiteral("更名为小写")); // stored; shownJobTitle words it
    // Problems gathered before this call, such as Missing or Ambiguous names, refuse the job here
    // as surely as a failed check does. A refused report is emptied of changes so it claims none.
    if (!plan.check(report, context.listChanges || context.dryRun) || !report.problems.isEmpty()) {
        report.outcome = RenameOutcome::Refused;
        report.changes.clear();
        report.passedOver.clear();
        report.changed = 0;
        progress.end();
        return;
    }
    // A dry run stops after the check, so the report holds the planned changes but nothing on disk
    // moves.
    if (context.dryRun) {
        progress.end();
        return;
    }
    plan.setChangedCallback(context.changed);
    plan.run(*context.files, *context.reader, progress, context.renamingLabel, report);
    // After a failed run, the changes and the count are cleared, so the report names no renames.
    if (!report.succeeded()) {
        report.changes.clear();
        report.passedOver.clear();
        report.changed = 0;
    }
}
} // namespace

void resetLowercaseRename(LowercaseRenameState &state)
{
    resetSelection(state.selection);
}

RenameReport renameSelectionToLowercase(LowercaseRenameState &state, const RenameContext &context)
{
    RenameReport report;
    FileSelection &selection = state.selection;
    // With fewer than two parts no name is chosen beyond the folder, and parts shorter than count
    // cannot be read. Either way an empty report is returned and no progress is begun.
    if (selection.count < 2 || selection.parts.size() < selection.count)
        return report;
    const QString folder = selection.parts.at(0);
    selection.separator = separatorFor(folder);

    ProgressSink &progress = progressOrSilent(context.progress);
    // The total is the number of chosen names, parts[1..count-1]. They are all stepped at once
    // after matching.
    progress.begin(context.findingLabel, selection.count - 1, true);
    QList<FolderEntry> present;
    QString error;
    if (!context.reader->read(folder, present, &error)) {
        report.problems.append({ RenameProblem::Unreadable, folder, {}, {}, error });
        report.outcome = RenameOutcome::Refused;
        progress.end();
        return report;
    }
    QHash<QString, quint64> names; // name -> inode
    names.reserve(present.size());
    for (const FolderEntry &entry : std::as_const(present))
        names.insert(entry.name, entry.inode);

    RenamePlan plan(folder);
    plan.setPresentNames(RenamePlan::Root, present);
    QList<int> order;
    QSet<QString> chosen;
    for (int i = 1; i < selection.count; ++i) {
        QString name = selection.parts.at(i);
        // A name not listed exactly is resolved through entryShownAs. More than one candidate is
        // ambiguous and that name is skipped; one result replaces the name.
        if (!names.contains(name)) {
            QStringList candidates;
            const QString shownAs = entryShownAs(name, present, &candidates);
            if (!candidates.isEmpty()) {
                report.problems.append({ RenameProblem::Ambiguous, joinPath(folder, name), {}, {},
                    candidates.join(u'\n') });
                continue;
            }
            if (!shownAs.isEmpty())
                name = shownAs;
        }
        // The check runs after resolving, so two spellings that lead to one entry count as chosen
        // twice.
        if (chosen.contains(name)) {
            report.problems.append(
                { RenameProblem::ChosenTwice, joinPath(folder, name), {}, {}, {} });
            continue;
        }
        chosen.insert(name);
        if (!names.contains(name)) {
            report.problems.append({ RenameProblem::Missing, joinPath(folder, name), {}, {}, {} });
            continue;
        }
        order.append(plan.addEntry(RenamePlan::Root, name, names.value(name)));
    }
    // Cancelling is honoured after matching, before anything is planned or renamed.
    if (!progress.step(selection.count - 1)) {
        report.outcome = RenameOutcome::Cancelled;
        progress.end();
        return report;
    }
    lowerAndRun(plan, order, context, progress, report);
    return report;
}

RenameReport renameFolderToLowercase(
    const QString &folder, bool includeSubfolders, const RenameContext &context)
{
    RenameReport report;
    report.lastFolder = folder;
    // The root's names are the system's own, and below it, as root, lies every file of the
    // machine: refused, as rm refuses the root.
    if (QFileInfo(folder).canonicalFilePath() == QDir::rootPath()) {
        report.problems.append({ RenameProblem::RootFolder, QDir::rootPath(), {}, {}, {} });
        report.outcome = RenameOutcome::Refused;
        return report;
    }
    ProgressSink &progress = progressOrSilent(context.progress);
    progress.begin(context.findingLabel, 0, true);

    RenamePlan plan(folder);
    QList<int> files; // in the order found
    QList<int> folders; // the folder queue, breadth first
    // Runs alongside folders, index for index: false marks a link to a folder, which is listed but
    // never read.
    QList<bool> enterable;
    // Lists one folder: its visible files, then its visible sub-folders, in the lists' order.
    const auto collect = [&](int parent, const QString &path) {
        QList<FolderEntry> entries;
        QString error;
        if (!context.reader->read(path, entries, &error)) {
            report.problems.append({ RenameProblem::Unreadable, path, {}, {}, error });
            return;
        }
        // All entries, hidden and special ones included, are given as the folder's present names
        // before any are passed over.
        plan.setPresentNames(parent, entries);
        sortEntries(entries);
        for (const FolderEntry &entry : std::as_const(entries)) {
            if (entry.isHidden() || entry.kind == FolderEntry::Other) {
                plan.passOver(parent, entry.name,
                    entry.isHidden() ? PassedOver::Hidden : PassedOver::Special);
                continue;
            }
            const int index = plan.addEntry(parent, entry.name, entry.inode);
            if (entry.isFolder()) {
                folders.append(index);
                enterable.append(entry.kind == FolderEntry::Folder);
                // The note that the link was not entered is added only when sub-folders were asked
                // for.
                if (includeSubfolders && entry.kind == FolderEntry::LinkToFolder)
                    plan.passOverEntry(index, PassedOver::LinkNotEntered);
            } else {
                files.append(index);
            }
        }
    };

    collect(RenamePlan::Root, folder);
    int lastVisited = RenamePlan::Root;
    // Sub-folders are walked only if the top folder was read. folders grows inside the loop as
    // collect appends to it, which makes the walk breadth first.
    if (includeSubfolders && report.problems.isEmpty()) {
        for (int j = 0; j < folders.size(); ++j) {
            if (!enterable.at(j))
                continue;
            const QString path = plan.originalPath(folders.at(j));
            if (context.visited)
                context.visited(path);
            // Progress shows the files found so far. A cancel stops the walk before the next
            // folder is read.
            if (!progress.step(files.size(), path)) {
                report.outcome = RenameOutcome::Cancelled;
                progress.end();
                return report;
            }
            collect(folders.at(j), path);
            lastVisited = folders.at(j);
        }
    }
    report.fileCount = int(files.size());
    // One unreadable folder anywhere refuses the whole job.
    if (!report.problems.isEmpty()) {
        report.outcome = RenameOutcome::Refused;
        progress.end();
        return report;
    }
    if (!progress.step(files.size())) {
        report.outcome = RenameOutcome::Cancelled;
        progress.end();
        return report;
    }
    // Files come first, then folders in the order they were found, so parents come before the
    // folders below them.
    lowerAndRun(plan, files + folders, context, progress, report);
    // currentPath gives the last entered folder's path after the run, which may now be
    // lower-cased.
    if (lastVisited != RenamePlan::Root)
        report.lastFolder = plan.currentPath(lastVisited);
    return report;
}

} // namespace quilvane
