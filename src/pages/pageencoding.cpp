#include "pages/pageencoding.h"

#include "core/filenames.h"
#include "pages/bodytag.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

namespace quilvane {

namespace {
char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// lowerNeedle starts with a lower-case ASCII letter. Both letter cases of that first letter are
// found with memchr, each cursor moved on only when it is used, so the search stays linear.
qsizetype indexOfAsciiCaseless(QByteArrayView haystack, QByteArrayView lowerNeedle, qsizetype from)
{
    const char *data = haystack.data();
    const qsizetype last = haystack.size() - lowerNeedle.size();
    if (from > last)
        return -1;
    const char lower = lowerNeedle[0];
    const char upper = char(lower - 'a' + 'A');
    const auto find = [&](char c, qsizetype at) -> qsizetype {
        if (at > last)
            return -1;
        const void *hit = std::memchr(data + at, c, size_t(last - at + 1));
        return hit ? static_cast<const char *>(hit) - data : -1;
    };
    qsizetype nextLower = find(lower, from);
    qsizetype nextUpper = find(upper, from);
    while (nextLower >= 0 || nextUpper >= 0) {
        const bool takeLower = nextUpper < 0 || (nextLower >= 0 && nextLower < nextUpper);
        const qsizetype i = takeLower ? nextLower : nextUpper;
        qsizetype k = 1;
        while (k < lowerNeedle.size() && asciiLower(data[i + k]) == lowerNeedle[k])
            ++k;
        if (k == lowerNeedle.size())
            return i;
        if (takeLower)
            nextLower = find(lower, i + 1);
        else
            nextUpper = find(upper, i + 1);
    }
    return -1;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Valid UTF-8 holding at least one multi-byte character. A character cut at the end of a
// prefix is accepted, since the rest of it follows in the page.
bool looksLikeUtf8(QByteArrayView bytes, bool wholePage)
{
    bool multiByte = false;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const uchar b = uchar(bytes[i]);
        if (b < 0x80) {
            ++i;
            // Skip plain ASCII eight bytes at a time.
            quint64 word = 0;
            while (i + 8 <= n) {
                std::memcpy(&word, bytes.data() + i, 8);
                if (word & 0x8080808080808080ULL)
                    break;
                i += 8;
            }
            continue;
        }
        bool cut = false;
        const int length = validUtf8Length(bytes, i, &cut);
        if (length == 0)
            return cut && !wholePage; // a character cut by the end of the prefix
        multiByte = true;
        i += length;
    }
    return multiByte;
}

QByteArray defaultName(PageEncoding::Family family)
{
    switch (family) {
    case PageEncoding::Utf8:
        return "UTF-8";
    case PageEncoding::Gb18030:
        return "GB18030";
    case PageEncoding::Big5:
        return "Big5";
    case PageEncoding::ShiftJis:
        return "Shift_JIS";
    case PageEncoding::Other:
        break;
    }
    return "windows-1252";
}
} // namespace

PageEncoding::PageEncoding(Family family, const QByteArray &name)
    : m_family(family)
    , m_name(name.isEmpty() ? defaultName(family) : name)
{ }

namespace {
bool isOneOf(const QByteArray &value, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (value == name)
            return true;
    }
    return false;
}

// Pages in a codec this system knows only by name are written through it: it must keep ASCII
// as ASCII, and every byte of its other characters must be >= 0x80 so that the tokeniser never
// takes one for markup (this leaves out ISO-2022, HZ, UTF-7 and EBCDIC).
enum class CodecFit { Usable, Utf16Or32, Unusable };

CodecFit measureCodecFit(const QByteArray &name)
{
    QStringEncoder ascii(name.constData());
    if (!ascii.isValid() || !QStringDecoder(name.constData()).isValid())
        return CodecFit::Unusable;
    static const QString markup = QStringLiteral("<body background='a.gif' id=\"b-1\">&#0;");
    const QByteArray bytes = ascii.encode(markup);
    if (bytes.contains('\0'))
        return CodecFit::Utf16Or32;
    if (ascii.hasError() || bytes != markup.toLatin1())
        return CodecFit::Unusable;
    for (const char16_t c : { u'\u00E9', u'\u0436', u'\u4E2D', u'\u30A2', u'\u20AC' }) {
        QStringEncoder encoder(name.constData());
        const QByteArray encoded = encoder.encode(QString(QChar(c)));
        if (encoder.hasError())
            continue;
        for (const char b : encoded) {
            if (uchar(b) < 0x80)
                return CodecFit::Unusable;
        }
    }
    return CodecFit::Usable;
}

// Pages of a batch mostly declare the same few labels: each is measured once.
CodecFit codecFit(const QByteArray &name)
{
    static QMutex mutex;
    static QHash<QByteArray, CodecFit> known;
    const QMutexLocker lock(&mutex);
    const auto found = known.constFind(name);
    if (found != known.cend())
        return *found;
    const CodecFit fit = measureCodecFit(name);
    known.insert(name, fit);
    return fit;
}

// The first attributes of a meta tag that say which encoding the page is in, as the HTML
// standard's prescan reads them; ok is false when the tag declares none this system can use.
PageEncoding fromMetaTag(const BodyTag &tag, bool *ok)
{
    *ok = false;
    bool gotPragma = false;
    int needPragma = -1; // unknown, no, yes
    enum { Unset, Failed, Found } charset = Unset;
    PageEncoding declared;
    for (qsizetype i = 0; i < tag.attributes.size(); ++i) {
        const QByteArray name = tag.attributeName(i).toByteArray().toLower();
        // A repeated attribute counts only where it first stands.
        bool repeated = false;
        for (qsizetype k = 0; k < i && !repeated; ++k)
            repeated = tag.attributeName(k).compare(name, Qt::CaseInsensitive) == 0;
        if (repeated)
            continue;
        const QByteArrayView value = tag.attributeValue(i);
        bool known = false;
        if (name == "http-equiv") {
            gotPragma = gotPragma || value.compare("content-type", Qt::CaseInsensitive) == 0;
        } else if (name == "content" && charset == Unset) {
            const PageEncoding found = PageEncoding::fromContentValue(value, &known);
            if (known) {
                declared = found;
                charset = Found;
                needPragma = 1;
            }
        } else if (name == "charset" && charset == Unset) {
            declared = PageEncoding::fromLabel(value, &known);
            charset = known ? Found : Failed;
            needPragma = 0;
        }
    }
    *ok = charset == Found && needPragma >= 0 && (needPragma == 0 || gotPragma);
    return declared;
}

// Looks through the head of a page for its encoding declaration with the same tokeniser that
// rewrites it, so that a declaration in a comment, a script or text counts for nothing.
class DeclarationSink : public BodyTagSink
{
public:
    bool copy(QByteArrayView) override { return true; }
    // A declaration belongs in the head: the look ends at the first body tag.
    bool bodyTag(const BodyTag &) override { return false; }
    bool metaTag(const BodyTag &tag) override
    {
        declared = fromMetaTag(tag, &found);
        return !found;
    }

