/*
 * Gives ChooseFilesWindow the lowercase renamer's layout: caption, size, file filter and the
 * rectangles of its controls. Choosing and listing the files is left to the base class.
 */
#include "renamerwindows/lowercasefileswindow.h"

#include "uikit/keyboard.h"

#include <QCoreApplication>

namespace quilvane {

namespace {
ChooseFilesLayout lowercaseFilesLayout()
{
    ChooseFilesLayout layout;
    layout.caption
        = QCoreApplication::translate("quilvane::LowercaseFilesWindow", "Lowercase Names");
    layout.width = 2670;
    layout.height = 4290;
    layout.prompt
        = QCoreApplication::translate("quilvane::LowercaseFilesWindow", "Files to rename:");
    layout.chooseCaption = commonCaption(CommonCaption::ChooseFiles);
    // Written in the pipe-separated form and turned into a Qt filter by qtFileFilter; All files
    // comes first, so it is the first filter offered.
    layout.filter = qtFileFilter(QCoreApplication::translate("quilvane::LowercaseFilesWindow",
        "All files (*.*)|*.*|GIF files (*.gif)|*.gif|JPEG files (*.jpg)|*.jpg|BMP "
        "files (*.bmp)|*.bmp"));
    layout.hoverEmphasis = true;
    layout.promptLabel = QRect(240, 120, 975, 375);
    layout.chooseButton = QRect(1320, 120, 1215, 375);
    layout.folderBox = QRect(120, 600, 2415, 270);
    layout.namesBox = QRect(120, 960, 2415, 2415);
    layout.countLabel = QRect(240, 3480, 2175, 255);
    layout.backButton = QRect(240, 3840, 975, 375);
    layout.nextButton = QRect(1440, 3840, 975, 375);
    return layout;
}
} // namespace

LowercaseFilesWindow::LowercaseFilesWindow(const Services &services, FileSelection &selection)
    : ChooseFilesWindow(services, selection, lowercaseFilesLayout())
{
    setObjectName(QStringLiteral("Form53"));
}

} // namespace quilvane
