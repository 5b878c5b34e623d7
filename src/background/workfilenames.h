#pragma once

#include <QString>

namespace quilvane {

// The names of the work files the background changer puts beside the pages. A file of the
// user's under one of these names is never written over or deleted.

// The preview copies of the template page, naming the GIF and the JPEG work image.
inline QString previewGifName()
{
    return QStringLiteral("tempgif.htm");
}
inline QString previewJpgName()
{
    return QStringLiteral("tempjpg.htm");
}

// jpg, jpeg, jpe, jfif.
inline bool isJpegExtension(const QString &extension)
{
    return extension == u"jpg" || extension == u"jpeg" || extension == u"jpe"
        || extension == u"jfif";
}

// The image being previewed: "bj2000." + the chosen images' extension, and "bj2000.jpg" for
// every JPEG extension, the name the JPEG preview page shows.
inline QString workImageName(const QString &extension)
{
    return QStringLiteral("bj2000.")
        + (isJpegExtension(extension) ? QStringLiteral("jpg") : extension);
}

// The rewritten single page before it takes the page's place.
inline QString singleWorkFileName()
{
    return QStringLiteral("tempokhtm.htm");
}

// The work file names a batch draws from, in order: "tempweb.htm", "tempweb1.htm", ... A name
// under which anything already stands (one of the pages, a file of the user's) is skipped, so
// the batch's own record, not this, says which work file belongs to which page.
inline QString batchWorkFileName(int index)
{
    return index == 0 ? QStringLiteral("tempweb.htm") : QStringLiteral("tempweb%1.htm").arg(index);
}

} // namespace quilvane
