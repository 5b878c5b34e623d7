/*
 * Drives the background wizard through its five windows (pages, images, preview, common name,
 * confirmation) and checks what each one shows and writes, using the Harness below. Harness builds
 * a scratch folder of pages and images and starts a BackgroundWizard on it, with the file dialog,
 * message boxes, browser view and progress replaced by fakes that record what they were asked.
 * Helpers click the named buttons in order: Command1 chooses, Command3 goes on, Command2 or
 * Command1 steps back, depending on the window. Each test then compares the scratch folder's
 * snapshot, the fakes' records and the visible window against what that path must leave behind. A
 * test needs a fresh Harness, because every step depends on the wizard's state from the previous
 * clicks.
 */
#include "backgroundfixture.h"
#include "backgroundwindows/applywindow.h"
#include "backgroundwindows/backgroundwizard.h"
#include "backgroundwindows/chooseimageswindow.h"
#include "backgroundwindows/choosepageswindow.h"
#include "backgroundwindows/commonnamewindow.h"
#include "backgroundwindows/previewwindow.h"
#include "core/uilanguage.h"
#include "faultyfileoperations.h"
#include "keyboardprobe.h"
#include "uikit/uikit.h"
#include "wizardfakes.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

#include <sys/stat.h>

using namespace quilvane;

namespace {
// The page the harness writes as web/index.htm. It holds a body tag with a bgcolor, so an apply
// has to insert its background attribute next to an existing one. The single-page test expects the
// result to read '<body background="index.gif"  bgcolor=...'.
const QByteArray page = "<html>\n<body bgcolor=\"#fff\">\nhello\n</body>\n</html>\n";

// A close from the title bar, delivered as the window system delivers it; whether the window
// accepted it.
bool closeFromTitleBar(QWidget *window)
{
    // A QEvent starts out accepted, so the function returns false only when the window ignores the
    // close.
    QCloseEvent fromTitleBar;
    // Marking the event spontaneous makes Qt treat it as coming from the window system. The tests
    // use this to tell a title-bar close apart from a programmatic close().
    QSpontaneKeyEvent::setSpontaneous(&fromTitleBar);
    // Sending the event through qApp->notify runs the application's event filters on the way to
    // the window, as a real close would.
    qApp->notify(window, &fromTitleBar);
    return fromTitleBar.isAccepted();
}

// The wizard on a scratch folder, with the dialog, the message box and the browser faked.
struct Harness
{
    // The program folder is taken relative to the scratch root, so the guard rows can pass "web"
    // or "pics" to make it the page folder or the image folder. A null files argument selects the
    // local file operations. journaled adds a JobStore kept under "state", which apply, undo and
    // cancel rely on.
    explicit Harness(const QString &programFolder = QStringLiteral("program"),
        FileOperations *files = nullptr, bool journaled = false)
    {
        s.write(QStringLiteral("web/index.htm"), page);
        s.write(QStringLiteral("web/two.htm"), "<BODY>two");
        s.write(QStringLiteral("web/frame.htm"), "<html><frameset rows=\"*\">");
        s.write(QStringLiteral("web/frame2.htm"), "<!-- frames --><FrameSet cols=\"*\">");
        s.write(QStringLiteral("web/pic.gif"), "in the page folder");
        s.write(QStringLiteral("web/pic2.gif"), "in the page folder");
        s.write(QStringLiteral("pics/a.gif"), "GIF89a-a");
        s.write(QStringLiteral("pics/b.gif"), "GIF89a-bb");
        s.write(QStringLiteral("pics/c.gif"), "GIF89a-ccc");
        s.write(QStringLiteral("pics/x.jpg"),
            "\xFF\xD8\xFF"
            "JPG-x");
        s.write(QStringLiteral("pics/y.jpg"),
            "\xFF\xD8\xFF"
            "JPG-yy");
        // The mkpath call makes the "more" folder before the two images written into it. The
        // guards test uses these as a second accepted image choice that lies outside "pics".
        QDir(s.root()).mkpath(QStringLiteral("more"));
        s.write(QStringLiteral("more/p.jpg"),
            "\xFF\xD8\xFF"
            "JPG-p");
        s.write(QStringLiteral("more/q.jpg"),
            "\xFF\xD8\xFF"
            "JPG-q");
        // A PNG under a GIF's name, and a FIFO where a page is expected.
        s.write(QStringLiteral("pics/png.gif"), "\x89PNG\r\n\x1a\n");
        ::mkfifo(QFile::encodeName(s.path(QStringLiteral("web/pipe.htm"))).constData(), 0644);
        // Every service the wizard uses is wired to a member of this harness, so the tests can
        // read what it did.
        Services services;
        services.files = files ? files : &local;
        services.dialog = &dialog;
        services.messages = &messages;
        services.previews = &previews;
        services.programFolder = s.path(programFolder);
        services.progress = &progress;
        // The jobs service is set only when journaled is true. Tests without it never reach the
        // undo button or the job records.
        if (journaled) {
            jobs = std::make_unique<JobStore>(local, s.path(QStringLiteral("state")));
            services.jobs = jobs.get();
        }
        // Each time the wizard goes home, the callback adds one to homeShown. Tests read this
        // count to tell that Back or the last window's Command3 returned to the main window.
        wizard = std::make_unique<BackgroundWizard>(services, [this] { ++homeShown; });
        wizard->start();
    }
    // Resetting the wizard here destroys it while the fakes and the scratch folder it was given
    // still exist.
    ~Harness() { wizard.reset(); }

    // Turns names relative to the scratch root into full paths, in the given order. The order
    // matters because the wizard lists the choice in that order.
    QStringList paths(const QStringList &relative) const
    {
        QStringList result;
        for (const QString &path : relative)
            result.append(s.path(path));
        return result;
    }
    // Appends the paths to the fake dialog's answers, then clicks the window's Command1. An empty
    // list models a dialog closed without a choice.
    void choose(QWidget *window, const QStringList &relative)
    {
        dialog.answers.append(paths(relative));
        button(window, "Command1")->click();
        // Tells the fake preview factory which work image file to expect after the choice. It is
        // the page folder, plus "bj2000.", plus the extension computed below.
        previews.workImage = wizard->state().pageDirectory + QStringLiteral("bj2000.")
            + extensionOfFirst(relative);
    }
    // Takes the last three characters of the second entry, lowercased. For
    // {"pics/a.gif","pics/b.gif"} that is "gif". For a one-entry list such as a page choice it is
    // empty, which leaves a work image path ending in "bj2000.".
    static QString extensionOfFirst(const QStringList &relative)
    {
        return relative.size() > 1 ? relative.at(1).right(3).toLower() : QString();
    }
    static QPushButton *button(QWidget *window, const char *name)
    {
        // Q_ASSERT stops a debug run on a misspelled control name, so a test cannot go on with a
        // null button.
        auto *found = window->findChild<QPushButton *>(QLatin1String(name));
        Q_ASSERT(found);
        return found;
    }
    // Tries QLabel, then QLineEdit, then QPlainTextEdit under the same object name. The windows
    // use all three for their Text and Label controls.
    static QString text(QWidget *window, const char *name)
    {
        const QString objectName = QLatin1String(name);
        if (auto *label = window->findChild<QLabel *>(objectName))
            return label->text();
        if (auto *line = window->findChild<QLineEdit *>(objectName))
            return line->text();
        return window->findChild<QPlainTextEdit *>(objectName)->toPlainText();
    }
    // The listing of a choose-files window is empty and its Next disabled.
    static bool listingCleared(QWidget *window)
    {
        // The three texts must be empty and Command3 disabled. All four are checked because a
        // refused or reset choice has to clear each of them.
        return text(window, "Text1").isEmpty() && text(window, "Text2").isEmpty()
            && text(window, "Label2").isEmpty() && !button(window, "Command3")->isEnabled();
    }

