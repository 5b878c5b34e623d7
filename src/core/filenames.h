#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quilvane {

// File names as the file system holds them: bytes, not all of which need be valid UTF-8 (folders
// copied from old Windows disks hold GBK names). Such a name travels through the program as a
// QString without losing a byte: its valid UTF-8 parts are decoded, and each byte of an invalid
// part stands as one lone low surrogate, U+DC80 to U+DCFF, which decoding UTF-8 never gives.
// Qt's own file classes (QFile::encodeName) turn those into other bytes: a name that holds them
// goes to the file system through nativeName only.

// The name of bytes, every byte kept.
QString nameFromNative(QByteArrayView bytes);
// Length of the valid UTF-8 character that starts at bytes[i], or 0 when none does. With cut,
// also says whether the bytes end inside a character that is valid so far.
// Inline: page encodings are told by it, character by character.
inline int validUtf8Length(QByteArrayView bytes, qsizetype i, bool *cut = nullptr)
{
    const auto inRange = [](uchar c, uchar low, uchar high) { return c >= low && c <= high; };
    if (cut)
        *cut = false;
    const uchar b = uchar(bytes[i]);
    if (b < 0x80)
        return 1;
    int length = 0;
    uchar low = 0x80;
    uchar high = 0xBF;
    if (inRange(b, 0xC2, 0xDF)) {
        length = 2;
    } else if (inRange(b, 0xE0, 0xEF)) {
        length = 3;
        if (b == 0xE0)
            low = 0xA0; // overlong
        else if (b == 0xED)
            high = 0x9F; // surrogates
    } else if (inRange(b, 0xF0, 0xF4)) {
        length = 4;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    for (int k = 1; k < length; ++k) {
        if (i + k >= bytes.size()) {
            if (cut)
                *cut = true;
            return 0;
        }
        const uchar c = uchar(bytes[i + k]);
        if (k == 1 ? !inRange(c, low, high) : !inRange(c, 0x80, 0xBF))
            return 0;
    }
    return length;
}
// The bytes of a name from nameFromNative (UTF-8 for any other text).
QByteArray nativeName(const QString &name);
// True when name holds bytes that are not UTF-8.
bool hasUndecodableBytes(const QString &name);
// name as a person reads it: each undecodable byte as "\xe9".
QString displayName(const QString &name);
// name with its letters in lower case: the ASCII letters and those of its valid UTF-8 parts;
// undecodable bytes stay as they are.
QString lowerCaseName(const QString &name);

} // namespace quilvane
