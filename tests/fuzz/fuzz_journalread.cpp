// A fuzz target for the journal's reader: a record's seal, the job header, the ledger and the
// fields of record lines. For every input:
// - nothing the reader is given makes it crash or hang, whatever its bytes;
// - a record sealed and read back gives its text, and the same record cut short or with one
//   byte changed is never taken for a whole one;
// - the fields of every line, written again, read back the same.
// A broken property aborts with a message, for libFuzzer and for the replay test alike.

#include "core/journal.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace quilvane;

namespace {
[[noreturn]] void broken(const char *property)
{
    std::fprintf(stderr, "fuzz_journalread: %s\n", property);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > (1 << 20))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // Whatever is on the disk.
    for (const bool sealed : { false, true }) {
        const RecordText record = unsealRecord(bytes, sealed);
        if (record.check == RecordCheck::Intact)
            recordLines(record.text);
    }
    QByteArray copy = bytes;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    JobHeader header;
    if (readJobHeader(in, header) && !header.intact)
        broken("a header read as usable is not whole");
    parseLedger(bytes);

    // What the journal writes.
    const QByteArray sealed = sealRecord(bytes);
    const RecordText back = unsealRecord(sealed, true);
    if (back.check != RecordCheck::Intact || back.text != bytes)
        broken("a sealed record does not read back as its text");
    const qsizetype at = qsizetype(data[0]) * qsizetype(size) / 256 % sealed.size();
    QByteArray changed = sealed;
    changed[at] = char(changed.at(at) ^ (1 << (data[size - 1] % 8)));
    if (unsealRecord(changed, true).check == RecordCheck::Intact)
        broken("a record with a changed byte reads as whole");
    if (!bytes.contains("quilvane-end")
        && unsealRecord(sealed.first(at), true).check == RecordCheck::Intact)
        broken("a record cut short reads as whole");

    for (const RecordLine &line : recordLines(bytes)) {
        RecordWriter again;
        for (qsizetype i = 0; i < line.size(); ++i)
            again.field(QByteArrayView(line.bytes(i)));
        again.endLine();
        const QList<RecordLine> reread = recordLines(again.text());
        if (reread.size() != 1 || reread.first().size() != line.size())
            broken("a line written again has other fields");
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (reread.first().bytes(i) != line.bytes(i))
                broken("a field written again reads back otherwise");
        }
    }
    return 0;
}
