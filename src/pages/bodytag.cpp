/*
 * Scans an HTML page's bytes, which may arrive in pieces, with a state machine that follows
 * browser tokenising. Every byte goes to a sink in order, and only a possible body start tag (or a
 * meta start tag, when watched) is held back from its '<' until its '>' or until it proves to be
 * something else. While not holding, feed keeps the bytes in place and hands them on in runs:
 * before a held tag starts and at the end of each piece. Held bytes build up in m_tag, with
 * attribute offsets counted from the tag's '<'. A finished body tag goes to bodyTag with its first
 * background attribute located, and a meta tag is copied and then passed to metaTag. finish ends a
 * page and resets the scanner; the free functions rebuild a body tag around a new background value
 * and run one scanner over a single item.
 */
#include "pages/bodytag.h"

#include <cstring>

namespace quilvane {

namespace {
char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// lower must already be lower-case, because only bytes is folded: "BODY" matches "body", but
// nothing would ever match "Body".
bool equalsAsciiCaseless(QByteArrayView bytes, QByteArrayView lower)
{
    if (bytes.size() != lower.size())
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (asciiLower(bytes[i]) != lower[i])
            return false;
    }
    return true;
}

// "<body" followed by a blank, '/' or '>'; p holds at least six bytes.
bool isBodyStartTag(const char *p)
{
    // p[0] is the '<', so the name is p[1] to p[4] and p[5] is the delimiter: "<BODY>" and
    // "<body/" match, "<bodyx" does not.
    return equalsAsciiCaseless(QByteArrayView(p + 1, 4), "body")
        && (isBlank(p[5]) || p[5] == '/' || p[5] == '>');
}

// "<meta" followed by a blank or '/' (a meta tag without attributes declares nothing).
bool isMetaStartTag(const char *p)
{
    return equalsAsciiCaseless(QByteArrayView(p + 1, 4), "meta") && (isBlank(p[5]) || p[5] == '/');
}

// The element whose content is text up to its end tag, as a literal; empty for any other.
// <plaintext> has no end tag and is handled apart.
QByteArrayView rawTextElement(QByteArrayView name)
{
    // The sizes are already equal by the switch, so memcmp compares the whole name. The literal is
    // returned rather than name, so the view stays valid after m_name is overwritten by later
    // tags.
    const auto is = [&](QByteArrayView element) {
        return std::memcmp(name.data(), element.data(), size_t(element.size())) == 0
            ? element
            : QByteArrayView();
    };
    // The length picks the candidates and the first letter splits a pair; memcmp still checks
    // every byte, so "sxyle" gives an empty view.
    switch (name.size()) {
    case 3:
        return is("xmp");
    case 5:
        return name[0] == 's' ? is("style") : is("title");
    case 6:
        return name[0] == 's' ? is("script") : is("iframe");
    case 7:
        return is("noembed");
    case 8:
        return name[0] == 't' ? is("textarea") : is("noframes");
    default:
        return {};
    }
}

// An unquoted attribute value ends at these; an empty value cannot be written unquoted either.
bool needsQuotes(QByteArrayView value)
{
    if (value.isEmpty())
        return true;
    for (char c : value) {
        if (isBlank(c) || c == '"' || c == '\'' || c == '=' || c == '<' || c == '>' || c == '`')
            return true;
    }
    return false;
}

// Only the chosen quote is turned into a reference, since only that character could end the value:
// a"b with '"' gives "a&quot;b", and the other quote kind stays literal.
QByteArray quoted(QByteArrayView value, char quote)
{
    QByteArray result;
    result.reserve(value.size() + 2);
    result += quote;
    for (char c : value) {
        if (c == quote)
            result += quote == '"' ? "&quot;" : "&#39;";
        else
            result += c;
    }
    result += quote;
    return result;
}

// Collects the rewritten page and remembers the kind of the first body tag only; every body tag is
// rewritten with m_value, which is a view, so the caller's bytes must outlive the sink.
class CollectingSink : public BodyTagSink
{
public:
    explicit CollectingSink(QByteArrayView value)
        : m_value(value)
    { }
    bool copy(QByteArrayView bytes) override
    {
        output += bytes;
        return true;
    }
    bool bodyTag(const BodyTag &tag) override
    {
        if (!found) {
            found = true;
            kind = tag.kind();
        }
        output += rewriteBodyTag(tag, m_value);
        return true;
    }

