#include "app/mainwindow.h"
#include "app/startoptions.h"
#include "app/startwindows.h"
#include "backgroundwindows/backgroundwizard.h"
#include "renamerwindows/lowercaserenamewizard.h"
#include "renamerwindows/sequentialrenamewizard.h"
#include "testfiles.h"
#include "wizardfakes.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace quilvane;

namespace {
// Every window of the program, on fakes, as main() puts them together.
struct Program
{
    Program(const QString &programFolder, const QString &dataFolder)
    {
        services.files = &files;
        services.dialog = &dialog;
        services.messages = &messages;
        services.previews = &previews;
        services.progress = &progress;
        services.programFolder = programFolder;
        services.dataFolder = dataFolder;
        const auto home = [this] { main->show(); };
        background = std::make_unique<BackgroundWizard>(services, home);
        sequential = std::make_unique<SequentialRenameWizard>(services, home);
        lowercase = std::make_unique<LowercaseRenameWizard>(services, home);
        main = std::make_unique<MainWindow>(services, FeatureLaunchers());
    }
    ~Program()
    {
        background.reset();
        main.reset();
    }
    void open(const QStringList &arguments, const QString &folder)
    {
        openStartWindows(parseStartArguments(arguments, folder),
            { main.get(), background.get(), sequential.get(), lowercase.get() });
    }
    QStringList visibleWindows() const
    {
        QStringList names;
        for (const QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible())
                names.append(widget->objectName());
        }
        return names;
    }

    LocalFileOperations files;
    FakeDialog dialog;
    FakeMessages messages;
    FakePreviewFactory previews;
    QuietProgress progress;
    Services services;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<BackgroundWizard> background;
    std::unique_ptr<SequentialRenameWizard> sequential;
    std::unique_ptr<LowercaseRenameWizard> lowercase;
};

// The root of the volume that holds path, as the folder window's volume list writes it.
QString volumeOf(const QString &path)
{
    const QString root = QStorageInfo(path).rootPath();
    return root.endsWith(u'/') ? root : root + u'/';
}

QWidget *windowNamed(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name)
            return widget;
    }
    return nullptr;
}

// What a window shows of the choice: the listing of a choose-files window, or the folder and
// volume of the folder window.
QStringList choiceShown(QWidget *window)
{
    const auto text = [window](const char *name) {
        if (auto *line = window->findChild<QLineEdit *>(QLatin1String(name)))
            return line->text();
        if (auto *box = window->findChild<QPlainTextEdit *>(QLatin1String(name)))
            return box->toPlainText();
        if (auto *combo = window->findChild<QComboBox *>(QLatin1String(name)))
            return combo->currentText();
        return window->findChild<QLabel *>(QLatin1String(name))->text();
    };
    if (window->objectName() == QLatin1String("form52"))
        return { text("Text1"), text("Drive1") };
    return { text("Text1"), text("Text2"), text("Label2") };
}
} // namespace

// The program started as a file manager starts it: each argument form opens its job at the step
// after choosing, with the files chosen, or stays on the choose window with the dialog's message.
class StartWindowsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void argumentForms_data();
    void argumentForms();
    void backFromAStartedJobShowsTheMainWindow();

private:
    std::unique_ptr<QTemporaryDir> m_scratch;
    QString root() const { return m_scratch->path(); }
    QString path(const QString &relative) const { return m_scratch->filePath(relative); }
};

// A fresh scratch folder for each case: a started job may leave its work files behind.
void StartWindowsTest::init()
{
    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(m_scratch->isValid());
    const testfiles::Files files {
        { "web/index.htm", "<html><body>one</body></html>" },
        { "web/two.htm", "<BODY>two" },
        { "web/frame.htm", "<html><frameset rows=\"*\">" },
        { "pics/a.gif", "GIF-a" },
        { "files/A.TXT", "a" },
        { "files/B.TXT", "b" },
        { "program/x.TXT", "x" },
        { "program/y.TXT", "y" },
        { "Site/Index.HTM", "i" },
    };
    QImage picture(400, 280, QImage::Format_RGB32);
    picture.fill(QColor(200, 160, 100));
    QVERIFY(picture.save(path(QStringLiteral("main.jpg")), "JPG"));
    testfiles::makeTree(root(), files);
}

