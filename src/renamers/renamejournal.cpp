#include "renamers/renamejournal.h"

#include "core/filenames.h"
#include "core/pathrules.h"
#include "core/shownpath.h"
#include "renamers/namestore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QVarLengthArray>

#include <sys/stat.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace quilvane {

namespace {
constexpr int Root = -1;

class RenameJournal
{
public:
    RenameJournal(FileOperations &files, const FolderReader &reader, JobOutcome &outcome)
        : m_files(files)
        , m_reader(reader)
        , m_outcome(outcome)
    { }

    // Reads the job's plan: Unreadable when it makes no sense. A plan cut short gives what it
    // holds up to the cut, or up to a line that makes no sense.
    PlanRead parse(const Job &job);
    // The entries the job renames (files and folders) that the plan names, or that a rollback
    // found renamed by their inode.
    qsizetype renamedCount() const;
    // Each renamed entry not found under its first name, looked for on the disk again.
    QList<JobProblem> notBack();
    // readOnly: a file under two names is only found, not mended.
    void locate(bool readOnly = false);
    // For a plan cut short: an entry found under none of the names read is looked for by its
    // inode, as the steps that named it may be past the cut.
    void seekByInode() { m_seekByInode = true; }
    bool checkUndo(qint64 endedAt);
    // Moves every entry through its steps; false on a failure, or when the user asks to stop
    // (stopped()) or, with leaving, to leave the rest to a recovery.
    bool run(
        bool forward, ProgressSink &progress, const RenameJobMoved &moved, bool leaving = false);
    bool stopped() const { return m_stopped; }
    // Each renamed entry's path before the job and after it, in the job's order.
    QList<QPair<QString, QString>> renames() const;

private:
    // An entry's names are its original one, then the one each of its steps gives, in order;
    // position p is the p-th of them. Names are the file system's bytes, kept once in m_store.
    struct Entry
    {
        QByteArrayView original;
        quint64 inode = 0;
        int parent = Root;
        int firstStep = -1;
        int lastStep = -1;
        int names = 1;
        int position = -1; // which of its names it has now; -1: not found
        bool replaced = false; // not found, and another file has its last name
        // What the file was when the job began (Missing: not recorded, a folder, or a journal
        // older than the record).
        EntryIdentity::Type beforeType = EntryIdentity::Missing;
        qint64 beforeSize = -1;
        qint64 beforeModified = 0;
    };
    struct Step
    {
        int entry;
        int from; // the entry's position before the step
        int next = -1; // the entry's next step
        QByteArrayView name; // the name it gives
    };
    // A folder's names on the disk, with their inodes, kept current as entries move.
    struct Listing
    {
        NameStore store;
        QHash<QByteArrayView, quint64> names;
    };

    QByteArrayView nameAt(const Entry &e, int position) const;
    QByteArrayView lastName(const Entry &e) const
    {
        return e.lastStep < 0 ? e.original : m_steps.at(size_t(e.lastStep)).name;
    }
    QString folderPath(int folder) const;
    QString pathAt(int entry, int position) const;
    // The entry's path with every name the first or the last the job gives.
    QString endPath(int entry, bool last) const;
    QHash<QByteArrayView, quint64> *listing(int folder);
    bool changedSince(const Entry &e, const QString &path, qint64 endedAt) const;
    int foundByInode(int entry, const QHash<QByteArrayView, quint64> &names);
    bool move(int entry, int to);
    void problem(JobProblem::Kind kind, const QString &path, const QString &detail = QString())
    {
        m_outcome.problems.append({ kind, path, detail });
    }