    QByteArray output;
    bool found = false;
    ItemKind kind = ItemKind::Plain;

private:
    QByteArrayView m_value;
};
} // namespace

// Offsets index into bytes; "" covers both a missing background attribute and one written without
// '='.
QByteArrayView BodyTag::backgroundValue() const
{
    if (valueBegin < 0)
        return QByteArrayView("");
    return QByteArrayView(bytes).sliced(valueBegin, valueEnd - valueBegin);
}

// i must be a valid index into attributes.
QByteArrayView BodyTag::attributeName(qsizetype i) const
{
    const Attribute &a = attributes.at(i);
    return QByteArrayView(bytes).sliced(a.nameBegin, a.nameEnd - a.nameBegin);
}

QByteArrayView BodyTag::attributeValue(qsizetype i) const
{
    const Attribute &a = attributes.at(i);
    if (a.valueBegin < 0)
        return QByteArrayView("");
    return QByteArrayView(bytes).sliced(a.valueBegin, a.valueEnd - a.valueBegin);
}

bool BodyTagScanner::feed(QByteArrayView bytes, BodyTagSink &sink)
{
    const char *const p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    // The first byte of this piece not yet handed to the sink while nothing is held.
    qsizetype copyFrom = 0; // while holding, always equal to i

    // An empty or already passed range sends nothing; copyFrom moves to end either way.
    const auto flushTo = [&](qsizetype end) {
        const bool ok = end <= copyFrom || sink.copy(bytes.sliced(copyFrom, end - copyFrom));
        copyFrom = end;
        return ok;
    };
    const auto release = [&] { return !m_holding || releaseHeld(sink); };
    // While not holding, taken bytes stay in place for a later flushTo; while holding they are
    // appended to m_tag.
    const auto take = [&](qsizetype count) {
        i += count;
        if (!m_holding)
            return true;
        // Moved before holdBytes so that, if the held tag overflows and is released, a later
        // flushTo starts after these bytes instead of sending them a second time.
        copyFrom = i;
        return holdBytes(QByteArrayView(p + i - count, count), sink);
    };
    // Where the next taken byte will land in m_tag.bytes, so read before take it gives the offset
    // of the current character.
    const auto offset = [&] { return m_tag.bytes.size(); };
    const auto recording = [&] { return m_holding && m_bodyTag && m_recordingAttribute; };
    const auto current = [&]() -> BodyTag::Attribute & { return m_tag.attributes.last(); };
    // Attributes are recorded only inside a held body or meta tag; those of any other tag are
    // stepped over.
    const auto startAttribute = [&] {
        m_recordingAttribute = m_holding && m_bodyTag;
        if (m_recordingAttribute) {
            m_tag.attributes.append(BodyTag::Attribute());
            current().nameBegin = offset();
        }
    };
    const auto endAttributeName = [&] {
        if (recording())
            current().nameEnd = offset();
    };
    // Called after the tag's '>' was taken.
    const auto endTag = [&] {
        bool ok = true;
        if (m_holding && m_bodyTag) {
            // m_heldName distinguishes the two kinds of held tag; a meta tag is only held when
            // watching is on.
            if (m_heldName == "body") {
                // Only the attribute named exactly "background" counts, and only its first
                // occurrence.
                for (qsizetype k = 0; k < m_tag.attributes.size(); ++k) {
                    if (equalsAsciiCaseless(m_tag.attributeName(k), "background")) {
                        const BodyTag::Attribute &a = m_tag.attributes.at(k);
                        // The tag's own fields copy the first matching attribute so that rewriting
                        // needs no search; with none, they stay -1 and the tag counts as having no
                        // background.
                        m_tag.nameBegin = a.nameBegin;
                        m_tag.nameEnd = a.nameEnd;
                        m_tag.valueBegin = a.valueBegin;
                        m_tag.valueEnd = a.valueEnd;
                        m_tag.quote = a.quote;
                        break;
                    }
                }
                ok = sink.bodyTag(m_tag);
            } else {
                // The meta tag's bytes go out unchanged before metaTag, keeping the page in order;
                // a false result from either call makes feed stop.
                ok = sink.copy(m_tag.bytes) && sink.metaTag(m_tag);
            }
            // Reset before afterTag, which still reads m_name and m_endTag, so a held tag leaves
            // no state behind.
            m_holding = false;
            m_bodyTag = false;
            m_tag = BodyTag();
        } else {
            ok = release();
        }
        // Switches to raw text after start tags like <script>, and to plain text after
        // <plaintext>.
        afterTag();
        return ok;
    };

    while (i < n) {
        // Fast path for a tag that is not held; it relies on the attribute states lying together
        // in the enum.
        if (!m_holding && m_state >= BeforeAttributeName && m_state <= SelfClosing) {
            i = skipAttributes(p, i, n);
            continue;
        }
        const char c = p[i];
        bool ok = true;
        switch (m_state) {
        case Data: {
            const void *found = std::memchr(p + i, '<', size_t(n - i));
            if (!found) {
                i = n;
                break;
            }
            const qsizetype at = static_cast<const char *>(found) - p;
            m_endTag = false;
            // "<div>" is never held. With fewer than six bytes left the tag cannot be judged yet,
            // so it is held: "<bo" at the end of a piece waits for "dy>" in the next.
            if (n - at >= 6 && !isBodyStartTag(p + at)
                && !(m_watchMeta && isMetaStartTag(p + at))) {
                // Not a body tag: no need to hold anything back.
                i = at + 1;
                m_state = TagOpen;
                break;
            }
            // Text before the '<' goes out first so the sink sees bytes in page order.
            ok = flushTo(at);
            m_holding = true;
            m_tag = BodyTag();
            i = at;
            copyFrom = at;
            take(1);
            m_state = TagOpen;
            break;
        }
        case TagOpen:
            if (isAsciiLetter(c)) {
                startName(c);
                take(1);
                // The first letter picks the only name worth holding; any other tag is released
                // right away, so it costs no buffering.
                if (m_name[0] == 'b')
                    m_heldName = "body";
                else if (m_name[0] == 'm' && m_watchMeta)
                    m_heldName = "meta";
                else
                    ok = release();
                m_state = TagName;
            } else if (c == '!') {
                ok = release() && take(1);
                m_state = MarkupDeclaration;
            } else if (c == '/') {
                ok = release() && take(1);
                m_state = EndTagOpen;
            } else if (c == '?') {
                // The '?' is not taken: the search for '>' in BogusComment starts on it.
                ok = release();
                m_state = BogusComment;
            } else {
                // Not a tag: the '<' was already taken as text, and this character is read again
                // in Data.
                ok = release();
                m_state = Data;
            }
            break;
        case EndTagOpen:
            if (isAsciiLetter(c)) {
                m_endTag = true;
                startName(c);
                take(1);
                m_state = TagName;
            } else if (c == '>') {
                take(1);
                m_state = Data;
            } else {
                // "</" followed by a non-letter is a bogus comment starting at this character.
                m_state = BogusComment;
            }
            break;
        case TagName:
            if (isBlank(c) || c == '/' || c == '>') {
                // Only the exact name counts: "<bod>" is released here, since its name "bod" is
                // only a prefix of "body".
                if (m_holding && !m_endTag && name() == m_heldName)
                    m_bodyTag = true;
                else
                    ok = release();
                // Cleared so no attribute of an earlier tag keeps recording.
                m_recordingAttribute = false;
                if (ok)
                    ok = take(1);
                if (c == '>')
                    ok = ok && endTag();
                else
                    m_state = isBlank(c) ? BeforeAttributeName : SelfClosing;
            } else {
                // Letters beyond the buffer are counted but not stored; name() then matches
                // nothing.
                if (m_nameLength < qsizetype(sizeof m_name))
                    m_name[m_nameLength] = asciiLower(c);
                ++m_nameLength;
                ok = take(1);
                // Released as soon as the name leaves the held name: "<bx" is passed on after the
                // 'x'.
                if (m_holding && !m_heldName.startsWith(name()))
                    ok = release();
            }
            break;
        case BeforeAttributeName:
        case AfterAttributeName:
            if (isBlank(c)) {
                ok = take(1);
            } else if (c == '/') {
                ok = take(1);
                m_state = SelfClosing;
            } else if (c == '>') {
                ok = take(1) && endTag();
            } else if (c == '=' && m_state == AfterAttributeName) {
                ok = take(1);
                m_state = BeforeAttributeValue;
            } else {
                // '=' right at the start of a name belongs to the name.
                startAttribute();
                ok = take(1);
                m_state = AttributeName;
            }
            break;
        case AttributeName:
            if (isBlank(c) || c == '/' || c == '>' || c == '=') {
                endAttributeName();
                ok = take(1);
                if (c == '>')
                    ok = ok && endTag();
                else
                    m_state = c == '=' ? BeforeAttributeValue
                        : c == '/'     ? SelfClosing
                                       : AfterAttributeName;
            } else {
                ok = take(1);
            }
            break;
        case BeforeAttributeValue:
            if (isBlank(c)) {
                ok = take(1);
            } else if (c == '"' || c == '\'') {
                ok = take(1);
                // valueBegin is set after the quote was taken, so the recorded value excludes it.
                if (recording()) {
                    current().valueBegin = offset();
                    current().quote = c;
                }
                m_state = c == '"' ? ValueDoubleQuoted : ValueSingleQuoted;
            } else if (c == '>') {
                // "<body background=>" records an empty value with begin equal to end, not -1, so
                // a rewrite puts the new value between '=' and '>'.
                if (recording())
                    current().valueBegin = current().valueEnd = offset();
                ok = take(1) && endTag();
            } else {
                // Not taken: ValueUnquoted reads this character again as the value's first.
                if (recording())
                    current().valueBegin = offset();
                m_state = ValueUnquoted;
            }
            break;
        case ValueDoubleQuoted:
        case ValueSingleQuoted: {
            const char quote = m_state == ValueDoubleQuoted ? '"' : '\'';
            // With no closing quote in this piece, the rest is taken and the value carries on into
            // the next piece.
            const void *found = std::memchr(p + i, quote, size_t(n - i));
            if (!found) {
                ok = take(n - i);
                break;
            }
            // The value ends before its closing quote, which is taken only after valueEnd is set.
            ok = take(static_cast<const char *>(found) - (p + i));
            if (recording())
                current().valueEnd = offset();
            ok = ok && take(1);
            m_state = AfterQuotedValue;
            break;
        }
        case ValueUnquoted:
            if (isBlank(c) || c == '>') {
                if (recording())
                    current().valueEnd = offset();
                ok = take(1);
                if (c == '>')
                    ok = ok && endTag();
                else
                    m_state = BeforeAttributeName;
            } else {
                ok = take(1);
            }
            break;
        case AfterQuotedValue:
            if (isBlank(c)) {
                ok = take(1);
                m_state = BeforeAttributeName;
            } else if (c == '/') {
                ok = take(1);
                m_state = SelfClosing;
            } else if (c == '>') {
                ok = take(1) && endTag();
            } else {
                // In a="x"b the 'b' is read again as the start of a new attribute.
                m_state = BeforeAttributeName;
            }
            break;
        case SelfClosing:
            if (c == '>')
                ok = take(1) && endTag();
            else
                m_state = BeforeAttributeName;
            break;
        // take's result is not checked here: holding was released at the '!', so take cannot fail,
        // as in all comment and raw-text states.
        case MarkupDeclaration:
            if (c == '-') {
                take(1);
                m_state = MarkupDash;
            } else {
                m_state = BogusComment;
            }
            break;
        case MarkupDash:
            if (c == '-') {
                take(1);
                m_state = CommentStart;
            } else {
                m_state = BogusComment;
            }
            break;
        case CommentStart:
        case CommentStartDash:
            // "<!-->" ends in CommentStart and "<!--->" in CommentStartDash; "<!----" enters
            // Comment with two dashes already counted.
            if (c == '-' && m_state == CommentStart) {
                take(1);
                m_state = CommentStartDash;
            } else if (c == '-' || c == '>') {
                // "<!-->" and "<!--->" are whole comments; "<!---" starts the end.
                take(1);
                m_state = c == '>' ? Data : Comment;
                m_dashes = 2;
                m_bang = false;
            } else {
                m_dashes = 0;
                m_bang = false;
                m_state = Comment;
            }
            break;
        case Comment:
            // Ends at "-->" or "--!>".
            if (c == '-') {
                // The run is capped at two so "--->" ends the comment. After "--!", a dash starts
                // a new run: "--!-->" ends only at the final '>'.
                m_dashes = m_bang ? 1 : qMin(m_dashes + 1, 2);
                m_bang = false;
            } else if (c == '!' && m_dashes == 2 && !m_bang) {
                m_bang = true;
            } else if (c == '>' && m_dashes == 2) {
                m_state = Data;
            } else {
                m_dashes = 0;
                m_bang = false;
            }
            take(1);
            break;
        case BogusComment: {
            const void *found = std::memchr(p + i, '>', size_t(n - i));
            if (!found) {
                take(n - i);
                break;
            }
            take(static_cast<const char *>(found) - (p + i) + 1);
            m_state = Data;
            break;
        }
        case RawText: {
            const void *found = std::memchr(p + i, '<', size_t(n - i));
            if (!found) {
                take(n - i);
                break;
            }
            // The '<' is taken too; RawTextLessThan then looks at the byte after it.
            take(static_cast<const char *>(found) - (p + i) + 1);
            m_state = RawTextLessThan;
            break;
        }
        case RawTextLessThan:
            if (c == '/') {
                take(1);
                m_rawMatched = 0;
                m_state = RawTextEndTagName;
            } else {
                // Not taken, so in "<</script>" the second '<' is found again by RawText.
                m_state = RawText;
            }
            break;
        case RawTextEndTagName:
            if (m_rawMatched < m_rawTextName.size()) {
                // m_rawTextName is lower-case, so "</SCRIPT>" closes <script> as well.
                if (asciiLower(c) == m_rawTextName[m_rawMatched]) {
                    take(1);
                    ++m_rawMatched;
                } else {
                    m_state = RawText;
                }
            } else if (isBlank(c) || c == '/' || c == '>') {
                // The delimiter is read again in TagName; as an end tag with no stored name it
                // changes no state in afterTag.
                m_endTag = true;
                m_nameLength = 0;
                m_state = TagName;
            } else {
                // "</scripts>" does not close the raw text.
                m_state = RawText;
            }
            break;
        case PlainText:
            take(n - i);
            break;
        }
        if (!ok)
            return false;
    }
    // While holding, copyFrom equals i equals n, so nothing is pending; otherwise the rest of the
    // piece goes out now.
    return m_holding || flushTo(n);
}

