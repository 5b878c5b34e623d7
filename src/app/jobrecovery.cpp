/*
 * Recovers jobs a previous run left unfinished, using a table of runners keyed by job kind.
 * recoverUnfinishedJobs walks the store's journals and silently rolls back background passes that
 * never applied. For every other job that needs recovery it calls recoverJob, which opens the job
 * to learn its allowed actions, closes it, asks the user, reopens it and runs the chosen action.
 * The user sees one message per job: the result, why it failed, or why it cannot be recovered.
 * After the walk, the store prunes old journals.
 */
#include "app/jobrecovery.h"

#include "background/applyjournal.h"
#include "core/shownpath.h"
#include "renamers/renamejournal.h"

#include <QCoreApplication>
#include <QDir>

namespace quilvane {

JobRunners programJobRunners()
{
    // Static, so the rename lambdas reach it without capturing it, and it outlives every copy of
    // the runners.
    static const LocalFolderReader reader;
    JobRunners runners;
    runners.add(QStringLiteral("background"),
        [](Job &job, JobAction action) { return runBackgroundJob(job, action); });
    const auto renames
        = [](Job &job, JobAction action) { return runRenameJob(job, action, reader); };
    runners.add(QStringLiteral("number"), renames, true);
    runners.add(QStringLiteral("lowercase"), renames, true);
    return runners;
}

namespace {
QString jobLine(const JobInfo &info)
{
    // The two-argument arg fills the folder and the start time together; the time is shown to the
    // minute.
    return QCoreApplication::translate(
        "quilvane::JobRecovery", "%1 (%2 items, folder '%3', begun %4)")
        .arg(shownJobTitle(info))
        .arg(info.count)
        .arg(shownPath(info.folder),
            shownTime(info.createdAt).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

QString problemLines(const QList<JobProblem> &problems)
{
    QStringList lines;
    for (const JobProblem &problem : problems)
        lines.append(describeJobProblem(problem));
    // A message box stays readable with thousands of files.
    return lines.mid(0, 15).join(u'\n');
}

// What the user is asked about a job that needs recovery, each choice an action it allows.
struct Question
{
    QString text;
    // Choices and actions are paired by index: the user's answer i runs actions[i], which is the
    // allowed list as given, and recoverJob checks i against the size of actions.
    QStringList choices;
    QList<JobAction> actions;
};

Question questionFor(const JobInfo &info, const QList<JobAction> &allowed)
{
    const QString job = jobLine(info);
    // A damaged journal offers a single choice; an interrupted undo and any other unfinished job
    // each offer two.
    if (info.state == JobState::Damaged)
        return { QCoreApplication::translate("quilvane::JobRecovery",
                     "The journal of this job is damaged (%2), and the job was not "
                     "finished:\n%1\n\nWhat its journal still names can be put back; the rest "
                     "keeps the names the job gave it.")
                     .arg(job, info.damage.join(QStringLiteral(", "))),
            { QCoreApplication::translate("quilvane::JobRecovery", "Restore what can be read") },
            allowed };
    if (info.state == JobState::Undoing)
        return { QCoreApplication::translate("quilvane::JobRecovery",
                     "The program stopped while it was undoing this job:\n%1\n\nChoose: go on "
                     "undoing, or step back to how it was before the undo.")
                     .arg(job),
            { QCoreApplication::translate("quilvane::JobRecovery", "Go on undoing"),
                QCoreApplication::translate("quilvane::JobRecovery", "Step back") },
            allowed };
    return { QCoreApplication::translate("quilvane::JobRecovery",
                 "The last job was not finished:\n%1\n\nChoose: finish this job, or restore "
                 "how it was before the job.")
                 .arg(job),
        { QCoreApplication::translate("quilvane::JobRecovery", "Finish it"),
            QCoreApplication::translate("quilvane::JobRecovery", "Restore") },
        allowed };
}

// What was done, said once it is over: a big rollback takes a while, and the user chose it.
QString doneMessage(const JobInfo &info, const JobOutcome &outcome, JobAction action)
{
    // Any file left alone replaces the success text with the list of those files.
    if (!outcome.leftAlone.isEmpty())
        return QCoreApplication::translate(
            "quilvane::JobRecovery", "These files were left as they were:\n%1")
            .arg(problemLines(outcome.leftAlone));
    QString done;
    // A job that changed nothing gets this text, whatever its state or the action chosen.
    if (outcome.nothingBegun)
        done = QCoreApplication::translate("quilvane::JobRecovery",
            "This job had not changed any file yet and was cleared away:\n%1");
    else if (info.state == JobState::Undoing)
        done = action == JobAction::Finish
            ? QCoreApplication::translate("quilvane::JobRecovery", "This job is undone:\n%1")
            : QCoreApplication::translate(
                "quilvane::JobRecovery", "Everything is back as it was before the undo:\n%1");
    else
        done = action == JobAction::Finish
            ? QCoreApplication::translate("quilvane::JobRecovery", "This job is finished:\n%1")
            : QCoreApplication::translate(
                "quilvane::JobRecovery", "Everything is back as it was before the job:\n%1");
    return done.arg(jobLine(info));
}

// Asks what to do with one job that needs recovery and does it. The job is opened first, to
// learn what it allows (a damaged one may allow a rollback of what it still reads, or nothing),
// and let go while the user thinks.
void recoverJob(
    const Services &services, QWidget *parent, const JobRunners &runners, const QString &id)
{
    // Non-null here, because recoverUnfinishedJobs returns early when there is no store or no
    // message service.
    JobStore &store = *services.jobs;
    QString error;
    std::unique_ptr<Job> opened = store.open(id, &error);
    if (!opened) {
        services.messages->showMessage(parent, error);
        return;
    }
    const JobInfo info = opened->info();
    const QList<JobAction> allowed = runners.recoveries(*opened);
    if (allowed.isEmpty()) {
        // The refusal the command line gives, which says what the job still holds.
        const JobOutcome refused = runners.run(*opened, JobAction::Rollback);
        services.messages->showMessage(parent,
            QCoreApplication::translate(
                "quilvane::JobRecovery", "This job cannot be recovered:\n%1\n\n%2")
                .arg(jobLine(info), problemLines(refused.problems)));
        return;
    }
    opened.reset();
    const Question question = questionFor(info, allowed);
    const int choice = services.messages->ask(parent, question.text, question.choices);
    // A negative answer, or one past the actions, runs nothing and leaves the journal in place.
    if (choice < 0 || choice >= question.actions.size())
        return;
    // Reopened because it was released for the question; a failure here shows the store's error
    // and runs nothing.
    opened = store.open(id, &error);
    if (!opened) {
        services.messages->showMessage(parent, error);
        return;
    }
    const JobAction action = question.actions.at(choice);
    const JobOutcome outcome
        = runChosenJob(store, *opened, action, [&runners](Job &chosen, JobAction chosenAction) {
              return runners.run(chosen, chosenAction);
          });
    if (outcome.ok) {
        services.messages->showMessage(parent, doneMessage(info, outcome, action));
        return;
    }
    // The chosen caption names what failed, e.g. "This job could not Restore".
    services.messages->showMessage(parent,
        QCoreApplication::translate("quilvane::JobRecovery",
            "This job could not %1:\n%2\n\nIts journal is kept; the next start asks again.")
            .arg(question.choices.at(choice), problemLines(outcome.problems)));
}
} // namespace

void recoverUnfinishedJobs(const Services &services, QWidget *parent)
{
    // Without either service, nothing is recovered and nothing is pruned.
    if (!services.jobs || !services.messages)
        return;
    JobStore &store = *services.jobs;
    const JobRunners runners = programJobRunners();
    for (const JobInfo &info : store.jobs()) {
        if (!info.needsRecovery())
            continue;
        // A pass of the background changer that never applied left only its work files: they
        // go without a question.
        if (info.kind == u"background") {
            QString error;
            const std::unique_ptr<Job> pass = store.open(info.id, &error);
            // If the pass cannot be opened or has already applied, it goes to recoverJob like any
            // other job; the rollback's outcome is not checked.
            if (pass && !backgroundJobApplied(*pass)) {
                runners.run(*pass, JobAction::Rollback);
                continue;
            }
        }
        recoverJob(services, parent, runners, info.id);
    }
    // Runs after every job has been handled, including any the user left unanswered.
    store.prune(JournalLimits::load());
}

} // namespace quilvane
