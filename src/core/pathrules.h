#pragma once

#include <QByteArrayView>
#include <QString>

namespace quilvane {

// Path and name rules shared by every feature. Paths use '/' as Qt does on every platform;
// a folder path may end in '/', and the root always does.

// The text after the last separator; the path itself when it has none; empty when it ends in one.
QString fileNameFromPath(const QString &path);
// Everything up to and including the last separator (empty when there is none).
QString directoryOfPath(const QString &path);
// The characters of name before its first '.'; the whole name when it has no '.'.
QString nameStem(const QString &name);
// What follows the last '.' of name, lower-cased; empty when name has no '.' or its only '.'
// is its first character (".htaccess").
QString extensionOf(const QString &name);
// Empty when directory already ends in a separator, else "/".
QString separatorFor(const QString &directory);
QString joinPath(const QString &directory, const QString &name);
// joinPath(directory, nameFromNative(name)) for a name as the file system spells it: a job
// joins one for every step, so an ASCII name takes one allocation.
QString joinNativeName(const QString &directory, QByteArrayView name);

// True when c may stand in a file name on both Windows and Linux.
bool isPortableFileNameChar(QChar c);
// True when name can be used as a plain file name (no separator, not "." or "..",
// no character Windows or Linux refuses, no trailing blank or dot).
bool isPortableFileName(const QString &name);

} // namespace quilvane
