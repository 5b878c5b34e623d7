#pragma once

#include "renamers/renameplan.h"

#include <QDialog>

namespace quilvane {

// The plan of a rename before anything changes: every old → new name in the order the job
// would rename them, and the entries it leaves alone with the reason, in a list the user can
// sort by any column. Paths are shown below the folder the job works in.
class RenamePreviewDialog : public QDialog
{
    Q_OBJECT
public:
    // plan: a dry run's report for folder.
    RenamePreviewDialog(const QString &folder, const RenameReport &plan, QWidget *parent);
};

// Opens the preview over window (window-modal, closed by the user); it goes when closed.
void showRenamePreview(QWidget *window, const QString &folder, const RenameReport &plan);

// What a passed-over entry's line says about it.
QString passedOverReason(PassedOver::Reason reason);

} // namespace quilvane
