/*
 * Gives ChooseFilesWindow the sequential renamer's layout: caption, size, file filter and the
 * rectangles of its controls. Choosing and listing the files is done by the base class.
 */
#include "renamerwindows/numberfileswindow.h"

#include "uikit/keyboard.h"

#include <QCoreApplication>

namespace quilvane {

namespace {
ChooseFilesLayout numberFilesLayout()
{
    ChooseFilesLayout layout;
    layout.caption = QCoreApplication::translate("quilvane::NumberFilesWindow", "Sequential Names");
    layout.width = 3060;
    layout.height = 4290;
    layout.prompt = QCoreApplication::translate("quilvane::NumberFilesWindow", "Files to rename:");
    layout.chooseCaption = commonCaption(CommonCaption::ChooseFiles);
    // Every listed image type first, so that images of different types can be picked together.
    layout.filter = QCoreApplication::translate(
                        "quilvane::NumberFilesWindow", "Image files (*.gif *.jpg *.jpeg *.bmp);;")
        + qtFileFilter(QCoreApplication::translate("quilvane::NumberFilesWindow",
            "GIF files (*.gif)|*.gif|JPEG files (*.jpg)|*.jpg|BMP files "
            "(*.bmp)|*.bmp|All files (*.*)|*.*"));
    layout.hoverEmphasis = true;
    layout.promptLabel = QRect(360, 120, 975, 375);
    layout.chooseButton = QRect(1680, 120, 1215, 375);
    layout.folderBox = QRect(120, 600, 2775, 270);
    layout.namesBox = QRect(120, 960, 2775, 2415);
    layout.countLabel = QRect(120, 3480, 2175, 255);
    layout.backButton = QRect(480, 3840, 855, 375);
    layout.nextButton = QRect(1680, 3840, 855, 375);
    return layout;
}
} // namespace

NumberFilesWindow::NumberFilesWindow(const Services &services, FileSelection &selection)
    : ChooseFilesWindow(services, selection, numberFilesLayout())
{
    setObjectName(QStringLiteral("Form31"));
}

} // namespace quilvane
