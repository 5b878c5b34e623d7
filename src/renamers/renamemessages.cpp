/*
 * Turns a rename job's problems and report into the text a window shows, translated in the
 * "RenameProblems" context. describeRenameProblem makes one line per problem, passing each path
 * through shownPath. renameFailureMessage builds those lines first and then wraps them in a
 * sentence chosen by the outcome. It trims each long list with listed. changedFilesCaption gives
 * the folder window's count caption.
 */
#include "renamers/renamemessages.h"

#include "core/filenames.h"
#include "core/shownpath.h"

#include <QCoreApplication>
#include <QDir>

namespace quilvane {

namespace {
// A message box should stay readable with thousands of blocked names.
constexpr int MaxLines = 15;

// Joins the lines with newlines and keeps at most MaxLines of them. For example, 20 lines give the
// first 15 and then "... and 5 more".
QString listed(const QStringList &lines)
{
    QString text = lines.mid(0, MaxLines).join(u'\n');
    if (lines.size() > MaxLines)
        text += u'\n'
            + QCoreApplication::translate("RenameProblems", "... and %1 more")
                  .arg(lines.size() - MaxLines);
    return text;
}
} // namespace

// Which of path, target, other and detail a problem uses depends on its kind, as the header's enum
// notes.
QString describeRenameProblem(const RenameProblem &problem)
{
    const QString path = shownPath(problem.path);
    switch (problem.kind) {
    case RenameProblem::NameTaken:
        return QCoreApplication::translate(
            "RenameProblems", "cannot rename '%1' to '%2': that name is taken")
            .arg(path, shownPath(problem.target));
    case RenameProblem::SameTarget:
        return QCoreApplication::translate("RenameProblems", "'%1' and '%2' would both become '%3'")
            .arg(path, shownPath(problem.other), shownPath(problem.target));
    case RenameProblem::InvalidName:
        return QCoreApplication::translate(
            "RenameProblems", "cannot rename '%1' to '%2': the file system cannot hold that name")
            .arg(path, shownPath(problem.target));
    // target holds the prefix itself, not a path, so it is shown as given and not through
    // shownPath.
    case RenameProblem::PrefixLeavesFolder:
        return QCoreApplication::translate(
            "RenameProblems", "the prefix '%1' holds a path separator or '..'")
            .arg(problem.target);
    case RenameProblem::RootFolder:
        return QCoreApplication::translate("RenameProblems",
            "the names in the root folder '%1' are the system's own and may not be changed")
            .arg(path);
    case RenameProblem::Missing:
        return QCoreApplication::translate("RenameProblems", "cannot find '%1'").arg(path);
    case RenameProblem::NotAFile:
        return QCoreApplication::translate("RenameProblems", "'%1' is a folder, not a file")
            .arg(path);
    case RenameProblem::ChosenTwice:
        return QCoreApplication::translate("RenameProblems", "'%1' is given more than once")
            .arg(path);
    // detail holds the candidate names, one per line. Each is shown, quoted, and then joined with
    // a translated separator.
    case RenameProblem::Ambiguous: {
        QStringList candidates;
        for (const QString &name : problem.detail.split(u'\n'))
            candidates.append(
                QCoreApplication::translate("RenameProblems", "'%1'").arg(shownPath(name)));
        return QCoreApplication::translate("RenameProblems", "'%1' may be any of %2")
            .arg(path, candidates.join(QCoreApplication::translate("RenameProblems", ", ")));
    }
    // These kinds carry the underlying error text in detail, which is shown through displayName
    // instead of a translated sentence.
    case RenameProblem::Unreadable:
    case RenameProblem::RenameFailed:
    case RenameProblem::UndoFailed:
    case RenameProblem::JournalFailed:
        return displayName(problem.detail);
    // As run() fills it in, other holds the pending job's id and detail its shown title.
    case RenameProblem::JobPending:
        return QCoreApplication::translate("RenameProblems",
            "the folder '%1' has an unfinished job (%2, ID %3); finish it or roll it back "
            "first: start the program again or run 'quilvane-cli recover'")
            .arg(path, problem.detail, problem.other);
    case RenameProblem::NotChanged:
        return QCoreApplication::translate(
            "RenameProblems", "'%1' was reported renamed to '%2' but kept its old name")
            .arg(path, shownPath(problem.target));
    }
    // Reached only for a value outside the enum; the caller gets an empty string.
    return QString();
}

QString renameFailureMessage(const RenameReport &report)
{
    // The problem lines are built before the outcome is looked at, though Done and Cancelled do
    // not use them.
    QStringList lines;
    for (const RenameProblem &problem : report.problems)
        lines.append(describeRenameProblem(problem));
    switch (report.outcome) {
    case RenameOutcome::Done:
        return QString();
    case RenameOutcome::Cancelled:
        // Stopped by the user before a rename, or after and every name put back.
        return QCoreApplication::translate(
            "RenameProblems", "Cancelled: every file has the name it had before.");
    case RenameOutcome::Refused:
        return QCoreApplication::translate(
            "RenameProblems", "Cannot rename; no file was changed:\n%1")
            .arg(listed(lines));
    case RenameOutcome::Undone:
        return QCoreApplication::translate(
            "RenameProblems", "The renaming failed; every file has its old name again:\n%1")
            .arg(listed(lines));
    // Both outcomes show where each leftover entry stands now and then why. The two lists are
    // trimmed to MaxLines separately.
    case RenameOutcome::Left:
    case RenameOutcome::Failed: {
        QStringList now;
        for (const RenamedEntry &entry : report.leftOver)
            now.append(QCoreApplication::translate("RenameProblems", "'%1' is now named '%2'")
                           .arg(shownPath(entry.from), shownPath(entry.to)));
        return QCoreApplication::translate("RenameProblems",
            "The renaming failed; these files did not get their old names back:\n%1\n\n"
            "Why:\n%2")
            .arg(listed(now), listed(lines));
    }
    }
    // Reached only for an outcome value outside the enum.
    return QString();
}

QString changedFilesCaption(int files)
{
    // Uses the "quilvane::RenameMessages" context rather than "RenameProblems", so its translation
    // is looked up apart from the file's other strings.
    return QCoreApplication::translate("quilvane::RenameMessages", "Files changed: %1").arg(files);
}

} // namespace quilvane