void StartWindowsTest::argumentForms_data()
{
    QTest::addColumn<QStringList>("arguments"); // relative to the scratch folder
    QTest::addColumn<QString>("shown"); // the one window shown
    QTest::addColumn<QString>("chooser"); // the window that holds the choice
    // What it shows. "@" stands for the scratch folder, "%volume" for the volume that holds it
    // and "%home" for the volume of the home folder, where the folder window starts.
    QTest::addColumn<QStringList>("choice");
    QTest::addColumn<QString>("message"); // the start of the one message, if any

    const QStringList empty { "", "", "" };
    QTest::newRow("nothing: the main window")
        << QStringList() << "main" << QString() << QStringList() << QString();
    QTest::newRow("one page without an option")
        << QStringList { "web/index.htm" } << "Form12"
        << "Form11" << QStringList { "@/web/index.htm", "", "您选取1个文件" } << QString();
    QTest::newRow("--background with a batch")
        << QStringList { "--background", "web/index.htm", "web/two.htm" } << "Form12"
        << "Form11" << QStringList { "@/web", "index.htm\ntwo.htm", "您选取2个文件" } << QString();
    QTest::newRow("--number") << QStringList { "--number", "files/A.TXT", "files/B.TXT" }
                              << "Form32"
                              << "Form31"
                              << QStringList { "@/files", "A.TXT\nB.TXT", "您选取2个文件" }
                              << QString();
    QTest::newRow("--lowercase") << QStringList { "files/B.TXT", "files/A.TXT", "--lowercase" }
                                 << "Form54"
                                 << "Form53"
                                 << QStringList { "@/files", "B.TXT\nA.TXT", "您选取2个文件" }
                                 << QString();
    QTest::newRow("--lowercase-folder")
        << QStringList { "--lowercase-folder", "Site" } << "form52"
        << "form52" << QStringList { "@/Site", "%volume" } << QString();

    QTest::newRow("pages of two folders")
        << QStringList { "--background", "web/index.htm", "pics/a.gif" } << "Form11"
        << "Form11" << empty << QStringLiteral("请选择同一目录下的文件！");
    QTest::newRow("a missing page")
        << QStringList { "web/gone.htm" } << "Form11"
        << "Form11" << empty << QStringLiteral("找不到“@/web/gone.htm”");
    QTest::newRow("a frameset page")
        << QStringList { "web/frame.htm" } << "Form11"
        << "Form11" << empty << QStringLiteral("您所选的文件为多框架，请选择其子页！");
    QTest::newRow("files of the program folder")
        << QStringList { "--number", "program/x.TXT", "program/y.TXT" } << "Form31"
        << "Form31" << empty << QStringLiteral("本软件正在使用中，禁止修改本软件！");
    QTest::newRow("one file to number") << QStringList { "--number", "files/A.TXT" } << "Form31"
                                        << "Form31" << empty << QStringLiteral("请选择多个文件！");
    QTest::newRow("the same file twice")
        << QStringList { "--lowercase", "files/A.TXT", "files/A.TXT" } << "Form53"
        << "Form53" << empty << QStringLiteral("“@/files/A.TXT”被选择了两次");
    QTest::newRow("a folder among the files")
        << QStringList { "--lowercase", "files/A.TXT", "Site" } << "Form53"
        << "Form53" << empty << QStringLiteral("“@/Site”不是文件");
    QTest::newRow("a folder that is not there")
        << QStringList { "--lowercase-folder", "gone" } << "form52"
        << "form52" << QStringList { "%homedir", "%home" }
        << QStringLiteral("无法读取文件夹“@/gone”");
}

void StartWindowsTest::argumentForms()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, shown);
    QFETCH(QString, chooser);
    QFETCH(QStringList, choice);
    QFETCH(QString, message);
    const QString root = this->root();

    Program program(path(QStringLiteral("program")), root);
    program.open(arguments, root);

    QCOMPARE(program.visibleWindows(), QStringList { shown });
    QVERIFY(program.dialog.filters.isEmpty()); // no dialog was needed
    if (message.isEmpty()) {
        QCOMPARE(program.messages.shown, QStringList());
    } else {
        QCOMPARE(program.messages.shown.size(), 1);
        QVERIFY2(program.messages.shown.first().startsWith(message.replace(u'@', root)),
            qPrintable(program.messages.shown.first()));
    }
    if (!chooser.isEmpty()) {
        QWidget *window = windowNamed(chooser);
        QVERIFY(window);
        for (QString &line : choice) {
            line.replace(QStringLiteral("%volume"), volumeOf(root));
            // The folder window then shows the home folder, where it starts.
            line.replace(QStringLiteral("%homedir"), QDir::toNativeSeparators(QDir::homePath()));
            line.replace(QStringLiteral("%home"), volumeOf(QDir::homePath()));
            line.replace(u'@', root);
        }
        QCOMPARE(choiceShown(window), choice);
    }
}

void StartWindowsTest::backFromAStartedJobShowsTheMainWindow()
{
    Program program(path(QStringLiteral("program")), root());
    program.open({ "--number", "files/A.TXT", "files/B.TXT" }, root());
    QVERIFY(!program.main->isVisible());
    windowNamed("Form32")->findChild<QPushButton *>("Command3")->click(); // 返  回

    QCOMPARE(program.visibleWindows(), QStringList { "main" });
    QVERIFY(program.main->windowState() & Qt::WindowMaximized);
    QCOMPARE(choiceShown(windowNamed("Form31")), QStringList({ "", "", "" }));
}

QTEST_MAIN(StartWindowsTest)
#include "tst_startwindows.moc"