    // Walks the single-page flow up to the confirmation window.
    void toConfirmation(const QStringList &pages = { QStringLiteral("web/index.htm") },
        const QStringList &images = { QStringLiteral("pics/a.gif"), QStringLiteral("pics/b.gif") })
    {
        // Single-page and batch flows both use this. For one page the preview's Command2 opens the
        // confirmation window. For several pages it opens the common-name window instead, and
        // nameChecked and cancel rely on that.
        choose(wizard->choosePagesWindow(), pages);
        button(wizard->choosePagesWindow(), "Command3")->click();
        choose(wizard->chooseImagesWindow(), images);
        button(wizard->chooseImagesWindow(), "Command3")->click();
        button(wizard->previewWindow(), "Command2")->click();
    }

    Scratch s;
    LocalFileOperations local;
    FakeDialog dialog;
    FakeMessages messages;
    FakePreviewFactory previews;
    CancellingProgress progress;
    int homeShown = 0;
    // Stays null unless the harness is journaled.
    std::unique_ptr<JobStore> jobs;
    // Declared last, so the wizard is built after every service member it is given.
    std::unique_ptr<BackgroundWizard> wizard;
};
} // namespace

// Each private slot is one Qt Test case, and each slot ending in _data supplies rows to the slot
// of the same name. QTest runs every row on a fresh Harness created inside the test.
class BackgroundWindowsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void singlePageFromStartToEnd();
    void batchWhoseFirstPageIsAFrameset();
    void guards_data();
    void guards();
    void back_data();
    void back();
    void previousSteps();
    void nameChecks_data();
    void nameChecks();
    void undoAfterApply_data();
    void undoAfterApply();
    void cancel_data();
    void cancel();
    void doubleClickOnOkIsNotAnUndo();
    void unfinishedJobHoldsTheFolder();
    void previewWindow();
    void failedApply();
    void keyboard_data();
    void keyboard();
    void enterChoosesThenGoesOn();
    void arrowKeysLeafThroughTheImages();
    void mixedImages();
    void nameWindowStaysOnTitleBarClose();
    void styleSheetNote_data();
    void styleSheetNote();

private:
    // One name typed into the common-name window: the message shown opens with message.
    void nameChecked(const QString &name, const QString &message);
};

// Follows one page and three GIF images from the first window to home. It checks titles, listings,
// the dialog filters, the preview scrollbar and the rewritten page.
void BackgroundWindowsTest::singlePageFromStartToEnd()
{
    Harness h;
    ChoosePagesWindow *pagesWindow = h.wizard->choosePagesWindow();
    QVERIFY(pagesWindow->isVisible());
    QCOMPARE(pagesWindow->windowTitle(), QStringLiteral("批量选择背景"));
    // The page window opens with nothing listed and Command3 disabled.
    QVERIFY(Harness::listingCleared(pagesWindow));

    h.choose(pagesWindow, { "web/index.htm" });
    QCOMPARE(h.dialog.filters.last(), QStringLiteral("网页文件 (*.html *.htm)"));
    QCOMPARE(Harness::text(pagesWindow, "Text1"), h.s.path("web/index.htm"));
    QCOMPARE(Harness::text(pagesWindow, "Label2"), QStringLiteral("您选取1个文件"));
    QVERIFY(Harness::button(pagesWindow, "Command3")->isEnabled());
    // Choosing a page already writes two preview pages into the page folder, one pointing at
    // bj2000.gif and one at bj2000.jpg.
    QVERIFY(h.s.read("web/tempgif.htm").contains("bj2000.gif"));
    QVERIFY(h.s.read("web/tempjpg.htm").contains("bj2000.jpg"));

    Harness::button(pagesWindow, "Command3")->click();
    ChooseImagesWindow *imagesWindow = h.wizard->chooseImagesWindow();
    QVERIFY(!pagesWindow->isVisible());
    QVERIFY(imagesWindow->isVisible());
    QVERIFY(Harness::listingCleared(imagesWindow));

    h.choose(imagesWindow, { "pics/a.gif", "pics/b.gif", "pics/c.gif" });
    QCOMPARE(h.dialog.filters.last(),
        QStringLiteral("图像文件 (*.gif *.jpg *.jpeg);;gif文件 (*.gif);;jpg文件 (*.jpg)"));
    // With several images, Text1 shows their folder and Text2 their file names, one per line.
    QCOMPARE(Harness::text(imagesWindow, "Text1"), h.s.path("pics"));
    QCOMPARE(Harness::text(imagesWindow, "Text2"), QStringLiteral("a.gif\nb.gif\nc.gif"));
    QCOMPARE(Harness::text(imagesWindow, "Label2"), QStringLiteral("您选取3个文件"));
    QCOMPARE(h.previews.created, 0); // the browser view waits for the preview window

    Harness::button(imagesWindow, "Command3")->click();
    PreviewWindow *previewWindow = h.wizard->previewWindow();
    QVERIFY(!imagesWindow->isVisible());
    QVERIFY(previewWindow->isVisible());
    QCOMPARE(h.previews.created, 1);
    auto *scroll = previewWindow->findChild<QScrollBar *>("HScroll1");
    // The scrollbar counts images from 1, so three images give the range 1 to 3, starting on the
    // first.
    QCOMPARE(scroll->minimum(), 1);
    QCOMPARE(scroll->maximum(), 3);
    QCOMPARE(scroll->value(), 1);
    QCOMPARE(Harness::text(previewWindow, "Label2"), QStringLiteral("第1个文件"));
    // The byte count is the file size: "GIF89a-a" is 8 bytes. After the scroll to 3 below,
    // "GIF89a-ccc" gives 10.
    QCOMPARE(Harness::text(previewWindow, "Label3"), QStringLiteral("文件长度为：8字节"));
    // A GIF choice is previewed through tempgif.htm.
    QCOMPARE(h.previews.navigations.last().page, h.s.path("web/tempgif.htm"));
    QCOMPARE(h.previews.navigations.last().image, QByteArray("GIF89a-a"));

    scroll->setValue(3);
    QCOMPARE(Harness::text(previewWindow, "Label2"), QStringLiteral("第3个文件"));
    QCOMPARE(Harness::text(previewWindow, "Label3"), QStringLiteral("文件长度为：10字节"));
    QCOMPARE(h.previews.navigations.last().image, QByteArray("GIF89a-ccc"));

    Harness::button(previewWindow, "Command2")->click();
    ApplyWindow *confirmWindow = h.wizard->applyWindow();
    QVERIFY(!previewWindow->isVisible());
    QVERIFY(confirmWindow->isVisible());
    QCOMPARE(confirmWindow->windowTitle(), QStringLiteral("是否更改文件？"));

    // The apply copies the image on show (the third, after setValue(3)) as index.gif. The name
    // comes from the page name index.htm because only one page was chosen.
    Harness::button(confirmWindow, "Command1")->click();
    QCOMPARE(Harness::text(confirmWindow, "Label1"),
        QStringLiteral("已将选择的背景文件复制命名为index.gif存在网页所在的目录(%1)中。"
                       "同时对所选择的网页进行更新。")
            .arg(h.s.web()));
    // After the apply only Command3 stays enabled, so the same change cannot be applied twice or
    // stepped back from.
    QVERIFY(!Harness::button(confirmWindow, "Command1")->isEnabled());
    QVERIFY(!Harness::button(confirmWindow, "Command2")->isEnabled());
    QVERIFY(Harness::button(confirmWindow, "Command3")->isEnabled());
    QCOMPARE(h.s.read("web/index.htm"),
        QByteArray("<html>\n<body background=\"index.gif\"  "
                   "bgcolor=\"#fff\">\nhello\n</body>\n</html>\n"));
    QCOMPARE(h.s.read("web/index.gif"), QByteArray("GIF89a-ccc"));
    // Every file the preview wrote, tempgif.htm and bj2000.gif among them, must be gone once the
    // change is made.
    for (const QString &name : h.s.snapshot().keys())
        QVERIFY2(!isWorkFileName(name), qPrintable(name));

    // Going home resets every window: listings are emptied, the result text is cleared and the
    // confirmation buttons are enabled for the next run.
    Harness::button(confirmWindow, "Command3")->click();
    QCOMPARE(h.homeShown, 1);
    QVERIFY(!confirmWindow->isVisible());
    QVERIFY(Harness::listingCleared(pagesWindow));
    QVERIFY(Harness::listingCleared(imagesWindow));
    QVERIFY(Harness::text(confirmWindow, "Label1").isEmpty());
    QVERIFY(Harness::button(confirmWindow, "Command1")->isEnabled());
    QVERIFY(Harness::button(confirmWindow, "Command2")->isEnabled());
    QVERIFY(h.messages.shown.isEmpty());
}

