/*
 * Drives the sequential-renaming and lowercasing wizards through their windows as a user would, by
 * clicking buttons found by object name, typing, dropping URLs, pressing keys and closing from the
 * title bar. The fixture's fake dialog takes prepared lists of paths as the file dialog's answers,
 * fake messages record what is shown, and m_home counts returns to the main window. init rebuilds
 * these services before each test. Each test compares window visibility, enabled buttons, captions
 * and wizard state with fixture::snapshot of a scratch folder. The journal cases add a JobStore,
 * so that undo, cancel and the preview can be checked against the files and the command line's dry
 * run.
 */
#include "renamers/renamemessages.h"
#include "renamerwindows/folderwindow.h"
#include "renamerwindows/lowercaseconfirmwindow.h"
#include "renamerwindows/lowercasefileswindow.h"
#include "renamerwindows/lowercaserenamewizard.h"
#include "renamerwindows/numberconfirmwindow.h"
#include "renamerwindows/numberfileswindow.h"
#include "renamerwindows/prefixwindow.h"
#include "renamerwindows/renamepreviewdialog.h"
#include "renamerwindows/sequentialrenamewizard.h"
#include "uikit/uikit.h"

#include "clirun.h"
#include "keyboardprobe.h"
#include "renamefixture.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

#include "fakeplatform.h"

#include <algorithm>

using namespace quilvane;

namespace {
// Joins each name to folder with a forward slash, the form of the paths the fake dialog hands back
// as the user's choice.
QStringList pathsIn(const QString &folder, const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths.append(folder + u'/' + name);
    return paths;
}

template<typename T> T *child(QWidget *window, const char *name)
{
    // A null window gives null instead of a crash. Either way a control that cannot be found is
    // reported by name, so a failing test says which control it expected.
    T *found = window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        qWarning("no control %s", name);
    return found;
}

void click(QWidget *window, const char *name)
{
    QPushButton *button = child<QPushButton>(window, name);
    QVERIFY(button);
    // A disabled button must fail the test, not be clicked: QAbstractButton::click does nothing on
    // a disabled button, and the test would go on against an unchanged window.
    QVERIFY(button->isEnabled());
    button->click();
}

// The folder list as shown.
QStringList folderList(QWidget *window)
{
    QStringList shown;
    // Reads the rows of the Dir1 list in display order.
    auto *list = child<QListWidget>(window, "Dir1");
    for (int i = 0; i < list->count(); ++i)
        shown.append(list->item(i)->text());
    return shown;
}

bool nextEnabled(QWidget *window, const char *name)
{
    return child<QPushButton>(window, name)->isEnabled();
}

// A close from the title bar, delivered as the window system delivers it; whether the window
// accepted it.
bool closeFromTitleBar(QWidget *window)
{
    QCloseEvent fromTitleBar;
    // setSpontaneous marks the event as coming from the window system; notify is called directly
    // because QCoreApplication::sendEvent would clear that mark again.
    QSpontaneKeyEvent::setSpontaneous(&fromTitleBar);
    qApp->notify(window, &fromTitleBar);
    // The tests expect false here: the windows ignore this close yet still hide and reset, as
    // sequentialResets and lowercaseBack check.
    return fromTitleBar.isAccepted();
}

// The listing of a choose-files window: folder, names, count caption.
QStringList listing(QWidget *window)
{
    // Three strings in this order: Text1's folder, Text2's names one per line, and Label2's
    // caption. A reset window gives three empty strings.
    return { child<QLineEdit>(window, "Text1")->text(),
        child<QPlainTextEdit>(window, "Text2")->toPlainText(),
        child<QLabel>(window, "Label2")->text() };
}
} // namespace

class RenameWindowsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void sequentialRenameFromStartToEnd();
    void chooseStepRefusals_data();
    void chooseStepRefusals();
    void dropChoosesFiles_data();
    void dropChoosesFiles();
    void sequentialResets_data();
    void sequentialResets();
    void emptiedPrefixKeepsNext();
    void refusedPlanLeavesEverythingAsItWas();
    void hoverMakesCaptionsBold();
    void lowercaseChosenFiles();
    void lowercaseRefusedCollision();
    void folderWindow();
    void folderResultFitsItsLine_data();
    void folderResultFitsItsLine();
    void folderListShowsUnderscores();
    void folderWindowReportsUnreadableFolder();
    void undoFromEachFinalWindow_data();
    void undoFromEachFinalWindow();
    void clickDuringTheUndoIsDropped();
    void cancel_data();
    void cancel();
    void doubleClickAcrossTheRoleChange_data();
    void doubleClickAcrossTheRoleChange();
    void keyboard_data();
    void keyboard();
    void lowercaseBack_data();
    void lowercaseBack();
    void folderWindowStartsAtHome();
    void previewListsTheDryRun_data();
    void previewListsTheDryRun();

private:
    // A file dialog opened by a window takes its answer from answers, one list per dialog, and an
    // empty list stands for a dialog closed without a choice; filters records the filter string
    // each dialog was shown with.
    FakeDialog m_dialog;
    FakeMessages m_messages;
    QuietProgress m_progress;
    LocalFileOperations m_files;
    // Holds pointers to the members here. A test that points files, jobs or progress at a local
    // object declares its wizards after that object, so the wizards are destroyed first.
    Services m_services;
    // Counts calls to m_home, the callback each wizard is given for going back to the main window.
    int m_homeShown = 0;
    std::function<void()> m_home;
};

// QTest calls init before every test function and every data row, so each run starts with fresh
// fakes, no messages, a zero home count, and services pointing at the members again, whatever the
// previous test redirected.
void RenameWindowsTest::init()
{
    m_dialog = FakeDialog();
    m_messages.shown.clear();
    m_homeShown = 0;
    m_services = Services();
    m_services.files = &m_files;
    m_services.dialog = &m_dialog;
    m_services.messages = &m_messages;
    m_services.progress = &m_progress;
    // A path that does not exist, so no scratch folder counts as the program's own unless a test
    // sets it.
    m_services.programFolder = QStringLiteral("/nonexistent/program");
    m_home = [this] { ++m_homeShown; };
}

void RenameWindowsTest::sequentialRenameFromStartToEnd()
{
    QTemporaryDir dir;
    fixture::make(dir.path(), { "a.GIF", "b.gif", "c.jpg", "keep.txt" });
    SequentialRenameWizard wizard(m_services, m_home);
    wizard.start();
    QWidget *filesWindow = wizard.numberFilesWindow();
    QVERIFY(filesWindow && filesWindow->isVisible());
    QCOMPARE(filesWindow->windowTitle(), QStringLiteral("顺序更名"));
    // Next stays off until files are chosen.
    QVERIFY(!nextEnabled(filesWindow, "Command3"));

    // One answer for the one file dialog that Command1 opens.
    m_dialog.answers = { pathsIn(dir.path(), { "a.GIF", "b.gif", "c.jpg" }) };
    click(filesWindow, "Command1");
    // The sequential wizard's dialog offers image filters first.
    QCOMPARE(m_dialog.filters.first(),
        QStringLiteral("图像文件 (*.gif *.jpg *.jpeg *.bmp);;gif文件 (*.gif);;jpg文件 (*.jpg);;"
                       "BMP文件 (*.bmp);;所有文件 (*)"));
    QCOMPARE(listing(filesWindow),
        QStringList({ dir.path(), "a.GIF\nb.gif\nc.jpg", QStringLiteral("您选取3个文件") }));
    click(filesWindow, "Command3");
    QWidget *prefixWindow = wizard.prefixWindow();
    QVERIFY(prefixWindow->isVisible() && !filesWindow->isVisible());
    QCOMPARE(prefixWindow->windowTitle(), QStringLiteral("输入前缀"));
    QVERIFY(!nextEnabled(prefixWindow, "Command2"));
    QTest::keyClicks(child<QLineEdit>(prefixWindow, "Text1"), QStringLiteral("pic"));
    // The typed prefix reaches the wizard's state key by key, before Next is clicked.
    QCOMPARE(wizard.state().prefix, QStringLiteral("pic"));
    click(prefixWindow, "Command2");
    QWidget *confirmWindow = wizard.numberConfirmWindow();
    QCOMPARE(confirmWindow->windowTitle(), QStringLiteral("是否更名？"));
    // Command3 of the confirmation window starts the renaming.
    click(confirmWindow, "Command3");

    // Exactly one message, the success one.
    QCOMPARE(m_messages.shown, QStringList { QStringLiteral("更名成功！") });
    QVERIFY(!confirmWindow->isVisible());
    // The wizard hides its last window and goes home once.
    QCOMPARE(m_homeShown, 1);
    const QMap<QString, QString> expected = { { "pic1.gif", "a.GIF" }, { "pic2.gif", "b.gif" },
        { "pic3.jpg", "c.jpg" }, { "keep.txt", "keep.txt" } };
    QCOMPARE(fixture::snapshot(dir.path()), expected);
    // The success reset: empty listing, Next off, prefix box unchanged but its Next off too.
    QCOMPARE(listing(filesWindow), QStringList({ "", "", "" }));
    QVERIFY(!nextEnabled(filesWindow, "Command3"));
    QVERIFY(!nextEnabled(prefixWindow, "Command2"));
    QCOMPARE(child<QLineEdit>(prefixWindow, "Text1")->text(), QStringLiteral("pic"));
    QVERIFY(wizard.state().prefix.isEmpty());
    QCOMPARE(wizard.state().selection.count, 0);
}

