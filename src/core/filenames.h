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