// frame.htm is listed first, so the previews must come from the next page that is not a frameset.
// The frameset page itself must not be changed.
void BackgroundWindowsTest::batchWhoseFirstPageIsAFrameset()
{
    Harness h;
    h.choose(h.wizard->choosePagesWindow(), { "web/frame.htm", "web/index.htm", "web/two.htm" });
    QCOMPARE(Harness::text(h.wizard->choosePagesWindow(), "Text1"), h.s.path("web"));
    QCOMPARE(Harness::text(h.wizard->choosePagesWindow(), "Text2"),
        QStringLiteral("frame.htm\nindex.htm\ntwo.htm"));
    QCOMPARE(
        Harness::text(h.wizard->choosePagesWindow(), "Label2"), QStringLiteral("您选取3个文件"));
    // The previews are made from the first page that is no frameset page.
    QVERIFY(h.s.read("web/tempjpg.htm").contains("hello"));

    Harness::button(h.wizard->choosePagesWindow(), "Command3")->click();
    // y.jpg comes first, so the JPEG preview page is used and y is the image shown first.
    h.choose(h.wizard->chooseImagesWindow(), { "pics/y.jpg", "pics/x.jpg" });
    Harness::button(h.wizard->chooseImagesWindow(), "Command3")->click();
    QCOMPARE(h.previews.navigations.last().page, h.s.path("web/tempjpg.htm"));
    QCOMPARE(h.previews.navigations.last().image,
        QByteArray("\xFF\xD8\xFF"
                   "JPG-yy"));
    Harness::button(h.wizard->previewWindow(), "Command2")->click();

    CommonNameWindow *nameWindow = h.wizard->commonNameWindow();
    QVERIFY(nameWindow->isVisible());
    QCOMPARE(nameWindow->windowTitle(), QStringLiteral("请输入文件名！"));
    // With several pages the wizard needs one common name. "bg" plus the image type gives bg.jpg.
    nameWindow->findChild<QLineEdit *>("Text1")->setText("bg");
    Harness::button(nameWindow, "Command2")->click();
    QVERIFY(h.wizard->applyWindow()->isVisible());
    Harness::button(h.wizard->applyWindow(), "Command1")->click();

    QCOMPARE(Harness::text(h.wizard->applyWindow(), "Label1"),
        QStringLiteral("已将选择的背景文件复制命名为bg.jpg存在网页所在的目录(%1)中。"
                       "同时对所选择的网页进行更新。")
            .arg(h.s.web()));
    QCOMPARE(h.s.read("web/frame.htm"), QByteArray("<html><frameset rows=\"*\">"));
    // The attribute is added after the tag name, whatever its case: "<BODY>two" becomes '<BODY
    // background="bg.jpg" >two'.
    QCOMPARE(h.s.read("web/two.htm"), QByteArray("<BODY background=\"bg.jpg\" >two"));
    QVERIFY(h.s.read("web/index.htm").contains("<body background=\"bg.jpg\"  bgcolor"));
    QCOMPARE(h.s.read("web/bg.jpg"),
        QByteArray("\xFF\xD8\xFF"
                   "JPG-yy"));
    for (const QString &name : h.s.snapshot().keys())
        QVERIFY2(!isWorkFileName(name), qPrintable(name));
    QVERIFY(h.messages.shown.isEmpty());
}

// Each row makes one choice the wizard must refuse, then names the message it must show.
void BackgroundWindowsTest::guards_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("images"); // empty: the refusal comes in the page window
    QTest::addColumn<QString>("userFile"); // a file made just before the refused choice
    QTest::addColumn<QString>("message"); // empty: no message

    const QStringList one { "web/index.htm" };
    const QStringList batch { "web/index.htm", "web/two.htm" };
    // Here the program folder is "web", so the chosen pages lie inside it.
    QTest::newRow("pages in the program folder") << "web" << batch << QStringList() << ""
                                                 << "本软件正在使用中，禁止修改本软件！";
    QTest::newRow("a single frameset page")
        << "program" << QStringList { "web/frame.htm" } << QStringList() << ""
        << "您所选的文件为多框架，请选择其子页！";
    QTest::newRow("only frameset pages")
        << "program" << QStringList { "web/frame.htm", "web/frame2.htm" } << QStringList() << ""
        << "您所选的文件为多框架，请选择其子页！";
    QTest::newRow("page dialog closed") << "program" << QStringList() << QStringList() << ""
                                        << "";
    // The FIFO made by the harness stands where a page file is expected. The message only has to
    // name the file.
    QTest::newRow("a FIFO as the page")
        << "program" << QStringList { "web/pipe.htm" } << QStringList() << ""
        << "pipe.htm";
    // Here the program folder is "pics", the images' own folder.
    QTest::newRow("images in the program folder")
        << "pics" << one << QStringList { "pics/a.gif", "pics/b.gif" } << ""
        << "禁止选择本软件所在的目录下的图像文件！";
    QTest::newRow("images in the page folder")
        << "program" << batch << QStringList { "web/pic.gif", "web/pic2.gif" } << ""
        << "禁止选择正在修改的目录下的图像文件！";
    QTest::newRow("one image") << "program" << one << QStringList { "pics/a.gif" } << ""
                               << "请选择多个图像文件！";
    QTest::newRow("images: a PNG under a GIF's name")
        << "program" << one << QStringList { "pics/a.gif", "pics/png.gif" } << ""
        << "不是GIF或JPEG图像";
    QTest::newRow("images: dialog closed") << "program" << one << QStringList() << ""
                                           << "";
    // The row writes web/bj2000.gif before choosing, so the name the preview needs is already
    // taken by a user file. The refusal must name it and leave the file alone.
    QTest::newRow("the work image name taken by the user")
        << "program" << one << QStringList { "pics/a.gif", "pics/b.gif" } << "web/bj2000.gif"
        << "bj2000.gif";
}

