#pragma once

#include <QString>

#include <functional>

namespace quilvane {

// A path as a message shows it: the native form, each byte that is not UTF-8 as "\xe9". Every
// message that names a file or folder words it through here, so the windows and the command line
// show one path one way.
QString shownPath(const QString &absolutePath);

// How a front end wants paths read (the command line: as the user typed them). Installed once,
// before any job runs; an empty presenter restores the native form.
using PathPresenter = std::function<QString(const QString &absolutePath)>;
void setPathPresenter(PathPresenter presenter);

} // namespace quilvane
