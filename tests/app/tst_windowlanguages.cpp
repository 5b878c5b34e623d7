#include "app/aboutwindow.h"
#include "app/mainwindow.h"
#include "background/applybackground.h"
#include "background/backgroundstate.h"
#include "backgroundwindows/applywindow.h"
#include "backgroundwindows/chooseimageswindow.h"
#include "backgroundwindows/choosepageswindow.h"
#include "backgroundwindows/commonnamewindow.h"
#include "backgroundwindows/previewwindow.h"
#include "core/uilanguage.h"
#include "renamers/folderreader.h"
#include "renamers/renameplan.h"
#include "renamerwindows/folderwindow.h"
#include "renamerwindows/lowercaseconfirmwindow.h"
#include "renamerwindows/lowercasefileswindow.h"
#include "renamerwindows/numberconfirmwindow.h"
#include "renamerwindows/numberfileswindow.h"
#include "renamerwindows/prefixwindow.h"
#include "renamerwindows/renamepreviewdialog.h"
#include "shellfakes.h"
#include "uikit/uikit.h"
#include "windowtexts.h"
#include "wizardfakes.h"

#include <QApplication>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <memory>

using namespace quilvane;

// Every window in each language: its caption in that language, every text whole within the
// control that shows it at the window's designed size, and every control a screen reader
// reaches named in words.
class WindowLanguagesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyWindow_data();
    void everyWindow();

private:
    FakeDialog m_dialog;
    FakeMessages m_messages;
    FakePreviewFactory m_previews;
    FakeLinkOpener m_links;
    FakeSystemInfo m_systemInfo;
    LocalFileOperations m_files;
    LocalFolderReader m_reader;
    BackgroundState m_state;
    FileSelection m_selection;
    QString m_prefix;

    struct WindowCase
    {
        const char *name;
        // Makes the window as the user first sees it.
        std::function<std::unique_ptr<QWidget>(const Services &)> make;
        // Its caption in English, Simplified and Traditional Chinese.
        QStringList captions;
    };
    QList<WindowCase> m_windows;
};

void WindowLanguagesTest::cleanupTestCase()
{
    installTranslations(UiLanguage::SimplifiedChinese);
}

void WindowLanguagesTest::initTestCase()
{
    m_windows = {
        { "main window, background tab",
            [](const Services &s) { return std::make_unique<MainWindow>(s, FeatureLaunchers()); },
            { "Quilvane", "Quilvane", "Quilvane" } },
        { "main window, numbering tab",
            [](const Services &s) {
                auto window = std::make_unique<MainWindow>(s, FeatureLaunchers());
                window->findChild<QTabWidget *>()->setCurrentIndex(1);
                return window;
            },
            { "Quilvane", "Quilvane", "Quilvane" } },
        { "main window, lowercase tab",
            [](const Services &s) {
                auto window = std::make_unique<MainWindow>(s, FeatureLaunchers());
                window->findChild<QTabWidget *>()->setCurrentIndex(2);
                return window;
            },
            { "Quilvane", "Quilvane", "Quilvane" } },
        { "about", [](const Services &s) { return std::make_unique<AboutWindow>(s); },
            { "About Quilvane", "关于Quilvane", "關於Quilvane" } },
        { "choose pages",
            [this](const Services &s) { return std::make_unique<ChoosePagesWindow>(s, m_state); },
            { "Choose Backgrounds", "批量选择背景", "批次選擇背景" } },
        { "choose images",
            [this](const Services &s) { return std::make_unique<ChooseImagesWindow>(s, m_state); },
            { "Choose Backgrounds", "批量选择背景", "批次選擇背景" } },
        { "preview",
            [this](const Services &s) { return std::make_unique<PreviewWindow>(s, m_state); },
            { "Choose an Image", "选择图像", "選擇影像" } },
        { "common name", [](const Services &s) { return std::make_unique<CommonNameWindow>(s); },
            { "Enter a File Name", "请输入文件名！", "請輸入檔名！" } },
        { "apply", [](const Services &s) { return std::make_unique<ApplyWindow>(s); },
            { "Change the Files?", "是否更改文件？", "是否更改檔案？" } },
        { "apply, answered with undo at hand",
            [](const Services &s) {
                auto window = std::make_unique<ApplyWindow>(s);
                window->setUndoAvailable(true);
                return window;
            },
            { "Change the Files?", "是否更改文件？", "是否更改檔案？" } },
        // The outcome comes from the logic, worded in the run's language like the window.
        { "apply, changed",
            [](const Services &s) {
                BackgroundState state;
                state.pageDirectory = QStringLiteral("/home/lin/site/");
                state.pageName = QStringLiteral("index.htm");
                state.pageStem = QStringLiteral("index");
                state.imageSelection.parts
                    = { QStringLiteral("/home/lin/pictures"), QStringLiteral("sky.jpg") };
                state.imageSelection.count = 2;
                auto window = std::make_unique<ApplyWindow>(s);
                window->showOutcome(applyReport(state));
                window->setUndoAvailable(true);
                return window;
            },
            { "Change the Files?", "是否更改文件？", "是否更改檔案？" } },
        { "apply, undone",
            [](const Services &s) {
                auto window = std::make_unique<ApplyWindow>(s);
                window->showOutcome(QString());
                window->showUndone();
                return window;
            },
            { "Change the Files?", "是否更改文件？", "是否更改檔案？" } },
        { "number files",
            [this](
                const Services &s) { return std::make_unique<NumberFilesWindow>(s, m_selection); },
            { "Sequential Names", "顺序更名", "順序更名" } },
        { "prefix",
            [this](const Services &s) { return std::make_unique<PrefixWindow>(s, m_prefix); },
            { "Enter a Prefix", "输入前缀", "輸入字首" } },
        { "number confirm",
            [](const Services &s) { return std::make_unique<NumberConfirmWindow>(s); },
            { "Rename the Files?", "是否更名？", "是否更名？" } },
        { "number confirm, answered with undo at hand",
            [](const Services &s) {
                auto window = std::make_unique<NumberConfirmWindow>(s);
                window->setUndoAvailable(true);
                return window;
            },
            { "Rename the Files?", "是否更名？", "是否更名？" } },
        { "lowercase files",
            [this](const Services &s) {
                return std::make_unique<LowercaseFilesWindow>(s, m_selection);
            },
            { "Lowercase Names", "更名为小写", "更名為小寫" } },
        { "lowercase confirm",
            [](const Services &s) { return std::make_unique<LowercaseConfirmWindow>(s); },
            { "Lowercase Names", "更名为小写", "更名為小寫" } },
        { "folder",
            [this](const Services &s) { return std::make_unique<FolderWindow>(s, m_reader); },
            { "Lowercase Names", "更名为小写", "更名為小寫" } },
        { "folder, undo at hand",
            [this](const Services &s) {
                auto window = std::make_unique<FolderWindow>(s, m_reader);
                window->setUndoAvailable(true);
                return window;
            },
            { "Lowercase Names", "更名为小写", "更名為小寫" } },
        { "rename preview",
            [](const Services &) {
                RenameReport plan;
                plan.changes = { { "/web/A.GIF", "/web/a.gif" } };
                plan.changed = 1;
                plan.passedOver = { { "/web/.B", "/web/.B", PassedOver::Hidden } };
                return std::make_unique<RenamePreviewDialog>("/web", plan, nullptr);
            },
            { "Rename Preview", "更名预览", "更名預覽" } },
    };
}