    FileOperations &m_files;
    const FolderReader &m_reader;
    JobOutcome &m_outcome;
    QString m_root;
    NameStore m_store;
    std::vector<Entry> m_entries;
    std::vector<Step> m_steps;
    std::unordered_map<int, Listing> m_listings; // folder -> its names
    QSet<int> m_unreadable;
    bool m_stopped = false;
    bool m_seekByInode = false;
};

PlanRead RenameJournal::parse(const Job &job)
{
    bool sound = true;
    const PlanRead read = job.readPlan([&](const RecordLine &line) {
        const QByteArrayView kind = line.raw(0);
        if (!sound)
            return;
        if (kind == "root") {
            m_root = line.path(1);
        } else if (kind == "e") {
            const int parent = int(line.number(1));
            if (parent != Root && (parent < 0 || parent >= int(m_entries.size()))) {
                sound = false;
                return;
            }
            Entry entry;
            entry.parent = parent;
            entry.inode = quint64(line.number(2));
            entry.original = m_store.add(line.bytes(4));
            if (line.size() >= 8) {
                entry.beforeType = EntryIdentity::Type(line.number(5));
                entry.beforeSize = line.number(6);
                entry.beforeModified = line.number(7);
            }
            m_entries.push_back(entry);
        } else if (kind == "s") {
            const int entry = int(line.number(1));
            if (entry < 0 || entry >= int(m_entries.size())) {
                sound = false;
                return;
            }
            Entry &e = m_entries[size_t(entry)];
            const int step = int(m_steps.size());
            m_steps.push_back({ entry, e.names - 1, -1, m_store.add(line.bytes(2)) });
            if (e.lastStep >= 0)
                m_steps[size_t(e.lastStep)].next = step;
            else
                e.firstStep = step;
            e.lastStep = step;
            ++e.names;
        }
    });
    if (read == PlanRead::Unreadable || m_root.isEmpty() || (read == PlanRead::Whole && !sound)) {
        // Lines visited before the seal was found wrong count for nothing.
        m_entries.clear();
        m_steps.clear();
        return PlanRead::Unreadable;
    }
    return read;
}

qsizetype RenameJournal::renamedCount() const
{
    return std::count_if(
        m_entries.cbegin(), m_entries.cend(), [](const Entry &e) { return e.names > 1; });
}

QList<JobProblem> RenameJournal::notBack()
{
    m_listings.clear();
    m_unreadable.clear();
    for (Entry &e : m_entries)
        e.position = -1;
    // A folder that cannot be read was said so by the rollback's own look.
    const qsizetype before = m_outcome.problems.size();
    locate(true);
    m_outcome.problems.resize(before);
    QList<JobProblem> found;
    for (int i = 0; i < int(m_entries.size()); ++i) {
        const Entry &e = m_entries.at(size_t(i));
        if (e.names < 2 || e.position == 0)
            continue;
        const QString old = pathAt(i, 0);
        found.append({ JobProblem::Failed, old,
            e.position > 0
                ? QCoreApplication::translate("RenameJournal", "'%1' is still named '%2'")
                      .arg(shownPath(old), shownPath(pathAt(i, e.position)))
                : QCoreApplication::translate("RenameJournal",
                    "'%1' was not put back: it is under none of the names the journal still "
                    "gives it")
                      .arg(shownPath(old)) });
    }
    return found;
}

QByteArrayView RenameJournal::nameAt(const Entry &e, int position) const
{
    if (position <= 0)
        return e.original;
    int step = e.firstStep;
    for (int p = 1; p < position; ++p)
        step = m_steps.at(size_t(step)).next;
    return m_steps.at(size_t(step)).name;
}

QString RenameJournal::folderPath(int folder) const
{
    return folder == Root ? m_root : pathAt(folder, m_entries.at(size_t(folder)).position);
}

QString RenameJournal::pathAt(int entry, int position) const
{
    const Entry &e = m_entries.at(size_t(entry));
    // A lost folder still gives its entries a path to name in a message.
    return joinNativeName(folderPath(e.parent), nameAt(e, qMax(position, 0)));
}

QString RenameJournal::endPath(int entry, bool last) const
{
    const Entry &e = m_entries.at(size_t(entry));
    return joinPath(e.parent == Root ? m_root : endPath(e.parent, last),
        nameFromNative(last ? lastName(e) : e.original));
}

QList<QPair<QString, QString>> RenameJournal::renames() const
{
    QList<QPair<QString, QString>> all;
    for (int i = 0; i < int(m_entries.size()); ++i) {
        const Entry &e = m_entries.at(size_t(i));
        if (e.original != lastName(e))
            all.append({ endPath(i, false), endPath(i, true) });
    }
    return all;
}

QHash<QByteArrayView, quint64> *RenameJournal::listing(int folder)
{
    if (m_unreadable.contains(folder))
        return nullptr;
    auto found = m_listings.find(folder);
    if (found != m_listings.end())
        return &found->second.names;
    Listing &names = m_listings[folder];
    QString error;
    const bool read = m_reader.forEach(
        folderPath(folder),
        [&names](const FolderEntry &entry) {
            names.names.insert(names.store.add(nativeName(entry.name)), entry.inode);
        },
        &error);
    if (!read) {
        m_listings.erase(folder);
        m_unreadable.insert(folder);
        problem(JobProblem::Failed, folderPath(folder), error);
        return nullptr;
    }
    return &names.names;
}

void RenameJournal::locate(bool readOnly)
{
    // Parents come before their entries, so each folder is found before what it holds.
    for (int i = 0; i < int(m_entries.size()); ++i) {
        Entry &e = m_entries[size_t(i)];
        if (e.parent != Root && m_entries.at(size_t(e.parent)).position < 0)
            continue;
        QHash<QByteArrayView, quint64> *names = listing(e.parent);
        if (!names)
            continue;
        QVarLengthArray<int, 4> found;
        for (int p = 0; p < e.names; ++p) {
            const auto at = names->constFind(nameAt(e, p));
            if (at != names->cend() && (e.inode == 0 || *at == e.inode))
                found.append(p);
        }
        if (found.isEmpty() && m_seekByInode && e.inode != 0) {
            const int p = foundByInode(i, *names);
            if (p >= 0)
                found.append(p);
        }
        if (found.isEmpty()) {
            // Its last name held by another file: the entry was replaced since.
            e.replaced = names->contains(lastName(e));
            continue;
        }
        // A name the entry has twice in its sequence (numbered to the name it had) counts as
        // the later one: from there both directions are harmless.
        const QByteArrayView name = nameAt(e, found.first());
        for (int p = 0; p < e.names; ++p) {
            if (nameAt(e, p) == name)
                e.position = p;
        }
        // One file under two names: a rename without renameat2 cut short between its link and
        // its unlink. The earlier name is the file's own; the later one goes.
        for (int p : std::as_const(found)) {
            if (readOnly || e.inode == 0 || nameAt(e, p) == name)
                continue;
            QString error;
            if (m_files.deleteFile(pathAt(i, p), &error))
                names->remove(nameAt(e, p));
            else
                problem(JobProblem::Failed, pathAt(i, p), error);
        }
    }
}

int RenameJournal::foundByInode(int entry, const QHash<QByteArrayView, quint64> &names)
{
    Entry &e = m_entries[size_t(entry)];
    QByteArrayView name;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.value() == e.inode) {
            name = it.key();
            break;
        }
    }
    if (name.isNull())
        return -1;
    // The same inode, but a file of another kind or content is no file of this job's.
    if (e.beforeType != EntryIdentity::Missing) {
        const EntryIdentity now = m_files.identifyEntry(joinNativeName(folderPath(e.parent), name));
        if (now.type != e.beforeType
            || (now.type != EntryIdentity::Folder
                && (now.size != e.beforeSize || now.modified != e.beforeModified)))
            return -1;
    }
    // The name it has now becomes its last step, so going back is one rename.
    const int step = int(m_steps.size());
    m_steps.push_back({ entry, e.names - 1, -1, m_store.add(name) });
    if (e.lastStep >= 0)
        m_steps[size_t(e.lastStep)].next = step;
    else
        e.firstStep = step;
    e.lastStep = step;
    return e.names++;
}