void RenameWindowsTest::chooseStepRefusals_data()
{
    QTest::addColumn<bool>("lowercase");
    QTest::addColumn<int>("files"); // 0: the dialog is closed without a choice
    QTest::addColumn<bool>("inProgram"); // chosen in the program folder
    QTest::addColumn<QString>("message");
    // An empty message in a row means none may be shown.
    const QString several = QStringLiteral("请选择多个文件！");
    const QString program = QStringLiteral("本软件正在使用中，禁止修改本软件！");
    QTest::newRow("sequential, one file") << false << 1 << false << several;
    QTest::newRow("sequential, program folder") << false << 2 << true << program;
    QTest::newRow("sequential, closed") << false << 0 << false << QString();
    QTest::newRow("lowercase, one file") << true << 1 << false << several;
    QTest::newRow("lowercase, program folder") << true << 2 << true << program;
    QTest::newRow("lowercase, closed") << true << 0 << false << QString();
}

void RenameWindowsTest::chooseStepRefusals()
{
    QFETCH(bool, lowercase);
    QFETCH(int, files);
    QFETCH(bool, inProgram);
    QFETCH(QString, message);
    QTemporaryDir dir;
    fixture::make(dir.path(), { "a.gif", "b.gif", "sub/b.gif", "sub/c.gif" });
    // With programFolder set to the scratch folder, choosing files of that folder is refused,
    // while the first answer below, from its sub folder, is still accepted.
    if (inProgram)
        m_services.programFolder = dir.path();
    SequentialRenameWizard sequential(m_services, m_home);
    LowercaseRenameWizard lower(m_services, m_home);
    QWidget *window = nullptr;
    if (lowercase) {
        lower.startFiles();
        window = lower.lowercaseFilesWindow();
    } else {
        sequential.start();
        window = sequential.numberFilesWindow();
    }
    // An earlier good choice (a folder below the program folder is fine) had enabled Next; the
    // refused one must clear it.
    m_dialog.answers = { pathsIn(dir.path() + QStringLiteral("/sub"), { "b.gif", "c.gif" }),
        pathsIn(dir.path(), QStringList { "a.gif", "b.gif" }.mid(0, files)) };
    // files decides how many of a.gif and b.gif the second answer holds; 0 leaves it empty, the
    // dialog closed.
    click(window, "Command1");
    // The first choice, two files in sub, is accepted in every row.
    QVERIFY(nextEnabled(window, "Command3"));
    click(window, "Command1");
    QCOMPARE(m_messages.shown, message.isEmpty() ? QStringList() : QStringList { message });
    // Even a dialog closed without a choice clears the earlier one.
    QCOMPARE(listing(window), QStringList({ "", "", "" }));
    QVERIFY(!nextEnabled(window, "Command3"));
}

void RenameWindowsTest::dropChoosesFiles_data()
{
    QTest::addColumn<bool>("lowercase");
    QTest::addColumn<QStringList>("dropped"); // relative to the scratch folder; "http:" a web link
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("listing"); // "@" stands for the scratch folder
    QTest::addColumn<QString>("message");
    const QStringList empty { "", "", "" };
    QTest::newRow("numbering, files of one folder")
        << false << QStringList { "a.gif", "b.gif" } << true
        << QStringList { "@", "a.gif\nb.gif", QStringLiteral("您选取2个文件") } << QString();
    QTest::newRow("lowercase, files of one folder")
        << true << QStringList { "sub/c.gif", "sub/b.gif" } << true
        << QStringList { "@/sub", "c.gif\nb.gif", QStringLiteral("您选取2个文件") } << QString();
    QTest::newRow("one file") << false << QStringList { "a.gif" } << true << empty
                              << QStringLiteral("请选择多个文件！");
    QTest::newRow("files of two folders") << true << QStringList { "a.gif", "sub/b.gif" } << true
                                          << empty << QStringLiteral("请选择同一目录下的文件！");
    QTest::newRow("a web link among the files")
        << false << QStringList { "a.gif", "http://example.org/b.gif" } << false << empty
        << QString();
}

void RenameWindowsTest::dropChoosesFiles()
{
    QFETCH(bool, lowercase);
    QFETCH(QStringList, dropped);
    QFETCH(bool, accepted);
    QFETCH(QStringList, listing);
    QFETCH(QString, message);
    QTemporaryDir dir;
    fixture::make(dir.path(), { "a.gif", "b.gif", "sub/b.gif", "sub/c.gif" });
    SequentialRenameWizard sequential(m_services, m_home);
    LowercaseRenameWizard lower(m_services, m_home);
    QWidget *window = nullptr;
    if (lowercase) {
        lower.startFiles();
        window = lower.lowercaseFilesWindow();
    } else {
        sequential.start();
        window = sequential.numberFilesWindow();
    }

    QList<QUrl> urls;
    // Names beginning with http: become web URLs; all others become local-file URLs under the
    // scratch folder.
    for (const QString &name : dropped)
        urls.append(name.startsWith(QLatin1String("http:"))
                ? QUrl(name)
                : QUrl::fromLocalFile(dir.filePath(name)));
    QMimeData data;
    data.setUrls(urls);
    // Dropped on the list of names, as a file manager drops them.
    auto *names = child<QPlainTextEdit>(window, "Text2");
    const QPoint at = names->rect().center();
    // The drag-enter is judged first; when it is rejected no drop is sent, as none would follow in
    // a real drag.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(names, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    if (accepted) {
        // Once the enter is accepted, the drop must be accepted even when the files are refused;
        // the refusal shows as a message and an empty listing instead.
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(names, &drop);
        QVERIFY(drop.isAccepted());
    }

    // Put the scratch folder in place of each @ in the expected lines.
    for (QString &line : listing)
        line.replace(u'@', dir.path());
    // ::listing reaches the helper, which the fetched QStringList of the same name hides inside
    // this function.
    QCOMPARE(::listing(window), listing);
    // Next is on exactly when a folder is listed.
    QCOMPARE(nextEnabled(window, "Command3"), !listing.first().isEmpty());
    QCOMPARE(m_messages.shown, message.isEmpty() ? QStringList() : QStringList { message });
    // A drop never opens the file dialog, so no filter is recorded.
    QVERIFY(m_dialog.filters.isEmpty()); // no dialog was shown
}

void RenameWindowsTest::sequentialResets_data()
{
    QTest::addColumn<int>("window"); // whose Back is clicked: 31, 32 or 33
    QTest::addColumn<bool>("fromTitleBar"); // closed from the title bar instead
    QTest::addColumn<bool>("prefixNextOff");
    // prefixNextOff is false only for Form31: leaving from the first window leaves the prefix
    // window's Next on from the typed x, while leaving from the later windows turns it off.
    QTest::newRow("Form31 Back") << 31 << false << false;
    QTest::newRow("Form32 Back") << 32 << false << true;
    QTest::newRow("Form33 Back") << 33 << false << true;
    QTest::newRow("Form31 title bar") << 31 << true << false;
    QTest::newRow("Form32 title bar") << 32 << true << true;
    QTest::newRow("Form33 title bar") << 33 << true << true;
}

