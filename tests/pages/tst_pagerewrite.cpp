/*
 * Tests the byte-level rewrite engine in four ways. It runs rewritePageBytes against a table of
 * pages with their expected bytes and old backgrounds, runs rewriteStream with a read or a write
 * failing partway, checks that bytes outside body tags and line ends come through, and checks the
 * single-item rule of classifyItem and rewriteItem. Each table row is rewritten once for every
 * size in pieceSizes. It is then rewritten again behind pageReadSize - 1 blanks, in blocks of 7
 * and 4096 bytes, so each row also checks that the way the input is cut does not change the
 * output. FailingDevice serves or accepts bytes up to a chosen offset and then fails, which lets
 * pipelineFailures place the fault where it wants.
 */
#include "pages/bodytag.h"
#include "pages/pagerewriter.h"

#include <QBuffer>
#include <QtTest>

#include <cstring>

using namespace quilvane;

// The rewriting engine on bytes: every page goes through the streaming path, cut into pieces
// of several sizes, and must come out the same whatever the cut.
class PageRewriteTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rewrite_data();
    void rewrite();
    void pipelineFailures_data();
    void pipelineFailures();
    void bytesOutsideBodyTagsStay_data();
    void bytesOutsideBodyTagsStay();
    void lineRule_data();
    void lineRule();
};

namespace {
// Each row is rewritten at every one of these sizes; pieces of 1 cut between every pair of bytes.
const qsizetype pieceSizes[] = { 0, 1, 2, 3, 7, 64 };
}

