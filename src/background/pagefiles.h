#pragma once

#include "background/stepresult.h"
#include "core/fileoperations.h"
#include "pages/pagerewriter.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

namespace quilvane {

// The page engine on the user's files: pages rewritten into work files, work files put in
// place of pages, the preview pages.

// A page rewritten into a file.
struct RewrittenPage : PageRewriteInfo
{
    FileIdentity page; // the page file as it was read
    QByteArray digest; // of the content written, for the journal to know it again
    // The journal's digest of the page as read (KeptDigest) and the bytes read, when taken.
    QByteArray readDigest;
    qint64 readBytes = -1;
    QStringList notes; // what went wrong without stopping the job (a copy left behind)
};

// The digest the journal keeps of content the job wrote.
QByteArray contentDigest(QByteArrayView bytes);
// The same, of what a device holds from its position on; empty when it cannot be read.
QByteArray contentDigest(QIODevice &device);

struct PageRewriteResult : StepResult
{
    RewrittenPage page;
};

// Streams page into target (created exclusively) with every body start tag's background set to
// newName. With sync, target's data is on the disk when this returns. On failure target is
// removed and page is untouched.
PageRewriteResult rewritePage(FileOperations &files, const QString &page, const QString &target,
    const QString &newName, bool sync);

// What the single apply, the plan and every page of a batch do: page streamed into out. alone
// says no other page is rewritten meanwhile, so a big page may take more than one thread. With
// writebackDirectory (out's folder), the file system is written out as a big page grows.
// digest, when given, receives the digest of what was written.
RewriteResult rewritePageInto(FileOperations &files, QIODevice &page, QIODevice &out,
    const QString &newName, bool alone, const QString &writebackDirectory,
    QByteArray *digest = nullptr);
// The reading, the writing or the name that stopped a rewrite of page into target.
QString rewriteFailureMessage(
    const RewriteResult &result, const QString &page, const QString &target);

// A page that cannot be read: the scan and the rewrite say it alike.
QString readFailureMessage(const QString &page, const QString &reason);
// A page whose name is the work file's own, which no rewrite may write into.
QString workFileNameMessage(const QString &page);

// Writes source over page in place, so that every name of a page with several sees the new
// content, once the old content is safe: in oldCopy (the journal's, which stays), or in a copy
// made beside the page and removed afterwards. With expected, only the file that was read is
// written over. On failure the page gets its old content back. With oldCopy the page takes
// source's modification time, as a page replaced by it does, so the journal can tell its new
// content.
StepResult overwritePage(FileOperations &files, const QString &source, const QString &page,
    const FileIdentity *expected, const QString &oldCopy, QStringList &notes);

// Puts the rewritten work file in place of page, which must still be the file that was read
// (expected). The page keeps what it is (owner, permissions, attributes; a link stays a link).
// A page with several hard links is written in place, once its old content is safe, so every
// link sees the new page; the work file is gone afterwards (or, when it cannot be removed, a
// line in notes says so). On failure the page holds its old content and the work file stays for
// the caller to remove.
StepResult replacePage(FileOperations &files, const QString &work, const QString &page,
    const FileIdentity &expected, QStringList &notes);

// The preview pair, in one pass over the template: pageDirectory + "tempgif.htm" naming
// "bj2000.gif" and pageDirectory + "tempjpg.htm" naming "bj2000.jpg".
StepResult writePreviewPages(
    FileOperations &files, const QString &templatePage, const QString &pageDirectory);

// Rewrites one page through pageDirectory + "tempokhtm.htm", then puts it in place of the page
// in one atomic step. On failure the page is as it was and no work file is left.
PageRewriteResult rewriteSinglePage(FileOperations &files, const QString &page,
    const QString &pageDirectory, const QString &newName);

// Puts the work image in place of an old background file, which keeps what it is (owner,
// permissions). A symbolic link there is replaced as a name (the journal keeps it as a link),
// never written through; otherwise only the ordinary file that stands under the name now is
// replaced, and a link put there meanwhile is refused.
StepResult replaceBackgroundFile(
    FileOperations &files, const QString &workImage, const QString &background);
// True when a symbolic link stands under the name.
bool isSymbolicLink(const QString &path);

struct FramesetPage : StepResult
{
    bool frameset = false;
};
// Whether the page has a <frameset> start tag where the tokeniser reads tags. Fails when the
// page cannot be read.
FramesetPage isFramesetPage(FileOperations &files, const QString &page);

} // namespace quilvane
