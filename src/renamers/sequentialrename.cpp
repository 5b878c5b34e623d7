#include "renamers/sequentialrename.h"

#include "core/filenames.h"
#include "core/pathrules.h"
#include "renamers/renameplan.h"

#include <QSet>

#include <vector>

namespace quilvane {

namespace {
const QString temporaryPrefix = QStringLiteral("wexom");

// "wexom" + the name, unless that is longer than the file system takes a name: then "wexom" +
// the file's place in the order, so that a long name can still be numbered.
QString temporaryName(const QString &name, qsizetype place)
{
    const QString usual = temporaryPrefix + name;
    return isValidEntryName(usual) ? usual : temporaryPrefix + QString::number(place + 1);
}

// A prefix that could send the files into another folder.
bool leavesFolder(const QString &prefix)
{
    return prefix.contains(u'/') || prefix.contains(u'\\') || prefix.contains(QStringLiteral(".."));
}
} // namespace

QString sequenceNumber(int i, int width)
{
    const QString text = QStringLiteral("000") + QString::number(i);
    return width >= text.size() ? text : text.right(width);
}

void resetSequentialRename(SequentialRenameState &state)
{
    resetSelection(state.selection);
    state.width = 0;
    state.extension.clear();
    state.prefix.clear();
    state.start = 1;
}

RenameReport renameInSequence(SequentialRenameState &state, const RenameContext &context)
{
    RenameReport report;
    FileSelection &selection = state.selection;
    if (selection.count < 2 || selection.parts.size() < selection.count)
        return report;
    const QString folder = selection.parts.at(0);
    selection.separator = separatorFor(folder);
    // The width counts the digits of the element count, folder included: 9 files give 2; a
    // later start widens it to the largest number.
    state.width = int(qMax(QString::number(selection.count).size(),
        QString::number(qint64(state.start) + selection.count - 2).size()));

    ProgressSink &progress = progressOrSilent(context.progress);
    progress.begin(context.findingLabel, selection.count - 1, true);
    const auto refuse = [&](RenameOutcome outcome) {
        progress.end();
        report.outcome = outcome;
        report.changes.clear();
        report.passedOver.clear();
        report.changed = 0;
        return report;
    };

    if (leavesFolder(state.prefix))
        report.problems.append({ RenameProblem::PrefixLeavesFolder, folder, state.prefix, {}, {} });

    RenamePlan plan(folder);
    plan.reserve(selection.count, 2 * selection.count);
    QList<int> entries;
    QList<int> places; // each entry's place among the chosen names, which gives its number
    {
        // The chosen names are looked for as the folder is read: its listing is never held
        // whole, only the few names a file dialog would show otherwise (not UTF-8).
        QHash<QString, int> wanted; // a chosen name -> where it is first chosen
        wanted.reserve(selection.count);
        for (int i = 1; i < selection.count; ++i) {
            if (!wanted.contains(selection.parts.at(i)))
                wanted.insert(selection.parts.at(i), i);
        }
        struct Found
        {
            quint64 inode = 0;
            int kind = -1; // a FolderEntry::Kind; -1: no entry has the name
        };
        std::vector<Found> found(size_t(selection.count));
        QList<FolderEntry> undecodable;
        QString error;
        const auto visit = [&](const FolderEntry &entry) {
            plan.addPresentName(RenamePlan::Root, entry.name);
            if (const auto at = wanted.constFind(entry.name); at != wanted.cend())
                found[size_t(*at)] = { entry.inode, int(entry.kind) };
            if (hasUndecodableBytes(entry.name))
                undecodable.append(entry);
        };
        if (!context.reader->forEach(folder, visit, &error)) {
            report.problems.append({ RenameProblem::Unreadable, folder, {}, {}, error });
            return refuse(RenameOutcome::Refused);
        }
        QSet<QString> chosenOtherwise; // chosen as shown, or not there
        for (int i = 1; i < selection.count; ++i) {
            QString name = selection.parts.at(i);
            const int first = wanted.value(name);
            Found entry = found.at(size_t(first));
            bool twice = false;
            if (entry.kind >= 0) {
                twice = first < i || chosenOtherwise.contains(name);
            } else {
                QStringList candidates;
                const QString shownAs = entryShownAs(name, undecodable, &candidates);
                if (!candidates.isEmpty()) {
                    report.problems.append({ RenameProblem::Ambiguous, joinPath(folder, name), {},
                        {}, candidates.join(u'\n') });
                    continue;
                }
                if (!shownAs.isEmpty()) {
                    name = shownAs;
                    for (const FolderEntry &odd : std::as_const(undecodable)) {
                        if (odd.name == name)
                            entry = { odd.inode, int(odd.kind) };
                    }
                }
                const auto direct = wanted.constFind(name);
                twice = (direct != wanted.cend() && *direct < i
                            && found.at(size_t(*direct)).kind >= 0)
                    || chosenOtherwise.contains(name);
                chosenOtherwise.insert(name);
            }
            const QString path = joinPath(folder, name);
            if (twice) {
                report.problems.append({ RenameProblem::ChosenTwice, path, {}, {}, {} });
                continue;
            }
            if (entry.kind < 0) {
                report.problems.append({ RenameProblem::Missing, path, {}, {}, {} });
                continue;
            }
            if (entry.kind == FolderEntry::Folder || entry.kind == FolderEntry::LinkToFolder) {
                report.problems.append({ RenameProblem::NotAFile, path, {}, {}, {} });
                continue;
            }
            entries.append(plan.addEntry(RenamePlan::Root, name, entry.inode));
            places.append(i);
            if (i % 1024 == 0 && !progress.step(i))
                return refuse(RenameOutcome::Cancelled);
        }
    }
    // Every file reaches its temporary name before any file takes its final one.
    for (qsizetype k = 0; k < entries.size(); ++k)
        plan.addStep(entries.at(k), temporaryName(plan.originalName(entries.at(k)), k));
    for (qsizetype k = 0; k < entries.size(); ++k) {
        state.extension = extensionOf(plan.originalName(entries.at(k)));
        // A name without an extension keeps having none: no dot is added.
        plan.addStep(entries.at(k),
            state.prefix + sequenceNumber(state.start + places.at(k) - 1, state.width)
                + (state.extension.isEmpty() ? QString() : u'.' + state.extension));
    }

    plan.setJournal(context.jobs, QStringLiteral("number"), numberingTitle(state.prefix));
    const bool planned = plan.check(report, context.listChanges || context.dryRun);
    if (!planned || !report.problems.isEmpty())
        return refuse(RenameOutcome::Refused);
    if (!progress.step(selection.count - 1))
        return refuse(RenameOutcome::Cancelled);
    if (context.dryRun) {
        progress.end();
        return report;
    }
    plan.setChangedCallback(context.changed);
    plan.run(*context.files, *context.reader, progress, context.renamingLabel, report);
    if (!report.succeeded()) {
        report.changes.clear();
        report.passedOver.clear();
        report.changed = 0;
    }
    return report;
}

} // namespace quilvane
