#include "app/jobrecovery.h"

#include "background/applyjournal.h"
#include "renamers/renamejournal.h"

#include <QDir>

namespace quilvane {

JobRunners programJobRunners()
{
    static const LocalFolderReader reader;
    JobRunners runners;
    runners.add(QStringLiteral("background"), runBackgroundJob);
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
        const QString job = QStringLiteral("%1（%2 项，目录“%3”，开始于 %4）")
                                .arg(info.title)
                                .arg(info.count)
                                .arg(QDir::toNativeSeparators(info.folder),
                                    info.created.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        const QString question = undoing
            ? QStringLiteral("上次撤销这项作业时程序中断了：\n%1\n\n请选择：继续撤销，"
                             "或退回到撤销之前的样子。")
            : QStringLiteral("上次的作业没有完成：\n%1\n\n请选择：继续完成这项作业，"
                             "或恢复到作业之前的样子。");
        const QStringList choices = undoing
            ? QStringList { QStringLiteral("继续撤销"), QStringLiteral("退回") }
            : QStringList { QStringLiteral("继续完成"), QStringLiteral("恢复原状") };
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
            services.messages->showMessage(
                parent, QStringLiteral("以下文件保持原样：\n%1").arg(left.mid(0, 15).join(u'\n')));
        }
        if (outcome.ok) {
            // Said once it is over: a big rollback takes a while, and the user chose it.
            if (outcome.leftAlone.isEmpty()) {
                QString done;
                if (outcome.nothingBegun)
                    done = QStringLiteral("这项作业还没有改动任何文件，已把它清除：\n%1");
                else if (undoing)
                    done = choice == 0 ? QStringLiteral("已撤销这项作业：\n%1")
                                       : QStringLiteral("已退回到撤销之前的样子：\n%1");
                else
                    done = choice == 0 ? QStringLiteral("这项作业已经完成：\n%1")
                                       : QStringLiteral("已恢复到作业之前的样子：\n%1");
                services.messages->showMessage(parent, done.arg(job));
            }
            continue;
        }
        QStringList lines;
        for (const JobProblem &problem : outcome.problems)
            lines.append(describeJobProblem(problem));
        services.messages->showMessage(parent,
            QStringLiteral("这项作业没有能够%1：\n%2\n\n作业日志仍然保留，下次启动时会再次询问。")
                .arg(choices.at(choice), lines.mid(0, 15).join(u'\n')));
    }
    store.prune(JournalLimits::load());
}

} // namespace quilvane