void WindowLanguagesTest::everyWindow_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("caption");
    const struct
    {
        const char *name;
        UiLanguage language;
    } languages[] = { { "English", UiLanguage::English },
        { "Simplified Chinese", UiLanguage::SimplifiedChinese },
        { "Traditional Chinese", UiLanguage::TraditionalChinese } };
    for (const auto &language : languages) {
        for (qsizetype i = 0; i < m_windows.size(); ++i) {
            QTest::addRow("%s: %s", language.name, m_windows.at(i).name) << int(
                language.language) << int(i) << m_windows.at(i).captions.at(int(language.language));
        }
    }
}

void WindowLanguagesTest::everyWindow()
{
    QFETCH(int, language);
    QFETCH(int, window);
    QFETCH(QString, caption);
    QVERIFY(installTranslations(UiLanguage(language)));
    // The program's own font for the language, as main() sets it.
    QApplication::setFont(songTiFont(9));
    Services services;
    services.files = &m_files;
    services.dialog = &m_dialog;
    services.messages = &m_messages;
    services.previews = &m_previews;
    services.links = &m_links;
    services.systemInfo = &m_systemInfo;
    const std::unique_ptr<QWidget> shown = m_windows.at(window).make(services);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));

    QCOMPARE(shown->windowTitle(), caption);
    // For a look at them: QUILVANE_SCREENSHOTS names a folder for a picture of each window.
    if (const QString folder = qEnvironmentVariable("QUILVANE_SCREENSHOTS"); !folder.isEmpty()) {
        const QString name = QString::fromUtf8(QTest::currentDataTag())
                                 .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")),
                                     QStringLiteral("-"));
        shown->grab().save(QDir(folder).filePath(name + QLatin1String(".png")));
    }
    const QStringList clipped = clippedTexts(shown.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1String(" | "))));
    const QStringList unnamed = unnamedControls(shown.get());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(" | "))));
    // No Chinese is left in an English window, nor Simplified in a Traditional one.
    if (UiLanguage(language) != UiLanguage::SimplifiedChinese) {
        static const QRegularExpression han(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
        static const QRegularExpression simplifiedOnly(
            QStringLiteral("[这选择网页图请确关为览录]"));
        const QRegularExpression &stray
            = UiLanguage(language) == UiLanguage::English ? han : simplifiedOnly;
        for (const QWidget *child : shown->findChildren<QWidget *>()) {
            QString text;
            if (const auto *label = qobject_cast<const QLabel *>(child))
                text = label->text();
            else if (const auto *button = qobject_cast<const QAbstractButton *>(child))
                text = button->text();
            else if (const auto *frame = qobject_cast<const QGroupBox *>(child))
                text = frame->title();
            QVERIFY2(!stray.match(text).hasMatch(),
                qPrintable(child->objectName() + QLatin1String(": ") + text));
        }
    }
}

QTEST_MAIN(WindowLanguagesTest)
#include "tst_windowlanguages.moc"