    bool found = false;
    PageEncoding declared;
};
} // namespace

PageEncoding PageEncoding::fromLabel(QByteArrayView label, bool *ok)
{
    const QByteArray lower = label.toByteArray().trimmed().toLower();
    *ok = true;
    if (isOneOf(lower,
            { "utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8",
                "x-unicode20utf8" }))
        return PageEncoding(Utf8);
    // UTF-16 or UTF-32 declared in a page read as bytes means UTF-8, as browsers take it.
    if (lower.startsWith("utf-16") || lower.startsWith("utf16") || lower.startsWith("utf-32")
        || lower.startsWith("utf32")
        || isOneOf(lower,
            { "unicode", "ucs-2", "ucs2", "csunicode", "iso-10646-ucs-2", "unicodefeff",
                "unicodefffe", "ucs-4", "ucs4", "iso-10646-ucs-4", "csucs4" }))
        return PageEncoding(Utf8);
    static const char *const gb[] = { "gb18030", "gbk", "gb2312", "x-gbk", "cp936", "ms936",
        "windows-936", "euc-cn", "csgb2312", "chinese", "gb_2312", "gb_2312-80", "iso-ir-58",
        "csiso58gb231280", "x-euc-cn" };
    static const char *const big5[]
        = { "big5", "big5-hkscs", "cn-big5", "csbig5", "x-x-big5", "cp950", "x-big5" };
    static const char *const sjis[] = { "shift_jis", "shift-jis", "sjis", "x-sjis", "ms_kanji",
        "ms932", "cp932", "windows-31j", "csshiftjis" };
    for (const char *name : gb) {
        if (lower == name)
            return PageEncoding(Gb18030);
    }
    for (const char *name : big5) {
        if (lower == name)
            return PageEncoding(
                Big5, lower == "big5-hkscs" ? QByteArray("Big5-HKSCS") : QByteArray());
    }
    for (const char *name : sjis) {
        if (lower == name)
            return PageEncoding(ShiftJis);
    }
    if (lower == "x-user-defined")
        return PageEncoding(Other, "windows-1252");
    const QByteArray exact = label.toByteArray().trimmed();
    if (!exact.isEmpty()) {
        switch (codecFit(exact)) {
        case CodecFit::Usable:
            return PageEncoding(Other, exact);
        case CodecFit::Utf16Or32:
            return PageEncoding(Utf8);
        case CodecFit::Unusable:
            break;
        }
    }
    *ok = false;
    return PageEncoding();
}

