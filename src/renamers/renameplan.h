#pragma once

#include "core/filenames.h"
#include "core/fileoperations.h"
#include "core/journal.h"
#include "core/progress.h"
#include "renamers/folderreader.h"
#include "renamers/namestore.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace quilvane {

// What stops a rename job, or what went wrong while it ran. Paths name entries as they were
// before the job.
struct RenameProblem
{
    enum Kind {
        NameTaken, // target: a name another entry held before the job (other)
        SameTarget, // target: the name another entry of the job (other) gets first
        InvalidName, // target: a name the file system cannot hold
        PrefixLeavesFolder, // target: a prefix with a separator or ".."
        Missing, // path: a chosen entry that is not there
        NotAFile, // path: a chosen entry that is a folder
        ChosenTwice, // path: an entry chosen more than once
        Ambiguous, // path: a chosen name several entries, not UTF-8, are shown as (detail: them)
        Unreadable, // path: a folder that cannot be read (detail: why)
        RenameFailed, // path -> target failed while renaming (detail: why)
        UndoFailed, // path -> target failed while putting names back (detail: why)
        NotChanged, // path: reported renamed to target, but the disk kept the old name
        JournalFailed, // path: the journal folder, which could not be written (detail: why)
        JobPending, // path: a folder another job has not finished (other: its id, detail: what)
        RootFolder // path: the file system's root, whose names the system itself needs
    };
    Kind kind;
    QString path;
    QString target;
    QString other;
    QString detail;
};

enum class RenameOutcome {
    Done, // every name changed (or, in a dry run, would change)
    Refused, // the plan was checked and refused; nothing was renamed
    Cancelled, // stopped by the user: nothing was renamed, or every name is back
    Undone, // a rename failed and every entry is back under its original name
    Failed, // a rename failed and some entries could not be put back (leftOver)
    Left // stopped by the user, who stopped putting the names back too: the job waits for a
         // recovery (leftOver: where each entry is)
};

struct RenamedEntry
{
    QString from;
    QString to;
};

// An entry the job leaves under its own name, or does not look into, and why. from and to are
// its paths before and after the job (they differ only when a folder above it is renamed).
struct PassedOver
{
    enum Reason {
        SameName, // its new name is the name it has
        Hidden, // hidden: neither renamed nor entered
        Special, // neither file, folder nor link (a device, a pipe, a socket): not renamed
        LinkNotEntered // a link to a folder: renamed like a folder, never entered
    };
    QString from;
    QString to;
    Reason reason;
};

struct RenameReport
{
    RenameOutcome outcome = RenameOutcome::Done;
    QList<RenamedEntry> changes; // every entry whose name changes, before -> after, in order
    QList<PassedOver> passedOver; // listed with the changes: what the job leaves alone, and why
    int changed = 0; // how many entries' names change
    QList<RenameProblem> problems;
    QList<RenamedEntry> leftOver; // after a failed undo: original path -> the path it has now
    int fileCount = 0; // folder mode: the number of files found
    QString lastFolder; // folder mode: the last folder visited, as it is named now
    QString jobId; // the journal of a job that changed names, for an undo

    bool succeeded() const { return outcome == RenameOutcome::Done; }
};

// What a rename job works with.
struct RenameContext
{
    FileOperations *files = nullptr;
    const FolderReader *reader = nullptr;
    ProgressSink *progress = nullptr; // may be null
    bool dryRun = false; // plan and check only; change nothing
    bool listChanges = true; // fill RenameReport::changes and passedOver (a dry run always does)
    QString findingLabel = QCoreApplication::translate("RenameProgress", "finding files");
    QString renamingLabel = QCoreApplication::translate("RenameProgress", "renaming");
    // Folder mode: called with each folder as the walk enters it.
    std::function<void(const QString &)> visited;
    // With listChanges: called with each entry of report.changes as the entry takes its new name.
    std::function<void(const RenamedEntry &)> changed;
    // Where the job's journal goes; none is written without it.
    JobStore *jobs = nullptr;
};

// A set of renames inside one folder tree, planned in full before anything changes. Entries are
// addressed through their parents, so a renamed folder never leaves a stale path behind.
class RenamePlan
{
public:
    static constexpr int Root = -1;

    explicit RenamePlan(const QString &rootFolder);

