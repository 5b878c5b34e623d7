#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quilvane {

// The character encoding of a web page, told from its first bytes. Pages are never decoded as a
// whole: the encoding only says how to write a new name into the page and how to read the old
// values back.
class PageEncoding
{
public:
    enum Family {
        Utf8,
        Gb18030, // also GBK and GB2312, and the default for pages that are not UTF-8
        Big5,
        ShiftJis,
        Other, // a declared ASCII-compatible encoding whose non-ASCII bytes are all >= 0x80
    };

    PageEncoding() = default;
    explicit PageEncoding(Family family, const QByteArray &name = QByteArray());

    // UTF-8 by byte order mark; else the encoding declared by the first <meta charset> or
    // <meta http-equiv="Content-Type" content="...charset=..."> start tag that the tokeniser
    // finds outside comments and raw text, before the first body tag; else UTF-8 when the
    // prefix is valid UTF-8 with at least one multi-byte character; else GB18030. A declaration
    // whose label this system cannot write pages in counts as none. wholePage says the prefix
    // is the entire page (a multi-byte character cut at its end is then invalid).
    static PageEncoding detect(QByteArrayView prefix, bool wholePage);
    // The encoding a charset label names ("gb2312", " Shift_JIS ", ...); ok is false for a label
    // this system does not know or cannot write an ASCII-compatible page in. UTF-16 and UTF-32
    // labels give UTF-8: a page read as bytes that declares them is not in them.
    static PageEncoding fromLabel(QByteArrayView label, bool *ok);
    // The encoding a meta element's content attribute names ("text/html; charset=big5"), as
    // browsers extract it; ok is false when it names none this system can use.
    static PageEncoding fromContentValue(QByteArrayView content, bool *ok);

    Family family() const { return m_family; }
    // The codec name for QStringDecoder/QStringEncoder.
    QByteArray name() const { return m_name; }

    QString decode(QByteArrayView bytes) const;
    // text as it stands in an attribute value of this page: in the page's encoding, with '&'
    // escaped and each character the encoding cannot hold written as a character reference.
    // Quotes are left as they are. Fails (empty result, error set) on text that is not valid
    // Unicode.
    QByteArray attributeText(const QString &text, QString *error) const;

private:
    Family m_family = Gb18030;
    QByteArray m_name = "GB18030";
};

// The value of an attribute as the browser reads it: decoded from the page's encoding, with
// the usual character references resolved.
QString decodeAttributeValue(QByteArrayView value, const PageEncoding &encoding);

} // namespace quilvane
