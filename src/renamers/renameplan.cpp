#include "renamers/renameplan.h"

#include "core/filenames.h"
#include "core/pathrules.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>

#include <climits>

namespace quilvane {

namespace {
constexpr int Outsider = -2; // a name held by an entry that is not part of the job
} // namespace

bool isValidEntryName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    if (name.contains(u'/') || name.contains(QChar(0)))
        return false;
    return nativeName(name).size() <= NAME_MAX;
}

QString entryShownAs(
    const QString &chosen, const QList<FolderEntry> &present, QStringList *candidates)
{
    QStringList found;
    if (!chosen.contains(QChar::ReplacementCharacter))
        return QString();
    // As Qt's file dialogs show it: each byte that is not UTF-8 as U+FFFD.
    for (const FolderEntry &entry : present) {
        if (hasUndecodableBytes(entry.name) && QString::fromUtf8(nativeName(entry.name)) == chosen)
            found.append(entry.name);
    }
    if (found.size() == 1)
        return found.first();
    if (candidates)
        *candidates = found;
    return QString();
}

namespace {
// isValidEntryName, for the file system's bytes.
bool isValidNativeName(QByteArrayView name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/')
        && !name.contains('\0') && name.size() <= NAME_MAX;
}
} // namespace

RenamePlan::RenamePlan(const QString &rootFolder)
    : m_root(rootFolder)
{ }

int RenamePlan::addEntry(int parent, const QString &name, quint64 inode)
{
    const QByteArrayView kept = keep(name);
    m_entries.push_back({ parent, inode, kept, kept });
    m_isFolder.append(false);
    if (parent != Root)
        m_isFolder[parent] = true;
    return int(m_entries.size()) - 1;
}

void RenamePlan::setPresentNames(int folder, const QList<FolderEntry> &entries)
{
    std::vector<QByteArrayView> &names = m_present[folder];
    names.reserve(names.size() + size_t(entries.size()));
    for (const FolderEntry &entry : entries)
        names.push_back(keep(entry.name));
}

void RenamePlan::addStep(int entry, const QString &newName)
{
    addStep(entry, QByteArrayView(nativeName(newName)));
}

void RenamePlan::addStep(int entry, QByteArrayView newName)
{
    // A name that stays as it is (already in lower case, say) is not kept twice.
    const Entry &e = m_entries.at(size_t(entry));
    m_steps.push_back({ entry, newName == e.original ? e.original : m_names.add(newName) });
}

void RenamePlan::passOver(int folder, const QString &name, PassedOver::Reason reason)
{
    m_notes.append({ folder, keep(name), -1, reason });
}

void RenamePlan::passOverEntry(int entry, PassedOver::Reason reason)
{
    const Entry &e = m_entries.at(size_t(entry));
    m_notes.append({ e.parent, e.original, entry, reason });
}

QString RenamePlan::originalName(int entry) const
{
    return nameFromNative(m_entries.at(size_t(entry)).original);
}

QString RenamePlan::originalFolderPath(int folder) const
{
    return folder == Root ? m_root : originalPath(folder);
}

QString RenamePlan::originalPath(int entry) const
{
    const Entry &e = m_entries.at(size_t(entry));
    return joinNativeName(originalFolderPath(e.parent), e.original);
}

QString RenamePlan::currentFolderPath(int folder) const
{
    if (folder == Root)
        return m_root;
    auto cached = m_folderPaths.constFind(folder);
    if (cached == m_folderPaths.cend())
        cached = m_folderPaths.insert(folder, currentPath(folder));
    return *cached;
}

QString RenamePlan::currentPath(int entry) const
{
    const Entry &e = m_entries.at(size_t(entry));
    return joinNativeName(currentFolderPath(e.parent), e.current);
}

QString RenamePlan::finalPath(int entry, const std::vector<QByteArrayView> &names) const
{
    const Entry &e = m_entries.at(size_t(entry));
    return joinNativeName(
        e.parent == Root ? m_root : finalPath(e.parent, names), names.at(size_t(entry)));
}