    void reserve(int entries, int steps)
    {
        m_entries.reserve(size_t(entries));
        m_steps.reserve(size_t(steps));
    }
    // An entry of the job, in the root folder or in a folder entry added before; inode as the
    // folder lists it (0: unknown).
    int addEntry(int parent, const QString &name, quint64 inode = 0);
    // Every name in the folder before the job (hidden ones and those outside the job included).
    void setPresentNames(int folder, const QList<FolderEntry> &entries);
    // One of them, as the folder is read.
    void addPresentName(int folder, const QString &name)
    {
        m_present[folder].push_back(keep(name));
    }
    void addStep(int entry, const QString &newName);
    // The same, with the new name as the file system spells it.
    void addStep(int entry, QByteArrayView newName);
    // An entry of folder the job leaves out (hidden, special), or an entry of the job it does not
    // enter (a link to a folder): listed with the changes, as passed over for reason.
    void passOver(int folder, const QString &name, PassedOver::Reason reason);
    void passOverEntry(int entry, PassedOver::Reason reason);
    // Reads the folders again after the renames and treats a name the disk did not take as a
    // failure (file systems that ignore case changes).
    void setVerifyOnDisk(bool verify) { m_verify = verify; }
    // Called by run() with each change of the report as its entry takes its last name; needs
    // check() to have listed the changes.
    void setChangedCallback(std::function<void(const RenamedEntry &)> changed)
    {
        m_changed = std::move(changed);
    }
    // Journals the run in jobs as a job of this kind, before the first rename.
    void setJournal(JobStore *jobs, const QString &kind, const QString &title)
    {
        m_jobs = jobs;
        m_jobKind = kind;
        m_jobTitle = title;
    }

    int entryCount() const { return int(m_entries.size()); }
    QString originalName(int entry) const;
    QByteArrayView originalNativeName(int entry) const
    {
        return m_entries.at(size_t(entry)).original;
    }
    QString originalPath(int entry) const;
    QString currentPath(int entry) const;
    QString currentFolderPath(int folder) const;

    // Checks every step against the names present; fills report.changes and report.passedOver
    // (entries whose steps leave their name as it is among them) and, when the plan cannot run,
    // report.problems. True when it can run.
    bool check(RenameReport &report, bool listChanges = true);
    // Runs the checked steps; on any failure, or when the user asks to stop
    // (progress.stopRequested()), puts every name back in reverse order.
    void run(FileOperations &files, const FolderReader &reader, ProgressSink &progress,
        const QString &label, RenameReport &report);

private:
    // Names are the file system's bytes, each kept once in m_names: a plan of a million names
    // holds no string object per name.
    struct Entry
    {
        int parent;
        quint64 inode;
        QByteArrayView original;
        QByteArrayView current;
    };
    struct Step
    {
        int entry;
        QByteArrayView newName;
    };
    struct Note
    {
        int folder;
        QByteArrayView name;
        int entry; // the entry named, or -1 for a name outside the job
        PassedOver::Reason reason;
    };

    QByteArrayView keep(const QString &name) { return m_names.add(nativeName(name)); }
    QString originalFolderPath(int folder) const;
    QString finalPath(int entry, const std::vector<QByteArrayView> &names) const;
    void verify(const FolderReader &reader, RenameReport &report) const;
    void undo(FileOperations &files, std::vector<Step> &done, RenameReport &report,
        ProgressSink &progress, qint64 filesDone);
    void journalPlan(const FileOperations &files, RecordWriter &plan) const;

    QString m_root;
    NameStore m_names;
    std::vector<Entry> m_entries;
    QHash<int, std::vector<QByteArrayView>> m_present;
    QList<bool> m_isFolder; // entries that hold other entries
    mutable QHash<int, QString> m_folderPaths; // current paths of folders, until one is renamed
    std::vector<Step> m_steps;
    QList<Note> m_notes;
    bool m_verify = false;
    std::function<void(const RenamedEntry &)> m_changed;
    std::vector<int> m_changeOfStep; // the change a step completes, or -1
    JobStore *m_jobs = nullptr;
    QString m_jobKind;
    QString m_jobTitle;
};

// True when the file system can hold name as one entry of a folder.
bool isValidEntryName(const QString &name);

// For a chosen name that no entry has: a file dialog shows a name that is not UTF-8 with U+FFFD
// in place of its bytes, so the name stands for the one entry of present shown so. Empty when
// there is none; when several are shown so, they go to *candidates.
QString entryShownAs(
    const QString &chosen, const QList<FolderEntry> &present, QStringList *candidates);

} // namespace quilvane
