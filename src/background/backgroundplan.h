#pragma once

#include "core/journal.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace quilvane {

// A background job as its journal holds it: what the apply will change, written before the
// first work file, and what preparing it found, written before the first page is replaced. One
// writer for each record and one reader for the whole, shared by the apply, the recovery and
// the undo.

// Which file the job wrote under a name and a digest of what it wrote there: with the stamp,
// enough to tell the job's own content from a link, another file or an edit that kept the size
// and the time. Unknown (empty digest) in journals written before it was recorded.
struct Written
{
    quint64 device = 0;
    quint64 inode = 0;
    QByteArray digest;

    bool known() const { return !digest.isEmpty(); }
};

struct PlannedPage
{
    QString path; // the file that holds the page (a symbolic link's target)
    FileStamp before;
    QString work;
    FileStamp after; // the work file's stamp, which the page has once replaced
    Written written; // the page once replaced (or written over in place)
    bool left = false; // without a body tag: left as it is
    bool inPlace = false; // several names: written over in place, its old content a copy
    // The page as the apply read it, which its replacement expects; not journaled: a recovery
    // goes by the stamps.
    FileIdentity read;
    // What the apply read of the page whole, when it took the journal's digest on the way:
    // keeping the page then need not read it again. Not journaled either.
    QByteArray readDigest;
    qint64 readBytes = -1;
};

struct RemovedImage
{
    QString path;
    FileStamp stamp;
};

struct BackgroundPlan
{
    QStringList workNames; // the pass's work files, free when it began
    bool applied = false; // an apply was planned
    bool batch = false;
    bool prepared = false; // its work files were complete, the old content kept
    QString directory;
    QString newName;
    QString background;
    FileStamp backgroundBefore;
    QString workImage;
    FileStamp image;
    Written imageWritten; // the work image, which becomes the background file
    QList<PlannedPage> pages;
    QList<RemovedImage> removed;

    // The background file took the place of an older one.
    bool replacing() const { return backgroundBefore.exists() && background != workImage; }
};

// The names of the two records.
QString applyRecordName();
QString preparedRecordName();

// The record of what the apply will change (pages, work files, background file, work image).
QByteArray applyRecordText(const BackgroundPlan &plan);
// The record of the prepared apply: each page's new stamp and file, or that it is left; the
// images to remove.
QByteArray preparedRecordText(const BackgroundPlan &plan);
// Everything the job's journal says.
BackgroundPlan readBackgroundPlan(const Job &job);

} // namespace quilvane