bool RenamePlan::check(RenameReport &report, bool listChanges)
{
    // Who holds each name of each folder, as the steps would leave it at every moment.
    QHash<int, QHash<QByteArrayView, int>> holders;
    for (auto it = m_present.cbegin(); it != m_present.cend(); ++it) {
        QHash<QByteArrayView, int> &names = holders[it.key()];
        names.reserve(qsizetype(it.value().size()));
        for (const QByteArrayView name : it.value())
            names.insert(name, Outsider);
    }
    for (int i = 0; i < int(m_entries.size()); ++i)
        holders[m_entries.at(size_t(i)).parent].insert(m_entries.at(size_t(i)).original, i);

    std::vector<QByteArrayView> names;
    names.reserve(m_entries.size());
    for (const Entry &e : std::as_const(m_entries))
        names.push_back(e.original);
    QList<bool> blocked(qsizetype(m_entries.size()), false);
    QList<bool> stepped(
        qsizetype(m_entries.size()), false); // has a step, even one that changes nothing
    // The steps that go ahead are kept in place: a plan is not held twice.
    size_t kept = 0;
    bool refused = false;

    for (size_t s = 0; s < m_steps.size(); ++s) {
        const Step step = m_steps.at(s);
        const int e = step.entry;
        stepped[e] = true;
        if (blocked.at(e) || names.at(size_t(e)) == step.newName)
            continue;
        const int parent = m_entries.at(size_t(e)).parent;
        if (!isValidNativeName(step.newName)) {
            const QString folder = originalFolderPath(parent);
            report.problems.append({ RenameProblem::InvalidName, originalPath(e),
                joinPath(folder, nameFromNative(step.newName)), {}, {} });
            blocked[e] = refused = true;
            continue;
        }
        QHash<QByteArrayView, int> &present = holders[parent];
        const int holder = present.value(step.newName, INT_MIN);
        if (holder != INT_MIN && holder != e) {
            const QString folder = originalFolderPath(parent);
            const QString target = joinPath(folder, nameFromNative(step.newName));
            const bool before
                = holder == Outsider || m_entries.at(size_t(holder)).original == step.newName;
            report.problems.append({ before ? RenameProblem::NameTaken : RenameProblem::SameTarget,
                originalPath(e), target, before ? target : originalPath(holder), {} });
            blocked[e] = refused = true;
            continue;
        }
        present.remove(names.at(size_t(e)));
        present.insert(step.newName, e);
        names[size_t(e)] = step.newName;
        m_steps[kept++] = step;
    }
    m_steps.resize(kept);
    m_steps.shrink_to_fit();
    holders.clear();

    // Each folder's path before and after, worked out once for all its entries.
    QHash<int, QString> before;
    QHash<int, QString> after;
    const auto folderPaths = [&](int folder) {
        if (!before.contains(folder)) {
            before.insert(folder, originalFolderPath(folder));
            after.insert(folder, folder == Root ? m_root : finalPath(folder, names));
        }
    };
    QList<bool> listed(qsizetype(m_entries.size()), false);
    if (listChanges)
        report.changes.reserve(qsizetype(m_steps.size()));
    for (const Step &step : std::as_const(m_steps)) {
        const Entry &e = m_entries.at(size_t(step.entry));
        if (listed.at(step.entry) || names.at(size_t(step.entry)) == e.original)
            continue;
        listed[step.entry] = true;
        ++report.changed;
        if (!listChanges)
            continue;
        folderPaths(e.parent);
        report.changes.append({ joinPath(before.value(e.parent), nameFromNative(e.original)),
            joinPath(after.value(e.parent), nameFromNative(names.at(size_t(step.entry)))) });
    }
    // Every name ends as it began (numbering through temporary names, say): nothing to do, and
    // no job to journal, which an undo would otherwise take for the last one.
    if (report.changed == 0)
        m_steps.clear();
    if (listChanges) {
        for (const Note &note : std::as_const(m_notes)) {
            folderPaths(note.folder);
            const QByteArrayView now = note.entry >= 0 ? names.at(size_t(note.entry)) : note.name;
            report.passedOver.append(
                { joinPath(before.value(note.folder), nameFromNative(note.name)),
                    joinPath(after.value(note.folder), nameFromNative(now)), note.reason });
        }
        for (int i = 0; i < int(m_entries.size()); ++i) {
            const Entry &e = m_entries.at(size_t(i));
            if (!stepped.at(i) || blocked.at(i) || names.at(size_t(i)) != e.original)
                continue;
            folderPaths(e.parent);
            const QString name = nameFromNative(e.original);
            report.passedOver.append({ joinPath(before.value(e.parent), name),
                joinPath(after.value(e.parent), name), PassedOver::SameName });
        }
    }
    // Which change each step completes: its entry's last step that moves it.
    m_changeOfStep.assign(listChanges ? m_steps.size() : 0, -1);
    if (listChanges) {
        QHash<int, int> changeOf; // entry -> its change
        for (int c = 0, s = 0; s < int(m_steps.size()); ++s) {
            const int entry = m_steps.at(size_t(s)).entry;
            if (names.at(size_t(entry)) != m_entries.at(size_t(entry)).original
                && !changeOf.contains(entry))
                changeOf.insert(entry, c++);
        }
        QSet<int> seen;
        for (int s = int(m_steps.size()) - 1; s >= 0; --s) {
            const int entry = m_steps.at(size_t(s)).entry;
            if (!seen.contains(entry) && changeOf.contains(entry))
                m_changeOfStep[size_t(s)] = changeOf.value(entry);
            seen.insert(entry);
        }
    }
    return !refused;
}