// First makes one accepted choice in the window under test, then the refused one. This proves the
// refusal clears the listing and writes nothing.
void BackgroundWindowsTest::guards()
{
    QFETCH(QString, programFolder);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, images);
    QFETCH(QString, userFile);
    QFETCH(QString, message);
    Harness h(programFolder);
    // A row refuses in the page window when its tag does not start with "image" and it has no
    // images. For example, "page dialog closed" gives true, while "images: dialog closed" gives
    // false even though its images are empty too.
    const bool pageRefusal
        = !QByteArray(QTest::currentDataTag()).startsWith("image") && images.isEmpty();
    QWidget *window = h.wizard->choosePagesWindow();
    // Rows that refuse an image choice first need an accepted page choice and the step to the
    // image window.
    if (!pageRefusal) {
        h.choose(h.wizard->choosePagesWindow(), pages);
        Harness::button(window, "Command3")->click();
        window = h.wizard->chooseImagesWindow();
    }
    // An accepted choice first: the refused one must take its listing away again.
    h.choose(window,
        pageRefusal ? QStringList { "web/index.htm" } : QStringList { "more/p.jpg", "more/q.jpg" });
    QVERIFY(Harness::button(window, "Command3")->isEnabled());
    if (!userFile.isEmpty())
        h.s.write(userFile, "the user's");
    // The snapshot is taken after the accepted choice and any user file. The comparison below then
    // measures only what the refused choice did.
    const auto before = h.s.snapshot();

    h.choose(window, pageRefusal ? pages : images);
    if (message.isEmpty())
        QVERIFY(h.messages.shown.isEmpty());
    else
        QVERIFY2(
            h.messages.shown.value(0).contains(message), qPrintable(h.messages.shown.value(0)));
    // Exactly one message for a refusal, and none when the dialog was closed.
    QCOMPARE(h.messages.shown.size(), message.isEmpty() ? 0 : 1);
    QVERIFY(window->isVisible());
    QVERIFY(Harness::listingCleared(window));
    // A refused choice writes nothing; the page window's refusal also leaves no preview pages.
    auto after = h.s.snapshot();
    if (pageRefusal) {
        // A page refusal must delete the preview pages the accepted choice wrote. Putting back
        // their earlier contents makes the comparison below check every other file unchanged.
        QVERIFY(!after.contains("tempjpg.htm"));
        after.insert("tempjpg.htm", before.value("tempjpg.htm"));
        if (userFile.isEmpty())
            after.insert("tempgif.htm", before.value("tempgif.htm"));
    }
    QCOMPARE(after, before);
}

// Covers every window that offers Back, by its button and by the title bar, plus the confirmation
// window both before and after the apply.
void BackgroundWindowsTest::back_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<bool>("fromTitleBar"); // closed from the title bar instead of "返  回"

    for (const bool fromTitleBar : { false, true }) {
        const char *how = fromTitleBar ? "title bar" : "Back";
        QTest::addRow("page window, %s", how) << "Form11" << false << fromTitleBar;
        QTest::addRow("image window, %s", how) << "Form12" << false << fromTitleBar;
        QTest::addRow("confirmation before the change, %s", how)
            << "Form14" << false << fromTitleBar;
        QTest::addRow("confirmation after the change, %s", how) << "Form14" << true << fromTitleBar;
    }
}

// Back, or a close from the title bar, always leaves the wizard's listings empty and no work
// file behind; the pages are changed only when the change was applied.
void BackgroundWindowsTest::back()
{
    // window holds the object name of the window to leave: Form11 for pages, Form12 for images,
    // Form14 for the confirmation.
    QFETCH(QString, window);
    QFETCH(bool, applied);
    QFETCH(bool, fromTitleBar);
    Harness h;
    // A user file that has the preview image's name must survive Back.
    h.s.write("web/bj2000.jpg", "the user's own");
    const auto before = h.s.snapshot();
    QWidget *from = h.wizard->choosePagesWindow();
    h.choose(from, { "web/index.htm" });
    if (window != u"Form11") {
        Harness::button(from, "Command3")->click();
        from = h.wizard->chooseImagesWindow();
        h.choose(from, { "pics/a.gif", "pics/b.gif" });
    }
    if (window == u"Form14") {
        Harness::button(from, "Command3")->click();
        Harness::button(h.wizard->previewWindow(), "Command2")->click();
        from = h.wizard->applyWindow();
        if (applied)
            Harness::button(from, "Command1")->click();
    }
    // Before the apply, the preview page must exist. Otherwise the test would not show that Back
    // deletes it.
    QVERIFY(applied || h.s.exists("web/tempgif.htm"));

    if (fromTitleBar)
        QVERIFY(!closeFromTitleBar(from));
    else
        Harness::button(from, window == u"Form14" ? "Command3" : "Command4")->click();
    QCOMPARE(h.homeShown, 1);
    QVERIFY(!from->isVisible());
    QVERIFY(Harness::listingCleared(h.wizard->choosePagesWindow()));
    if (window != u"Form11")
        QVERIFY(Harness::listingCleared(h.wizard->chooseImagesWindow()));
    auto expected = before;
    // Only an applied change stays. With one page and a.gif shown first, it leaves index.gif
    // holding "GIF89a-a" and an index.htm that names it.
    if (applied) {
        expected["index.htm"] = h.s.read("web/index.htm");
        QVERIFY(expected["index.htm"].contains("index.gif"));
        expected["index.gif"] = "GIF89a-a";
    }
    QCOMPARE(h.s.snapshot(), expected);
    // Back again from the start needs a new choice of pages.
    h.wizard->start();
    // Command3 must be disabled after start(), so a choice from an earlier run cannot be reused.
    QVERIFY(!Harness::button(h.wizard->choosePagesWindow(), "Command3")->isEnabled());
}

// Checks what each window's previous button keeps and what it throws away.
void BackgroundWindowsTest::previousSteps()
{
    Harness h;
    ChoosePagesWindow *pagesWindow = h.wizard->choosePagesWindow();
    h.choose(pagesWindow, { "web/index.htm", "web/two.htm" });
    Harness::button(pagesWindow, "Command3")->click();
    ChooseImagesWindow *imagesWindow = h.wizard->chooseImagesWindow();

    // The image window's Previous shows the page window as it was.
    Harness::button(imagesWindow, "Command2")->click();
    QVERIFY(pagesWindow->isVisible());
    QCOMPARE(Harness::text(pagesWindow, "Label2"), QStringLiteral("您选取2个文件"));
    QVERIFY(Harness::button(pagesWindow, "Command3")->isEnabled());
    // The preview pages survive a step back to the page window, because its listing still stands.
    QVERIFY(h.s.exists("web/tempgif.htm"));
    Harness::button(pagesWindow, "Command3")->click();

    // The preview's Previous removes the previewed image; the image listing stays.
    h.choose(imagesWindow, { "pics/a.gif", "pics/b.gif" });
    Harness::button(imagesWindow, "Command3")->click();
    QVERIFY(h.s.exists("web/bj2000.gif"));
    Harness::button(h.wizard->previewWindow(), "Command1")->click();
    QVERIFY(imagesWindow->isVisible());
    QVERIFY(!h.s.exists("web/bj2000.gif"));
    QCOMPARE(Harness::text(imagesWindow, "Label2"), QStringLiteral("您选取2个文件"));
    QVERIFY(Harness::button(imagesWindow, "Command3")->isEnabled());

    // The name window's Previous empties the name; coming back shows an empty box.
    Harness::button(imagesWindow, "Command3")->click();
    // The second visit to the preview reuses the browser view made on the first.
    QCOMPARE(h.previews.created, 1);
    Harness::button(h.wizard->previewWindow(), "Command2")->click();
    CommonNameWindow *nameWindow = h.wizard->commonNameWindow();
    auto *name = nameWindow->findChild<QLineEdit *>("Text1");
    name->setText("bg");
    Harness::button(nameWindow, "Command1")->click();
    QVERIFY(h.wizard->previewWindow()->isVisible());
    QVERIFY(h.wizard->state().commonName.isEmpty());
    Harness::button(h.wizard->previewWindow(), "Command2")->click();
    QVERIFY(name->text().isEmpty());

    // The confirmation's Previous goes back to the name, which it keeps.
    name->setText("bg");
    Harness::button(nameWindow, "Command2")->click();
    Harness::button(h.wizard->applyWindow(), "Command2")->click();
    QVERIFY(nameWindow->isVisible());
    QCOMPARE(name->text(), QStringLiteral("bg"));
    QVERIFY(h.messages.shown.isEmpty());
}

