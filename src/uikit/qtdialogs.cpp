#include "uikit/qtdialogs.h"

#include "uikit/uikit.h"

#include "core/uilanguage.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QSpacerItem>

namespace quilvane {

namespace {
// The words of Qt's dialogs that its own translations lack (the open-file dialog would call a
// folder "Folder"): they are in the program's catalogue, which is asked first.
[[maybe_unused]] const char *const missingQtWords[] = {
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Folder"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Drive"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "File"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Shortcut"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Unknown"),
};

// Titles every message box as it is shown, and widens it so that a window manager has room
// for the title beside its icon and buttons (a box as narrow as its text showed "Qu…ane", or
// nothing at all).
class MessageBoxTitles final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(watched))
                fit(box);
            else if (auto *question = qobject_cast<QInputDialog *>(watched))
                question->setWindowTitle(applicationTitle()); // a page's prompt() in the preview
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void fit(QMessageBox *box)
    {
        box->setWindowTitle(applicationTitle());
        auto *grid = qobject_cast<QGridLayout *>(box->layout());
        const QVariant fitted = box->property("quilvaneTitleRoom");
        if (!grid || fitted.value<quintptr>() == quintptr(grid))
            return;
        QFont titleFont = box->font();
        titleFont.setBold(true);
        const QFontMetrics metrics(titleFont);
        // Room for the title in a title bar's larger font, a window icon and three buttons,
        // each about a line high, and the gaps between them.
        const int width
            = metrics.horizontalAdvance(applicationTitle()) * 3 / 2 + 8 * metrics.height();
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
        box->setProperty("quilvaneTitleRoom", QVariant::fromValue(quintptr(grid)));
    }
};
} // namespace

void useLanguage(UiLanguage language)
{
    installTranslations(language);
    // Numbers, sizes and dates that Qt formats with the default locale; English keeps the
    // system's own.
    if (language != UiLanguage::English)
        QLocale::setDefault(QLocale(catalogueName(language)));
}

UiLanguage useSystemLanguage()
{
    const UiLanguage language = systemUiLanguage();
    useLanguage(language);
    return language;
}

void titleEveryMessageBox()
{
    qApp->installEventFilter(new MessageBoxTitles(qApp));
}

} // namespace quilvane
