#include "renamerwindows/renamewindows.h"
#include "renamerwindows/renamewizards.h"

#include "renamefixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "fakeplatform.h"

using namespace quilvane;

namespace {
QStringList pathsIn(const QString &folder, const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths.append(folder + u'/' + name);
    return paths;
}

template<typename T> T *child(QWidget *window, const char *name)
{
    T *found = window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        qWarning("no control %s", name);
    return found;
}

void click(QWidget *window, const char *name)
{
    QPushButton *button = child<QPushButton>(window, name);
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    button->click();
}

bool nextEnabled(QWidget *window, const char *name)
{
    return child<QPushButton>(window, name)->isEnabled();
}

// The listing of a choose-files window: folder, names, count caption.
QStringList listing(QWidget *window)
{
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
    void sequentialResets_data();
    void sequentialResets();
    void emptiedPrefixKeepsNext();
    void refusedPlanLeavesEverythingAsItWas();
    void hoverMakesCaptionsBold();
    void lowercaseChosenFiles();
    void lowercaseRefusedCollision();
    void folderWindow();
    void folderWindowReportsUnreadableFolder();
    void undoFromEachFinalWindow_data();
    void undoFromEachFinalWindow();

private:
    FakeDialog m_dialog;
    FakeMessages m_messages;
    QuietProgress m_progress;
    LocalFileOperations m_files;
    Services m_services;
    int m_homeShown = 0;
    std::function<void()> m_home;
};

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
    m_services.programFolder = QStringLiteral("/nonexistent/program");
    m_home = [this] { ++m_homeShown; };
}

void RenameWindowsTest::sequentialRenameFromStartToEnd()
{
    QTemporaryDir dir;
    fixture::make(dir.path(), { "a.GIF", "b.gif", "c.jpg", "keep.txt" });
    SequentialRenameWizard wizard(m_services, m_home);
    wizard.start();
    QWidget *form31 = wizard.window31();
    QVERIFY(form31 && form31->isVisible());
    QCOMPARE(form31->windowTitle(), QStringLiteral("顺序更名"));
    QVERIFY(!nextEnabled(form31, "Command3"));

    m_dialog.answers = { pathsIn(dir.path(), { "a.GIF", "b.gif", "c.jpg" }) };
    click(form31, "Command1");
    QCOMPARE(m_dialog.filters.first(),
        QStringLiteral("gif文件 (*.gif);;jpg文件 (*.jpg);;BMP文件 (*.bmp);;所有文件 (*)"));
    QCOMPARE(listing(form31),
        QStringList({ dir.path(), "a.GIF\nb.gif\nc.jpg", QStringLiteral("您选取3个文件") }));
    click(form31, "Command3");
    QWidget *form32 = wizard.window32();
    QVERIFY(form32->isVisible() && !form31->isVisible());
    QCOMPARE(form32->windowTitle(), QStringLiteral("输入前缀"));
    QVERIFY(!nextEnabled(form32, "Command2"));
    QTest::keyClicks(child<QLineEdit>(form32, "Text1"), QStringLiteral("pic"));
    QCOMPARE(wizard.state().prefix, QStringLiteral("pic"));
    click(form32, "Command2");
    QWidget *form33 = wizard.window33();
    QCOMPARE(form33->windowTitle(), QStringLiteral("是否更名？"));
    click(form33, "Command3");

    QCOMPARE(m_messages.shown, QStringList { QStringLiteral("更名成功！") });
    QVERIFY(!form33->isVisible());
    QCOMPARE(m_homeShown, 1);
    const QMap<QString, QString> expected = { { "pic1.gif", "a.GIF" }, { "pic2.gif", "b.gif" },
        { "pic3.jpg", "c.jpg" }, { "keep.txt", "keep.txt" } };
    QCOMPARE(fixture::snapshot(dir.path()), expected);
    // The success reset: empty listing, Next off, prefix box unchanged but its Next off too.
    QCOMPARE(listing(form31), QStringList({ "", "", "" }));
    QVERIFY(!nextEnabled(form31, "Command3"));
    QVERIFY(!nextEnabled(form32, "Command2"));
    QCOMPARE(child<QLineEdit>(form32, "Text1")->text(), QStringLiteral("pic"));
    QVERIFY(wizard.state().prefix.isEmpty());
    QCOMPARE(wizard.state().selection.count, 0);
}