void PageRewriteTest::rewrite_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QStringList>("old");

    // old lists the old background of each body tag in page order, with an empty string for a tag
    // that had none; rewrite compares bodyTags with its size, so none means no body tag was found.
    const QStringList none;
    const QStringList noBackground { QString() };

    // The four forms every old page uses.
    QTest::newRow("bare body tag gets the attribute and one blank")
        << QByteArray("<body>") << "bj2000.gif" << QByteArray("<body background=\"bj2000.gif\" >")
        << noBackground;
    // The tag name is followed by the inserted attribute and a blank, and the blank that already
    // stood before BGCOLOR stays, so two blanks result; a bare tag shows the single blank before
    // ">".
    QTest::newRow("insertion leaves two blanks before the next attribute")
        << QByteArray("<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\">") << "bj2000.jpg"
        << QByteArray("<BODY background=\"bj2000.jpg\"  BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\">")
        << noBackground;
    QTest::newRow("a value with a folder is replaced whole")
        << QByteArray("<body background=\"images/old.jpg\" text=\"#000000\">") << "index.gif"
        << QByteArray("<body background=\"index.gif\" text=\"#000000\">")
        << QStringList { "images/old.jpg" };
    QTest::newRow("the attribute keeps its letter case")
        << QByteArray("<BODY BACKGROUND=\"old.jpg\">") << "bj2000.gif"
        << QByteArray("<BODY BACKGROUND=\"bj2000.gif\">") << QStringList { "old.jpg" };
    // Only a tag named body is rewritten; the word background alone in a style rule is plain text.
    QTest::newRow("a style rule is not a body tag")
        << QByteArray("td { background: #fff }") << "a.gif" << QByteArray("td { background: #fff }")
        << none;
    QTest::newRow("text without a body tag") << QByteArray("<p>no body here</p>") << "a.gif"
                                             << QByteArray("<p>no body here</p>") << none;
    QTest::newRow("empty page") << QByteArray() << "a.gif" << QByteArray() << none;

    // Lines, blanks and line ends stay as they were.
    QTest::newRow("leading blanks and CR LF are kept")
        << QByteArray("<html>\r\n   <body>\r\n</html>") << "a.gif"
        << QByteArray("<html>\r\n   <body background=\"a.gif\" >\r\n</html>") << noBackground;
    QTest::newRow("every body tag of the page")
        << QByteArray("<body>\n<p>x</p>\n<BODY background=\"b.gif\">\n") << "n.gif"
        << QByteArray("<body background=\"n.gif\" >\n<p>x</p>\n<BODY background=\"n.gif\">\n")
        << QStringList { QString(), "b.gif" };
    QTest::newRow("html and body on one line")
        << QByteArray("<html><body bgcolor=white>") << "a.gif"
        << QByteArray("<html><body background=\"a.gif\"  bgcolor=white>") << noBackground;
    // The insertion goes right after the name, and the tab is kept after it, as a blank would be.
    QTest::newRow("a tab ends the tag name")
        << QByteArray("<Body\tbgcolor=white>") << "a.gif"
        << QByteArray("<Body background=\"a.gif\" \tbgcolor=white>") << noBackground;
    // The insertion comes before the slash, which stays.
    QTest::newRow("self-closing body tag")
        << QByteArray("<body/>") << "a.gif" << QByteArray("<body background=\"a.gif\" />")
        << noBackground;
    QTest::newRow("bodyx is another tag")
        << QByteArray("<bodyx><bodies>") << "a.gif" << QByteArray("<bodyx><bodies>") << none;
    QTest::newRow("end tag") << QByteArray("</body></BODY >") << "a.gif"
                             << QByteArray("</body></BODY >") << none;

    // Attributes as a browser reads them.
    QTest::newRow("single quotes are kept")
        << QByteArray("<body background='old.gif'>") << "a.gif"
        << QByteArray("<body background='a.gif'>") << QStringList { "old.gif" };
    QTest::newRow("unquoted value stays unquoted")
        << QByteArray("<body background=old.gif text=black>") << "a.gif"
        << QByteArray("<body background=a.gif text=black>") << QStringList { "old.gif" };
    // A name holding an equals sign gets double quotes, while a.gif in the row above stays
    // unquoted.
    QTest::newRow("unquoted value is quoted when the name needs it")
        << QByteArray("<body background=old.gif>") << "my=pic.gif"
        << QByteArray("<body background=\"my=pic.gif\">") << QStringList { "old.gif" };
    QTest::newRow("blanks around the equals sign")
        << QByteArray("<body background = \"old.gif\">") << "a.gif"
        << QByteArray("<body background = \"a.gif\">") << QStringList { "old.gif" };
    QTest::newRow("mixed letter case")
        << QByteArray("<body BackGround=\"old.gif\">") << "a.gif"
        << QByteArray("<body BackGround=\"a.gif\">") << QStringList { "old.gif" };
    QTest::newRow("empty value is replaced")
        << QByteArray("<body background=\"\">") << "a.gif"
        << QByteArray("<body background=\"a.gif\">") << noBackground;
    // A bare attribute name gets an equals sign and a quoted value, and it is reported as having
    // no background.
    QTest::newRow("attribute without a value")
        << QByteArray("<body background>") << "a.gif" << QByteArray("<body background=\"a.gif\">")
        << noBackground;
    // An empty unquoted value gets the new name unquoted and counts as no old background.
    QTest::newRow("equals sign and nothing after it")
        << QByteArray("<body background=>") << "a.gif" << QByteArray("<body background=a.gif>")
        << noBackground;
    // Only the first background attribute is changed and reported; the later one keeps b.gif.
    QTest::newRow("the first of repeated attributes counts")
        << QByteArray("<body background=\"a.gif\" BACKGROUND=\"b.gif\">") << "n.gif"
        << QByteArray("<body background=\"n.gif\" BACKGROUND=\"b.gif\">")
        << QStringList { "a.gif" };
    QTest::newRow("background-color in a style is not the attribute")
        << QByteArray("<body style=\"background-color:red\">") << "a.gif"
        << QByteArray("<body background=\"a.gif\"  style=\"background-color:red\">")
        << noBackground;
    QTest::newRow("class name and data attribute are not the attribute")
        << QByteArray("<body class=background data-background=\"x.gif\">") << "a.gif"
        << QByteArray("<body background=\"a.gif\"  class=background data-background=\"x.gif\">")
        << noBackground;
    // The value is found by its attribute, not by searching for the old text, so the title keeps
    // old.gif.
    QTest::newRow("old value standing earlier in the tag")
        << QByteArray("<body title=\"old.gif\" background=\"old.gif\">") << "a.gif"
        << QByteArray("<body title=\"old.gif\" background=\"a.gif\">") << QStringList { "old.gif" };
    // A > inside quotes does not end the tag, so the attribute after it is still found.
    QTest::newRow("greater-than sign inside a quoted value")
        << QByteArray("<body onload=\"if (a>b) go()\" background=\"old.gif\">") << "a.gif"
        << QByteArray("<body onload=\"if (a>b) go()\" background=\"a.gif\">")
        << QStringList { "old.gif" };
    // Inside double quotes the double quote becomes &quot;, inside single quotes the single quote
    // becomes &#39;, and & becomes &amp; in both; the other kind of quote is left as it is.
    QTest::newRow("quote and ampersand in the new name are escaped")
        << QByteArray("<body><body background='x'>") << "a\"b'&c.gif"
        << QByteArray(
               "<body background=\"a&quot;b'&amp;c.gif\" ><body background='a\"b&#39;&amp;c.gif'>")
        << QStringList { QString(), "x" };
    // The value is a URL reference: what would change the file it names is percent-encoded.
    const struct
    {
        const char *row;
        const char *name;
        const char *value;
    } references[] = {
        { "a hash, which starts a fragment", "a#b.gif", "a%23b.gif" },
        { "a question mark, which starts a query", "?.gif", "%3F.gif" },
        { "a percent sign, which starts an escape", "%41.gif", "%2541.gif" },
        { "a leading blank, which a browser strips", " lead.gif", "%20lead.gif" },
        { "a tab", "a\tb.gif", "a%09b.gif" },
        { "a line break", "a\nb.gif", "a%0Ab.gif" },
        { "a backslash, a separator to a browser", "a\\b.gif", "a%5Cb.gif" },
        { "an ampersand stays escaped as markup", "a&b#c.gif", "a&amp;b%23c.gif" },
    };
    // Each name goes into a bare body tag, so the expected bytes are the percent-encoded value
    // followed by the usual blank before >.
    for (const auto &reference : references)
        QTest::addRow("a reference: %s", reference.row)
            << QByteArray("<body>") << QString::fromUtf8(reference.name)
            << QByteArray("<body background=\"") + reference.value + "\" >" << noBackground;
    // The old value is reported decoded: &amp; and the numeric reference become the characters
    // they name.
    QTest::newRow("character references in the old value are resolved")
        << QByteArray("<body background=\"a&amp;b&#46;gif\">") << "n.gif"
        << QByteArray("<body background=\"n.gif\">") << QStringList { "a&b.gif" };

    // A tag over several lines is one tag.
    QTest::newRow("attribute on a later line is replaced, none added")
        << QByteArray("<body\n  bgcolor=white\n  background=\"old.gif\">\n<p>") << "a.gif"
        << QByteArray("<body\n  bgcolor=white\n  background=\"a.gif\">\n<p>")
        << QStringList { "old.gif" };
    // The insertion stays on the first line, before the CR LF, so the line count and the line ends
    // are kept.
    QTest::newRow("tag over two CR LF lines without the attribute")
        << QByteArray("<body\r\nbgcolor=white>\r\n") << "a.gif"
        << QByteArray("<body background=\"a.gif\" \r\nbgcolor=white>\r\n") << noBackground;
    // A tag with no closing > by the end of the page is passed through and not counted.
    QTest::newRow("a tag open at the end of the page is left alone")
        << QByteArray("<p>\n<body bgcolor=\"white") << "a.gif"
        << QByteArray("<p>\n<body bgcolor=\"white") << none;

    // The title value alone is maxTagSize bytes, so the whole tag is longer than maxTagSize; it
    // passes unchanged and is not counted.
    const QByteArray endless
        = "<body title=\"" + QByteArray(BodyTagScanner::maxTagSize, 'x') + "\">";
    QTest::newRow("a tag longer than any real one is passed on unchanged")
        << endless + "<p>"
        << "a.gif" << endless + "<p>" << none;

    // Places where "<body" is not a tag.
    QTest::newRow("comment") << QByteArray("<!-- <body> -->\n<body>") << "a.gif"
                             << QByteArray("<!-- <body> -->\n<body background=\"a.gif\" >")
                             << noBackground;
    // The comment runs until -->; a -- inside it does not end it, and the extra dash before -->
    // does not stop the match.
    QTest::newRow("comment over lines with extra dashes")
        << QByteArray("<!---\n<body>\n-- still --->\n<body>") << "a.gif"
        << QByteArray("<!---\n<body>\n-- still --->\n<body background=\"a.gif\" >") << noBackground;
    // <!--> is a whole comment, so the body tag right after it is real.
    QTest::newRow("empty comment ends at once")
        << QByteArray("<!--><body>") << "a.gif" << QByteArray("<!--><body background=\"a.gif\" >")
        << noBackground;
    // The script ends at </SCRIPT > despite the capitals and the blank; only the tag after it is
    // rewritten.
    QTest::newRow("script")
        << QByteArray("<script>document.write('<body>');</SCRIPT ><body>") << "a.gif"
        << QByteArray("<script>document.write('<body>');</SCRIPT ><body background=\"a.gif\" >")
        << noBackground;
    // </scripts> is not the end tag, so the script runs to the real </script> and the body inside
    // it is text.
    QTest::newRow("script end tag must be complete")
        << QByteArray("<script>x='</scripts><body>'</script>") << "a.gif"
        << QByteArray("<script>x='</scripts><body>'</script>") << none;
    QTest::newRow("style, textarea and title")
        << QByteArray("<style>/*<body>*/</style><textarea><body></textarea><title><body></title>")
        << "a.gif"
        << QByteArray("<style>/*<body>*/</style><textarea><body></textarea><title><body></title>")
        << none;
    // Every element a browser reads as text; only the tag after it is real.
    for (const char *element : { "xmp", "iframe", "noembed", "noframes", "XMP", "NoFrames" }) {
        // Each of these elements, in any letter case, hides the body tag inside it; only the bare
        // tag after its end tag is rewritten.
        const QByteArray open = QByteArray("<") + element + ">";
        const QByteArray close = QByteArray("</") + element + ">";
        const QByteArray inside = "<body background=\"old.gif\">";
        QTest::addRow("body tag inside %s", element)
            << open + inside + close + "<body>"
            << "a.gif" << open + inside + close + "<body background=\"a.gif\" >" << noBackground;
    }
    // After <plaintext> the rest of the page is text, even past </plaintext>, so no tag is found.
    QTest::newRow("plaintext holds the rest of the page")
        << QByteArray("<plaintext><body background=\"old.gif\"></plaintext><body>") << "a.gif"
        << QByteArray("<plaintext><body background=\"old.gif\"></plaintext><body>") << none;
    // The xmp end tag with a blank before > still closes the element.
    QTest::newRow("xmp end tag with blanks, then a body tag")
        << QByteArray("<xmp><body></xmp ><body>") << "a.gif"
        << QByteArray("<xmp><body></xmp ><body background=\"a.gif\" >") << noBackground;
    // Inside another tag's attribute value, <body> is part of the value.
    QTest::newRow("attribute value of another tag")
        << QByteArray("<a title=\"<body>\">x</a>") << "a.gif"
        << QByteArray("<a title=\"<body>\">x</a>") << none;
    QTest::newRow("doctype") << QByteArray("<!DOCTYPE html>\n<body>") << "a.gif"
                             << QByteArray("<!DOCTYPE html>\n<body background=\"a.gif\" >")
                             << noBackground;

    // Encodings: the name is written in the page's encoding, the rest is never touched.
    QTest::newRow("declared UTF-8")
        << QByteArray("<meta charset=\"utf-8\"><body>") << "首页.gif"
        << QByteArray("<meta charset=\"utf-8\"><body background=\"\xE9\xA6\x96\xE9\xA1\xB5.gif\" >")
        << noBackground;
    // Without a declaration, bytes that are valid UTF-8 make the page UTF-8: the new name is
    // written in UTF-8 and the old one is reported decoded.
    QTest::newRow("undeclared valid UTF-8")
        << QByteArray("<p>\xE4\xB8\xAD</p><body background=\"\xE4\xB8\xAD.gif\">") << "首页.gif"
        << QByteArray("<p>\xE4\xB8\xAD</p><body background=\"\xE9\xA6\x96\xE9\xA1\xB5.gif\">")
        << QStringList { "中.gif" };
    QTest::newRow("UTF-8 byte order mark")
        << QByteArray("\xEF\xBB\xBF<body>") << "首页.gif"
        << QByteArray("\xEF\xBB\xBF<body background=\"\xE9\xA6\x96\xE9\xA1\xB5.gif\" >")
        << noBackground;
    // On a GBK page the blank and the # are percent-encoded, while the other characters stay as
    // GBK bytes rather than percent-encoded UTF-8.
    QTest::newRow("a reference on a GBK page keeps its characters in GBK")
        << QByteArray("<p>\xD6\xD0\xCE\xC4</p><body>") << "首 页#1.gif"
        << QByteArray("<p>\xD6\xD0\xCE\xC4</p><body background=\"\xCA\xD7%20\xD2\xB3%231.gif\" >")
        << noBackground;
    // Undeclared bytes that are not valid UTF-8 are read as GBK, both for the new name and for the
    // old value reported.
    QTest::newRow("undeclared GBK by default")
        << QByteArray("<p>\xD6\xD0\xCE\xC4</p>\r\n<body background=\"\xBE\xC9.gif\">") << "首页.gif"
        << QByteArray("<p>\xD6\xD0\xCE\xC4</p>\r\n<body background=\"\xCA\xD7\xD2\xB3.gif\">")
        << QStringList { "旧.gif" };
    // A declared gb2312 makes the name GBK even though the page's bytes are valid UTF-8.
    QTest::newRow("declared charset wins over the bytes")
        << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
                      "<p>\xE4\xB8\xAD</p><body>")
        << "首页.gif"
        << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
                      "<p>\xE4\xB8\xAD</p><body background=\"\xCA\xD7\xD2\xB3.gif\" >")
        << noBackground;
    // Attribute names and the label match in any letter case, and earlier c and C letters in the
    // page do not stop the declaration from being found.
    QTest::newRow("declaration in capitals after other words with c and C")
        << QByteArray("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; CHARSET=GB2312\">"
                      "<p>c C \xE4\xB8\xAD</p><body>")
        << "首页.gif"
        << QByteArray("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; CHARSET=GB2312\">"
                      "<p>c C \xE4\xB8\xAD</p><body background=\"\xCA\xD7\xD2\xB3.gif\" >")
        << noBackground;
    // Read as GBK, \xB0 with B and \xB1 with b each form one character, so the last attribute's
    // name is not background; the tag gets a new attribute inserted, and the title keeps its
    // value.
    QTest::newRow("GBK trail bytes that are ASCII letters")
        << QByteArray("<p>\xB0"
                      "B\xB1"
                      "b</p><body title=\xB0"
                      "B \xB1"
                      "background=\"x.gif\">")
        << "a.gif"
        << QByteArray("<p>\xB0"
                      "B\xB1"
                      "b</p><body background=\"a.gif\"  title=\xB0"
                      "B \xB1"
                      "background=\"x.gif\">")
        << noBackground;
    // Only a meta tag the tokeniser reads declares the encoding.
    const QByteArray utf8Name = "\xE9\xA6\x96\xE9\xA1\xB5.gif";
    // charset= in text, outside any meta tag, declares nothing; the UTF-8 bytes decide.
    QTest::newRow("charset= in the text of an undeclared UTF-8 page")
        << QByteArray("<p>\xE4\xB8\xAD: charset=big5</p><body>") << "首页.gif"
        << "<p>\xE4\xB8\xAD: charset=big5</p><body background=\"" + utf8Name + "\" >"
        << noBackground;
    // The comment's charset=big5 is skipped, and the meta tag after it counts.
    QTest::newRow("charset= in a comment before the real declaration")
        << QByteArray("<!-- converted from charset=big5 --><meta charset=\"utf-8\"><body>")
        << "首页.gif"
        << "<!-- converted from charset=big5 --><meta charset=\"utf-8\"><body background=\""
            + utf8Name + "\" >"
        << noBackground;
    QTest::newRow("meta tag in a comment")
        << QByteArray("<!-- <meta charset=big5> --><p>\xE4\xB8\xAD</p><body>") << "首页.gif"
        << "<!-- <meta charset=big5> --><p>\xE4\xB8\xAD</p><body background=\"" + utf8Name + "\" >"
        << noBackground;
    QTest::newRow("meta tag in a script")
        << QByteArray("<script>w('<meta charset=big5>')</script>\xE4\xB8\xAD<body>") << "首页.gif"
        << "<script>w('<meta charset=big5>')</script>\xE4\xB8\xAD<body background=\"" + utf8Name
            + "\" >"
        << noBackground;
    QTest::newRow("meta tag in an attribute value")
        << QByteArray("<a title='<meta charset=big5>'>\xE4\xB8\xAD</a><body>") << "首页.gif"
        << "<a title='<meta charset=big5>'>\xE4\xB8\xAD</a><body background=\"" + utf8Name + "\" >"
        << noBackground;
    // A content attribute counts only together with http-equiv; alone it declares nothing.
    QTest::newRow("content without http-equiv declares nothing")
        << QByteArray("<meta content=\"text/html; charset=big5\">\xE4\xB8\xAD<body>") << "首页.gif"
        << "<meta content=\"text/html; charset=big5\">\xE4\xB8\xAD<body background=\"" + utf8Name
            + "\" >"
        << noBackground;
    // Only a declaration before the body tag counts; the meta tag after it leaves the page UTF-8.
    QTest::newRow("a declaration after the body tag is too late")
        << QByteArray("\xE4\xB8\xAD<body><meta charset=big5>") << "首页.gif"
        << "\xE4\xB8\xAD<body background=\"" + utf8Name + "\" ><meta charset=big5>" << noBackground;
    // Blanks inside the quoted label are dropped, and GB2312 in capitals is recognised.
    QTest::newRow("charset attribute with blanks and quotes")
        << QByteArray("<meta charset=' GB2312 '>\xE4\xB8\xAD<body>") << "首页.gif"
        << QByteArray(
               "<meta charset=' GB2312 '>\xE4\xB8\xAD<body background=\"\xCA\xD7\xD2\xB3.gif\" >")
        << noBackground;
    // The charset inside content may be quoted, and http-equiv may come after content, in any
    // letter case.
    QTest::newRow("quoted charset in content, http-equiv after it")
        << QByteArray("<meta content='text/html;charset=\"gbk\"' http-equiv=CONTENT-TYPE><body>")
        << "首页.gif"
        << QByteArray("<meta content='text/html;charset=\"gbk\"' http-equiv=CONTENT-TYPE>"
                      "<body background=\"\xCA\xD7\xD2\xB3.gif\" >")
        << noBackground;
    // An unknown label does not end the search; the gbk of the next meta tag is used.
    QTest::newRow("an unknown label is passed over for the next declaration")
        << QByteArray("<meta charset=no-such-code><meta charset=gbk><body>") << "首页.gif"
        << QByteArray("<meta charset=no-such-code><meta charset=gbk>"
                      "<body background=\"\xCA\xD7\xD2\xB3.gif\" >")
        << noBackground;
    // UTF-16, UTF-32 and UCS-2 labels, in any letter case, count as UTF-8 for writing the name.
    for (const char *label : { "utf-32", "UTF-16LE", "ucs-2", "unicode", "UTF-32BE" }) {
        const QByteArray meta = QByteArray("<meta charset=") + label + ">";
        QTest::addRow("declared %s means UTF-8", label)
            << meta + "<body>"
            << "首页.gif" << meta + "<body background=\"" + utf8Name + "\" >" << noBackground;
    }
    QTest::newRow("UTF-16 in http-equiv means UTF-8")
        << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-16\">"
                      "<body>")
        << "首页.gif"
        << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-16\">"
           "<body background=\""
            + utf8Name + "\" >"
        << noBackground;
    // An unknown label leaves the page undeclared, so its bytes, which are not valid UTF-8, make
    // it GBK.
    QTest::newRow("an unknown label on a GBK page counts as undeclared")
        << QByteArray("<meta charset=x-no-such>\xD6\xD0\xCE\xC4<body>") << "首页.gif"
        << QByteArray("<meta charset=x-no-such>\xD6\xD0\xCE\xC4"
                      "<body background=\"\xCA\xD7\xD2\xB3.gif\" >")
        << noBackground;
    // A utf-7 declaration is set aside as if absent, and the valid UTF-8 bytes decide.
    QTest::newRow("a label the program cannot write pages in counts as undeclared")
        << QByteArray("<meta charset=utf-7>\xE4\xB8\xAD<body>") << "首页.gif"
        << "<meta charset=utf-7>\xE4\xB8\xAD<body background=\"" + utf8Name + "\" >"
        << noBackground;
    // The first character is encoded in Big5; the second, which Big5 lacks, becomes a numeric
    // character reference.
    QTest::newRow("Big5 holds one name, a character reference stands for the other")
        << QByteArray("<meta charset=big5><body>") << "繁简.gif"
        << QByteArray("<meta charset=big5><body background=\"\xC1\x63&#31616;.gif\" >")
        << noBackground;
    QTest::newRow("Shift_JIS")
        << QByteArray("<meta charset=Shift_JIS><body>") << "画像.gif"
        << QByteArray("<meta charset=Shift_JIS><body background=\"\x89\xE6\x91\x9C.gif\" >")
        << noBackground;
}

