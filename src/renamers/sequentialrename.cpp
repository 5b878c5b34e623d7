#include "renamers/sequentialrename.h"

#include "core/pathrules.h"
#include "renamers/renameplan.h"

#include <QSet>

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
        // The folder's listing is needed only while the chosen names are found in it.
        QList<FolderEntry> present;
        QString error;
        if (!context.reader->read(folder, present, &error)) {
            report.problems.append({ RenameProblem::Unreadable, folder, {}, {}, error });
            return refuse(RenameOutcome::Refused);
        }
        QHash<QString, qsizetype> found; // name -> its entry in present
        found.reserve(present.size());
        for (qsizetype i = 0; i < present.size(); ++i)
            found.insert(present.at(i).name, i);
        plan.setPresentNames(RenamePlan::Root, present);
        QList<bool> chosen(present.size(), false);
        QSet<QString> chosenMissing;
        for (int i = 1; i < selection.count; ++i) {
            QString name = selection.parts.at(i);
            auto at = found.constFind(name);
            if (at == found.cend()) {
                QStringList candidates;
                const QString shownAs = entryShownAs(name, present, &candidates);
                if (!candidates.isEmpty()) {
                    report.problems.append({ RenameProblem::Ambiguous, joinPath(folder, name), {},
                        {}, candidates.join(u'\n') });
                    continue;
                }
                if (!shownAs.isEmpty()) {
                    name = shownAs;
                    at = found.constFind(name);
                }
            }
            const QString path = joinPath(folder, name);
            const bool twice = at == found.cend() ? chosenMissing.contains(name) : chosen.at(*at);
            if (twice) {
                report.problems.append({ RenameProblem::ChosenTwice, path, {}, {}, {} });
                continue;
            }
            if (at == found.cend()) {
                chosenMissing.insert(name);
                report.problems.append({ RenameProblem::Missing, path, {}, {}, {} });
                continue;
            }
            chosen[*at] = true;
            const FolderEntry &entry = present.at(*at);
            if (entry.isFolder()) {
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