bool BodyTagScanner::releaseHeld(BodyTagSink &sink)
{
    if (!m_holding)
        return true;
    m_holding = false;
    m_bodyTag = false;
    const bool ok = sink.copy(m_tag.bytes);
    m_tag = BodyTag();
    return ok;
}

bool BodyTagScanner::holdBytes(QByteArrayView bytes, BodyTagSink &sink)
{
    m_tag.bytes.append(bytes);
    // Once the held bytes exceed maxTagSize they go out unchanged, and the rest of that tag is
    // scanned without holding.
    return m_tag.bytes.size() <= maxTagSize || releaseHeld(sink);
}

void BodyTagScanner::afterLongStartTag()
{
    const QByteArrayView tagName = name();
    if (tagName == QByteArrayView("frameset", 8)) {
        m_sawFrameset = true;
    } else if (tagName == QByteArrayView("plaintext", 9)) {
        m_state = PlainText;
    } else {
        m_rawTextName = rawTextElement(tagName);
        if (!m_rawTextName.isEmpty())
            m_state = RawText;
    }
}

// The attribute states of a tag that is not held back: only where the tag ends matters, so the
// same rules run in a tight loop with nothing recorded.
qsizetype BodyTagScanner::skipAttributes(const char *p, qsizetype i, qsizetype n)
{
    // Runs the attribute rules of feed without recording. It returns just past the tag's '>' after
    // afterTag, or at n with the state kept for the next piece.
    while (i < n) {
        const char c = p[i];
        switch (m_state) {
        case BeforeAttributeName:
            if (c == '/')
                m_state = SelfClosing;
            else if (c == '>')
                return afterTag(), i + 1;
            else if (!isBlank(c))
                m_state = AttributeName; // '=' here starts a name
            ++i;
            break;
        case AttributeName:
        case AfterAttributeName:
            if (c == '/')
                m_state = SelfClosing;
            else if (c == '=')
                m_state = BeforeAttributeValue;
            else if (c == '>')
                return afterTag(), i + 1;
            else
                m_state = isBlank(c) ? AfterAttributeName : AttributeName;
            ++i;
            break;
        case BeforeAttributeValue:
            if (c == '"')
                m_state = ValueDoubleQuoted;
            else if (c == '\'')
                m_state = ValueSingleQuoted;
            else if (c == '>')
                return afterTag(), i + 1;
            else if (!isBlank(c))
                m_state = ValueUnquoted;
            ++i;
            break;
        case ValueDoubleQuoted:
        case ValueSingleQuoted: {
            const void *found
                = std::memchr(p + i, m_state == ValueDoubleQuoted ? '"' : '\'', size_t(n - i));
            // An open quoted value swallows the rest of the piece and resumes in the next one.
            if (!found)
                return n;
            i = static_cast<const char *>(found) - p + 1;
            m_state = AfterQuotedValue;
            break;
        }
        case ValueUnquoted:
            if (c == '>')
                return afterTag(), i + 1;
            if (isBlank(c))
                m_state = BeforeAttributeName;
            ++i;
            break;
        case AfterQuotedValue:
        case SelfClosing:
            if (c == '>')
                return afterTag(), i + 1;
            if (m_state == AfterQuotedValue && (isBlank(c) || c == '/')) {
                m_state = c == '/' ? SelfClosing : BeforeAttributeName;
                ++i;
            } else {
                m_state = BeforeAttributeName; // taken again there
            }
            break;
        default:
            return i;
        }
    }
    return i;
}