// Each row is one name typed into the common-name window, with the message expected in Chinese and
// in English.
void BackgroundWindowsTest::nameChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QString>("english"); // how the English message box opens

    QTest::newRow("empty") << ""
                           << "请输入文件名"
                           << "The name is empty";
    QTest::newRow("with an extension") << "bg.gif"
                                       << "请不要输入扩展名"
                                       << "Give the name without an extension";
    QTest::newRow("taken") << "index"
                           << "该文件已存在，请用其它文件名！"
                           << "That file already exists; choose another name ('";
    // "../bg" gets the extension message, not the separator one.
    QTest::newRow("escaping the folder") << "../bg"
                                         << "请不要输入扩展名"
                                         << "Give the name without an extension";
    QTest::newRow("with a separator") << "sub/bg"
                                      << "文件名不能含有"
                                      << "A file name may hold none of";
    QTest::newRow("accepted") << "bg"
                              << ""
                              << "";
}

void BackgroundWindowsTest::nameChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, english);
    // The whole check runs once per UI language, each time on a fresh Harness. The Chinese
    // translations are installed again afterwards so later tests see their default texts.
    for (const UiLanguage language : { UiLanguage::SimplifiedChinese, UiLanguage::English }) {
        installTranslations(language);
        nameChecked(name, language == UiLanguage::English ? english : message);
    }
    installTranslations(UiLanguage::SimplifiedChinese);
}

void BackgroundWindowsTest::nameChecked(const QString &name, const QString &message)
{
    Harness h;
    // This makes "index" a taken name, because index.gif now exists in the page folder.
    h.s.write("web/index.gif", "taken");
    // Two pages, so toConfirmation stops at the common-name window.
    h.toConfirmation({ "web/index.htm", "web/two.htm" });
    CommonNameWindow *nameWindow = h.wizard->commonNameWindow();
    nameWindow->findChild<QLineEdit *>("Text1")->setText(name);
    Harness::button(nameWindow, "Command2")->click();
    if (message.isEmpty()) {
        QVERIFY(h.messages.shown.isEmpty());
        QVERIFY(h.wizard->applyWindow()->isVisible());
        QCOMPARE(h.wizard->state().commonName, name);
        return;
    }
    QCOMPARE(h.messages.shown.size(), 1);
    QVERIFY2(h.messages.shown.first().startsWith(message), qPrintable(h.messages.shown.first()));
    QVERIFY(nameWindow->isVisible());
    // A refused name is cleared from the box.
    QVERIFY(nameWindow->findChild<QLineEdit *>("Text1")->text().isEmpty());
}

void BackgroundWindowsTest::undoAfterApply_data()
{
    QTest::addColumn<bool>("editedSince");
    QTest::newRow("nothing changed since") << false;
    QTest::newRow("the page edited since") << true;
}

// Needs a journaled harness: the undo button works only with a job store.
void BackgroundWindowsTest::undoAfterApply()
{
    QFETCH(bool, editedSince);
    Harness h(QStringLiteral("program"), nullptr, true);
    const auto before = h.s.snapshot();
    h.toConfirmation();
    ApplyWindow *form14 = h.wizard->applyWindow();
    QPushButton *undo = form14->findChild<QPushButton *>(QStringLiteral("undoButton"));
    // Before the apply, the undo button exists but is hidden.
    QVERIFY(undo && undo->isHidden());
    Harness::button(form14, "Command1")->click();
    // "撤销" takes the place of OK once the change is made.
    QVERIFY(undo->isVisibleTo(form14));
    QCOMPARE(undo->text(), QStringLiteral("撤销"));
    QVERIFY(!Harness::button(form14, "Command1")->isVisibleTo(form14));
    QCOMPARE(Harness::text(form14, "Label2"), QStringLiteral("已更改")); // no longer a question
    QVERIFY(h.s.read(QStringLiteral("web/index.htm")).contains("index.gif"));
    if (editedSince)
        h.s.write(QStringLiteral("web/index.htm"), "the user's own later version");
    const auto changed = h.s.snapshot();

    undo->click();
    if (editedSince) {
        QCOMPARE(h.messages.shown.size(), 1);
        QVERIFY2(h.messages.shown.first().startsWith(QStringLiteral("无法撤销")),
            qPrintable(h.messages.shown.first()));
        QVERIFY(h.messages.shown.first().contains(QStringLiteral("index.htm")));
        // A refused undo touches no file and leaves the undo button offered.
        QCOMPARE(h.s.snapshot(), changed);
        QVERIFY(undo->isVisibleTo(form14));
        return;
    }
    QVERIFY(h.messages.shown.isEmpty());
    // A full undo restores every file as it was before the apply, the preview's work files
    // included.
    QCOMPARE(h.s.snapshot(), before);
    QVERIFY(Harness::text(form14, "Label1").startsWith(QStringLiteral("已撤销")));
    QCOMPARE(Harness::text(form14, "Label2"), QStringLiteral("您确定要更改文件吗？"));
    QVERIFY(!undo->isVisibleTo(form14));
    // After an undo, going home enables OK again for the next run.
    Harness::button(form14, "Command3")->click();
    QVERIFY(Harness::button(form14, "Command1")->isEnabled());
}

// The user's files: everything but the program's work files.
QMap<QString, QByteArray> usersFiles(const Scratch &s)
{
    QMap<QString, QByteArray> files = s.snapshot();
    for (const QString &name : files.keys()) {
        // A work file is recognised by its base name, so the folder part of the snapshot key does
        // not matter.
        if (isWorkFileName(QFileInfo(name).fileName()))
            files.remove(name);
    }
    return files;
}

// 取消 in the progress of an apply or an undo stops it, and the job takes itself back: the
// files as they were before it, and the window says so.
void BackgroundWindowsTest::cancel_data()
{
    // phase and step choose when the cancel is pressed. pagesWritten tells which outcome the row
    // expects.
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<bool>("undo"); // cancel the undo of the apply instead of the apply
    QTest::addColumn<int>("phase"); // of those that offer 取消, the one it is pressed in
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("pagesWritten"); // pressed once the new pages were written

    const QStringList batch { "web/index.htm", "web/two.htm" };
    QTest::newRow("batch, while the new pages are written") << batch << false << 1 << 1 << false;
    QTest::newRow("batch, after one page is replaced") << batch << false << 2 << 1 << true;
    QTest::newRow("batch, after the last page is replaced") << batch << false << 2 << 2 << true;
    QTest::newRow("one page") << QStringList { "web/index.htm" } << false << 1 << 1 << true;
    QTest::newRow("undo of a batch, after one page is back") << batch << true << 1 << 1 << true;
    QTest::newRow("undo of one page") << QStringList { "web/index.htm" } << true << 1 << 1 << true;
}