PageEncoding PageEncoding::fromContentValue(QByteArrayView content, bool *ok)
{
    *ok = false;
    qsizetype at = 0;
    for (;;) {
        at = indexOfAsciiCaseless(content, "charset", at);
        if (at < 0)
            return PageEncoding();
        qsizetype i = at + 7;
        while (i < content.size() && isBlank(content[i]))
            ++i;
        if (i >= content.size() || content[i] != '=') {
            at = i;
            continue;
        }
        ++i;
        while (i < content.size() && isBlank(content[i]))
            ++i;
        if (i >= content.size())
            return PageEncoding();
        qsizetype begin = i;
        qsizetype end = i;
        if (content[i] == '"' || content[i] == '\'') {
            const qsizetype close = content.indexOf(content[i], i + 1);
            if (close < 0)
                return PageEncoding();
            begin = i + 1;
            end = close;
        } else {
            while (end < content.size() && !isBlank(content[end]) && content[end] != ';')
                ++end;
        }
        return fromLabel(content.sliced(begin, end - begin), ok);
    }
}

PageEncoding PageEncoding::detect(QByteArrayView prefix, bool wholePage)
{
    if (prefix.startsWith("\xEF\xBB\xBF"))
        return PageEncoding(Utf8);

    DeclarationSink sink;
    BodyTagScanner scanner;
    scanner.setWatchMeta(true);
    if (scanner.feed(prefix, sink))
        scanner.finish(sink);
    if (sink.found)
        return sink.declared;

    return looksLikeUtf8(prefix, wholePage) ? PageEncoding(Utf8) : PageEncoding(Gb18030);
}

QString PageEncoding::decode(QByteArrayView bytes) const
{
    if (m_family == Utf8)
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(m_name.constData());
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QByteArray PageEncoding::attributeText(const QString &text, QString *error) const
{
    QByteArray result;
    result.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'&') {
            result += "&amp;";
            continue;
        }
        if (c.unicode() < 0x80) {
            result += char(c.unicode());
            continue;
        }
        QString character(c);
        char32_t codePoint = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            character += text.at(++i);
            codePoint = QChar::surrogateToUcs4(c, text.at(i));
        } else if (c.isSurrogate()) {
            if (error)
                *error = QCoreApplication::translate(
                    "Pages", "the background file name '%1' holds invalid characters")
                             .arg(text);
            return QByteArray();
        }
        if (m_family == Utf8) {
            result += character.toUtf8();
            continue;
        }
        QStringEncoder encoder(m_name.constData());
        if (encoder.isValid()) {
            const QByteArray bytes = encoder.encode(character);
            if (!encoder.hasError() && !bytes.isEmpty()) {
                result += bytes;
                continue;
            }
        }
        // The page's encoding cannot hold it: a character reference names it exactly.
        result += "&#" + QByteArray::number(quint32(codePoint)) + ';';
    }
    return result;
}

QString decodeAttributeValue(QByteArrayView value, const PageEncoding &encoding)
{
    const QString text = encoding.decode(value);
    if (!text.contains(u'&'))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype end = text.at(i) == u'&' ? text.indexOf(u';', i + 1) : -1;
        if (end < 0 || end - i > 10) {
            result += text.at(i);
            continue;
        }
        const QStringView name = QStringView(text).mid(i + 1, end - i - 1);
        char32_t codePoint = 0;
        bool ok = true;
        if (name.startsWith(u"#x") || name.startsWith(u"#X"))
            codePoint = name.mid(2).toUInt(&ok, 16);
        else if (name.startsWith(u'#'))
            codePoint = name.mid(1).toUInt(&ok, 10);
        else if (name == u"amp")
            codePoint = '&';
        else if (name == u"quot")
            codePoint = '"';
        else if (name == u"apos")
            codePoint = '\'';
        else if (name == u"lt")
            codePoint = '<';
        else if (name == u"gt")
            codePoint = '>';
        else
            ok = false;
        if (!ok || codePoint == 0 || codePoint > 0x10FFFF
            || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            result += text.at(i);
            continue;
        }
        result += QString::fromUcs4(&codePoint, 1);
        i = end;
    }
    return result;
}

} // namespace quilvane