void RenameWindowsTest::sequentialResets()
{
    QFETCH(int, window);
    QFETCH(bool, fromTitleBar);
    QFETCH(bool, prefixNextOff);
    QTemporaryDir dir;
    fixture::make(dir.path(), { "a.gif", "b.gif" });
    SequentialRenameWizard wizard(m_services, m_home);
    wizard.start();
    m_dialog.answers = { pathsIn(dir.path(), { "a.gif", "b.gif" }) };
    click(wizard.numberFilesWindow(), "Command1");
    click(wizard.numberFilesWindow(), "Command3");
    QTest::keyClicks(child<QLineEdit>(wizard.prefixWindow(), "Text1"), QStringLiteral("x"));
    click(wizard.prefixWindow(), "Command2");
    // Walk back to the window whose Back is tested.
    if (window <= 32)
        click(wizard.numberConfirmWindow(), "Command1");
    // Command1 goes back: from the confirmation to the prefix window, and from the prefix window
    // to the files window.
    if (window == 31)
        click(wizard.prefixWindow(), "Command1");
    // Indexed by window - 31: 31, 32 and 33 are the files, prefix and confirmation windows.
    QWidget *const windows[]
        = { wizard.numberFilesWindow(), wizard.prefixWindow(), wizard.numberConfirmWindow() };
    QWidget *current = windows[window - 31];
    QVERIFY(current->isVisible());
    // Both ways out must end in the same reset checked below.
    if (fromTitleBar)
        QVERIFY(!closeFromTitleBar(current));
    else
        click(current, window == 31 ? "Command4" : window == 32 ? "Command3" : "Command2");

    QVERIFY(!current->isVisible());
    QCOMPARE(m_homeShown, 1);
    QCOMPARE(wizard.state().selection.count, 0);
    QVERIFY(wizard.state().prefix.isEmpty());
    QCOMPARE(listing(wizard.numberFilesWindow()), QStringList({ "", "", "" }));
    QVERIFY(!nextEnabled(wizard.numberFilesWindow(), "Command3"));
    QCOMPARE(nextEnabled(wizard.prefixWindow(), "Command2"), !prefixNextOff);
    // The prefix box keeps the typed x in every case, though the state's prefix is cleared.
    QCOMPARE(child<QLineEdit>(wizard.prefixWindow(), "Text1")->text(), QStringLiteral("x"));
    // Keys only: no file was renamed.
    QCOMPARE(fixture::snapshot(dir.path()).keys(), QStringList({ "a.gif", "b.gif" }));
}