void PageRewriteTest::rewrite()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, name);
    QFETCH(QByteArray, expected);
    QFETCH(QStringList, old);

    // Every cut must give the same output, the same old values and the same body tag count, with
    // no error.
    for (const qsizetype pieceSize : pieceSizes) {
        PageRewriteInfo info;
        QString error;
        const QByteArray output = rewritePageBytes(page, name, &info, &error, pieceSize);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(output, expected);
        QCOMPARE(info.oldBackgrounds, old);
        // bodyTags counts the body tags found, whether or not they had a background, so it matches
        // the length of old.
        QCOMPARE(info.bodyTags, old.size());
    }

    // Behind a first block of blanks, the page goes through the pipeline of a big page, in
    // blocks of any size, and comes out as the plain rewrite makes it.
    {
        // pageReadSize - 1 blanks push all but the page's first byte past the first pageReadSize
        // bytes, so the row's markup goes through the pipeline of a big page.
        const QByteArray longPage = QByteArray(pageReadSize - 1, ' ') + page;
        PageRewriteInfo plainInfo;
        // The reference is the plain rewrite of this same long page, not the row's expected bytes,
        // which lack the blanks.
        const QByteArray plain = rewritePageBytes(longPage, name, &plainInfo);
        // A small and a large block size must both agree with the plain rewrite, old values
        // included.
        for (const qsizetype block : { 7, 4096 }) {
            PageRewriteInfo info;
            QString error;
            QCOMPARE(rewritePageBytes(longPage, name, &info, &error, 0, block), plain);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(info.oldBackgrounds, plainInfo.oldBackgrounds);
        }
    }
}