void RenameWindowsTest::chooseStepRefusals_data()
{
    QTest::addColumn<bool>("lowercase");
    QTest::addColumn<int>("files"); // 0: the dialog is closed without a choice
    QTest::addColumn<bool>("inProgram"); // chosen in the program folder
    QTest::addColumn<QString>("message");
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
    if (inProgram)
        m_services.programFolder = dir.path();
    SequentialRenameWizard sequential(m_services, m_home);
    LowercaseRenameWizard lower(m_services, m_home);
    QWidget *window = nullptr;
    if (lowercase) {
        lower.startFiles();
        window = lower.window53();
    } else {
        sequential.start();
        window = sequential.window31();
    }
    // An earlier good choice (a folder below the program folder is fine) had enabled Next; the
    // refused one must clear it.
    m_dialog.answers = { pathsIn(dir.path() + QStringLiteral("/sub"), { "b.gif", "c.gif" }),
        pathsIn(dir.path(), QStringList { "a.gif", "b.gif" }.mid(0, files)) };
    click(window, "Command1");
    QVERIFY(nextEnabled(window, "Command3"));
    click(window, "Command1");
    QCOMPARE(m_messages.shown, message.isEmpty() ? QStringList() : QStringList { message });
    QCOMPARE(listing(window), QStringList({ "", "", "" }));
    QVERIFY(!nextEnabled(window, "Command3"));
}

void RenameWindowsTest::sequentialResets_data()
{
    QTest::addColumn<int>("window"); // whose Back is clicked: 31, 32 or 33
    QTest::addColumn<bool>("prefixNextOff");
    QTest::newRow("Form31 Back") << 31 << false;
    QTest::newRow("Form32 Back") << 32 << true;
    QTest::newRow("Form33 Back") << 33 << true;
}

void RenameWindowsTest::sequentialResets()
{
    QFETCH(int, window);
    QFETCH(bool, prefixNextOff);
    QTemporaryDir dir;
    fixture::make(dir.path(), { "a.gif", "b.gif" });
    SequentialRenameWizard wizard(m_services, m_home);
    wizard.start();
    m_dialog.answers = { pathsIn(dir.path(), { "a.gif", "b.gif" }) };
    click(wizard.window31(), "Command1");
    click(wizard.window31(), "Command3");
    QTest::keyClicks(child<QLineEdit>(wizard.window32(), "Text1"), QStringLiteral("x"));
    click(wizard.window32(), "Command2");
    // Walk back to the window whose Back is tested.
    if (window <= 32)
        click(wizard.window33(), "Command1");
    if (window == 31)
        click(wizard.window32(), "Command1");
    QWidget *current = window == 31 ? wizard.window31()
        : window == 32              ? wizard.window32()
                                    : wizard.window33();
    QVERIFY(current->isVisible());
    click(current, window == 31 ? "Command4" : window == 32 ? "Command3" : "Command2");

    QVERIFY(!current->isVisible());
    QCOMPARE(m_homeShown, 1);
    QCOMPARE(wizard.state().selection.count, 0);
    QVERIFY(wizard.state().prefix.isEmpty());
    QCOMPARE(listing(wizard.window31()), QStringList({ "", "", "" }));
    QVERIFY(!nextEnabled(wizard.window31(), "Command3"));
    QCOMPARE(nextEnabled(wizard.window32(), "Command2"), !prefixNextOff);
    QCOMPARE(child<QLineEdit>(wizard.window32(), "Text1")->text(), QStringLiteral("x"));
    QCOMPARE(fixture::snapshot(dir.path()).keys(), QStringList({ "a.gif", "b.gif" }));
}

