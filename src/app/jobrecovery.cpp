#include "app/jobrecovery.h"

#include "background/applyjournal.h"
#include "core/shownpath.h"
#include "renamers/renamejournal.h"

#include <QCoreApplication>
#include <QDir>

namespace quilvane {

JobRunners programJobRunners()
{
    static const LocalFolderReader reader;
    JobRunners runners;
    runners.add(QStringLiteral("background"),
        [](Job &job, JobAction action) { return runBackgroundJob(job, action); });
    const auto renames
        = [](Job &job, JobAction action) { return runRenameJob(job, action, reader); };
    runners.add(QStringLiteral("number"), renames);
    runners.add(QStringLiteral("lowercase"), renames);
    return runners;
}

void recoverUnfinishedJobs(const Services &services, QWidget *parent)
{
    if (!services.jobs || !services.messages)
        return;
    JobStore &store = *services.jobs;
    const JobRunners runners = programJobRunners();
    for (const JobInfo &info : store.jobs()) {
        if (!info.needsRecovery())
            continue;
        QString error;
        // A pass of the background changer that never applied left only its work files: they
        // go without a question.
        if (info.kind == u"background") {
            const std::unique_ptr<Job> pass = store.open(info.id, &error);
            if (pass && !backgroundJobApplied(*pass)) {
                runners.run(*pass, JobAction::Rollback);
                continue;
            }
        }
        const bool undoing = info.state == JobState::Undoing;
        const QString job
            = QCoreApplication::translate(
                "quilvane::JobRecovery", "%1 (%2 items, folder '%3', begun %4)")
                  .arg(shownJobTitle(info))
                  .arg(info.count)
                  .arg(shownPath(info.folder),
                      shownTime(info.createdAt).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        const QString question = undoing
            ? QCoreApplication::translate("quilvane::JobRecovery",
                "The program stopped while it was undoing this job:\n%1\n\nChoose: go on "
                "undoing, or step back to how it was before the undo.")
            : QCoreApplication::translate("quilvane::JobRecovery",
                "The last job was not finished:\n%1\n\nChoose: finish this job, or restore "
                "how it was before the job.");
        const QStringList choices = undoing
            ? QStringList { QCoreApplication::translate("quilvane::JobRecovery", "Go on undoing"),
                  QCoreApplication::translate("quilvane::JobRecovery", "Step back") }
            : QStringList { QCoreApplication::translate("quilvane::JobRecovery", "Finish it"),
                  QCoreApplication::translate("quilvane::JobRecovery", "Restore") };
        const int choice = services.messages->ask(parent, question.arg(job), choices);
        if (choice < 0)
            continue;
        const std::unique_ptr<Job> opened = store.open(info.id, &error);
        if (!opened) {
            services.messages->showMessage(parent, error);
            continue;
        }
        const JobOutcome outcome
            = runChosenJob(store, *opened, choice == 0 ? JobAction::Finish : JobAction::Rollback,
                [&runners](Job &chosen, JobAction action) { return runners.run(chosen, action); });
        if (outcome.ok && !outcome.leftAlone.isEmpty()) {
            QStringList left;
            for (const JobProblem &problem : outcome.leftAlone)
                left.append(describeJobProblem(problem));
            services.messages->showMessage(parent,
                QCoreApplication::translate(
                    "quilvane::JobRecovery", "These files were left as they were:\n%1")
                    .arg(left.mid(0, 15).join(u'\n')));
        }
        if (outcome.ok) {
            // Said once it is over: a big rollback takes a while, and the user chose it.
            if (outcome.leftAlone.isEmpty()) {
                QString done;
                if (outcome.nothingBegun)
                    done = QCoreApplication::translate("quilvane::JobRecovery",
                        "This job had not changed any file yet and was cleared away:\n%1");
                else if (undoing)
                    done = choice == 0 ? QCoreApplication::translate(
                               "quilvane::JobRecovery", "This job is undone:\n%1")
                                       : QCoreApplication::translate("quilvane::JobRecovery",
                                           "Everything is back as it was before the undo:\n%1");
                else
                    done = choice == 0 ? QCoreApplication::translate(
                               "quilvane::JobRecovery", "This job is finished:\n%1")
                                       : QCoreApplication::translate("quilvane::JobRecovery",
                                           "Everything is back as it was before the job:\n%1");
                services.messages->showMessage(parent, done.arg(job));
            }
            continue;
        }
        QStringList lines;
        for (const JobProblem &problem : outcome.problems)
            lines.append(describeJobProblem(problem));
        services.messages->showMessage(parent,
            QCoreApplication::translate("quilvane::JobRecovery",
                "This job could not %1:\n%2\n\nIts journal is kept; the next start asks again.")
                .arg(choices.at(choice), lines.mid(0, 15).join(u'\n')));
    }
    store.prune(JournalLimits::load());
}

} // namespace quilvane