void RenameWindowsTest::emptiedPrefixKeepsNext()
{
    QTemporaryDir dir;
    fixture::make(dir.path(), { "a.GIF", "b.gif" });
    SequentialRenameWizard wizard(m_services, m_home);
    wizard.start();
    m_dialog.answers = { pathsIn(dir.path(), { "a.GIF", "b.gif" }) };
    click(wizard.numberFilesWindow(), "Command1");
    click(wizard.numberFilesWindow(), "Command3");
    auto *box = child<QLineEdit>(wizard.prefixWindow(), "Text1");
    // Typing and then erasing leaves the box empty, yet Next, turned on by the first edit, stays
    // on. An empty prefix is accepted and gives bare numbers, 1.gif and 2.gif.
    QTest::keyClicks(box, QStringLiteral("p"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QVERIFY(nextEnabled(wizard.prefixWindow(), "Command2"));
    click(wizard.prefixWindow(), "Command2");
    click(wizard.numberConfirmWindow(), "Command3");
    QCOMPARE(fixture::snapshot(dir.path()).keys(), QStringList({ "1.gif", "2.gif" }));
}

void RenameWindowsTest::refusedPlanLeavesEverythingAsItWas()
{
    QTemporaryDir dir;
    // pic1.gif is not chosen, yet holds a.gif's planned final name, so the plan is refused.
    fixture::make(dir.path(), { "a.gif", "b.gif", "pic1.gif" });
    const auto before = fixture::snapshot(dir.path());
    SequentialRenameWizard wizard(m_services, m_home);
    wizard.start();
    m_dialog.answers = { pathsIn(dir.path(), { "a.gif", "b.gif" }) };
    click(wizard.numberFilesWindow(), "Command1");
    click(wizard.numberFilesWindow(), "Command3");
    QTest::keyClicks(child<QLineEdit>(wizard.prefixWindow(), "Text1"), QStringLiteral("pic"));
    click(wizard.prefixWindow(), "Command2");
    click(wizard.numberConfirmWindow(), "Command3");

    QCOMPARE(m_messages.shown.size(), 1);
    // The one message starts with the refusal wording and names the blocking path.
    QVERIFY(m_messages.shown.first().startsWith(QStringLiteral("无法更名")));
    QVERIFY(m_messages.shown.first().contains(dir.path() + QStringLiteral("/pic1.gif")));
    QCOMPARE(fixture::snapshot(dir.path()), before);
    QVERIFY(wizard.numberConfirmWindow()->isVisible());
    QCOMPARE(m_homeShown, 0);
    // Count 3 is the folder plus two files: the choice, the prefix and the files window's Next all
    // survive the refusal.
    QCOMPARE(wizard.state().selection.count, 3);
    QCOMPARE(wizard.state().prefix, QStringLiteral("pic"));
    QVERIFY(nextEnabled(wizard.numberFilesWindow(), "Command3"));
}

void RenameWindowsTest::hoverMakesCaptionsBold()
{
    SequentialRenameWizard wizard(m_services, m_home);
    wizard.start();
    QWidget *filesWindow = wizard.numberFilesWindow();
    auto *choose = child<QPushButton>(filesWindow, "Command1");
    auto *back = child<QPushButton>(filesWindow, "Command4");
    // An Enter event on a button bolds its caption; Command3, never entered, stays normal.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(choose, &enter);
    QApplication::sendEvent(back, &enter);
    QVERIFY(choose->font().bold() && back->font().bold());
    QVERIFY(!child<QPushButton>(filesWindow, "Command3")->font().bold());
    // Over a label nothing changes; over the window's own background all turn normal.
    const QPoint onLabel = child<QLabel>(filesWindow, "Label2")->geometry().center();
    QVERIFY(filesWindow->childAt(onLabel));
    QMouseEvent overLabel(QEvent::MouseMove, onLabel, filesWindow->mapToGlobal(onLabel),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(filesWindow, &overLabel);
    QVERIFY(choose->font().bold());
    // Two pixels in from the bottom-right corner, a spot that the next check confirms holds no
    // child widget.
    const QPoint free(filesWindow->width() - 2, filesWindow->height() - 2);
    QVERIFY(!filesWindow->childAt(free));
    QMouseEvent overBackground(QEvent::MouseMove, free, filesWindow->mapToGlobal(free),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(filesWindow, &overBackground);
    QVERIFY(!choose->font().bold() && !back->font().bold());
}

void RenameWindowsTest::lowercaseChosenFiles()
{
    QTemporaryDir dir;
    // Web is a folder holding two upper-case names.
    fixture::make(dir.path(), { "Web/Index.HTM", "Web/Logo.GIF" });
    LowercaseRenameWizard wizard(m_services, m_home);
    wizard.startFiles();
    QWidget *filesWindow = wizard.lowercaseFilesWindow();
    QCOMPARE(filesWindow->windowTitle(), QStringLiteral("更名为小写"));
    m_dialog.answers = { pathsIn(dir.path() + "/Web", { "Index.HTM", "Logo.GIF" }) };
    click(filesWindow, "Command1");
    // Here the filter list starts with all files, unlike the image filters of the sequential
    // wizard.
    QVERIFY(m_dialog.filters.first().startsWith(QStringLiteral("所有文件 (*);;gif文件 (*.gif)")));
    click(filesWindow, "Command3");
    QWidget *confirmWindow = wizard.lowercaseConfirmWindow();
    QVERIFY(confirmWindow->isVisible() && !filesWindow->isVisible());
    // Previous and Next keep the choice.
    click(confirmWindow, "Command2");
    QCOMPARE(listing(filesWindow).at(2), QStringLiteral("您选取2个文件"));
    click(filesWindow, "Command3");
    // Command1 starts this confirmation's renaming, unlike Command3 in the sequential
    // confirmation.
    click(confirmWindow, "Command1");

    QCOMPARE(m_messages.shown, QStringList { QStringLiteral("更名成功！") });
    // Snapshot keys are paths relative to the scratch folder, folders included; only the file
    // names were lowered, and Web keeps its name.
    QCOMPARE(fixture::snapshot(dir.path()).keys(),
        QStringList({ "Web", "Web/index.htm", "Web/logo.gif" }));
    QVERIFY(!confirmWindow->isVisible());
    QCOMPARE(m_homeShown, 1);
    QCOMPARE(listing(filesWindow), QStringList({ "", "", "" }));
    QVERIFY(!nextEnabled(filesWindow, "Command3"));
    QCOMPARE(wizard.state().selection.count, 0);
}

void RenameWindowsTest::lowercaseRefusedCollision()
{
    QTemporaryDir dir;
    // a.txt exists but is not chosen, so A.txt's lower-case name collides with it; B.TXT alone
    // would be fine.
    fixture::make(dir.path(), { "A.txt", "a.txt", "B.TXT" });
    const auto before = fixture::snapshot(dir.path());
    LowercaseRenameWizard wizard(m_services, m_home);
    wizard.startFiles();
    m_dialog.answers = { pathsIn(dir.path(), { "A.txt", "B.TXT" }) };
    click(wizard.lowercaseFilesWindow(), "Command1");
    click(wizard.lowercaseFilesWindow(), "Command3");
    click(wizard.lowercaseConfirmWindow(), "Command1");
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY(m_messages.shown.first().contains(dir.path() + QStringLiteral("/a.txt")));
    QCOMPARE(fixture::snapshot(dir.path()), before);
    QVERIFY(wizard.lowercaseConfirmWindow()->isVisible());
    // The refused choice remains: the folder plus two files.
    QCOMPARE(wizard.state().selection.count, 3);
    // The preview tells the same refusal, and lists nothing.
    click(wizard.lowercaseConfirmWindow(), "Command4");
    QCOMPARE(m_messages.shown.size(), 2);
    QCOMPARE(m_messages.shown.at(1), m_messages.shown.at(0));
    // No RenamePreviewDialog child is created for a refused plan.
    QVERIFY(!wizard.lowercaseConfirmWindow()->findChild<RenamePreviewDialog *>());
    // Back resets the selection and the listing.
    click(wizard.lowercaseConfirmWindow(), "Command3");
    QCOMPARE(wizard.state().selection.count, 0);
    QVERIFY(!nextEnabled(wizard.lowercaseFilesWindow(), "Command3"));
}

void RenameWindowsTest::folderWindow()
{
    QTemporaryDir dir;
    // The trailing slash makes A/.Hid a folder, a hidden one.
    fixture::make(dir.path(), { "A/X.TXT", "A/B/Y.TXT", "A/.Hid/" });
    LowercaseRenameWizard wizard(m_services, m_home);
    wizard.startFolder();
    FolderWindow *window = wizard.folderWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("更名为小写"));
    QVERIFY(!child<QPushButton>(window, "Command1")->isEnabled());
    QVERIFY(!child<QWidget>(window, "File1")->isVisibleTo(window));

    // The user opens the folder A: the list shows its sub-folders, start is enabled.
    QVERIFY(window->setFolder(dir.path()));
    auto *dir1 = child<QListWidget>(window, "Dir1");
    const auto items = dir1->findItems(QStringLiteral("A"), Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    // Emitting the signal stands for the double click or Enter on the row that would emit it.
    emit dir1->itemActivated(items.first());
    const QString a = dir.path() + QStringLiteral("/A");
    QCOMPARE(window->folder(), a);
    QCOMPARE(child<QLineEdit>(window, "Text1")->text(), a);
    QStringList shown;
    for (int i = 0; i < dir1->count(); ++i)
        shown.append(dir1->item(i)->text());
    // Only .. and B are listed: not the hidden .Hid, nor the file X.TXT.
    QCOMPARE(shown, QStringList({ "..", "B" }));
    QVERIFY(child<QPushButton>(window, "Command1")->isEnabled());

    click(window, "Command1");
    // Without Check1 the run stays in A: the snapshot shows X.TXT and the sub-folder B lowercased,
    // .Hid untouched and Y.TXT still upper case, while the caption counts 1.
    QCOMPARE(child<QLabel>(window, "Label1")->text(), QStringLiteral("您已更改 1个文件!"));
    QCOMPARE(fixture::snapshot(dir.path()).keys(),
        QStringList({ "A", "A/.Hid", "A/b", "A/b/Y.TXT", "A/x.txt" }));

    auto *check = child<QPushButton>(window, "Check1");
    QCOMPARE(check->text(), QStringLiteral("更改子目录"));
    // Check1 is a checkable push button; once checked, the next run walks into the sub-folder,
    // lowers b/Y.TXT as well, and the caption counts 2.
    check->click();
    QVERIFY(check->isChecked());
    click(window, "Command1");
    QCOMPARE(child<QLabel>(window, "Label1")->text(), QStringLiteral("您已更改 2个文件!"));
    QVERIFY(QFile::exists(a + QStringLiteral("/b/y.txt")));
    // The walk ends in the last folder it visited.
    QCOMPARE(window->folder(), a + QStringLiteral("/b"));
    QCOMPARE(child<QLineEdit>(window, "Text1")->text(), a + QStringLiteral("/b"));

    // Command2 goes back to the main window and clears the result caption.
    click(window, "Command2");
    QVERIFY(!window->isVisible());
    QCOMPARE(m_homeShown, 1);
    QVERIFY(child<QLabel>(window, "Label1")->text().isEmpty());
    // The next visit starts in the folder last used, with its path.
    wizard.startFolder();
    QCOMPARE(child<QLineEdit>(window, "Text1")->text(), a + QStringLiteral("/b"));
    QVERIFY(child<QPushButton>(window, "Command1")->isEnabled());
    // Check1 keeps its checked state across visits.
    QVERIFY(check->isChecked());
    // No message was shown during the whole test.
    QVERIFY(m_messages.shown.isEmpty());
}

// A folder named with an underscore must not look like one named with a blank: the rows are
// tall enough to show the "_" the Song face draws low.
void RenameWindowsTest::folderListShowsUnderscores()
{
    QTemporaryDir dir;
    // Two folders whose names differ only in a blank against an underscore.
    fixture::make(dir.path(), { "a b/", "a_b/" });
    LowercaseRenameWizard wizard(m_services, m_home);
    wizard.startFolder();
    FolderWindow *window = wizard.folderWindow();
    auto *list = child<QListWidget>(window, "Dir1");
    list->setFont(songTiFont(9)); // the program's own, which draws "_" low
    QVERIFY(window->setFolder(dir.path()));
    // The list must be exposed and its pending events processed before the grab, so the rows are
    // laid out and drawn.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    const QImage shown = list->viewport()->grab().toImage();
    const auto rowImage = [&](const QString &name) {
        const QList<QListWidgetItem *> items = list->findItems(name, Qt::MatchExactly);
        // A name found other than exactly once gives a null image; the isNull check on the blank
        // row turns a missing row into a failure instead of a comparison of two null images.
        return items.size() == 1 ? shown.copy(list->visualItemRect(items.first())) : QImage();
    };
    const QImage blank = rowImage(QStringLiteral("a b"));
    QVERIFY(!blank.isNull());
    // With the underscore clipped, the two rows would draw the same pixels.
    QVERIFY(blank != rowImage(QStringLiteral("a_b")));
}

void RenameWindowsTest::folderResultFitsItsLine_data()
{
    QTest::addColumn<int>("files");
    // The counts run from two to seven digits.
    QTest::newRow("a few files") << 12;
    QTest::newRow("three hundred thousand files") << 300000;
    QTest::newRow("three million files") << 3000000;
}

// "您已更改 N个文件!" is read whole on the result's one line, however many digits N has.
void RenameWindowsTest::folderResultFitsItsLine()
{
    QFETCH(int, files);
    LowercaseRenameWizard wizard(m_services, m_home);
    wizard.startFolder();
    FolderWindow *window = wizard.folderWindow();
    // showResult is given the caption a run with that many files would show.
    window->showResult(changedFilesCaption(files));
    auto *label = child<QLabel>(window, "Label1");
    QCOMPARE(label->text(), changedFilesCaption(files));
    // The text's advance, measured in the label's current font, must fit within the label's
    // contents; when it does not, the message prints the width it needed.
    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
        qPrintable(QString::number(label->fontMetrics().horizontalAdvance(label->text()))));
    // A short caption keeps the window's own size of the font.
    if (files < 1000)
        QCOMPARE(label->font().pointSizeF(), window->font().pointSizeF());
}

void RenameWindowsTest::folderWindowReportsUnreadableFolder()
{
    QTemporaryDir dir;
    fixture::make(dir.path(), { "R/F.TXT", "R/A/G.TXT" });
    const auto before = fixture::snapshot(dir.path());
    // A folder reader that fails on the listed paths, here only R/A.
    UnreadableFolders reader;
    reader.unreadable = { dir.path() + QStringLiteral("/R/A") };
    LowercaseRenameWizard wizard(m_services, m_home);
    // The wizard walks folders through this reader in place of the local one.
    wizard.setFolderReader(&reader);
    wizard.startFolder();
    FolderWindow *window = wizard.folderWindow();
    QVERIFY(window->setFolder(dir.path() + QStringLiteral("/R")));
    // Check1 turns on the walk into sub-folders, so R/A is reached.
    child<QPushButton>(window, "Check1")->click();
    click(window, "Command1");
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY(m_messages.shown.first().contains(dir.path() + QStringLiteral("/R/A")));
    QVERIFY(child<QLabel>(window, "Label1")->text().isEmpty());
    // Not even R/F.TXT was renamed: the unreadable sub-folder stops the job before any change, and
    // no result is shown.
    QCOMPARE(fixture::snapshot(dir.path()), before);
}

void RenameWindowsTest::undoFromEachFinalWindow_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<bool>("renamedSince"); // a renamed file renamed again after the job
    QTest::newRow("numbering") << "number" << false;
    QTest::newRow("numbering, a file renamed since") << "number" << true;
    QTest::newRow("lowercasing chosen files") << "files" << false;
    QTest::newRow("lowercasing a folder") << "folder" << false;
    QTest::newRow("lowercasing a folder, a file renamed since") << "folder" << true;
    // The walk ends in a sub-folder whose new name the undo takes back.
    QTest::newRow("lowercasing a folder tree") << "tree" << false;
}

void RenameWindowsTest::undoFromEachFinalWindow()
{
    QFETCH(QString, job);
    QFETCH(bool, renamedSince);
    QTemporaryDir dir;
    QTemporaryDir state;
    // The tree row adds a sub-folder so that the folder walk ends somewhere other than where it
    // began.
    QStringList names { "A.GIF", "B.gif", "keep.txt" };
    if (job == u"tree")
        names.append(QStringLiteral("Sub/C.TXT"));
    fixture::make(dir.path(), names);
    const auto before = fixture::snapshot(dir.path());
    // With a JobStore in the services, a finished job is journaled and can be undone.
    JobStore jobs(m_files, state.path());
    m_services.jobs = &jobs;
    SequentialRenameWizard numbers(m_services, m_home);
    LowercaseRenameWizard lower(m_services, m_home);
    QWidget *final = nullptr;
    // The button that starts the job: Command1 in the lowercase windows, Command3 in the numbering
    // confirmation.
    const char *confirm = "Command1";
    if (job == u"number") {
        numbers.start();
        m_dialog.answers = { pathsIn(dir.path(), { "A.GIF", "B.gif" }) };
        click(numbers.numberFilesWindow(), "Command1");
        click(numbers.numberFilesWindow(), "Command3");
        QTest::keyClicks(child<QLineEdit>(numbers.prefixWindow(), "Text1"), QStringLiteral("pic"));
        click(numbers.prefixWindow(), "Command2");
        final = numbers.numberConfirmWindow();
        confirm = "Command3";
    } else if (job == u"files") {
        lower.startFiles();
        m_dialog.answers = { pathsIn(dir.path(), { "A.GIF", "B.gif" }) };
        click(lower.lowercaseFilesWindow(), "Command1");
        click(lower.lowercaseFilesWindow(), "Command3");
        final = lower.lowercaseConfirmWindow();
    } else {
        lower.startFolder();
        QVERIFY(lower.folderWindow()->setFolder(dir.path()));
        final = lower.folderWindow();
        // Check1 makes the folder job recursive, so the walk goes into Sub.
        if (job == u"tree")
            child<QPushButton>(final, "Check1")->click();
    }
    click(final, confirm);
    const auto after = fixture::snapshot(dir.path());
    QVERIFY(after != before);
    // "撤销" in the place of the button that started the job.
    auto *undo = child<QPushButton>(final, "undoButton");
    QVERIFY(undo && undo->isVisibleTo(final));
    QCOMPARE(undo->text(), QStringLiteral("撤销"));
    QVERIFY(!child<QPushButton>(final, confirm)->isVisibleTo(final));
    // The confirmation's question is answered.
    if (job == u"number" || job == u"files")
        QCOMPARE(child<QLabel>(final, "Label1")->text(), QStringLiteral("已更名"));
    if (renamedSince) {
        // Any name present after the job but not before, that is, some file's new name; QSet's
        // order is unspecified, and any of them serves.
        const QString renamed = (QSet<QString>(after.keyBegin(), after.keyEnd())
            - QSet<QString>(before.keyBegin(), before.keyEnd()))
                                    .values()
                                    .first();
        // Renamed to x, the journaled new name is gone, so the undo cannot take it back.
        QVERIFY(QFile::rename(dir.path() + u'/' + renamed, dir.path() + QStringLiteral("/x")));
    }
    const auto changed = fixture::snapshot(dir.path());
    m_messages.shown.clear();
    undo->click();
    if (renamedSince) {
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY2(m_messages.shown.first().startsWith(QStringLiteral("无法撤销")),
            qPrintable(m_messages.shown.first()));
        // The refused undo changes nothing and still offers the undo button.
        QCOMPARE(fixture::snapshot(dir.path()), changed);
        QVERIFY(undo->isVisibleTo(final));
        return;
    }
    QCOMPARE(fixture::snapshot(dir.path()), before);
    // A completed undo removes the job from the journal.
    QVERIFY(jobs.jobs().isEmpty());
    // The folder window stays open, with its start button back; the files windows close with a
    // message and go home.
    if (job == u"folder" || job == u"tree") {
        QCOMPARE(child<QLabel>(final, "Label1")->text(), QStringLiteral("已撤销更名"));
        QVERIFY(child<QPushButton>(final, "Command1")->isVisibleTo(final));
        QVERIFY(!undo->isVisibleTo(final));
        // Back in the folder it started in, which is there again; nothing to complain of.
        QCOMPARE(lower.folderWindow()->folder(), dir.path());
        QCOMPARE(m_messages.shown, QStringList());
    } else {
        QCOMPARE(m_messages.shown, QStringList { QStringLiteral("已撤销更名，文件已恢复原名。") });
        QVERIFY(!final->isVisible());
        QCOMPARE(m_homeShown, 1);
    }
}

// 取消 in the progress of a renaming or its undo stops it at the next file and the names go
// back: the files as before, and the window says so.
void RenameWindowsTest::cancel_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<bool>("undo"); // cancel the undo of the job
    QTest::addColumn<int>("step"); // of the phase that offers 取消 last

    // With three chosen files, step 3 is the last rename; even then the cancel puts every name
    // back.
    QTest::newRow("numbering, after the first rename") << "number" << false << 1;
    QTest::newRow("numbering, after the last rename") << "number" << false << 3;
    QTest::newRow("lowercasing a folder") << "folder" << false << 1;
    QTest::newRow("undo of a numbering") << "number" << true << 1;
    QTest::newRow("undo of a folder lowercasing") << "folder" << true << 1;
}

void RenameWindowsTest::cancel()
{
    QFETCH(QString, job);
    QFETCH(bool, undo);
    QFETCH(int, step);
    QTemporaryDir dir;
    QTemporaryDir state;
    fixture::make(dir.path(), { "A.GIF", "B.gif", "C.JPG", "keep.txt" });
    JobStore jobs(m_files, state.path());
    m_services.jobs = &jobs;
    // Set below to press 取消 at step atStep of the given phase; it records the phases offered and
    // whether it pressed.
    CancellingProgress progress;
    m_services.progress = &progress;
    SequentialRenameWizard numbers(m_services, m_home);
    LowercaseRenameWizard lower(m_services, m_home);
    QWidget *final = nullptr;
    const char *confirm = "Command1";
    if (job == u"number") {
        numbers.start();
        m_dialog.answers = { pathsIn(dir.path(), { "A.GIF", "B.gif", "C.JPG" }) };
        click(numbers.numberFilesWindow(), "Command1");
        click(numbers.numberFilesWindow(), "Command3");
        QTest::keyClicks(child<QLineEdit>(numbers.prefixWindow(), "Text1"), QStringLiteral("pic"));
        click(numbers.prefixWindow(), "Command2");
        final = numbers.numberConfirmWindow();
        confirm = "Command3";
    } else {
        lower.startFolder();
        QVERIFY(lower.folderWindow()->setFolder(dir.path()));
        final = lower.folderWindow();
    }
    // For the undo rows the job runs first, uncancelled, so there is a job to undo.
    if (undo)
        click(final, confirm);
    // The tree the cancel must restore: the original one, or the renamed one for an undo row.
    const auto start = fixture::snapshot(dir.path());
    // The phases are counted as they begin: the one of the renames (or the names put back) is
    // the last that offers 取消.
    progress.offered.clear();
    progress.phase = undo ? 1 : 2;
    progress.atStep = step;
    m_messages.shown.clear();
    if (undo)
        child<QPushButton>(final, "undoButton")->click();
    else
        click(final, confirm);
    // When 取消 was never pressed, the failure lists the phases that were offered.
    QVERIFY2(progress.pressed, qPrintable(progress.offered.join(u',')));
    QCOMPARE(fixture::snapshot(dir.path()), start);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown.first(),
        undo ? QStringLiteral("撤销已取消，一切都回到了撤销之前的样子。")
             : QStringLiteral("已取消，所有文件都保持原来的名字。"));
    // A cancelled job leaves no journal entry.
    if (!undo)
        QVERIFY(jobs.jobs().isEmpty());
}