void RenameWindowsTest::emptiedPrefixKeepsNext()
{
    QTemporaryDir dir;
    fixture::make(dir.path(), { "a.GIF", "b.gif" });
    SequentialRenameWizard wizard(m_services, m_home);
    wizard.start();
    m_dialog.answers = { pathsIn(dir.path(), { "a.GIF", "b.gif" }) };
    click(wizard.window31(), "Command1");
    click(wizard.window31(), "Command3");
    auto *box = child<QLineEdit>(wizard.window32(), "Text1");
    QTest::keyClicks(box, QStringLiteral("p"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QVERIFY(nextEnabled(wizard.window32(), "Command2"));
    click(wizard.window32(), "Command2");
    click(wizard.window33(), "Command3");
    QCOMPARE(fixture::snapshot(dir.path()).keys(), QStringList({ "1.gif", "2.gif" }));
}

void RenameWindowsTest::refusedPlanLeavesEverythingAsItWas()
{
    QTemporaryDir dir;
    fixture::make(dir.path(), { "a.gif", "b.gif", "pic1.gif" });
    const auto before = fixture::snapshot(dir.path());
    SequentialRenameWizard wizard(m_services, m_home);
    wizard.start();
    m_dialog.answers = { pathsIn(dir.path(), { "a.gif", "b.gif" }) };
    click(wizard.window31(), "Command1");
    click(wizard.window31(), "Command3");
    QTest::keyClicks(child<QLineEdit>(wizard.window32(), "Text1"), QStringLiteral("pic"));
    click(wizard.window32(), "Command2");
    click(wizard.window33(), "Command3");

    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY(m_messages.shown.first().startsWith(QStringLiteral("无法更名")));
    QVERIFY(m_messages.shown.first().contains(dir.path() + QStringLiteral("/pic1.gif")));
    QCOMPARE(fixture::snapshot(dir.path()), before);
    QVERIFY(wizard.window33()->isVisible());
    QCOMPARE(m_homeShown, 0);
    QCOMPARE(wizard.state().selection.count, 3);
    QCOMPARE(wizard.state().prefix, QStringLiteral("pic"));
    QVERIFY(nextEnabled(wizard.window31(), "Command3"));
}

void RenameWindowsTest::hoverMakesCaptionsBold()
{
    SequentialRenameWizard wizard(m_services, m_home);
    wizard.start();
    QWidget *form31 = wizard.window31();
    auto *choose = child<QPushButton>(form31, "Command1");
    auto *back = child<QPushButton>(form31, "Command4");
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(choose, &enter);
    QApplication::sendEvent(back, &enter);
    QVERIFY(choose->font().bold() && back->font().bold());
    QVERIFY(!child<QPushButton>(form31, "Command3")->font().bold());
    // Over a label nothing changes; over the window's own background all turn normal.
    const QPoint onLabel = child<QLabel>(form31, "Label2")->geometry().center();
    QVERIFY(form31->childAt(onLabel));
    QMouseEvent overLabel(QEvent::MouseMove, onLabel, form31->mapToGlobal(onLabel), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form31, &overLabel);
    QVERIFY(choose->font().bold());
    const QPoint free(form31->width() - 2, form31->height() - 2);
    QVERIFY(!form31->childAt(free));
    QMouseEvent overBackground(QEvent::MouseMove, free, form31->mapToGlobal(free), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form31, &overBackground);
    QVERIFY(!choose->font().bold() && !back->font().bold());
}

void RenameWindowsTest::lowercaseChosenFiles()
{
    QTemporaryDir dir;
    fixture::make(dir.path(), { "Web/Index.HTM", "Web/Logo.GIF" });
    LowercaseRenameWizard wizard(m_services, m_home);
    wizard.startFiles();
    QWidget *form53 = wizard.window53();
    QCOMPARE(form53->windowTitle(), QStringLiteral("更名为小写"));
    m_dialog.answers = { pathsIn(dir.path() + "/Web", { "Index.HTM", "Logo.GIF" }) };
    click(form53, "Command1");
    QVERIFY(m_dialog.filters.first().startsWith(QStringLiteral("所有文件 (*);;gif文件 (*.gif)")));
    click(form53, "Command3");
    QWidget *form54 = wizard.window54();
    QVERIFY(form54->isVisible() && !form53->isVisible());
    // Previous and Next keep the choice.
    click(form54, "Command2");
    QCOMPARE(listing(form53).at(2), QStringLiteral("您选取2个文件"));
    click(form53, "Command3");
    click(form54, "Command1");

    QCOMPARE(m_messages.shown, QStringList { QStringLiteral("更名成功！") });
    QCOMPARE(fixture::snapshot(dir.path()).keys(),
        QStringList({ "Web", "Web/index.htm", "Web/logo.gif" }));
    QVERIFY(!form54->isVisible());
    QCOMPARE(m_homeShown, 1);
    QCOMPARE(listing(form53), QStringList({ "", "", "" }));
    QVERIFY(!nextEnabled(form53, "Command3"));
    QCOMPARE(wizard.state().selection.count, 0);
}

void RenameWindowsTest::lowercaseRefusedCollision()
{
    QTemporaryDir dir;
    fixture::make(dir.path(), { "A.txt", "a.txt", "B.TXT" });
    const auto before = fixture::snapshot(dir.path());
    LowercaseRenameWizard wizard(m_services, m_home);
    wizard.startFiles();
    m_dialog.answers = { pathsIn(dir.path(), { "A.txt", "B.TXT" }) };
    click(wizard.window53(), "Command1");
    click(wizard.window53(), "Command3");
    click(wizard.window54(), "Command1");
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY(m_messages.shown.first().contains(dir.path() + QStringLiteral("/a.txt")));
    QCOMPARE(fixture::snapshot(dir.path()), before);
    QVERIFY(wizard.window54()->isVisible());
    QCOMPARE(wizard.state().selection.count, 3);
    // Back resets the selection and the listing.
    click(wizard.window54(), "Command3");
    QCOMPARE(wizard.state().selection.count, 0);
    QVERIFY(!nextEnabled(wizard.window53(), "Command3"));
}

void RenameWindowsTest::folderWindow()
{
    QTemporaryDir dir;
    fixture::make(dir.path(), { "A/X.TXT", "A/B/Y.TXT", "A/.Hid/" });
    LowercaseRenameWizard wizard(m_services, m_home);
    wizard.startFolder();
    auto *window = qobject_cast<FolderWindow *>(wizard.window52());
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("更名为小写"));
    QVERIFY(!child<QPushButton>(window, "Command1")->isEnabled());
    QVERIFY(!child<QWidget>(window, "File1")->isVisibleTo(window));

    // The user opens the folder A: the list shows its sub-folders, start is enabled.
    QVERIFY(window->setFolder(dir.path()));
    auto *dir1 = child<QListWidget>(window, "Dir1");
    const auto items = dir1->findItems(QStringLiteral("A"), Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    emit dir1->itemActivated(items.first());
    const QString a = dir.path() + QStringLiteral("/A");
    QCOMPARE(window->folder(), a);
    QCOMPARE(child<QLineEdit>(window, "Text1")->text(), a);
    QStringList shown;
    for (int i = 0; i < dir1->count(); ++i)
        shown.append(dir1->item(i)->text());
    QCOMPARE(shown, QStringList({ "..", "B" }));
    QVERIFY(child<QPushButton>(window, "Command1")->isEnabled());

    click(window, "Command1");
    QCOMPARE(child<QLabel>(window, "Label1")->text(), QStringLiteral("您已更改 1个文件!"));
    QCOMPARE(fixture::snapshot(dir.path()).keys(),
        QStringList({ "A", "A/.Hid", "A/b", "A/b/Y.TXT", "A/x.txt" }));

    auto *check = child<QPushButton>(window, "Check1");
    QCOMPARE(check->text(), QStringLiteral("更改子目录"));
    check->click();
    QVERIFY(check->isChecked());
    click(window, "Command1");
    QCOMPARE(child<QLabel>(window, "Label1")->text(), QStringLiteral("您已更改 2个文件!"));
    QVERIFY(QFile::exists(a + QStringLiteral("/b/y.txt")));
    // The walk ends in the last folder it visited.
    QCOMPARE(window->folder(), a + QStringLiteral("/b"));
    QCOMPARE(child<QLineEdit>(window, "Text1")->text(), a + QStringLiteral("/b"));

    click(window, "Command2");
    QVERIFY(!window->isVisible());
    QCOMPARE(m_homeShown, 1);
    QVERIFY(child<QLabel>(window, "Label1")->text().isEmpty());
    QVERIFY(child<QLineEdit>(window, "Text1")->text().isEmpty());
    wizard.startFolder();
    QVERIFY(child<QPushButton>(window, "Command1")->isEnabled());
    QVERIFY(check->isChecked());
    QVERIFY(m_messages.shown.isEmpty());
}

void RenameWindowsTest::folderWindowReportsUnreadableFolder()
{
    QTemporaryDir dir;
    fixture::make(dir.path(), { "R/F.TXT", "R/A/G.TXT" });
    const auto before = fixture::snapshot(dir.path());
    UnreadableFolders reader;
    reader.unreadable = { dir.path() + QStringLiteral("/R/A") };
    LowercaseRenameWizard wizard(m_services, m_home);
    wizard.setFolderReader(&reader);
    wizard.startFolder();
    auto *window = qobject_cast<FolderWindow *>(wizard.window52());
    QVERIFY(window->setFolder(dir.path() + QStringLiteral("/R")));
    child<QPushButton>(window, "Check1")->click();
    click(window, "Command1");
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY(m_messages.shown.first().contains(dir.path() + QStringLiteral("/R/A")));
    QVERIFY(child<QLabel>(window, "Label1")->text().isEmpty());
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
}

void RenameWindowsTest::undoFromEachFinalWindow()
{
    QFETCH(QString, job);
    QFETCH(bool, renamedSince);
    QTemporaryDir dir;
    QTemporaryDir state;
    fixture::make(dir.path(), { "A.GIF", "B.gif", "keep.txt" });
    const auto before = fixture::snapshot(dir.path());
    JobStore jobs(m_files, state.path());
    m_services.jobs = &jobs;
    SequentialRenameWizard numbers(m_services, m_home);
    LowercaseRenameWizard lower(m_services, m_home);
    QWidget *final = nullptr;
    const char *confirm = "Command1";
    if (job == u"number") {
        numbers.start();
        m_dialog.answers = { pathsIn(dir.path(), { "A.GIF", "B.gif" }) };
        click(numbers.window31(), "Command1");
        click(numbers.window31(), "Command3");
        QTest::keyClicks(child<QLineEdit>(numbers.window32(), "Text1"), QStringLiteral("pic"));
        click(numbers.window32(), "Command2");
        final = numbers.window33();
        confirm = "Command3";
    } else if (job == u"files") {
        lower.startFiles();
        m_dialog.answers = { pathsIn(dir.path(), { "A.GIF", "B.gif" }) };
        click(lower.window53(), "Command1");
        click(lower.window53(), "Command3");
        final = lower.window54();
    } else {
        lower.startFolder();
        QVERIFY(qobject_cast<FolderWindow *>(lower.window52())->setFolder(dir.path()));
        final = lower.window52();
    }
    click(final, confirm);
    const auto after = fixture::snapshot(dir.path());
    QVERIFY(after != before);
    // "撤销" in the place of the button that started the job.
    auto *undo = child<QPushButton>(final, "undoButton");
    QVERIFY(undo && undo->isVisibleTo(final));
    QCOMPARE(undo->text(), QStringLiteral("撤销"));
    QVERIFY(!child<QPushButton>(final, confirm)->isVisibleTo(final));
    if (renamedSince) {
        const QString renamed = (QSet<QString>(after.keyBegin(), after.keyEnd())
            - QSet<QString>(before.keyBegin(), before.keyEnd()))
                                    .values()
                                    .first();
        QVERIFY(QFile::rename(dir.path() + u'/' + renamed, dir.path() + QStringLiteral("/x")));
    }
    const auto changed = fixture::snapshot(dir.path());
    m_messages.shown.clear();
    undo->click();
    if (renamedSince) {
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY2(m_messages.shown.first().startsWith(QStringLiteral("无法撤销")),
            qPrintable(m_messages.shown.first()));
        QCOMPARE(fixture::snapshot(dir.path()), changed);
        QVERIFY(undo->isVisibleTo(final));
        return;
    }
    QCOMPARE(fixture::snapshot(dir.path()), before);
    QVERIFY(jobs.jobs().isEmpty());
    if (job == u"folder") {
        QCOMPARE(child<QLabel>(final, "Label1")->text(), QStringLiteral("已撤销更名"));
        QVERIFY(child<QPushButton>(final, "Command1")->isVisibleTo(final));
        QVERIFY(!undo->isVisibleTo(final));
    } else {
        QCOMPARE(m_messages.shown, QStringList { QStringLiteral("已撤销更名，文件已恢复原名。") });
        QVERIFY(!final->isVisible());
        QCOMPARE(m_homeShown, 1);
    }
}

QTEST_MAIN(RenameWindowsTest)
#include "tst_renamewindows.moc"
