#include "renamerwindows/numberfileswindow.h"

namespace quilvane {

namespace {
ChooseFilesLayout numberFilesLayout()
{
    ChooseFilesLayout layout;
    layout.caption = QStringLiteral("顺序更名");
    layout.width = 3060;
    layout.height = 4290;
    layout.prompt = QStringLiteral("请选择所要更名的文件");
    layout.chooseCaption = QStringLiteral("选择文件");
    // Every listed image type first, so that images of different types can be picked together.
    layout.filter = QStringLiteral("图像文件 (*.gif *.jpg *.jpeg *.bmp);;")
        + qtFileFilter(QStringLiteral("gif文件 (*.gif)|*.gif|jpg文件 (*.jpg)|*.jpg|BMP文件 "
                                      "(*.bmp)|*.bmp|所有文件 (*.*)|*.*"));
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