// The undo holds the program while it renames; a second click on "撤销" meanwhile waits in the
// queue. It must not reach the button that stands there once the undo is done ("开始更名") and
// lowercase the folder again.
void RenameWindowsTest::clickDuringTheUndoIsDropped()
{
    class ClickingFiles : public LocalFileOperations
    {
    public:
        // Runs once: std::exchange clears the callback before calling it, so the undo's later
        // renames go straight through.
        std::function<void()> onRename;
        bool renameFile(const QString &from, const QString &to, QString *error) override
        {
            if (onRename)
                std::exchange(onRename, nullptr)();
            return LocalFileOperations::renameFile(from, to, error);
        }
    };
    QTemporaryDir dir;
    QTemporaryDir state;
    fixture::make(dir.path(), { "A.GIF", "B.gif" });
    const auto before = fixture::snapshot(dir.path());
    ClickingFiles files;
    JobStore jobs(files, state.path());
    m_services.files = &files;
    m_services.jobs = &jobs;
    LowercaseRenameWizard lower(m_services, m_home);
    lower.startFolder();
    FolderWindow *window = lower.folderWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->setFolder(dir.path()));
    click(window, "Command1");
    QVERIFY(fixture::snapshot(dir.path()) != before);

    auto *undo = child<QPushButton>(window, "undoButton");
    QVERIFY(undo->isVisible());
    // During the undo's first rename, a press and release at the undo button's centre are posted
    // to the window's QWindow, the way real input is queued; they wait there until control is back
    // in the event loop.
    files.onRename = [window, undo] {
        QWindow *handle = window->windowHandle();
        // QWindow events take coordinates within the top-level window, so the point is mapped from
        // the button to the window.
        const QPointF at = undo->mapTo(window, undo->rect().center());
        for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease })
            QCoreApplication::postEvent(handle,
                new QMouseEvent(type, at, handle->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier));
    };
    undo->click();
    // Delivers the queued press and release, which now land where 开始更名 stands again.
    QCoreApplication::processEvents();
    // Still the original names and no job: the queued click started no new lowercasing.
    QCOMPARE(fixture::snapshot(dir.path()), before);
    QVERIFY(jobs.jobs().isEmpty());
    QVERIFY(child<QPushButton>(window, "Command1")->isVisible());
    // files dies with this function, so the shared services are pointed back at the member.
    m_services.files = &m_files;
}

