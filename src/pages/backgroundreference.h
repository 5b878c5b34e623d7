#pragma once

#include <QString>

namespace quilvane {

// The background attribute is a URL reference relative to the page: a file name goes in with
// the characters that would change what the reference names percent-encoded ('#' and '?' start
// a fragment or a query, '%' an escape, '\' is a separator to a browser, blanks and control
// characters are stripped or end it). Every other character stays as it is, for the page's
// encoding to write; HTML escaping comes after.
QString backgroundReference(const QString &fileName);

// The file name a reference names: its escapes decoded (as UTF-8, as a browser does).
QString referencedFileName(const QString &reference);

} // namespace quilvane
