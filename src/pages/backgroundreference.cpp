/*
 * Percent-encodes the characters of a file name that would change a relative URL's meaning, one
 * whole code point at a time, and decodes such references back.
 */
#include "pages/backgroundreference.h"

#include <QByteArray>
#include <QUrl>

namespace quilvane {

namespace {
bool changesMeaning(char32_t c)
{
    return c == u'#' || c == u'?' || c == u'%' || c == u'\\' || c < 0x20 || (c >= 0x7f && c < 0xa0)
        || QChar::isSpace(c);
}
} // namespace

QString backgroundReference(const QString &fileName)
{
    QString reference;
    reference.reserve(fileName.size());
    for (qsizetype i = 0; i < fileName.size(); ++i) {
        char32_t c = fileName.at(i).unicode();
        qsizetype length = 1;
        // A valid surrogate pair is taken together so its UTF-8 bytes come out whole; a lone
        // surrogate stays a single unit.
        if (QChar::isHighSurrogate(c) && i + 1 < fileName.size()
            && fileName.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(fileName.at(i), fileName.at(i + 1));
            length = 2;
        }
        const QString character = fileName.mid(i, length);
        // Skips the low half of a pair.
        i += length - 1;
        if (!changesMeaning(c)) {
            reference += character;
            continue;
        }
        // Each UTF-8 byte becomes upper-case %XX: a space gives "%20", '#' gives "%23".
        for (const char byte : character.toUtf8())
            reference += QStringLiteral("%%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper();
    }
    return reference;
}

QString referencedFileName(const QString &reference)
{
    // Without '%' there is nothing to decode, so the text comes back unchanged.
    if (!reference.contains(u'%'))
        return reference;
    return QUrl::fromPercentEncoding(reference.toUtf8());
}

} // namespace quilvane