namespace {
// Serves a page, then fails: as a disk going bad under a page or a work file.
class FailingDevice : public QIODevice
{
public:
    // failAt is a byte offset: reads fail from that position on, and a write fails once the total
    // written would pass it.
    FailingDevice(const QByteArray &page, qint64 failAt)
        : m_page(page)
        , m_failAt(failAt)
    { }

protected:
    qint64 readData(char *data, qint64 size) override
    {
        if (pos() >= m_failAt)
            return fail();
        // Reads stop at the smaller of the page end and failAt. With a 100-byte page, failAt 60,
        // pos 50 and size 32, n is 10, and the next call, at pos 60, fails; when failAt lies past
        // the page, the end gives 0, the end of data.
        const qint64 n = qMin(size, qMin<qint64>(m_page.size(), m_failAt) - pos());
        std::memcpy(data, m_page.constData() + pos(), size_t(n));
        return n;
    }
    qint64 writeData(const char *, qint64 size) override
    {
        // A write that would take the total past failAt fails whole, taking none of its bytes;
        // written bytes are counted, never stored.
        if (m_written + size > m_failAt)
            return fail();
        m_written += size;
        return size;
    }

private:
    qint64 fail()
    {
        // pipelineFailures expects this message as the result's reason, whichever side failed.
        setErrorString("Input/output error");
        return -1;
    }