bool RenameJournal::changedSince(const Entry &e, const QString &path, qint64 endedAt) const
{
    if (e.beforeType != EntryIdentity::Missing) {
        // A rename, a chmod or a chown since (a later job's and its undo's among them) changes
        // neither of these; an edit or another file put under the name does. A folder changes
        // with what it holds, which an undo does not touch.
        const EntryIdentity now = m_files.identifyEntry(path);
        if (now.type != e.beforeType)
            return true;
        return now.type != EntryIdentity::Folder
            && (now.size != e.beforeSize || now.modified != e.beforeModified);
    }
    // A journal that recorded no identity: every change after the job's end, its own renames
    // excepted, sets the status change time.
    struct stat st
    { };
    if (endedAt < 0 || ::lstat(nativeName(path).constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec > endedAt;
}

bool RenameJournal::checkUndo(qint64 endedAt)
{
    const qint64 endedBy = endedAt != noTime ? (endedAt + 1) * 1000000 : -1;
    // The names the job's own entries have now, per folder.
    std::unordered_map<int, QSet<QByteArrayView>> held;
    for (const Entry &e : m_entries) {
        if (e.position >= 0)
            held[e.parent].insert(nameAt(e, e.position));
    }
    const qsizetype before = m_outcome.problems.size();
    for (int i = 0; i < int(m_entries.size()); ++i) {
        const Entry &e = m_entries.at(size_t(i));
        if (e.names < 2)
            continue;
        const int last = e.names - 1;
        if (e.position < 0) {
            problem(e.replaced ? JobProblem::Changed : JobProblem::Missing, pathAt(i, last));
            continue;
        }
        if (e.position != last || changedSince(e, pathAt(i, last), endedBy)) {
            problem(JobProblem::Changed, pathAt(i, e.position));
            continue;
        }
        const QHash<QByteArrayView, quint64> *names = listing(e.parent);
        for (int p = 0; names && p < last; ++p) {
            const QByteArrayView name = nameAt(e, p);
            if (names->contains(name) && !held[e.parent].contains(name))
                problem(JobProblem::Taken, pathAt(i, p));
        }
    }
    return m_outcome.problems.size() == before;
}

bool RenameJournal::move(int entry, int to)
{
    Entry &e = m_entries[size_t(entry)];
    const QString from = pathAt(entry, e.position);
    const QString target = pathAt(entry, to);
    QString error;
    if (!m_files.renameFile(from, target, &error)) {
        problem(JobProblem::Failed, from, error);
        return false;
    }
    if (QHash<QByteArrayView, quint64> *names = listing(e.parent)) {
        names->remove(nameAt(e, e.position));
        names->insert(nameAt(e, to), e.inode);
    }
    e.position = to;
    return true;
}

bool RenameJournal::run(
    bool forward, ProgressSink &progress, const RenameJobMoved &moved, bool leaving)
{
    // Steps in their order to go on, in reverse to go back: every state passed through is one
    // the job itself passed through, so no rename meets a name still in use.
    const int count = int(m_steps.size());
    // Files are counted, not steps: numbering takes each file through two names.
    qint64 files = 0;
    for (const Entry &e : m_entries)
        files += e.names > 1 ? 1 : 0;
    m_stopped = false;
    progress.begin(forward ? QCoreApplication::translate("RenameProgress", "renaming")
                           : QCoreApplication::translate("RenameProgress", "putting names back"),
        files, !leaving);
    for (int n = 0; n < count; ++n) {
        if (leaving ? progress.leaveRequested() : progress.stopRequested()) {
            m_stopped = true;
            return false;
        }
        // Every step: the sinks themselves show only a few a second.
        progress.step(count ? qint64(n) * files / count : 0);
        const Step &step = m_steps.at(size_t(forward ? n : count - 1 - n));
        const Entry &e = m_entries.at(size_t(step.entry));
        if (e.position < 0)
            continue;
        const int from = forward ? step.from : step.from + 1;
        const int to = forward ? step.from + 1 : step.from;
        if (e.position != from)
            continue;
        if (!move(step.entry, to))
            return false;
        if (moved && to == (forward ? e.names - 1 : 0) && e.original != lastName(e))
            moved(endPath(step.entry, !forward), endPath(step.entry, forward));
    }
    // Asked at the last step: the job is not done until it says so.
    if (!leaving && progress.stopRequested()) {
        m_stopped = true;
        return false;
    }
    for (int i = 0; i < int(m_entries.size()); ++i) {
        const Entry &e = m_entries.at(size_t(i));
        if (e.names > 1 && e.position < 0)
            problem(JobProblem::Missing, pathAt(i, forward ? e.names - 1 : 0));
    }
    return m_outcome.problems.isEmpty();
}
} // namespace

namespace {
// A rollback of a job whose plan can be read only up to its damage: what it names goes back the
// rollback's own way, and the job stays, holding its folder, with a word on what is not back.
JobOutcome rollBackReadable(Job &job, RenameJournal &plan, JobOutcome &outcome,
    ProgressSink &progress, const RenameJobMoved &moved)
{
    plan.seekByInode();
    plan.locate();
    if (outcome.problems.isEmpty() && !plan.run(false, progress, moved) && plan.stopped()) {
        outcome.stopped = true;
        progress.end();
        return outcome;
    }
    progress.end();
    // Errors of the run (a name taken, a folder unreadable) stay; "gone" is said otherwise.
    outcome.problems.removeIf(
        [](const JobProblem &problem) { return problem.kind == JobProblem::Missing; });
    const QList<JobProblem> left = plan.notBack();
    const qsizetype named = plan.renamedCount();
    const qsizetype back = named - left.size();
    const qsizetype lost = qMax<qsizetype>(job.info().count - named, 0);
    outcome.problems.prepend({ JobProblem::Failed, job.folder(),
        QCoreApplication::translate("RenameJournal",
            "the journal of job %1 is damaged (%2) and cannot be read whole. Entries it still "
            "names: %3 of %4; back under their old names: %5. The journal stays in '%6' and "
            "keeps the folder from new jobs; remove it yourself once the files are as you want "
            "them.")
            .arg(job.id(), job.info().damage.join(QStringLiteral(", ")))
            .arg(named)
            .arg(job.info().count)
            .arg(back)
            .arg(shownPath(job.directory())) });
    outcome.problems.append(left);
    if (lost > 0)
        outcome.problems.append({ JobProblem::Failed, job.folder(),
            QCoreApplication::translate("RenameJournal",
                "entries the journal no longer names, which may keep the names the job gave "
                "them: at most %1")
                .arg(lost) });
    return outcome;
}
} // namespace

JobOutcome runRenameJob(Job &job, JobAction action, const FolderReader &reader,
    ProgressSink *progress, const RenameJobMoved &moved)
{
    JobOutcome outcome;
    RenameJournal plan(job.files(), reader, outcome);
    const PlanRead read = plan.parse(job);
    // Only a rollback is given a damaged job (JobRunners::recoveries).
    if (read != PlanRead::Whole && job.info().state == JobState::Damaged
        && action == JobAction::Rollback)
        return rollBackReadable(job, plan, outcome, progressOrSilent(progress), moved);
    if (read != PlanRead::Whole) {
        outcome.problems.append({ JobProblem::Failed, job.folder(),
            QCoreApplication::translate(
                "Journal", "the journal of job %1 is damaged and cannot be used")
                .arg(job.id()) });
        return outcome;
    }
    const bool undoing = job.info().state == JobState::Undoing;
    QString error;
    plan.locate();
    bool forward = false;
    switch (action) {
    case JobAction::Finish:
        forward = !undoing;
        break;
    case JobAction::Rollback:
        forward = undoing;
        break;
    case JobAction::Undo:
        if (!job.info().isFinished() || !outcome.problems.isEmpty()
            || !plan.checkUndo(job.info().endedAt)) {
            outcome.refused = true;
            return outcome;
        }
        if (!job.startUndo(&error)) {
            outcome.refused = true;
            outcome.problems.append({ JobProblem::Failed, job.folder(), error });
            return outcome;
        }
        break;
    }
    ProgressSink &shown = progressOrSilent(progress);
    const bool ran = outcome.problems.isEmpty() && plan.run(forward, shown, moved);
    if (!ran && plan.stopped() && action == JobAction::Undo) {
        // A stopped undo goes back to the job done, where the user stood before asking for it.
        outcome.stopped = true;
        outcome.left = !plan.run(true, shown, moved, true);
        if (!outcome.left && !job.end(JobState::Done, job.endNote(), &error))
            outcome.problems.append({ JobProblem::Failed, job.folder(), error });
    } else if (!ran && plan.stopped()) {
        outcome.stopped = true; // a recovery stops where it is: the journal still has the way
    }
    shown.end();
    if (!ran)
        return outcome;
    outcome.ok = forward ? job.end(JobState::Done, QByteArray(), &error) : job.remove(&error);
    if (!outcome.ok)
        outcome.problems.append({ JobProblem::Failed, job.folder(), error });
    return outcome;
}

JobOutcome previewRenameUndo(
    Job &job, const FolderReader &reader, QList<QPair<QString, QString>> &renames)
{
    JobOutcome outcome;
    RenameJournal plan(job.files(), reader, outcome);
    if (plan.parse(job) != PlanRead::Whole) {
        outcome.refused = true;
        outcome.problems.append({ JobProblem::Failed, job.folder(),
            QCoreApplication::translate(
                "Journal", "the journal of job %1 is damaged and cannot be used")
                .arg(job.id()) });
        return outcome;
    }
    renames = plan.renames();
    plan.locate(true);
    outcome.refused = !job.info().isFinished() || !outcome.problems.isEmpty()
        || !plan.checkUndo(job.info().endedAt);
    outcome.ok = !outcome.refused;
    return outcome;
}

} // namespace quilvane
