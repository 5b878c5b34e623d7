// A fuzz target for the page engine: the body tag scanner and the streaming rewriter.
//
// Input: the first byte picks the new background name, the second seeds the piece sizes, the
// rest is the page. For every input:
// - the page, cut into pieces of random sizes, gives the same output as the page in one piece
//   (and as the page cut into single bytes);
// - the bytes outside body start tags pass unchanged: what the scanner copies and the tags it
//   finds add up to the page, byte for byte, and every tag is a "<body" tag;
// - rewriting the rewritten page again changes nothing.
// A broken property aborts with a message, for libFuzzer and for the replay test alike.

#include "pages/backgroundreference.h"
#include "pages/bodytag.h"
#include "pages/pageencoding.h"
#include "pages/pagerewriter.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

using namespace quilvane;

namespace {
[[noreturn]] void broken(const char *property)
{
    std::fprintf(stderr, "fuzz_pagerewrite: %s\n", property);
    std::abort();
}

// What the scanner hands on, kept apart: copied bytes, original tags, and the rewritten page.
class RecordingSink : public BodyTagSink
{
public:
    explicit RecordingSink(QByteArrayView value)
        : m_value(value.toByteArray())
    { }
    bool copy(QByteArrayView bytes) override
    {
        original.append(bytes);
        output.append(bytes);
        return true;
    }
    bool bodyTag(const BodyTag &tag) override
    {
        if (tag.bytes.size() < 6 || qstrnicmp(tag.bytes.constData(), "<body", 5) != 0
            || !tag.bytes.endsWith('>'))
            broken("a body tag that is not a whole <body ...> tag");
        original.append(tag.bytes);
        output.append(rewriteBodyTag(tag, m_value));
        return true;
    }
    QByteArray original;
    QByteArray output;

private:
    QByteArray m_value;
};

const QString names[] = { QStringLiteral("bg.gif"), QStringLiteral("背景.jpg"),
    QStringLiteral("a b&c.gif"), QStringLiteral("it's \"x\".jpg"), QStringLiteral("Ünïcode.gif") };
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || size > 2 * size_t(pageReadSize))
        return 0;
    const QString name = names[data[0] % std::size(names)];
    std::minstd_rand pieces(data[1] + 1);
    const QByteArray page(reinterpret_cast<const char *>(data) + 2, qsizetype(size - 2));

    QString error;
    const QByteArray whole = rewritePageBytes(page, name, nullptr, &error);
    if (!error.isEmpty())
        return 0; // a name the page's encoding refuses
    if (rewritePageBytes(page, name, nullptr, nullptr, 1) != whole)
        broken("the page fed byte by byte differs from the page fed whole");

    // The scanner on its own, fed in pieces of random sizes.
    const bool small = page.size() < pageReadSize;
    const PageEncoding encoding
        = PageEncoding::detect(QByteArrayView(page).first(qMin(page.size(), pageReadSize)), small);
    const QByteArray value = encoding.attributeText(backgroundReference(name), &error);
    RecordingSink sink(value);
    BodyTagScanner scanner;
    for (qsizetype at = 0; at < page.size();) {
        const qsizetype piece = qMin<qsizetype>(page.size() - at, 1 + pieces() % 97);
        scanner.feed(QByteArrayView(page).sliced(at, piece), sink);
        at += piece;
    }
    scanner.finish(sink);
    if (sink.original != page)
        broken("the copied bytes and the body tags do not add up to the page");
    if (sink.output != whole)
        broken("the page cut into random pieces differs from the page fed whole");

    if (rewritePageBytes(whole, name) != whole)
        broken("rewriting the rewritten page changed it again");
    return 0;
}
