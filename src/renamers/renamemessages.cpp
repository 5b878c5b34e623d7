#include "renamers/renamemessages.h"

#include "core/filenames.h"
#include "core/shownpath.h"

#include <QCoreApplication>
#include <QDir>

namespace quilvane {

namespace {
// A message box should stay readable with thousands of blocked names.
constexpr int MaxLines = 15;

QString listed(const QStringList &lines)
{
    QString text = lines.mid(0, MaxLines).join(u'\n');
    if (lines.size() > MaxLines)
        text += QStringLiteral("\n……另有 %1 项").arg(lines.size() - MaxLines);
    return text;
}
} // namespace

QString describeRenameProblem(const RenameProblem &problem)
{
    switch (problem.kind) {
    case RenameProblem::NameTaken:
        return QStringLiteral("“%1”不能更名为“%2”：已有同名的文件或文件夹")
            .arg(shownPath(problem.path), shownPath(problem.target));
    case RenameProblem::SameTarget:
        return QStringLiteral("“%1”与“%2”将得到同一名称“%3”")
            .arg(shownPath(problem.path), shownPath(problem.other), shownPath(problem.target));
    case RenameProblem::InvalidName:
        return QStringLiteral("“%1”不能更名为“%2”：文件系统不接受此名称")
            .arg(shownPath(problem.path), shownPath(problem.target));
    case RenameProblem::PrefixLeavesFolder:
        return QStringLiteral("前缀“%1”含有路径分隔符或“..”，会把文件移到别的文件夹")
            .arg(problem.target);
    case RenameProblem::RootFolder:
        return QStringLiteral("根目录“%1”中的名称属于系统本身，不能更改")
            .arg(shownPath(problem.path));
    case RenameProblem::Missing:
        return QStringLiteral("找不到“%1”").arg(shownPath(problem.path));
    case RenameProblem::NotAFile:
        return QStringLiteral("“%1”是文件夹，不是文件").arg(shownPath(problem.path));
    case RenameProblem::ChosenTwice:
        return QStringLiteral("“%1”被选择了两次").arg(shownPath(problem.path));
    case RenameProblem::Ambiguous: {
        QStringList candidates;
        for (const QString &name : problem.detail.split(u'\n'))
            candidates.append(QStringLiteral("“%1”").arg(shownPath(name)));
        return QStringLiteral("“%1”的名称不是 UTF-8 编码，无法确定是哪一个文件：%2")
            .arg(shownPath(problem.path), candidates.join(QStringLiteral("、")));
    }
    case RenameProblem::Unreadable:
    case RenameProblem::RenameFailed:
    case RenameProblem::UndoFailed:
    case RenameProblem::JournalFailed:
        return displayName(problem.detail);
    case RenameProblem::JobPending:
        return QStringLiteral("目录“%1”中有一项未完成的作业（%2，编号 %3），请先完成或撤销它："
                              "重新启动本程序，或运行 quilvane-cli recover")
            .arg(shownPath(problem.path), problem.detail, problem.other);
    case RenameProblem::NotChanged:
        return QStringLiteral("“%1”未能更名为“%2”：文件系统报告成功，但名称没有改变")
            .arg(shownPath(problem.path), shownPath(problem.target));
    }
    return QString();
}

QString renameFailureMessage(const RenameReport &report)
{
    QStringList lines;
    for (const RenameProblem &problem : report.problems)
        lines.append(describeRenameProblem(problem));
    switch (report.outcome) {
    case RenameOutcome::Done:
    case RenameOutcome::Cancelled:
        return QString();
    case RenameOutcome::Refused:
        return QStringLiteral("无法更名，没有更改任何文件：\n") + listed(lines);
    case RenameOutcome::Undone:
        return QStringLiteral("更名失败，所有文件已恢复原名：\n") + listed(lines);
    case RenameOutcome::Left:
    case RenameOutcome::Failed: {
        QStringList now;
        for (const RenamedEntry &entry : report.leftOver)
            now.append(
                QStringLiteral("“%1”现名为“%2”").arg(shownPath(entry.from), shownPath(entry.to)));
        return QStringLiteral("更名失败，以下文件未能恢复原名：\n") + listed(now)
            + QStringLiteral("\n\n原因：\n") + listed(lines);
    }
    }
    return QString();
}

QString changedFilesCaption(int files)
{
    return QCoreApplication::translate("quilvane::RenameMessages", "Files changed: %1").arg(files);
}

} // namespace quilvane
