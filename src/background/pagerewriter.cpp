/*
 * Each rewrite and batch entry point here sets *error, when given, and returns false, so callers
 * always take their failure path; discardBatch does nothing, and only batchWorkFileName yields a
 * result.
 */
#include "background/pagerewriter.h"

// Placeholder until the rewriting engine lands.

bool rewritePage(FileOperations &, const QString &, const QString &, const QString &, bool,
                 PageRewriteInfo *, QString *error)
{
    // A null error pointer is allowed: the failure is then told only by the false return.
    if (error)
        *error = QStringLiteral("not implemented");
    return false;
}

bool WritePreviewPages(FileOperations &, const QString &, const QString &, QString *error)
{
    if (error)
        *error = QStringLiteral("not implemented");
    return false;
}

bool RewriteSinglePage(FileOperations &, const QString &, const QString &, const QString &,
                       PageRewriteInfo *, QString *error)
{
    if (error)
        *error = QStringLiteral("not implemented");
    return false;
}

QString batchWorkFileName(int index)
{
    // Index 0 gives "tempweb.htm" with no number, the name the scan checks for foreign work files;
    // index 3 gives "tempweb3.htm".
    return index == 0 ? QStringLiteral("tempweb.htm") : QStringLiteral("tempweb%1.htm").arg(index);
}

bool prepareBatch(FileOperations &, const QString &, const QStringList &, const QString &,
                  BatchRewrite &, ProgressSink &, QString *error)
{
    if (error)
        *error = QStringLiteral("not implemented");
    return false;
}

bool commitBatch(FileOperations &, BatchRewrite &, ProgressSink &, QString *error)
{
    if (error)
        *error = QStringLiteral("not implemented");
    return false;
}

void discardBatch(FileOperations &, BatchRewrite &) { }