    QByteArray m_page;
    qint64 m_failAt;
    qint64 m_written = 0;
};
} // namespace

void PageRewriteTest::pipelineFailures_data()
{
    QTest::addColumn<bool>("reading");
    QTest::addColumn<qsizetype>("block");

    // Each block size, 0 among them, is tried once with the page failing and once with the second
    // output failing.
    for (const qsizetype block : { qsizetype(0), qsizetype(1000), qsizetype(64 * 1024) }) {
        QTest::addRow("the page fails, blocks of %lld", qlonglong(block)) << true << block;
        QTest::addRow("an output fails, blocks of %lld", qlonglong(block)) << false << block;
    }
}

void PageRewriteTest::pipelineFailures()
{
    // Failures past the first block reach the caller, whoever meets them, and nothing hangs.
    QFETCH(bool, reading);
    QFETCH(qsizetype, block);
    QByteArray page;
    // Repeats a 35-byte chunk holding a body tag until the page is at least three times
    // pageReadSize long.
    while (page.size() < 3 * pageReadSize)
        page += "<p>text</p>\r\n<body bgcolor=white>\r\n";
    // The fault's offset, beyond the first pageReadSize bytes.
    const qint64 failAt = pageReadSize + 40 * 1024 + 7;
    // When an output is to fail, the input's limit is one byte past the page, so reading never
    // fails.
    FailingDevice in(page, reading ? failAt : page.size() + 1);
    in.open(QIODevice::ReadOnly);
    QByteArray firstOutput;
    QBuffer good(&firstOutput);
    good.open(QIODevice::WriteOnly);
    // The second output: in the reading case its limit is twice the page's size; otherwise it
    // fails once failAt bytes have been written.
    FailingDevice bad(QByteArray(), reading ? page.size() * 2 : failAt);
    bad.open(QIODevice::WriteOnly);
    RewriteOptions options;
    options.pipelineBlock = block;

    // Two outputs, each paired with the name in the same position.
    const RewriteResult result = rewriteStream(in, { &good, &bad }, { "a.gif", "b.gif" }, options);

    QCOMPARE(result.failure, reading ? RewriteFailure::Read : RewriteFailure::Write);
    QCOMPARE(result.reason, QString("Input/output error"));
    // -1 when the input failed; otherwise 1, the index of bad among the outputs given.
    QCOMPARE(result.failedOutput, reading ? -1 : 1);
}