void RenameWindowsTest::doubleClickAcrossTheRoleChange_data()
{
    QTest::addColumn<bool>("onUndo"); // the double click is on 撤销, else on 开始更名
    QTest::newRow("on 开始更名, its second click on 撤销") << false;
    QTest::newRow("on 撤销, its second click on 开始更名") << true;
}

// 开始更名 and 撤销 take turns in one place: the second click of a double click on one must not
// reach the other, which has just taken its place. A click after the double-click interval does.
void RenameWindowsTest::doubleClickAcrossTheRoleChange()
{
    QFETCH(bool, onUndo);
    QTemporaryDir dir;
    QTemporaryDir state;
    fixture::make(dir.path(), { "A.GIF", "B.gif" });
    const auto before = fixture::snapshot(dir.path());
    JobStore jobs(m_files, state.path());
    m_services.jobs = &jobs;
    LowercaseRenameWizard lower(m_services, m_home);
    lower.startFolder();
    FolderWindow *window = lower.folderWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->setFolder(dir.path()));
    auto *start = child<QPushButton>(window, "Command1");
    auto *undo = child<QPushButton>(window, "undoButton");
    // Clicks closer together than this form a double click; waiting interval + 50 ms puts the next
    // click outside it.
    const int interval = QApplication::doubleClickInterval();
    if (onUndo) {
        // For the undo row the job runs first and the wait lets the interval pass, so the click on
        // 撤销 below begins a new pair.
        start->click();
        QTest::qWait(interval + 50);
        QVERIFY(undo->isVisible());
    }
    QPushButton *first = onUndo ? undo : start;
    QPushButton *second = onUndo ? start : undo;

    QTest::mouseClick(first, Qt::LeftButton);
    // The first click has already swapped the buttons, so the other one now stands in the same
    // place.
    QVERIFY(second->isVisible());
    const auto now = fixture::snapshot(dir.path());
    QVERIFY(onUndo ? now == before : now != before);
    // The second click, within the interval, lands on the button that just appeared and must do
    // nothing.
    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(fixture::snapshot(dir.path()), now);
    QVERIFY(second->isVisible());
    // One job after a start, none after an undo.
    QCOMPARE(jobs.jobs().size(), onUndo ? 0 : 1);

    QTest::qWait(interval + 50);
    QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(first->isVisible());
    // After the interval the click acts. Without onUndo it is 撤销 and brings back the original
    // names; with onUndo it is 开始更名 and renames again. So equality with before matches !onUndo.
    QCOMPARE(fixture::snapshot(dir.path()) == before, !onUndo);
}

void RenameWindowsTest::lowercaseBack_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("fromTitleBar"); // closed from the title bar instead of "返  回"
    // form52 is spelled with a lower-case f, matching the folder window's object name that
    // keyboard compares against; Form53 and Form54 are the files and confirmation windows.
    for (const char *window : { "Form53", "Form54", "form52" }) {
        QTest::addRow("%s Back", window) << QString::fromLatin1(window) << false;
        QTest::addRow("%s title bar", window) << QString::fromLatin1(window) << true;
    }
}