void RenamePlan::run(FileOperations &files, const FolderReader &reader, ProgressSink &progress,
    const QString &label, RenameReport &report)
{
    // Files are counted, not steps: numbering takes each file through two names.
    const qint64 steps = qint64(m_steps.size());
    const auto filesAt = [&](qint64 step) { return steps ? step * report.changed / steps : 0; };
    // A stop is taken back as a failure is, so the run can stop anywhere.
    progress.begin(label, report.changed, true);
    // The journal is on the disk before the first rename, so a killed run can be finished or
    // rolled back, and a finished one undone.
    std::unique_ptr<Job> job;
    if (m_jobs && !m_steps.empty()) {
        // A job cut short in these folders comes first: its names are not the user's yet.
        const QList<JobInfo> pending = m_jobs->blocking(m_root);
        if (!pending.isEmpty()) {
            report.problems.append({ RenameProblem::JobPending, pending.first().folder, {},
                pending.first().id, shownJobTitle(pending.first()) });
            report.outcome = RenameOutcome::Refused;
            progress.end();
            return;
        }
        QString error;
        job = m_jobs->create(
            m_jobKind, m_root, m_jobTitle, report.changed,
            [&](RecordWriter &plan) { journalPlan(files, plan); }, &error);
        if (!job) {
            report.problems.append(
                { RenameProblem::JournalFailed, m_jobs->folder(), {}, {}, error });
            report.outcome = RenameOutcome::Refused;
            progress.end();
            return;
        }
        report.jobId = job->id();
    }
    const auto endJob = [&] {
        if (!job)
            return;
        if (report.outcome == RenameOutcome::Done) {
            job->end(JobState::Done, QByteArray(), nullptr);
        } else if (report.outcome == RenameOutcome::Undone
            || report.outcome == RenameOutcome::Cancelled) {
            job->remove(nullptr);
            report.jobId.clear();
        }
        // A failed or abandoned undo leaves the job unfinished, for a recovery.
    };
    std::vector<Step> done; // each step as it can be undone: the entry and the name it had
    done.reserve(m_steps.size());
    for (int i = 0; i < int(m_steps.size()); ++i) {
        if (progress.stopRequested()) {
            undo(files, done, report, progress, filesAt(i));
            if (report.outcome == RenameOutcome::Undone)
                report.outcome = RenameOutcome::Cancelled;
            endJob();
            progress.end();
            return;
        }
        const Step &step = m_steps.at(size_t(i));
        Entry &e = m_entries[size_t(step.entry)];
        const QString from = currentPath(step.entry);
        const QString to = joinNativeName(currentFolderPath(e.parent), step.newName);
        QString error;
        if (!files.renameFile(from, to, &error)) {
            report.problems.append({ RenameProblem::RenameFailed, from, to, {}, error });
            undo(files, done, report, progress, filesAt(i));
            endJob();
            progress.end();
            return;
        }
        done.push_back({ step.entry, e.current });
        e.current = step.newName;
        if (m_isFolder.at(step.entry))
            m_folderPaths.clear();
        if (m_changed && size_t(i) < m_changeOfStep.size() && m_changeOfStep.at(size_t(i)) >= 0)
            m_changed(report.changes.at(m_changeOfStep.at(size_t(i))));
        // Every step: the sinks themselves show only a few a second.
        progress.step(filesAt(i));
    }
    progress.step(report.changed);
    // Asked at the last rename: the job is not done until it says so.
    if (progress.stopRequested()) {
        undo(files, done, report, progress, report.changed);
        if (report.outcome == RenameOutcome::Undone)
            report.outcome = RenameOutcome::Cancelled;
        endJob();
        progress.end();
        return;
    }
    if (m_verify)
        verify(reader, report);
    if (!report.problems.isEmpty())
        undo(files, done, report, progress, report.changed);
    else
        report.outcome = RenameOutcome::Done;
    endJob();
    progress.end();
}

