/*
 * Drives Qt's real file dialog and message boxes as the program's wrappers, QtFileDialog and
 * QtMessageBox, show them. Because these calls block, each test first queues a zero-delay timer,
 * then makes the call. The timer fires from the event loop that runs while the dialog is up: it
 * finds the active modal widget, reads it or works it, and closes it so the call returns.
 * askWithDialog holds that pattern for the file dialog and waits until the folder has been listed
 * before handing the dialog to the test's action. initTestCase switches the language and the
 * message-box titling once for all tests, so captions are in Chinese.
 */
#include "uikit/platform.h"
#include "uikit/qtdialogs.h"
#include "uikit/uikit.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>

using namespace quilvane;

// Qt's own dialogs as the program shows them: the open-file dialog takes typed names of every
// listed type and speaks Chinese, and message boxes carry the program's title.
class QtDialogsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void typedNames_data();
    void typedNames();
    void fileListIsChinese();
    void messageBoxesCarryTheTitle_data();
    void messageBoxesCarryTheTitle();
    void messagesShowTagsAsWritten();
};

namespace {
// The first entry lists every image type. The dialog opens with it, and a typed name of any of
// these types is accepted.
const QString imageFilter
    = QStringLiteral("图像文件 (*.gif *.jpg *.jpeg);;gif文件 (*.gif);;jpg文件 (*.jpg)");

// A QVERIFY failure here only leaves this helper; the test goes on.
void makeFile(const QString &path, qint64 size)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
}

// Runs the real dialog; act drives it once it is up and has listed folder.
QStringList askWithDialog(
    const QString &filter, const QString &folder, const std::function<void(QFileDialog *)> &act)
{
    // The lambda captures the arguments by reference, which holds because askForFiles does not
    // return until the dialog is closed.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // No modal dialog came up, so there is nothing to drive.
        if (!dialog)
            return;
        dialog->setDirectory(folder);
        auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        // The list fills in the background; the dialog selects typed names only once it has.
        QTRY_VERIFY(list && list->model()->rowCount(list->rootIndex()) > 0);
        act(dialog);
        // If the action did not accept, the dialog is refused so that askForFiles returns.
        if (dialog->isVisible())
            dialog->reject();
    });
    QtFileDialog real;
    return real.askForFiles(nullptr, filter);
}
} // namespace

void QtDialogsTest::initTestCase()
{
    useLanguage(UiLanguage::SimplifiedChinese);
    titleEveryMessageBox();
}

void QtDialogsTest::typedNames_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("shown"); // the filter the user picked before typing
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("chosen");
    QTest::newRow("a GIF and a JPEG under the GIF filter")
        << imageFilter << "gif文件 (*.gif)"
        << R"("red.gif" "blue.jpg")" << QStringList { "red.gif", "blue.jpg" };
    QTest::newRow("under the JPEG filter, in the order typed")
        << imageFilter << "jpg文件 (*.jpg)"
        << R"("blue.jpg" "UPPER.GIF" "red.gif")"
        << QStringList { "blue.jpg", "UPPER.GIF", "red.gif" };
    QTest::newRow("any name where every file is listed")
        << QStringLiteral("gif文件 (*.gif);;所有文件 (*)") << "gif文件 (*.gif)"
        << R"("red.gif" "notes.txt")" << QStringList { "red.gif", "notes.txt" };
    // A type no filter lists is left to the dialog, which keeps to what it shows.
    QTest::newRow("a type no filter lists")
        << imageFilter << "gif文件 (*.gif)"
        << R"("red.gif" "notes.txt")" << QStringList { "red.gif" };
}

void QtDialogsTest::typedNames()
{
    QFETCH(QString, filter);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QStringList, chosen);
    // notes.txt matches no image filter; only the all-files filter lets a typed notes.txt through.
    QTemporaryDir dir;
    for (const char *name : { "red.gif", "blue.jpg", "UPPER.GIF", "notes.txt" })
        makeFile(dir.filePath(QLatin1String(name)), 10);

    const QStringList answer = askWithDialog(filter, dir.path(), [&](QFileDialog *dialog) {
        // It opens with the first filter: every type the window lists.
        QCOMPARE(dialog->selectedNameFilter(), filter.section(QStringLiteral(";;"), 0, 0));
        dialog->selectNameFilter(shown);
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(typed);
        // The cast reaches QDialog's public accept. The call is virtual, so QFileDialog's own
        // accept runs and takes in the typed names.
        static_cast<QDialog *>(dialog)->accept(); // as the Open button does
    });
    // The answer holds full paths, in the order typed.
    QStringList expected;
    for (const QString &name : chosen)
        expected.append(dir.filePath(name));
    QCOMPARE(answer, expected);
}

