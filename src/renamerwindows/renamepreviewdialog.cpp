/*
 * Builds the window-modal list of what a rename job would do: one row per change in the job's
 * order, then rows for the entries it passes over. Paths are shown below the job's folder. Rows
 * are numbered as they are added, and the list starts sorted by that number, so the user can sort
 * by another column and come back. showRenamePreview opens the dialog without waiting, and the
 * dialog deletes itself when closed.
 */
#include "renamerwindows/renamepreviewdialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quilvane {

namespace {
enum Column { NumberColumn, OldColumn, NewColumn, NoteColumn };

// A path as the list shows it: below the job's folder.
QString listedPath(const QString &folder, const QString &path)
{
    // Example: folder "/a/b" and path "/a/b/c/d.jpg" give "c/d.jpg", in native separators; a path
    // outside the folder is shown whole. Adding the slash keeps "/a/bc/x" from matching "/a/b".
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return QDir::toNativeSeparators(path.startsWith(prefix) ? path.mid(prefix.size()) : path);
}
} // namespace

QString passedOverReason(PassedOver::Reason reason)
{
    switch (reason) {
    case PassedOver::SameName:
        return QCoreApplication::translate("quilvane::RenamePreviewDialog", "name unchanged");
    case PassedOver::Hidden:
        return QCoreApplication::translate("quilvane::RenamePreviewDialog", "hidden, not renamed");
    case PassedOver::Special:
        return QCoreApplication::translate(
            "quilvane::RenamePreviewDialog", "special file, not renamed");
    case PassedOver::LinkNotEntered:
        return QCoreApplication::translate("quilvane::RenamePreviewDialog", "link, not followed");
    }
    // Reached only for a reason outside the cases above; the note is then empty.
    return QString();
}

RenamePreviewDialog::RenamePreviewDialog(
    const QString &folder, const RenameReport &plan, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("renamePreview"));
    setWindowTitle(tr("Rename Preview"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *folderLabel = new QLabel(tr("Folder: ") + QDir::toNativeSeparators(folder), this);
    folderLabel->setObjectName(QStringLiteral("planFolder"));
    folderLabel->setTextFormat(Qt::PlainText);
    folderLabel->setWordWrap(true);
    folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("planList"));
    list->setAccessibleName(tr("Names before and after"));
    list->setHeaderLabels({ tr("No."), tr("Old name"), tr("New name"), tr("Note") });
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);

    // The changes in the order the job makes them, then what it leaves alone; every note about
    // an entry goes on the entry's one line.
    QList<QTreeWidgetItem *> rows;
    QHash<QString, QTreeWidgetItem *> byPath;
    const auto addRow = [&](const QString &from, const QString &to, const QString &note) {
        auto *row = new QTreeWidgetItem;
        // Stored as an int rather than text, so sorting this column puts 2 before 10.
        row->setData(NumberColumn, Qt::DisplayRole, int(rows.size()) + 1);
        row->setText(OldColumn, listedPath(folder, from));
        row->setText(NewColumn, listedPath(folder, to));
        row->setText(NoteColumn, note);
        row->setToolTip(OldColumn, QDir::toNativeSeparators(from));
        row->setToolTip(NewColumn, QDir::toNativeSeparators(to));
        rows.append(row);
        // Keyed by old path so that a later passed-over entry for the same path finds this row;
        // for a repeated path the latest row wins.
        byPath.insert(from, row);
    };
    for (const RenamedEntry &change : plan.changes)
        addRow(change.from, change.to, QString());
    int leftAlone = 0;
    for (const PassedOver &entry : plan.passedOver) {
        // A passed-over entry whose path is already listed adds its reason to that row's note,
        // joined by a separator. It gets no row of its own and is not counted as left alone.
        if (QTreeWidgetItem *listed = byPath.value(entry.from)) {
            const QString note = listed->text(NoteColumn);
            listed->setText(NoteColumn,
                (note.isEmpty() ? note : note + QStringLiteral("；"))
                    + passedOverReason(entry.reason));
            continue;
        }
        addRow(entry.from, entry.to, passedOverReason(entry.reason));
        ++leftAlone;
    }
    list->addTopLevelItems(rows);
    // Sorting is turned on only after the rows are in, and is set to the number column, so the
    // first view follows the job's order.
    list->setSortingEnabled(true);
    list->sortByColumn(NumberColumn, Qt::AscendingOrder);
    list->header()->setSectionResizeMode(NumberColumn, QHeaderView::ResizeToContents);
    list->header()->setSectionResizeMode(OldColumn, QHeaderView::Interactive);
    list->header()->setSectionResizeMode(NewColumn, QHeaderView::Interactive);
    list->header()->setStretchLastSection(true);
    for (const int column : { OldColumn, NewColumn }) {
        list->resizeColumnToContents(column);
        // Each name column fits its contents but is at least 160 pixels wide.
        list->setColumnWidth(column, qMax(list->columnWidth(column), 160));
    }

    // The total is the changes plus the rows added for passed-over entries. Example: 3 changes and
    // 2 passed over, one of them already a change, give "4 items: 3 to rename, 1 keep their
    // names."
    auto *countLabel = new QLabel(tr("%1 items: %2 to rename, %3 keep their names.")
                                      .arg(rows.size())
                                      .arg(plan.changes.size())
                                      .arg(leftAlone),
        this);
    countLabel->setObjectName(QStringLiteral("planCount"));

    auto *closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("planClose"));
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(countLabel, 1);
    bottom->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(folderLabel);
    layout->addWidget(list, 1);
    layout->addLayout(bottom);
    resize(640, 420);
}

void showRenamePreview(QWidget *window, const QString &folder, const RenameReport &plan)
{
    auto *dialog = new RenamePreviewDialog(folder, plan, window);
    // open() returns at once; the dialog stays over window until it is closed.
    dialog->open();
}

} // namespace quilvane