// Back, or a close from the title bar, leaves the window with the same reset.
void RenameWindowsTest::lowercaseBack()
{
    QFETCH(QString, window);
    QFETCH(bool, fromTitleBar);
    QTemporaryDir dir;
    fixture::make(dir.path(), { "A.TXT", "B.TXT" });
    LowercaseRenameWizard wizard(m_services, m_home);
    QWidget *current = nullptr;
    // The folder window is left after a run, so its result caption is set and must be cleared on
    // the way out.
    if (window == u"form52") {
        wizard.startFolder();
        current = wizard.folderWindow();
        QVERIFY(wizard.folderWindow()->setFolder(dir.path()));
        click(current, "Command1");
        QCOMPARE(child<QLabel>(current, "Label1")->text(), QStringLiteral("您已更改 2个文件!"));
    } else {
        wizard.startFiles();
        m_dialog.answers = { pathsIn(dir.path(), { "A.TXT", "B.TXT" }) };
        click(wizard.lowercaseFilesWindow(), "Command1");
        current = wizard.lowercaseFilesWindow();
        // Form54 is reached through Next on Form53.
        if (window == u"Form54") {
            click(current, "Command3");
            current = wizard.lowercaseConfirmWindow();
        }
    }
    // No window asks the window manager for title-bar buttons.
    QCOMPARE(current->windowFlags()
            & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                | Qt::WindowMaximizeButtonHint),
        Qt::WindowFlags());
    if (fromTitleBar)
        QVERIFY(!closeFromTitleBar(current));
    else
        click(current,
            window == u"Form53"       ? "Command4"
                : window == u"Form54" ? "Command3"
                                      : "Command2");

    QVERIFY(!current->isVisible());
    QCOMPARE(m_homeShown, 1);
    if (window == u"form52") {
        // Only the result goes; the folder and its path stay for the next visit.
        QVERIFY(child<QLabel>(current, "Label1")->text().isEmpty());
        QCOMPARE(child<QLineEdit>(current, "Text1")->text(), dir.path());
        QVERIFY(child<QPushButton>(current, "Command1")->isEnabled());
    } else {
        QCOMPARE(wizard.state().selection.count, 0);
        QCOMPARE(listing(wizard.lowercaseFilesWindow()), QStringList({ "", "", "" }));
        QVERIFY(!nextEnabled(wizard.lowercaseFilesWindow(), "Command3"));
    }
    // Leaving shows no message.
    QVERIFY(m_messages.shown.isEmpty());
}

void RenameWindowsTest::folderWindowStartsAtHome()
{
    QTemporaryDir home;
    // Docs and .config are folders, the latter hidden; note.txt is a file.
    fixture::make(home.path(), { "Web/Index.HTM", "Docs/", ".config/", "note.txt" });
    // HOME is changed only around startFolder and restored at once, so later tests see the real
    // value; the window has taken its start folder by then.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    LowercaseRenameWizard wizard(m_services, m_home);
    wizard.startFolder();
    qputenv("HOME", oldHome);
    FolderWindow *window = wizard.folderWindow();

    QCOMPARE(child<QLineEdit>(window, "Text1")->text(), home.path());
    // Only visible sub-folders follow ..: not .config, not note.txt.
    QCOMPARE(folderList(window), QStringList({ "..", "Docs", "Web" }));
    // Drive1 shows a prefix of the home path.
    QVERIFY(home.path().startsWith(child<QComboBox>(window, "Drive1")->currentText()));
    // Nothing is renamed, or planned, before the user opens a folder.
    QVERIFY(!child<QPushButton>(window, "Command1")->isEnabled());
    QVERIFY(!child<QPushButton>(window, "Command3")->isEnabled());

    auto *dir1 = child<QListWidget>(window, "Dir1");
    // Opening Web, which has no sub-folder, leaves only .. listed and turns both buttons on.
    emit dir1->itemActivated(dir1->findItems(QStringLiteral("Web"), Qt::MatchExactly).value(0));
    QCOMPARE(child<QLineEdit>(window, "Text1")->text(), home.path() + QStringLiteral("/Web"));
    QCOMPARE(folderList(window), QStringList({ ".." }));
    QVERIFY(child<QPushButton>(window, "Command1")->isEnabled());
    QVERIFY(child<QPushButton>(window, "Command3")->isEnabled());
    QVERIFY(m_messages.shown.isEmpty());
}

void RenameWindowsTest::previewListsTheDryRun_data()
{
    QTest::addColumn<QString>("mode"); // "sequential", "files" or "folder"
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("chosen"); // files, or the folder's options
    QTest::addColumn<QStringList>("leftAlone"); // lines that keep their names: "old: note"
    // passedOverReason gives the note shown for each kind of entry left alone; the rows build
    // their expected lines from it.
    const QString same = passedOverReason(PassedOver::SameName);
    const QString hidden = passedOverReason(PassedOver::Hidden);
    const QStringList tree = { "Web/Index.HTM", "Web/Logo.GIF", "Web/low.txt", "Web/b.jpg",
        "Web/Sub/Deep.TXT", "Web/Sub/keep.txt", "Web/.Hidden", "Web/Pics -> Sub" };
    // The sequential row chooses its files out of name order, and none keeps its name.
    QTest::newRow("sequential renamer")
        << "sequential" << tree << QStringList { "Logo.GIF", "b.jpg", "Index.HTM", "low.txt" }
        << QStringList();
    // low.txt is already lower case, so it is left alone with the same-name note.
    QTest::newRow("lowercase, chosen files")
        << "files" << tree << QStringList { "Index.HTM", "low.txt", "Logo.GIF" }
        << QStringList { "low.txt: " + same };
    // A folder run also lists the hidden .Hidden, and b.jpg and low.txt as already lower case.
    QTest::newRow("lowercase, folder")
        << "folder" << tree << QStringList()
        << QStringList { ".Hidden: " + hidden, "b.jpg: " + same, "low.txt: " + same };
    // The recursive run adds Sub/keep.txt, named by its path within Web.
    QTest::newRow("lowercase, folder and sub-folders")
        << "folder" << tree << QStringList { "recursive" }
        << QStringList { ".Hidden: " + hidden, "b.jpg: " + same, "low.txt: " + same,
               "Sub/keep.txt: " + same };
}