// Held bytes go out as written. The scanner is then reset for another page, keeping the watch
// setting and the frameset flag.
bool BodyTagScanner::finish(BodyTagSink &sink)
{
    // A tag still open at the end of the page is not a tag: its bytes go out unchanged.
    const bool ok = !m_holding || sink.copy(m_tag.bytes);
    const bool watchMeta = m_watchMeta;
    const bool sawFrameset = m_sawFrameset;
    *this = BodyTagScanner();
    m_watchMeta = watchMeta;
    m_sawFrameset = sawFrameset;
    return ok;
}

QByteArray replaceBackgroundValue(const BodyTag &tag, QByteArrayView value)
{
    const QByteArrayView bytes(tag.bytes);
    // <body background> becomes <body background="v">, the '=' and quoted value inserted right
    // after the name.
    if (tag.valueBegin < 0) {
        // "background" with no value at all.
        return bytes.first(tag.nameEnd).toByteArray() + '=' + quoted(value, '"')
            + bytes.sliced(tag.nameEnd).toByteArray();
    }
    QByteArray written;
    // The old quote stays in place, so only the new value is written, with its matching quote
    // escaped: with '\'' the value it's becomes it&#39;s.
    if (tag.quote != 0)
        written = quoted(value, tag.quote).sliced(1).chopped(1);
    else
        written = needsQuotes(value) ? quoted(value, '"') : value.toByteArray();
    return bytes.first(tag.valueBegin).toByteArray() + written
        + bytes.sliced(tag.valueEnd).toByteArray();
}

QByteArray insertBackgroundAttribute(const BodyTag &tag, QByteArrayView value)
{
    const QByteArrayView bytes(tag.bytes);
    // The first five bytes are "<body" in the page's letter case, since a held body tag matched
    // exactly four name letters after its '<'. For example, "<body>" becomes <body background="v"
    // >.
    return bytes.first(5).toByteArray() + " background=" + quoted(value, '"') + ' '
        + bytes.sliced(5).toByteArray();
}

QByteArray rewriteBodyTag(const BodyTag &tag, QByteArrayView value)
{
    return tag.hasBackground() ? replaceBackgroundValue(tag, value)
                               : insertBackgroundAttribute(tag, value);
}

ItemKind classifyItem(QByteArrayView item)
{
    // No value is given, because only the kind of the first body tag is read back.
    CollectingSink sink({});
    BodyTagScanner scanner;
    scanner.feed(item, sink);
    scanner.finish(sink);
    return sink.kind;
}

QByteArray rewriteItem(QByteArrayView item, QByteArrayView value)
{
    CollectingSink sink(value);
    BodyTagScanner scanner;
    scanner.feed(item, sink);
    scanner.finish(sink);
    return sink.output;
}

} // namespace quilvane