void RenamePlan::journalPlan(const FileOperations &files, RecordWriter &plan) const
{
    plan.field(QByteArrayView("root")).path(m_root).endLine();
    for (int i = 0; i < int(m_entries.size()); ++i) {
        const Entry &e = m_entries.at(size_t(i));
        plan.field(QByteArrayView("e"))
            .field(qint64(e.parent))
            .field(qint64(e.inode))
            .field(qint64(m_isFolder.at(i) ? 1 : 0))
            .field(e.original);
        // What a file is, so an undo tells a later edit from a later rename (which changes only
        // its status time). A folder changes with what it holds: its name and inode tell enough.
        if (!m_isFolder.at(i)) {
            const EntryIdentity now = files.identifyEntry(originalPath(i));
            plan.field(qint64(now.type)).field(now.size).field(now.modified);
        }
        plan.endLine();
    }
    for (const Step &step : m_steps)
        plan.field(QByteArrayView("s")).field(qint64(step.entry)).field(step.newName).endLine();
}

void RenamePlan::verify(const FolderReader &reader, RenameReport &report) const
{
    QHash<int, QList<int>> renamed; // folder -> entries whose name changed
    for (int i = 0; i < int(m_entries.size()); ++i) {
        if (m_entries.at(size_t(i)).current != m_entries.at(size_t(i)).original)
            renamed[m_entries.at(size_t(i)).parent].append(i);
    }
    for (auto it = renamed.cbegin(); it != renamed.cend(); ++it) {
        // The names the job gave, ticked off as the folder lists them.
        QSet<QByteArrayView> missing;
        missing.reserve(it.value().size());
        for (int i : it.value())
            missing.insert(m_entries.at(size_t(i)).current);
        QString error;
        const auto tick
            = [&missing](const FolderEntry &entry) { missing.remove(nativeName(entry.name)); };
        if (!reader.forEach(currentFolderPath(it.key()), tick, &error)) {
            report.problems.append(
                { RenameProblem::Unreadable, currentFolderPath(it.key()), {}, {}, error });
            continue;
        }
        for (int i : it.value()) {
            if (missing.contains(m_entries.at(size_t(i)).current))
                report.problems.append(
                    { RenameProblem::NotChanged, originalPath(i), currentPath(i), {}, {} });
        }
    }
}

void RenamePlan::undo(FileOperations &files, std::vector<Step> &done, RenameReport &report,
    ProgressSink &progress, qint64 filesDone)
{
    progress.begin(
        QCoreApplication::translate("RenameProgress", "putting names back"), filesDone, false);
    const qint64 count = qint64(done.size());
    bool left = false;
    for (auto it = done.crbegin(); it != done.crend(); ++it) {
        // Asked to stop again: the rest is left to a recovery, which the journal allows.
        if (progress.leaveRequested()) {
            left = true;
            break;
        }
        const qint64 n = it - done.crbegin();
        progress.step(count ? n * filesDone / count : 0);
        Entry &e = m_entries[size_t(it->entry)];
        if (e.current == it->newName)
            continue;
        const QString from = currentPath(it->entry);
        const QString to = joinNativeName(currentFolderPath(e.parent), it->newName);
        QString error;
        if (files.renameFile(from, to, &error)) {
            e.current = it->newName;
            if (m_isFolder.at(it->entry))
                m_folderPaths.clear();
        } else {
            report.problems.append({ RenameProblem::UndoFailed, from, to, {}, error });
        }
    }
    done.clear();
    for (int i = 0; i < int(m_entries.size()); ++i) {
        if (m_entries.at(size_t(i)).current != m_entries.at(size_t(i)).original)
            report.leftOver.append({ originalPath(i), currentPath(i) });
    }
    report.outcome = report.leftOver.isEmpty() ? RenameOutcome::Undone
        : left                                 ? RenameOutcome::Left
                                               : RenameOutcome::Failed;
}

} // namespace quilvane