void QtDialogsTest::fileListIsChinese()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    makeFile(dir.filePath(QStringLiteral("small.gif")), 100);
    // Three MiB, so the size column shows megabytes and starts with "3.0".
    makeFile(dir.filePath(QStringLiteral("large.gif")), 3 * 1024 * 1024);
    QFile small(dir.filePath(QStringLiteral("small.gif")));
    QVERIFY(small.open(QIODevice::ReadWrite));
    // A fixed modification time, so the date column can be compared exactly.
    QVERIFY(small.setFileTime(
        QDateTime(QDate(2024, 3, 5), QTime(14, 30)), QFileDevice::FileModificationTime));
    small.close();

    QHash<QString, QStringList> rows; // name -> size, type, date as listed
    askWithDialog(imageFilter, dir.path(), [&](QFileDialog *dialog) {
        auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        const QAbstractItemModel *model = list->model();
        // The folder appears beside the two GIFs even under an image filter, giving three rows.
        QTRY_COMPARE(model->rowCount(list->rootIndex()), 3);
        for (int row = 0; row < 3; ++row) {
            const auto cell = [&](int column) {
                return model->index(row, column, list->rootIndex()).data().toString();
            };
            // Keyed by the name in column 0, so value(0) is the size, value(1) the type and
            // value(2) the date.
            rows.insert(cell(0), { cell(1), cell(2), cell(3) });
        }
    });
    QCOMPARE(rows.value("sub").value(1), QStringLiteral("文件夹"));
    QCOMPARE(rows.value("small.gif").value(0), QStringLiteral("100 字节"));
    QVERIFY2(rows.value("large.gif").value(0).startsWith(QStringLiteral("3.0")),
        qPrintable(rows.value("large.gif").value(0)));
    QCOMPARE(rows.value("small.gif").value(2), QStringLiteral("2024/3/5 14:30"));
}

void QtDialogsTest::messageBoxesCarryTheTitle_data()
{
    QTest::addColumn<QString>("shownBy");
    QTest::newRow("the program's messages") << "program";
    QTest::newRow("Qt's own, titled by its caller") << "Qt";
    QTest::newRow("a page's prompt in the preview") << "prompt";
}

void QtDialogsTest::messageBoxesCarryTheTitle()
{
    QFETCH(QString, shownBy);
    QString title;
    int width = 0;
    // Title and width are read while the box is up, because both are gone once it closes.
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        QTRY_VERIFY(box && box->isVisible());
        title = box->windowTitle();
        width = box->width();
        box->close();
    });
    QtMessageBox messages;
    if (shownBy == u"Qt") {
        QMessageBox::warning(nullptr, QStringLiteral("打开"), QStringLiteral("找不到文件。"));
    } else if (shownBy == u"prompt") {
        // A page's prompt brings its own title, and the test expects it replaced by the program's
        // title. The width check is left out for this case.
        QInputDialog::getText(nullptr,
            QStringLiteral("Javascript Prompt - file:///web/tempgif.htm"), QStringLiteral("名字"));
        QCOMPARE(title, applicationTitle());
        return;
    } else {
        messages.showMessage(nullptr, QStringLiteral("更名成功！"));
    }
    QCOMPARE(title, applicationTitle());
    // Room for the title beside a window manager's icon and three buttons.
    const QFontMetrics metrics(QApplication::font());
    // For example, with a 100-pixel title and 20-pixel lines, the box must be at least 220 pixels
    // wide.
    QVERIFY2(width >= metrics.horizontalAdvance(title) + 6 * metrics.height(),
        qPrintable(QString::number(width)));
}

// A message quoting a tag or a file name with angle brackets shows it as written, not as markup.
void QtDialogsTest::messagesShowTagsAsWritten()
{
    // The text holds <b> and <body>, which a label reading rich text would treat as markup.
    const QString text = QStringLiteral("网页“<b>x</b>.htm”中没有 <body> 标记，保持原样。");
    QStringList shown;
    const auto read = [&] {
        QWidget *box = QApplication::activeModalWidget();
        QTRY_VERIFY(box && box->isVisible());
        for (const QLabel *label : box->findChildren<QLabel *>()) {
            // Rich-text labels are turned into what they display, so the comparison is on the
            // visible text.
            if (!label->text().isEmpty())
                shown.append(label->textFormat() == Qt::PlainText
                        ? label->text()
                        : QTextDocumentFragment::fromHtml(label->text()).toPlainText());
        }
        if (auto *dialog = qobject_cast<QDialog *>(box))
            dialog->done(0); // a question has no button a close would press
    };
    QtMessageBox messages;
    // Each timer is queued before the blocking call it reads.
    QTimer::singleShot(0, read);
    messages.showMessage(nullptr, text);
    QTimer::singleShot(0, read);
    messages.ask(nullptr, text, { QStringLiteral("是"), QStringLiteral("否") });
    // Both the message and the question must show the text exactly as written.
    QVERIFY2(shown.filter(text).size() == 2, qPrintable(shown.join(u'\n')));
}

QTEST_MAIN(QtDialogsTest)
#include "tst_qtdialogs.moc"
