#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace quilvane {

// Finds the body start tags of a page and rewrites their background attribute, on bytes.
//
// The page is read the way a browser tokenises it: a body start tag is "<body" in any letter
// case followed by a blank, '/' or '>', outside comments and the elements a browser reads as
// text (<script>, <style>, <textarea>, <title>, <xmp>, <iframe>, <noembed>, <noframes>, and
// <plaintext> to the end of the page), and its attributes are read with double-quoted,
// single-quoted and unquoted values.
// Every byte the tokeniser decides on ('<', '>', '=', '/', quotes, blanks and the letters right
// after them) is ASCII below 0x40 or follows such a byte, and no multi-byte encoding a page may
// use (UTF-8, GB18030, Big5, Shift_JIS) has bytes below 0x40 other than digits inside its
// characters, so the scan is exact on bytes for all of them.

enum class ItemKind { Plain, BodyWithBackground, BodyWithoutBackground };

// One start tag the scanner held back (a body tag, or a meta tag when asked for), from its '<'
// to its '>', with where its attributes and its first background attribute stand.
struct BodyTag
{
    struct Attribute
    {
        qsizetype nameBegin = -1;
        qsizetype nameEnd = -1;
        qsizetype valueBegin = -1; // without quotes; -1 when it has no '='
        qsizetype valueEnd = -1;
        char quote = 0;
    };

    QByteArray bytes;
    QList<Attribute> attributes; // in the order written, repeats included
    qsizetype nameBegin = -1; // the first attribute named background; -1 when none
    qsizetype nameEnd = -1;
    qsizetype valueBegin = -1; // its value without quotes; -1 when it has no '='
    qsizetype valueEnd = -1;
    char quote = 0; // '"' or '\'' around the value; 0 when unquoted or absent

    bool hasBackground() const { return nameBegin >= 0; }
    ItemKind kind() const
    {
        return hasBackground() ? ItemKind::BodyWithBackground : ItemKind::BodyWithoutBackground;
    }
    // The old value as written in the page ("" when the attribute or its value is missing).
    QByteArrayView backgroundValue() const;
    QByteArrayView attributeName(qsizetype i) const;
    QByteArrayView attributeValue(qsizetype i) const; // "" when it has none
};

// Receives a page from BodyTagScanner: all of its bytes in order, body start tags as a whole.
class BodyTagSink
{
public:
    virtual ~BodyTagSink() = default;
    virtual bool copy(QByteArrayView bytes) = 0;
    virtual bool bodyTag(const BodyTag &tag) = 0;
    // With BodyTagScanner::setWatchMeta: a meta start tag, after its bytes went to copy().
    virtual bool metaTag(const BodyTag &tag)
    {
        Q_UNUSED(tag);
        return true;
    }
};

// A streaming tokeniser: feed it a page in pieces of any size. Only a body start tag is held
// back until its '>' (a tag that stays open beyond maxTagSize, or to the end of the page, is
// passed on unchanged), so memory does not grow with the page.
class BodyTagScanner
{
public:
    static constexpr qsizetype maxTagSize = 1 << 20;

    // False as soon as the sink fails (or asks to stop).
    bool feed(QByteArrayView bytes, BodyTagSink &sink);
    // The end of the page.
    bool finish(BodyTagSink &sink);

    // Hands meta start tags to the sink too (for the encoding declaration).
    void setWatchMeta(bool watch) { m_watchMeta = watch; }
    // True once a <frameset> start tag has been read.
    bool sawFrameset() const { return m_sawFrameset; }

private:
    // The tag name seen so far; a name longer than the buffer matches nothing we look for.
    QByteArrayView name() const
    {
        return m_nameLength <= qsizetype(sizeof m_name) ? QByteArrayView(m_name, m_nameLength)
                                                        : QByteArrayView("\x01");
    }
    bool releaseHeld(BodyTagSink &sink);
    bool holdBytes(QByteArrayView bytes, BodyTagSink &sink);
    // Where the page goes on after a tag's '>': most tags are short names that change nothing.
    void afterTag()
    {
        m_state = Data;
        m_rawTextName = QByteArrayView();
        if (!m_endTag && m_nameLength >= 3 && m_nameLength <= 9)
            afterLongStartTag();
    }
    void afterLongStartTag();
    qsizetype skipAttributes(const char *p, qsizetype i, qsizetype n);
    void startName(char c)
    {
        m_name[0] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        m_nameLength = 1;
    }

    // The attribute states, BeforeAttributeName to SelfClosing, stay together in this order.
    enum State : quint8 {
        Data,
        TagOpen,
        EndTagOpen,
        TagName,
        BeforeAttributeName,
        AttributeName,
        AfterAttributeName,
        BeforeAttributeValue,
        ValueDoubleQuoted,
        ValueSingleQuoted,
        ValueUnquoted,
        AfterQuotedValue,
        SelfClosing,
        MarkupDeclaration,
        MarkupDash,
        CommentStart,
        CommentStartDash,
        Comment,
        BogusComment,
        RawText,
        RawTextLessThan,
        RawTextEndTagName,
        PlainText, // everything to the end of the page
    };

    State m_state = Data;
    bool m_holding = false; // the bytes since '<' are in m_tag, not yet passed on
    bool m_bodyTag = false; // ... and they are a start tag of m_heldName
    bool m_watchMeta = false;
    bool m_sawFrameset = false;
    QByteArrayView m_heldName; // "body" or "meta" while holding
    bool m_endTag = false;
    bool m_recordingAttribute = false; // the last of m_tag.attributes is being read
    char m_name[10] = {}; // the tag name, lower-cased, as far as it fits
    qsizetype m_nameLength = 0; // the whole name's length
    QByteArrayView m_rawTextName; // the end tag that closes raw text (a literal)
    qsizetype m_rawMatched = 0;
    int m_dashes = 0;
    bool m_bang = false;
    BodyTag m_tag;
};

// The kind of the first body start tag in item, a line read on its own; Plain when it has none.
ItemKind classifyItem(QByteArrayView item);
// The tag with its background attribute's value replaced by value (attribute text in the page's
// encoding, see PageEncoding::attributeText). The value keeps its quote style; an unquoted one
// gets double quotes when the new value needs them.
QByteArray replaceBackgroundValue(const BodyTag &tag, QByteArrayView value);
// The tag with ' background="value" ' inserted right after "<body".
QByteArray insertBackgroundAttribute(const BodyTag &tag, QByteArrayView value);
QByteArray rewriteBodyTag(const BodyTag &tag, QByteArrayView value);
// item, a line read on its own, with every body start tag in it rewritten.
QByteArray rewriteItem(QByteArrayView item, QByteArrayView value);

} // namespace quilvane