// Applies or undoes with a cancel pressed at the chosen point. Either way the user's files must
// end as they were when the button was clicked.
void BackgroundWindowsTest::cancel()
{
    QFETCH(QStringList, pages);
    QFETCH(bool, undo);
    QFETCH(int, phase);
    QFETCH(int, step);
    QFETCH(bool, pagesWritten);
    Harness h(QStringLiteral("program"), nullptr, true);
    const auto before = usersFiles(h.s);
    h.toConfirmation(pages);
    // Batches need a common name before the confirmation window; "bg" gives bg.gif with the GIF
    // images of toConfirmation.
    if (pages.size() > 1) {
        CommonNameWindow *nameWindow = h.wizard->commonNameWindow();
        nameWindow->findChild<QLineEdit *>("Text1")->setText("bg");
        Harness::button(nameWindow, "Command2")->click();
    }
    ApplyWindow *form14 = h.wizard->applyWindow();
    QPushButton *confirm = Harness::button(form14, "Command1");
    QPushButton *undoButton = Harness::button(form14, "undoButton");
    if (undo) {
        confirm->click();
        QVERIFY(undoButton->isVisibleTo(form14));
    }
    // The baseline is taken after the apply in undo rows, so a cancelled undo must leave the
    // applied change in place.
    const auto start = usersFiles(h.s);
    h.progress.offered.clear();
    h.progress.phase = phase;
    h.progress.atStep = step;
    (undo ? undoButton : confirm)->click();
    // pressed stays false if the progress never reached the chosen phase and step. The failure
    // message then lists what was offered.
    QVERIFY2(h.progress.pressed, qPrintable(h.progress.offered.join(u',')));
    QCOMPARE(usersFiles(h.s), start);
    if (undo) {
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(
            h.messages.shown.first(), QStringLiteral("撤销已取消，一切都回到了撤销之前的样子。"));
        QVERIFY(undoButton->isVisibleTo(form14));
        // Still the job done: undone the next time.
        h.progress.phase = 0;
        h.progress.pressed = false;
        undoButton->click();
        QCOMPARE(usersFiles(h.s), before);
        return;
    }
    QVERIFY(h.messages.shown.isEmpty());
    QVERIFY(!undoButton->isVisibleTo(form14));
    // A cancel before any page was written leaves the work files. OK then applies them, and
    // two.htm gains bg.gif.
    if (!pagesWritten) {
        QCOMPARE(Harness::text(form14, "Label1"), QStringLiteral("已取消，没有改动任何文件。"));
        // The work files stay: OK applies them now.
        QVERIFY(confirm->isEnabled());
        h.progress.phase = 0;
        h.progress.pressed = false;
        confirm->click();
        QVERIFY(h.s.read(QStringLiteral("web/two.htm")).contains("bg.gif"));
        return;
    }
    QCOMPARE(
        Harness::text(form14, "Label1"), QStringLiteral("已取消，网页和背景文件都已恢复原样。"));
    // Once pages were written and put back, OK stays disabled and every work file is gone.
    QVERIFY(!confirm->isEnabled());
    for (const QString &name : h.s.snapshot().keys())
        QVERIFY2(!isWorkFileName(QFileInfo(name).fileName()), qPrintable(name));
    // A rolled-back apply leaves no job record.
    QVERIFY(h.jobs->jobs().isEmpty());
}

// 撤销 takes the place of 确定 once the files are changed: the second click of a double click
// on 确定 must not undo them. A click after the double-click interval does.
void BackgroundWindowsTest::doubleClickOnOkIsNotAnUndo()
{
    Harness h(QStringLiteral("program"), nullptr, true);
    const auto before = usersFiles(h.s);
    h.toConfirmation();
    ApplyWindow *form14 = h.wizard->applyWindow();
    // Real mouse clicks need the window on screen, which qWaitForWindowExposed makes sure of.
    QVERIFY(QTest::qWaitForWindowExposed(form14));
    QPushButton *confirm = Harness::button(form14, "Command1");
    QPushButton *undo = Harness::button(form14, "undoButton");
    QTest::mouseClick(confirm, Qt::LeftButton);
    QVERIFY(undo->isVisible());
    const auto changed = usersFiles(h.s);
    QVERIFY(changed != before);
    // This click falls inside the double-click interval of the first one, so it must leave the
    // applied files as they are.
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(usersFiles(h.s), changed);
    QVERIFY(undo->isVisible());

    // Waits 50 ms past the double-click interval, so the next click counts as a separate one.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(usersFiles(h.s), before);
}

// Sets up a job record for the page folder, as if another run had left it unfinished, and checks
// that the page window refuses the folder.
void BackgroundWindowsTest::unfinishedJobHoldsTheFolder()
{
    // A job another run left unfinished in the page folder: its leftovers are not taken for
    // the user's files, and the folder waits for the recovery.
    Harness h(QStringLiteral("program"), nullptr, true);
    // The leftover preview page must not be mistaken for a file of the user's.
    h.s.write(QStringLiteral("web/tempgif.htm"), "a killed preview's page");
    QString error;
    const QString id = h.jobs
                           ->create(QStringLiteral("background"), h.s.path(QStringLiteral("web")),
                               QStringLiteral("更改网页背景"), 1, QByteArray(), &error)
                           ->id();
    h.choose(h.wizard->choosePagesWindow(), { QStringLiteral("web/index.htm") });
    QCOMPARE(h.messages.shown.size(), 1);
    // The message must give the job's id and the word the test looks for, and Command3 must stay
    // disabled.
    QVERIFY2(h.messages.shown.first().contains(id), qPrintable(h.messages.shown.first()));
    QVERIFY(h.messages.shown.first().contains(QStringLiteral("未完成")));
    QVERIFY(!Harness::button(h.wizard->choosePagesWindow(), "Command3")->isEnabled());
}

