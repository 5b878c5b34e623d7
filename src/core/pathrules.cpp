/*
 * Splits and joins the program's '/'-style paths and judges file names. A separator is '/'
 * everywhere, and also '\' on Windows; the splitting functions search from the end for the last
 * one. joinPath and joinNativeName share one template that sizes the result once and copies into
 * it, adding '/' only when the folder does not already end in a separator. The name checks refuse
 * characters and forms that either Windows or Linux rejects.
 */
#include "core/pathrules.h"

#include "core/filenames.h"

#include <algorithm>

namespace quilvane {

namespace {
bool isSeparator(QChar c)
{
#ifdef Q_OS_WIN
    return c == u'/' || c == u'\\';
#else
    return c == u'/';
#endif
}

// Index of the last separator, or -1 when there is none; callers test for a negative result.
qsizetype lastSeparator(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (isSeparator(path.at(i)))
            return i;
    }
    return -1;
}
} // namespace

QString fileNameFromPath(const QString &path)
{
    const qsizetype last = lastSeparator(path);
    return last < 0 ? path : path.mid(last + 1);
}

QString directoryOfPath(const QString &path)
{
    const qsizetype last = lastSeparator(path);
    // Keeps the separator: "a/b.txt" gives "a/", so joinPath adds none back.
    return last < 0 ? QString() : path.left(last + 1);
}

QString nameStem(const QString &name)
{
    // The first dot, so "photo.tar.gz" has the stem "photo".
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString extensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // "dot <= 0" makes both a leading dot (".htaccess", dot 0) and no dot (-1) give empty; "a.TXT"
    // gives "txt".
    return dot <= 0 ? QString() : lowerCaseName(name.mid(dot + 1));
}

QString separatorFor(const QString &directory)
{
    if (!directory.isEmpty() && isSeparator(directory.back()))
        return QString();
    return QStringLiteral("/");
}

namespace {

// One allocation: a job joins a path for every name it touches.
template<typename Name, typename ToChar>
QString joined(const QString &directory, const Name &name, ToChar toChar)
{
    // An empty folder still takes a '/': joining "" and "x" gives "/x".
    const qsizetype separator = directory.isEmpty() || !isSeparator(directory.back()) ? 1 : 0;
    // Qt::Uninitialized leaves the buffer unset; the copy, the separator and the transform
    // together write every one of its characters.
    QString path(directory.size() + separator + name.size(), Qt::Uninitialized);
    QChar *out = path.data();
    std::copy(directory.cbegin(), directory.cend(), out);
    if (separator)
        out[directory.size()] = u'/';
    std::transform(name.begin(), name.end(), out + directory.size() + separator, toChar);
    return path;
}

} // namespace

QString joinPath(const QString &directory, const QString &name)
{
    return joined(directory, name, [](QChar c) { return c; });
}

QString joinNativeName(const QString &directory, QByteArrayView name)
{
    // A byte below 0x80 is ASCII and maps to the same code point; any other byte sends the whole
    // name through nameFromNative.
    if (!std::all_of(name.begin(), name.end(), [](char c) { return uchar(c) < 0x80; }))
        return joinPath(directory, nameFromNative(name));
    return joined(directory, name, [](char c) { return QChar(char16_t(uchar(c))); });
}

bool isPortableFileNameChar(QChar c)
{
    // Control characters and DEL.
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
        return false;
    switch (c.unicode()) {
    case u'\\': case u'/': case u':': case u'*': case u'?': case u'"': case u'<': case u'>':
    case u'|':
        return false;
    default:
        return true;
    }
}

bool isPortableFileName(const QString &name)
{
    // "." and ".." name folders, not files.
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    if (name.endsWith(u' ') || name.endsWith(u'.'))
        return false;
    for (QChar c : name) {
        if (!isPortableFileNameChar(c))
            return false;
    }
    return true;
}

} // namespace quilvane