void PageRewriteTest::bytesOutsideBodyTagsStay_data()
{
    QTest::addColumn<QByteArray>("page");

    // Lines of UTF-8 or GBK text, ended by LF or CR LF, with or without a last line end; GBK
    // text with trail bytes that are letters, quotes and "body" in places that are not tags.
    const QList<QByteArray> utf8 = { "<html><head><title>\xE4\xB8\xAD\xE6\x96\x87 <body></title>",
        "<meta charset=\"utf-8\">", "  <BODY bgcolor=\"#fff\">",
        "\t<p>\xE6\x96\x87, \"quoted\", body</p>", "<!-- <body background=\"c.gif\"> -->",
        "<body background=old.gif text=red>", "</body></html>" };
    // The GBK lines put <body on a line of its own, so one body tag runs over two lines, and trail
    // bytes B and b follow lead bytes.
    const QList<QByteArray> gbk = { "<html><title>\xB0"
                                    "B\xD6\xD0</title>",
        "<body", "  background='old.gif'>",
        "<p>\xB1"
        "b, 'x', \xCE\xC4</p>",
        "<script>if (a<b) {}</script>", "  <body>", "</html>" };
    // Two encodings, two line ends and both last-line choices give eight rows.
    for (const auto &[label, lines] : { std::pair { "UTF-8", utf8 }, std::pair { "GBK", gbk } }) {
        for (const char *end : { "\n", "\r\n" }) {
            for (const bool lastEnd : { true, false }) {
                QByteArray page = lines.join(end);
                if (lastEnd)
                    page += end;
                QTest::addRow("%s, %s, %s", label, end[0] == '\r' ? "CR LF" : "LF",
                    lastEnd ? "last line ended" : "no last line end")
                    << page;
            }
        }
    }
}

