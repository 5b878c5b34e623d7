#include "uikit/qtdialogs.h"

#include "uikit/uikit.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTranslator>

namespace quilvane {

namespace {
// The words of Qt's dialogs that its Chinese translation lacks: the open-file dialog would
// call a folder "Folder".
class MissingQtWords final : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        struct Word
        {
            const char *context;
            const char *source;
            const char *chinese;
        };
        static const Word words[] = {
            { "QAbstractFileIconProvider", "Folder", "文件夹" },
            { "QAbstractFileIconProvider", "Drive", "驱动器" },
            { "QAbstractFileIconProvider", "File", "文件" },
            { "QAbstractFileIconProvider", "Shortcut", "快捷方式" },
            { "QAbstractFileIconProvider", "Unknown", "未知" },
        };
        for (const Word &word : words) {
            if (qstrcmp(context, word.context) == 0 && qstrcmp(sourceText, word.source) == 0)
                return QString::fromUtf8(word.chinese);
        }
        return QString();
    }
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

void useChineseForQt()
{
    // Numbers, sizes and dates that Qt formats with the default locale.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto *qtWords = new QTranslator(qApp);
    if (qtWords->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtWords);
    // Asked first, so it must answer only what the translation above lacks.
    QCoreApplication::installTranslator(new MissingQtWords(qApp));
}

void titleEveryMessageBox()
{
    qApp->installEventFilter(new MessageBoxTitles(qApp));
}

} // namespace quilvane
