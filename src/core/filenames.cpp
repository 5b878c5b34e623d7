/*
 * Converts file names between the file system's bytes and QString without losing a byte. Valid
 * UTF-8 runs decode as usual, and each byte outside them becomes one lone surrogate, escapeBase +
 * byte. nameFromNative builds such names and nativeName turns them back into bytes.
 * hasUndecodableBytes, displayName and lowerCaseName find escapes by one shared test: an escape
 * counts only when the character before it is not a high surrogate, since otherwise it is the low
 * half of a real pair.
 */
#include "core/filenames.h"

#include <algorithm>

namespace quilvane {

namespace {
constexpr char16_t escapeBase = 0xDC00; // byte b stands as escapeBase + b (b >= 0x80)

bool isEscape(QChar c)
{
    return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF;
}

} // namespace

// Two quick scans come before any escaping: first the ASCII prefix, then whole UTF-8 characters.
// If either scan reaches the end, one library conversion is enough. Example: "a\xC3\xA9" has an
// ASCII prefix of 1, then one 2-byte character reaches the end, so fromUtf8 decodes it whole.
QString nameFromNative(QByteArrayView bytes)
{
    // Nearly every name is ASCII, or UTF-8 throughout: one conversion, with nothing to escape.
    qsizetype ascii = 0;
    while (ascii < bytes.size() && uchar(bytes[ascii]) < 0x80)
        ++ascii;
    if (ascii == bytes.size())
        return QString::fromLatin1(bytes);
    for (qsizetype i = ascii; i < bytes.size();) {
        const int length = validUtf8Length(bytes, i);
        // A break leaves the first invalid byte found; the slow loop below then starts again from
        // 0.
        if (length == 0)
            break;
        i += length;
        if (i == bytes.size())
            return QString::fromUtf8(bytes);
    }
    QString name;
    name.reserve(bytes.size());
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const int length = validUtf8Length(bytes, i);
        if (length > 0) {
            i += length;
            continue;
        }
        // The valid run before the bad byte is flushed first, then the byte itself is stored as
        // escapeBase + byte, so 0xE9 becomes U+DCE9. ASCII is always valid, so only bytes of 0x80
        // and above get here, which keeps escapes within U+DC80 to U+DCFF.
        name += QString::fromUtf8(bytes.sliced(runStart, i - runStart));
        name += QChar(char16_t(escapeBase + uchar(bytes[i])));
        runStart = ++i;
    }
    name += QString::fromUtf8(bytes.sliced(runStart));
    return name;
}

QByteArray nativeName(const QString &name)
{
    // Nearly every name is ASCII, or has no undecodable byte: one conversion.
    const QStringView view(name);
    if (std::all_of(view.begin(), view.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return name.toLatin1();
    if (!hasUndecodableBytes(name))
        return name.toUtf8();
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // Ordinary characters and the low halves of surrogate pairs are skipped; only a lone
        // escape ends a UTF-8 run and becomes its single byte again.
        if (!isEscape(name.at(i)) || (i > 0 && name.at(i - 1).isHighSurrogate()))
            continue;
        bytes += QStringView(name).sliced(runStart, i - runStart).toUtf8();
        bytes += char(name.at(i).unicode() - escapeBase);
        runStart = i + 1;
    }
    bytes += QStringView(name).sliced(runStart).toUtf8();
    return bytes;
}

bool hasUndecodableBytes(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isEscape(name.at(i)) && !(i > 0 && name.at(i - 1).isHighSurrogate()))
            return true;
    }
    return false;
}

namespace {
// Applies change to each valid part of name, keeping the escapes between them.
template<typename Change> QString mapValidParts(const QString &name, Change change)
{
    // The escapes themselves are copied unchanged between the changed runs, so change never sees a
    // lone surrogate.
    if (!hasUndecodableBytes(name))
        return change(name);
    QString result;
    result.reserve(name.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isEscape(name.at(i)) || (i > 0 && name.at(i - 1).isHighSurrogate()))
            continue;
        result += change(name.mid(runStart, i - runStart));
        result += name.at(i);
        runStart = i + 1;
    }
    result += change(name.mid(runStart));
    return result;
}
} // namespace

QString displayName(const QString &name)
{
    if (!hasUndecodableBytes(name))
        return name;
    QString result;
    result.reserve(name.size() + 8);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // Each escape is shown as two lower-case hex digits, so U+DCE9 reads \xe9.
        if (isEscape(c) && !(i > 0 && name.at(i - 1).isHighSurrogate()))
            result
                += QStringLiteral("\\x%1").arg(c.unicode() - escapeBase, 2, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}

QString lowerCaseName(const QString &name)
{
    return mapValidParts(name, [](const QString &part) { return part.toLower(); });
}

} // namespace quilvane