// The preview lists every old → new name of the plan the command line's dry run prints for the
// same choice, in the same order, and what the job leaves alone.
void RenameWindowsTest::previewListsTheDryRun()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, tree);
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, leftAlone);
    QTemporaryDir dir;
    fixture::make(dir.path(), tree);
    const QString folder = dir.path() + QStringLiteral("/Web");
    const auto before = fixture::snapshot(dir.path());

    SequentialRenameWizard sequential(m_services, m_home);
    LowercaseRenameWizard lower(m_services, m_home);
    QWidget *window = nullptr;
    QStringList arguments;
    // Each mode opens the preview its own way and builds matching command-line arguments: Command3
    // of the folder window, or Command4 of a confirmation window.
    if (mode == u"folder") {
        lower.startFolder();
        window = lower.folderWindow();
        QVERIFY(lower.folderWindow()->setFolder(folder));
        arguments = { "lowercase", "--folder", folder };
        if (!chosen.isEmpty()) {
            click(window, "Check1");
            arguments.append("--recursive");
        }
        click(window, "Command3");
    } else if (mode == u"files") {
        lower.startFiles();
        m_dialog.answers = { pathsIn(folder, chosen) };
        click(lower.lowercaseFilesWindow(), "Command1");
        click(lower.lowercaseFilesWindow(), "Command3");
        window = lower.lowercaseConfirmWindow();
        // The chosen names are passed bare, relative to folder, which runQuilvaneCli is also
        // given.
        arguments = QStringList { "lowercase" } + chosen;
        click(window, "Command4");
    } else {
        sequential.start();
        m_dialog.answers = { pathsIn(folder, chosen) };
        click(sequential.numberFilesWindow(), "Command1");
        click(sequential.numberFilesWindow(), "Command3");
        QTest::keyClicks(child<QLineEdit>(sequential.prefixWindow(), "Text1"), "pic");
        click(sequential.prefixWindow(), "Command2");
        window = sequential.numberConfirmWindow();
        arguments = QStringList { "number", "--prefix", "pic" } + chosen;
        click(window, "Command4");
    }
    auto *preview = window->findChild<RenamePreviewDialog *>();
    QVERIFY(preview && preview->isVisible());
    auto *list = child<QTreeWidget>(preview, "planList");
    // Sorting is on, which the header click below relies on.
    QVERIFY(list->isSortingEnabled());

    // The lines as listed, in the plan's order: a change, or a name kept and why.
    const QStringList keptReasons = { passedOverReason(PassedOver::SameName),
        passedOverReason(PassedOver::Hidden), passedOverReason(PassedOver::Special) };
    QStringList changes;
    QStringList kept;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = list->topLevelItem(i);
        // Column 0 holds the row number as an int, 1 to n in plan order; columns 1, 2 and 3 hold
        // the old name, the new name and the note.
        QCOMPARE(row->data(0, Qt::DisplayRole).toInt(), i + 1);
        // A note that is one of the left-alone reasons marks a kept entry; any other row is a
        // change, written old → new as the dry run prints it.
        if (keptReasons.contains(row->text(3)))
            kept.append(row->text(1) + QStringLiteral(": ") + row->text(3));
        else
            changes.append(row->text(1) + QStringLiteral(" → ") + row->text(2));
    }
    // With folder/ stripped from its output, the dry run must list the same changes as the
    // preview, line for line.
    const CliRun dryRun = runQuilvaneCli(folder, arguments + QStringList { "--dry-run" });
    QCOMPARE(dryRun.exitCode, 0);
    // The command line names the files as they were given to it; the list names them within
    // the folder.
    QCOMPARE(changes, QString(dryRun.out).remove(folder + u'/').split(u'\n', Qt::SkipEmptyParts));
    QCOMPARE(kept, leftAlone);
    // The count caption gives the total rows, the changes and the kept entries.
    QCOMPARE(child<QLabel>(preview, "planCount")->text(),
        QStringLiteral("共%1项：将更名%2项，保持原名%3项。")
            .arg(list->topLevelItemCount())
            .arg(changes.size())
            .arg(kept.size()));

    // A click on a column's header sorts the list by it.
    QHeaderView *header = list->header();
    // Clicks four pixels into column 2's section, halfway down the header.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(2) + 4, header->height() / 2));
    QStringList newNames;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        newNames.append(list->topLevelItem(i)->text(2));
    QStringList sorted = newNames;
    std::sort(sorted.begin(), sorted.end());
    // The click may sort either way, so the expected order follows the header's indicator.
    if (header->sortIndicatorOrder() == Qt::DescendingOrder)
        std::reverse(sorted.begin(), sorted.end());
    QCOMPARE(newNames, sorted);

    // Looking changes nothing, and the window stays as it was.
    preview->close();
    QVERIFY(window->isVisible());
    QCOMPARE(fixture::snapshot(dir.path()), before);
    QVERIFY(m_messages.shown.isEmpty());
}

void RenameWindowsTest::keyboard_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("tabs"); // what Tab visits, in order
    QTest::addColumn<QString>("focus"); // where the focus is when Enter or Escape is pressed
    QTest::addColumn<QString>("enter"); // the window shown after Enter
    QTest::addColumn<bool>("enterRenames"); // Enter renamed the files
    QTest::addColumn<QString>("escape"); // the window shown after Escape

    // The two files windows share one tab order: choose, folder box, names, Back, Next.
    const QStringList choose { "Command1", "Text1", "Text2", "Command4", "Command3" };
    // Enter in the names box leads on to the next window; Escape from any window goes back to
    // main.
    QTest::newRow("Form31") << "Form31" << choose << "Text2"
                            << "Form32" << false << "main";
    QTest::newRow("Form32") << "Form32"
                            << QStringList { "Text1", "Command3", "Command1", "Command2" }
                            << "Text1"
                            << "Form33" << false << "main";
    // Enter on the focused Command3 starts the renaming.
    QTest::newRow("Form33") << "Form33"
                            << QStringList { "Command3", "Command2", "Command1", "Command4" }
                            << "Command3"
                            << "main" << true << "main";
    QTest::newRow("Form53") << "Form53" << choose << "Text1"
                            << "Form54" << false << "main";
    QTest::newRow("Form54") << "Form54"
                            << QStringList { "Command1", "Command3", "Command2", "Command4" }
                            << "Command1"
                            << "main" << true << "main";
    // No default button: Enter in the folder list opens the folder and renames nothing.
    QTest::newRow("form52") << "form52"
                            << QStringList { "Check1", "Text1", "Drive1", "Dir1", "Command2",
                                   "Command1" }
                            << "Dir1"
                            << "form52" << false << "main";
}

void RenameWindowsTest::keyboard()
{
    QFETCH(QString, window);
    QFETCH(QStringList, tabs);
    QFETCH(QString, focus);
    QFETCH(QString, enter);
    QFETCH(bool, enterRenames);
    QFETCH(QString, escape);

    // Both keys are tried within one test function, so init is called by hand and each pass starts
    // with fresh fakes and a zero home count.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Escape }) {
        init();
        QTemporaryDir dir;
        fixture::make(dir.path(), { "A.GIF", "B.GIF", "Sub/" });
        const auto before = fixture::snapshot(dir.path());
        SequentialRenameWizard sequential(m_services, m_home);
        LowercaseRenameWizard lower(m_services, m_home);
        // All six windows of both wizards, to find which one is shown before and after the key.
        const QList<QWidget *> windows { sequential.numberFilesWindow(), sequential.prefixWindow(),
            sequential.numberConfirmWindow(), lower.lowercaseFilesWindow(),
            lower.lowercaseConfirmWindow(), lower.folderWindow() };
        // Walk up to the window with the two files chosen and the prefix typed.
        m_dialog.answers = { pathsIn(dir.path(), { "A.GIF", "B.GIF" }) };
        // Form3 names belong to the sequential wizard and Form5 names to the files lowercasing;
        // form52, with its lower-case f, matches neither and falls to the folder branch.
        if (window.startsWith(QLatin1String("Form3"))) {
            sequential.start();
            click(sequential.numberFilesWindow(), "Command1");
            if (window != QLatin1String("Form31")) {
                click(sequential.numberFilesWindow(), "Command3");
                QTest::keyClicks(child<QLineEdit>(sequential.prefixWindow(), "Text1"), "pic");
            }
            if (window == QLatin1String("Form33"))
                click(sequential.prefixWindow(), "Command2");
        } else if (window.startsWith(QLatin1String("Form5"))) {
            lower.startFiles();
            click(lower.lowercaseFilesWindow(), "Command1");
            if (window == QLatin1String("Form54"))
                click(lower.lowercaseFilesWindow(), "Command3");
        } else {
            // startFolderAt opens the scratch folder directly, and Sub is made current so that
            // Enter has a folder to open.
            lower.startFolderAt(dir.path());
            auto *folders = child<QListWidget>(lower.folderWindow(), "Dir1");
            folders->setCurrentItem(folders->findItems("Sub", Qt::MatchExactly).value(0));
        }
        QWidget *shown = nullptr;
        for (QWidget *w : windows) {
            if (w->isVisible())
                shown = w;
        }
        QVERIFY(shown && shown->objectName() == window);
        // The window is made active so the key presses reach it.
        QVERIFY(activate(shown));

        // The tab order is checked once per row, in the Return pass, forward from the first
        // control and then backward.
        if (key == Qt::Key_Return) {
            child<QWidget>(shown, qPrintable(tabs.first()))->setFocus();
            QCOMPARE(tabSequence(), tabs);
            QCOMPARE(tabSequence(true), reversedCycle(tabs));
        }
        child<QWidget>(shown, qPrintable(focus))->setFocus();
        press(key);
        QStringList after;
        for (QWidget *w : windows) {
            if (w->isVisible())
                after.append(w->objectName());
        }
        // No wizard window visible after a return home counts as the main window.
        if (after.isEmpty() && m_homeShown > 0)
            after.append(QStringLiteral("main"));
        QCOMPARE(after, QStringList { key == Qt::Key_Return ? enter : escape });
        // Files change only when Enter is pressed in a window whose row says it renames.
        QCOMPARE(fixture::snapshot(dir.path()) != before, key == Qt::Key_Return && enterRenames);
        // Enter in the folder list opened Sub.
        if (shown == lower.folderWindow() && key == Qt::Key_Return)
            QCOMPARE(child<QLineEdit>(shown, "Text1")->text(), dir.path() + QStringLiteral("/Sub"));
    }
}

QTEST_MAIN(RenameWindowsTest)
#include "tst_renamewindows.moc"