// Covers the preview window's title bar, its layout at sizes below and above the design size, and
// that its view is made once.
void BackgroundWindowsTest::previewWindow()
{
    Harness h;
    h.toConfirmation();
    PreviewWindow *previewWindow = h.wizard->previewWindow();
    // Going back from the confirmation window shows the preview again.
    Harness::button(h.wizard->applyWindow(), "Command2")->click();
    QVERIFY(previewWindow->isVisible());
    QCOMPARE(previewWindow->windowTitle(), QStringLiteral("选择图像"));
    QVERIFY(!(previewWindow->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(previewWindow->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(previewWindow->windowFlags() & Qt::WindowMaximizeButtonHint);

    // Without a back button, the title bar cannot close it.
    QVERIFY(!closeFromTitleBar(previewWindow));
    QVERIFY(previewWindow->isVisible());

    QWidget *strip = previewWindow->findChild<QWidget *>("Picture1");
    QWidget *view = previewWindow->findChild<QWidget *>("WebBrowser1");
    QVERIFY(view);
    // Smaller than designed: laid out at the design size, cut off at the edges.
    previewWindow->resize(twipsToPixels(5000), twipsToPixels(4000));
    // Below the design size, the strip and view keep the design width of 7390 twips.
    QCOMPARE(strip->width(), twipsToPixels(7390));
    QCOMPARE(view->width(), twipsToPixels(7390));
    QCOMPARE(view->height(), twipsToPixels(5230));
    // Larger, also beyond a 16-bit count of twips: margins of 200 twips.
    previewWindow->resize(2400, 1500);
    // 2400 pixels times 15 is 36000 twips, past 32767. The width is that less a 200-twip margin,
    // and the height is 1500 times 15 less 1415.
    QCOMPARE(strip->width(), twipsToPixels(2400 * 15 - 200));
    QCOMPARE(view->width(), twipsToPixels(2400 * 15 - 200));
    QCOMPARE(view->height(), twipsToPixels(1500 * 15 - 1415));
    QCOMPARE(strip->height(), twipsToPixels(1095));

    // The view is made once, however often the preview is shown.
    Harness::button(previewWindow, "Command1")->click();
    // Back to the images and on again still leaves one created view.
    Harness::button(h.wizard->chooseImagesWindow(), "Command3")->click();
    QCOMPARE(h.previews.created, 1);
}

// Makes the first file operation of the apply fail. The wizard must report the failure, keep the
// page unchanged and delete its work files.
void BackgroundWindowsTest::failedApply()
{
    FaultyFileOperations files;
    Harness h(QStringLiteral("program"), &files);
    h.toConfirmation();
    const QByteArray before = h.s.read("web/index.htm");
    // changes counts the operations done so far, so adding one targets the next, which is the
    // apply's first.
    files.failAt = files.changes + 1; // the first operation of the apply
    ApplyWindow *confirmWindow = h.wizard->applyWindow();
    Harness::button(confirmWindow, "Command1")->click();

    QCOMPARE(h.messages.shown.size(), 1);
    QVERIFY2(h.messages.shown.first().startsWith(QStringLiteral("更改没有完成：")),
        qPrintable(h.messages.shown.first()));
    QVERIFY(h.messages.shown.first().contains(QStringLiteral("没有网页被更改")));
    QVERIFY(Harness::text(confirmWindow, "Label1").isEmpty());
    // After the failure both OK and Previous are disabled, so only Command3, back home, is left.
    QVERIFY(!Harness::button(confirmWindow, "Command1")->isEnabled());
    QVERIFY(!Harness::button(confirmWindow, "Command2")->isEnabled());
    QCOMPARE(h.s.read("web/index.htm"), before);
    for (const QString &name : h.s.snapshot().keys())
        QVERIFY2(!isWorkFileName(name), qPrintable(name));
    Harness::button(confirmWindow, "Command3")->click();
    QCOMPARE(h.homeShown, 1);
}

namespace {
// Walks a batch of two pages and two GIF images up to window number step (0: ChoosePagesWindow
// with the pages chosen … 4: ApplyWindow) and returns it.
QWidget *reachStep(Harness &h, int step)
{
    // Step 0 is the page window with the pages chosen. Steps 1 to 4 go on through images, preview,
    // name and confirmation, stopping on the one asked for.
    h.choose(h.wizard->choosePagesWindow(), { "web/index.htm", "web/two.htm" });
    if (step == 0)
        return h.wizard->choosePagesWindow();
    Harness::button(h.wizard->choosePagesWindow(), "Command3")->click();
    h.choose(h.wizard->chooseImagesWindow(), { "pics/a.gif", "pics/b.gif" });
    if (step == 1)
        return h.wizard->chooseImagesWindow();
    Harness::button(h.wizard->chooseImagesWindow(), "Command3")->click();
    // A real browser view takes the focus when clicked; Tab must still pass it by.
    h.wizard->previewWindow()->findChild<QWidget *>("WebBrowser1")->setFocusPolicy(Qt::StrongFocus);
    if (step == 2)
        return h.wizard->previewWindow();
    Harness::button(h.wizard->previewWindow(), "Command2")->click();
    // The name is typed but not confirmed, so Enter in the name window is what moves on.
    h.wizard->commonNameWindow()->findChild<QLineEdit *>("Text1")->setText("bg");
    if (step == 3)
        return h.wizard->commonNameWindow();
    Harness::button(h.wizard->commonNameWindow(), "Command2")->click();
    return h.wizard->applyWindow();
}

// The wizard window on show, or "main" once the wizard went home.
QString shownWindow(Harness &h)
{
    QStringList shown;
    for (QWidget *window : std::initializer_list<QWidget *> { h.wizard->choosePagesWindow(),
             h.wizard->chooseImagesWindow(), h.wizard->previewWindow(),
             h.wizard->commonNameWindow(), h.wizard->applyWindow() }) {
        // Lists the object names of every visible wizard window. If none is visible and home was
        // shown at least once, the result is "main".
        if (window->isVisible())
            shown.append(window->objectName());
    }
    if (shown.isEmpty() && h.homeShown > 0)
        shown.append(QStringLiteral("main"));
    return shown.join(u' ');
}
} // namespace

// For each window: its Tab order, the control that holds focus for Enter and Escape, the window
// each key leads to, and whether Enter changes the pages.
void BackgroundWindowsTest::keyboard_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("tabs"); // what Tab visits, in order
    QTest::addColumn<QString>("focus"); // where the focus is when Enter or Escape is pressed
    QTest::addColumn<QString>("enter"); // the window shown after Enter
    QTest::addColumn<bool>("enterChanges"); // Enter changed the pages
    QTest::addColumn<QString>("escape"); // the window shown after Escape

    // The page window has no Command2, so it has one control fewer than the image window's list.
    const QStringList choose { "Command1", "Text1", "Text2", "Command4", "Command3" };
    const QStringList images { "Command1", "Text1", "Text2", "Command4", "Command2", "Command3" };
    QTest::newRow("Form11") << 0 << choose << "Text2"
                            << "Form12" << false << "main";
    QTest::newRow("Form12") << 1 << images << "Text1"
                            << "Form13" << false << "main";
    // With Previous focused, Enter steps back to the page window instead of going on.
    QTest::newRow("Form12, 上一步 focused") << 1 << images << "Command2"
                                            << "Form11" << false << "main";
    QTest::newRow("Form13") << 2 << QStringList { "HScroll1", "Command1", "Command2" } << "HScroll1"
                            << "Form134" << false << "Form12";
    QTest::newRow("Form134") << 3 << QStringList { "Text1", "Command1", "Command2" } << "Text1"
                             << "Form14" << false << "Form13";
    // Enter on OK applies the change but keeps the confirmation window open.
    QTest::newRow("Form14") << 4 << QStringList { "Command1", "Command3", "Command2" } << "Command1"
                            << "Form14" << true << "main";
}

void BackgroundWindowsTest::keyboard()
{
    QFETCH(int, step);
    QFETCH(QStringList, tabs);
    QFETCH(QString, focus);
    QFETCH(QString, enter);
    QFETCH(bool, enterChanges);
    QFETCH(QString, escape);

    // Each key gets its own Harness, because both keys leave the window.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Escape }) {
        Harness h;
        QWidget *window = reachStep(h, step);
        QVERIFY(activate(window));
        if (key == Qt::Key_Return) {
            // The Tab order is checked only in the Return pass, starting from the first control in
            // tabs, both forwards and backwards.
            window->findChild<QWidget *>(tabs.first())->setFocus();
            QCOMPARE(tabSequence(), tabs);
            QCOMPARE(tabSequence(true), reversedCycle(tabs));
        }
        const QByteArray before = h.s.read("web/two.htm");
        window->findChild<QWidget *>(focus)->setFocus();
        press(key);
        QCOMPARE(shownWindow(h), key == Qt::Key_Return ? enter : escape);
        // two.htm is one of the two pages. It may change only for Return in a row whose
        // enterChanges is true.
        QCOMPARE(h.s.read("web/two.htm") != before, key == Qt::Key_Return && enterChanges);
        QVERIFY2(h.messages.shown.isEmpty(), qPrintable(h.messages.shown.join(u'|')));
    }
}

// From the keyboard alone: Enter on the choose button opens the dialog, and once the choice is
// listed the next Enter goes on.
void BackgroundWindowsTest::enterChoosesThenGoesOn()
{
    Harness h;
    QWidget *pages = h.wizard->choosePagesWindow();
    QVERIFY(activate(pages));
    // The page window opens with the focus on its choose button.
    QCOMPARE(controlName(QApplication::focusWidget()), QStringLiteral("Command1"));
    h.dialog.answers.append(h.paths({ "web/index.htm" }));
    // Return on the focused choose button opens the dialog once, which records one filter string.
    press(Qt::Key_Return);
    QCOMPARE(h.dialog.filters.size(), 1);
    QCOMPARE(Harness::text(pages, "Label2"), QStringLiteral("您选取1个文件"));
    press(Qt::Key_Return);
    QCOMPARE(shownWindow(h), QStringLiteral("Form12"));
}

// Checks that with the scrollbar focused, Right and Left move through the images and copy each one
// over bj2000.gif.
void BackgroundWindowsTest::arrowKeysLeafThroughTheImages()
{
    Harness h;
    h.choose(h.wizard->choosePagesWindow(), { "web/index.htm" });
    Harness::button(h.wizard->choosePagesWindow(), "Command3")->click();
    h.choose(h.wizard->chooseImagesWindow(), { "pics/a.gif", "pics/b.gif", "pics/c.gif" });
    Harness::button(h.wizard->chooseImagesWindow(), "Command3")->click();
    QWidget *preview = h.wizard->previewWindow();
    QVERIFY(activate(preview));
    QCOMPARE(controlName(QApplication::focusWidget()), QStringLiteral("HScroll1"));
    // Two steps right from image 1 reach image 3, c.gif. Then one step left shows b.gif.
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    QCOMPARE(Harness::text(preview, "Label2"), QStringLiteral("第3个文件"));
    QCOMPARE(h.s.read("web/bj2000.gif"), QByteArray("GIF89a-ccc"));
    press(Qt::Key_Left);
    QCOMPARE(Harness::text(preview, "Label2"), QStringLiteral("第2个文件"));
    QCOMPARE(h.s.read("web/bj2000.gif"), QByteArray("GIF89a-bb"));
}

// A GIF and a JPEG chosen together (typed into the dialog, say) are one choice: all are shown
// under the first image's type.
void BackgroundWindowsTest::mixedImages()
{
    Harness h;
    h.choose(h.wizard->choosePagesWindow(), { "web/index.htm" });
    Harness::button(h.wizard->choosePagesWindow(), "Command3")->click();
    ChooseImagesWindow *imagesWindow = h.wizard->chooseImagesWindow();
    h.choose(imagesWindow, { "pics/a.gif", "pics/x.jpg", "pics/b.gif" });
    // extensionOfFirst reads the second entry, x.jpg, and would give "jpg". The wizard takes the
    // first image's type, so the expected work image is set back to bj2000.gif.
    h.previews.workImage = h.s.path("web/bj2000.gif");
    QVERIFY(h.messages.shown.isEmpty());
    QCOMPARE(Harness::text(imagesWindow, "Text2"), QStringLiteral("a.gif\nx.jpg\nb.gif"));
    QCOMPARE(Harness::text(imagesWindow, "Label2"), QStringLiteral("您选取3个文件"));

    Harness::button(imagesWindow, "Command3")->click();
    auto *scroll = h.wizard->previewWindow()->findChild<QScrollBar *>("HScroll1");
    QCOMPARE(scroll->maximum(), 3);
    // Value 2 is x.jpg, yet it is shown through the GIF preview page.
    scroll->setValue(2);
    QCOMPARE(h.previews.navigations.last().page, h.s.path("web/tempgif.htm"));
    QCOMPARE(h.previews.navigations.last().image,
        QByteArray("\xFF\xD8\xFF"
                   "JPG-x"));
}

// The name window has no back button, so a title-bar close must neither hide it nor lose the typed
// name.
void BackgroundWindowsTest::nameWindowStaysOnTitleBarClose()
{
    Harness h;
    h.toConfirmation({ "web/index.htm", "web/two.htm" });
    CommonNameWindow *nameWindow = h.wizard->commonNameWindow();
    QVERIFY(nameWindow->isVisible());
    nameWindow->findChild<QLineEdit *>("Text1")->setText("bg");
    // It has no back button: the title bar changes nothing.
    QVERIFY(!closeFromTitleBar(nameWindow));
    QVERIFY(nameWindow->isVisible());
    QCOMPARE(nameWindow->findChild<QLineEdit *>("Text1")->text(), QStringLiteral("bg"));
    QCOMPARE(h.homeShown, 0);
}

void BackgroundWindowsTest::styleSheetNote_data()
{
    // Each row is what the view reports as the body's background image, and whether the wizard
    // must show its style-sheet note.
    QTest::addColumn<QString>("backgroundImage"); // what the view says; "work image" for it
    QTest::addColumn<bool>("noted");
    QTest::newRow("the page leaves the attribute alone") << "work image" << false;
    QTest::newRow("the style sheet names another image")
        << R"(url("file:///elsewhere/paper.png"))" << true;
    QTest::newRow("the style sheet sets a colour only") << "none" << true;
    // The first layer names another image, so it covers the work image in the second layer.
    QTest::newRow("several layers, another image on top")
        << R"(url("file:///elsewhere/top.png"), url("WORK"))" << true;
    QTest::newRow("no body to ask about") << "" << false;
}

// After the page loads, a note tells when the page's own style sheet hides the image.
void BackgroundWindowsTest::styleSheetNote()
{
    QFETCH(QString, backgroundImage);
    QFETCH(bool, noted);
    Harness h;
    // Builds the CSS value the view reports when the page shows the work image, from the file URL
    // of web/bj2000.gif.
    const QString work = QStringLiteral("url(\"%1\")")
                             .arg(QUrl::fromLocalFile(h.s.path("web/bj2000.gif")).toString());
    // The layered row's url("WORK") becomes the work image's URL, so the work image is the lower
    // layer.
    backgroundImage.replace(QStringLiteral("url(\"WORK\")"), work);
    h.previews.bodyBackground = backgroundImage == u"work image" ? work : backgroundImage;
    h.toConfirmation();
    Harness::button(h.wizard->applyWindow(), "Command2")->click();
    PreviewWindow *preview = h.wizard->previewWindow();
    auto *note = preview->findChild<QLabel *>("styleNote");
    QVERIFY(note);
    QCOMPARE(note->isVisible(), noted);
    if (noted)
        QVERIFY(note->text().contains(QStringLiteral("样式表")));
    // The note sits above the page and never covers it; without it the page has its place.
    QWidget *view = preview->findChild<QWidget *>("WebBrowser1");
    // With the note shown, the view starts below it. Without the note, the view sits at its design
    // top of 1320 twips.
    if (noted)
        QVERIFY(view->y() > note->geometry().bottom());
    else
        QCOMPARE(view->y(), twipsToPixels(1320));

    // Another image, the same page: the answer is asked again.
    h.previews.bodyBackground = work;
    // Scrolling to the second image reloads the view. With the work image reported this time, the
    // note goes away and the view moves back up.
    preview->findChild<QScrollBar *>("HScroll1")->setValue(2);
    QVERIFY(!note->isVisible());
    QCOMPARE(view->y(), twipsToPixels(1320));
}

// QTEST_MAIN builds the application object the widgets need, then runs every slot of the class.
QTEST_MAIN(BackgroundWindowsTest)
#include "tst_backgroundwindows.moc"