void PageRewriteTest::bytesOutsideBodyTagsStay()
{
    QFETCH(QByteArray, page);
    // The name occurs nowhere in the pages, so each occurrence of it in the output comes from the
    // rewrite.
    const QByteArray name = "n3w.gif";
    PageRewriteInfo info;
    const QByteArray output = rewritePageBytes(page, QString::fromLatin1(name), &info);
    QVERIFY(info.bodyTags > 0);
    // Undo what a rewrite may do inside the tags: what is left must be the page, byte for byte.
    QByteArray undone = output;
    // Removing the inserted text with its blanks on both sides turns <body background="n3w.gif" >
    // back into <body>, and turns the two blanks of an insertion before another attribute back
    // into one.
    undone.replace(" background=\"" + name + "\" ", "");
    // After that, every name left was a replaced value, and each value replaced in these pages is
    // old.gif.
    undone.replace(name, "old.gif");
    QCOMPARE(undone, page);
    // The rewrite adds no line and changes no line end, the last one included.
    QCOMPARE(output.count("\r\n"), page.count("\r\n"));
    QCOMPARE(output.count('\n'), page.count('\n'));
    QCOMPARE(output.endsWith('\n'), page.endsWith('\n'));
}

void PageRewriteTest::lineRule_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("rewritten");

    // The word background in plain text is not an attribute, so the line is Plain and stays
    // unchanged.
    QTest::newRow("plain line") << QByteArray("<p>background</p>") << int(ItemKind::Plain)
                                << QByteArray("<p>background</p>");
    QTest::newRow("body with background")
        << QByteArray("<body background=\"a.gif\">") << int(ItemKind::BodyWithBackground)
        << QByteArray("<body background=\"x.gif\">");
    // A background class elsewhere on the line does not make it BodyWithBackground; the body tag
    // gets the attribute.
    QTest::newRow("body without background, background elsewhere on the line")
        << QByteArray("<div class=background></div><body>") << int(ItemKind::BodyWithoutBackground)
        << QByteArray("<div class=background></div><body background=\"x.gif\" >");
}

void PageRewriteTest::lineRule()
{
    QFETCH(QByteArray, item);
    QFETCH(int, kind);
    QFETCH(QByteArray, rewritten);
    // Kinds are compared as ints, the form in which the data column holds them.
    QCOMPARE(int(classifyItem(item)), kind);
    QCOMPARE(rewriteItem(item, "x.gif"), rewritten);
}

QTEST_GUILESS_MAIN(PageRewriteTest)
#include "tst_pagerewrite.moc"
