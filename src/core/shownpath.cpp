/*
 * Formats paths for messages through one process-wide presenter, falling back to native separators
 * when none is set; displayName is applied to either result.
 */
#include "core/shownpath.h"

#include "core/filenames.h"

#include <QDir>

namespace quilvane {

namespace {
PathPresenter &presenter()
{
    static PathPresenter installed;
    return installed;
}
} // namespace

QString shownPath(const QString &absolutePath)
{
    const PathPresenter &present = presenter();
    return displayName(present ? present(absolutePath) : QDir::toNativeSeparators(absolutePath));
}

void setPathPresenter(PathPresenter chosen)
{
    presenter() = std::move(chosen);
}

} // namespace quilvane
