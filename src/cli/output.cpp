#include "cli/output.h"

#include "core/filenames.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include <cstdio>

#include <sys/stat.h>

namespace quilvane {

namespace {
void printTo(std::FILE *stream, const QString &line)
{
    // Names that are not UTF-8 are shown with their bytes escaped.
    QByteArray bytes = displayName(line).toUtf8();
    bytes += '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}
} // namespace

void printOut(const QString &line)
{
    printTo(stdout, line);
}

void printErr(const QString &line)
{
    std::fflush(stdout); // in order when both go to one terminal
    printTo(stderr, line);
}

void ShownPaths::addGiven(const QString &given, const QString &absolute, bool mayBeFolder)
{
    const QString clean = QDir::cleanPath(absolute);
    // What lies in the given entry's folder, and below it when it is a folder itself.
    const qsizetype slash = given.lastIndexOf(u'/');
    const QString givenFolder = slash < 0 ? QString() : given.left(slash + 1);
    const qsizetype cleanSlash = clean.lastIndexOf(u'/');
    const QPair<QString, QString> folder { clean.left(cleanSlash + 1), givenFolder };
    if (m_folders.isEmpty() || m_folders.last() != folder) { // a batch's pages share one
        m_folders.append(folder);
        if (!m_firstShown.contains(folder.first)) // an earlier one wins
            m_firstShown.insert(folder.first, folder.second);
    }
    // Only a path its folder does not already show as given is kept on its own: a million
    // names given in one folder cost no memory here. (A folder added later lies deeper, or
    // comes after an equal one, so it never changes how this path is shown.)
    if (!m_exact.contains(clean)
        && m_firstShown.value(folder.first) + clean.mid(cleanSlash + 1) != given)
        m_exact.insert(clean, given);
    struct stat st
    { };
    if (mayBeFolder && ::stat(nativeName(clean).constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
        m_folders.append({ withSlash(clean), withSlash(given) });
        if (!m_firstShown.contains(withSlash(clean)))
            m_firstShown.insert(withSlash(clean), withSlash(given));
    }
}

QString ShownPaths::shown(const QString &absolute) const
{
    // A name with a line break or another control character in it would break the listing's
    // lines: such characters are shown escaped, as bytes that are not UTF-8 are.
    QString text = located(absolute);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x20 && c != 0x7f)
            continue;
        const QString escaped = c == u'\n' ? QStringLiteral("\\n")
            : c == u'\t'                   ? QStringLiteral("\\t")
                         : QStringLiteral("\\x%1").arg(int(c), 2, 16, QLatin1Char('0'));
        text.replace(i, 1, escaped);
        i += escaped.size() - 1;
    }
    return text;
}

void putPath(
    QJsonObject &object, const QString &key, const QString &absolute, const ShownPaths &paths)
{
    const QString given = paths.given(absolute);
    object.insert(key, displayName(given));
    if (!hasUndecodableBytes(given))
        return;
    QJsonObject raw = object.value(QLatin1String("raw")).toObject();
    raw.insert(key, QString::fromLatin1(nativeName(given).toBase64()));
    object.insert(QLatin1String("raw"), raw);
}

void printJson(const QJsonObject &object, bool oneLine)
{
    QByteArray bytes
        = QJsonDocument(object).toJson(oneLine ? QJsonDocument::Compact : QJsonDocument::Indented);
    if (!bytes.endsWith('\n'))
        bytes += '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout); // a reader of the stream sees each change as it is made
}

QString ShownPaths::located(const QString &absolute) const
{
    if (!absolute.startsWith(u'/'))
        return absolute;
    const QString clean = QDir::cleanPath(absolute);
    const bool folderPath = absolute.endsWith(u'/') && clean != QStringLiteral("/");
    if (const auto given = m_exact.constFind(clean); given != m_exact.cend())
        return folderPath ? withSlash(*given) : *given;
    // The longest folder that holds the path.
    const QString key = folderPath ? withSlash(clean) : clean;
    const QPair<QString, QString> *best = nullptr;
    for (const auto &folder : m_folders) {
        if (key.startsWith(folder.first) && (!best || folder.first.size() > best->first.size()))
            best = &folder;
    }
    if (!best)
        return absolute;
    const QString rest = key.mid(best->first.size());
    if (best->second.isEmpty() && rest.isEmpty())
        return QStringLiteral("./");
    return best->second + rest;
}

} // namespace quilvane
