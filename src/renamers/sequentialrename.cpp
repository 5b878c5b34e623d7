#include "renamers/sequentialrename.h"

#include "core/filenames.h"
#include "core/pathrules.h"
#include "renamers/renameplan.h"

#include <QSet>

#include <climits>

#include <vector>

namespace quilvane {

namespace {
const QString temporaryPrefix = QStringLiteral("wexom");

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
    // The names are made in the file system's bytes: a plan may number a million files.
    // Every file reaches its temporary name before any file takes its final one: "wexom" + its
    // name, or, for a name too long for that, "wexom" + its place in the order.
    QByteArray name;
    for (qsizetype k = 0; k < entries.size(); ++k) {
        const QByteArrayView original = plan.originalNativeName(entries.at(k));
        name = nativeName(temporaryPrefix);
        if (name.size() + original.size() <= NAME_MAX)
            name += original;
        else
            name += QByteArray::number(k + 1);
        plan.addStep(entries.at(k), QByteArrayView(name));
    }
    const QByteArray prefix = nativeName(state.prefix);
    QByteArray lastDotted; // the last extension as named, and as it goes into the new names
    QByteArray lastExtension;
    for (qsizetype k = 0; k < entries.size(); ++k) {
        const QByteArrayView original = plan.originalNativeName(entries.at(k));
        // A dot is one byte whatever else the name holds, so the extension is what follows the
        // last; most files of a batch share one, which is lower-cased once.
        const qsizetype dot = original.lastIndexOf('.');
        const QByteArrayView dotted = dot <= 0 ? QByteArrayView() : original.sliced(dot + 1);
        if (k == 0 || dotted != lastDotted) {
            lastDotted = dotted.toByteArray();
            state.extension = extensionOf(nameFromNative(original));
            lastExtension = nativeName(state.extension);
        }
        name = prefix;
        name += sequenceNumber(state.start + places.at(k) - 1, state.width).toLatin1();
        // A name without an extension keeps having none: no dot is added.
        if (!lastExtension.isEmpty())
            name += '.' + lastExtension;
        plan.addStep(entries.at(k), QByteArrayView(name));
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
