#include "app/mainwindow.h"

#include "app/aboutwindow.h"
#include "core/pathrules.h"
#include "uikit/keyboard.h"
#include "uikit/uikit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTabWidget>
#include <QWindow>

#include <algorithm>

namespace quilvane {

namespace {

// Lines broken at blanks only, each as long as width allows, so that a word such as
// "<keyword>01.jpg" stays whole; the blanks at a break are dropped.
QString breakAtBlanks(const QString &text, const QFontMetrics &metrics, int width)
{
    static const QRegularExpression word(QStringLiteral("(\\S+)(\\s*)"));
    QStringList lines;
    QString line;
    QString blanks;
    for (const QRegularExpressionMatch &match : word.globalMatch(text)) {
        const QString candidate = line + blanks + match.captured(1);
        if (line.isEmpty() || metrics.horizontalAdvance(candidate) <= width) {
            line = candidate;
        } else {
            lines.append(line);
            line = match.captured(1);
        }
        blanks = match.captured(2);
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

MainWindow::MainWindow(const Services &services, FeatureLaunchers launchers, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_launchers(std::move(launchers))
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(applicationTitle());
    // Borderless and without a taskbar entry.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // A Wayland window has no shape: the mask only limits where it takes input. It is made
    // see-through instead, and paints only inside the outline. X11 cuts it to its shape.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        setAttribute(Qt::WA_TranslucentBackground);
    setFont(songTiFont(9, true));
    // The window opens maximised; its normal size is made tall enough for the whole outline, so
    // the bottom points are not cut off where no window manager maximises it.
    setGeometry(twipsToPixels(3855), twipsToPixels(2925), twipsToPixels(5985),
        qMax(twipsToPixels(3705), outline().boundingRect().bottom() + 1));
    // "X" ends the program; hiding this window for a feature must not, nor may closing the
    // about window while this one is hidden.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    connect(qApp, &QGuiApplication::lastWindowClosed, this, &MainWindow::showAgainIfNothingVisible);

    m_aboutButton = createButton(
        this, QStringLiteral("Command4"), QStringLiteral("&A"), QRect(600, 480, 255, 255));
    m_aboutButton->setFont(timesFont(9, true));
    m_aboutButton->setToolTip(tr("About this program!"));
    m_aboutButton->setAccessibleName(tr("About"));
    connect(m_aboutButton, &QPushButton::clicked, this, &MainWindow::showAbout);

    m_quitButton = createButton(
        this, QStringLiteral("Command1"), QStringLiteral("&X"), QRect(4920, 480, 255, 255));
    m_quitButton->setFont(consoleFont(9, true));
    m_quitButton->setToolTip(tr("Quit"));
    m_quitButton->setAccessibleName(m_quitButton->toolTip());
    // Ends at once: every window goes, nothing is asked or saved.
    connect(m_quitButton, &QPushButton::clicked, this, [] { QCoreApplication::exit(0); });

    QLabel *title = createLabel(
        this, QStringLiteral("Label1"), applicationTitle(), QRect(1320, 720, 3495, 495));
    title->setFont(kaiTiFont(21.75, true));
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, QColor(0, 0, 192));
    title->setPalette(titlePalette);

    QLabel *trademark = createLabel(
        this, QStringLiteral("Label6"), QStringLiteral("TM"), QRect(4560, 720, 255, 255));
    trademark->setFont(songTiFont(9));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->setAccessibleName(tr("Features"));
    m_tabs->setTabPosition(QTabWidget::South);
    placeTwips(m_tabs, 960, 1320, 3975, 1845);

    // Tab 0: the background changer.
    auto *backgroundTab = new QWidget;
    QLabel *image = createLabel(
        backgroundTab, QStringLiteral("Image1"), QString(), QRect(120, 120, 3735, 1335));
    image->setPixmap(woodPicture(Wood::Small));
    image->setScaledContents(true);
    createLabel(backgroundTab, QStringLiteral("Label2"), tr("Welcome to Quilvane!"),
        QRect(240, 240, 2295, 255));
    QLabel *backgroundText = createLabel(backgroundTab, QStringLiteral("Label5"),
        tr("    Copies the chosen background picture into the pages' folder and updates the "
           "pages."),
        QRect(240, 600, 2055, 735));
    backgroundText->setFont(songTiFont(9));
    backgroundText->setWordWrap(true);
    m_backgroundNextButton = createButton(backgroundTab, QStringLiteral("Command2"),
        commonCaption(CommonCaption::Next), QRect(2520, 720, 1095, 375));
    connect(m_backgroundNextButton, &QPushButton::clicked, this,
        [this] { openFeature(m_launchers.background); });
    m_tabs->addTab(backgroundTab, tr("Backgrounds"));

    // The other two tabs are filled when first shown: a start shows only the first.
    m_tabs->addTab(new QWidget, tr("Numbering"));
    m_tabs->addTab(new QWidget, tr("Lowercase"));
    m_tabs->setCurrentIndex(0);
    connect(m_tabs, &QTabWidget::currentChanged, this, &MainWindow::fillTab);
    // No default or cancel button here; the tab bar's arrow keys change the tab, and Ctrl+Tab
    // (Ctrl+Shift+Tab back) does from anywhere in the window, not only from within the tabs.
    const auto stepTab = [this](int step) {
        m_tabs->setCurrentIndex(
            (m_tabs->currentIndex() + step + m_tabs->count()) % m_tabs->count());
    };
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this), &QShortcut::activated, this,
        [stepTab] { stepTab(1); });
    for (const QKeySequence &back : { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab) })
        connect(new QShortcut(back, this), &QShortcut::activated, this, [stepTab] { stepTab(-1); });
    m_keyboard
        = new KeyboardUse(this, { m_aboutButton, m_quitButton, m_tabs, m_backgroundNextButton });
}

void MainWindow::fillTab(int index)
{
    QWidget *page = m_tabs->widget(index);
    if (index == 1 && !m_sequentialNextButton)
        fillSequentialTab(page);
    else if (index == 2 && !m_lowercaseNextButton)
        fillLowercaseTab(page);
    else
        return;
    // Made after the page was shown: they show only when told to.
    for (QWidget *child : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->show();
}

void MainWindow::fillSequentialTab(QWidget *sequentialTab)
{
    auto *frame = new QGroupBox(tr("Welcome to numbering!"), sequentialTab);
    frame->setObjectName(QStringLiteral("Frame1"));
    placeTwips(frame, 240, 120, 3495, 1215);
    m_sequentialNextButton = createButton(frame, QStringLiteral("Command3"),
        commonCaption(CommonCaption::Next), QRect(2040, 480, 1095, 375));
    connect(m_sequentialNextButton, &QPushButton::clicked, this,
        [this] { openFeature(m_launchers.sequential); });
    QLabel *example = createLabel(frame, QStringLiteral("Label4"),
        tr("E.g. new names: <keyword>01.jpg    <keyword>02.jpg    <keyword>03.jpg"),
        QRect(120, 360, 1815, 735));
    example->setFont(songTiFont(9));
    example->setText(breakAtBlanks(example->text(), example->fontMetrics(), example->width()));
    example->setWordWrap(true);
    example->setAutoFillBackground(true);
    m_keyboard->add({ m_sequentialNextButton });
}

void MainWindow::fillLowercaseTab(QWidget *lowercaseTab)
{
    auto *picture = new QWidget(lowercaseTab);
    picture->setObjectName(QStringLiteral("Picture2"));
    placeTwips(picture, 120, 120, 3735, 1335);
    setWoodBackground(picture, Wood::Medium);
    createLabel(picture, QStringLiteral("Label3"), tr("Choose what to rename!"),
        QRect(120, 120, 2535, 375));
    m_filesOption = createButton(picture, QStringLiteral("Option1"),
        commonCaption(CommonCaption::ChosenFiles), QRect(480, 360, 1215, 375));
    m_folderOption = createButton(picture, QStringLiteral("Option2"),
        commonCaption(CommonCaption::ChosenFolder), QRect(480, 840, 1215, 375));
    for (QPushButton *option : { m_filesOption, m_folderOption }) {
        option->setCheckable(true);
        option->setAutoExclusive(true);
        setToggleLook(option);
    }
    m_filesOption->setChecked(true);
    m_lowercaseNextButton = createButton(picture, QStringLiteral("Command5"),
        commonCaption(CommonCaption::Next), QRect(2520, 600, 855, 375));
    connect(m_lowercaseNextButton, &QPushButton::clicked, this, &MainWindow::openLowercase);
    m_keyboard->add({ m_filesOption, m_folderOption, m_lowercaseNextButton });
}

MainWindow::~MainWindow()
{
    delete m_about;
}

AboutWindow *MainWindow::aboutWindow() const
{
    return m_about;
}

void MainWindow::start()
{
    showMaximized();
    loadPicture();
}

void MainWindow::startHidden()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    loadPicture();
}

QPolygon MainWindow::outline()
{
    return QPolygon({ { 3, 12 }, { 115, 36 }, { 132, 12 }, { 163, 23 }, { 191, 3 }, { 217, 21 },
        { 251, 8 }, { 266, 30 }, { 378, 3 }, { 343, 79 }, { 380, 91 }, { 361, 112 }, { 390, 131 },
        { 362, 150 }, { 382, 172 }, { 346, 184 }, { 350, 183 }, { 390, 261 }, { 277, 235 },
        { 261, 262 }, { 229, 249 }, { 200, 269 }, { 176, 249 }, { 139, 263 }, { 125, 239 },
        { 14, 269 }, { 50, 192 }, { 13, 180 }, { 31, 159 }, { 4, 139 }, { 31, 121 }, { 9, 96 },
        { 44, 87 }, { 2, 10 } });
}

bool MainWindow::pressStartsMove(const QPoint &pos) const
{
    return rect().contains(pos) && !childAt(pos);
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    // Presses on labels reach here too; only the bare background moves the window.
    if (pressStartsMove(event->position().toPoint()))
        startMove();
    event->accept();
}

void MainWindow::startMove()
{
    if (QWindow *window = windowHandle())
        window->startSystemMove();
}

void MainWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (testAttribute(Qt::WA_TranslucentBackground)) {
        // No background is painted for a see-through window: the window colour goes inside the
        // outline, or everywhere while there is none.
        const QRegion inside = mask().isEmpty() ? QRegion(rect()) : mask();
        painter.setClipRegion(inside);
        painter.fillRect(rect(), palette().window());
    }
    // At its own size from the corner; the window colour shows beyond a small picture.
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
    if (!m_painted) {
        m_painted = true;
        emit firstPainted();
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closed by the window system: the same as "X", so no process is left without a window.
    event->accept();
    QCoreApplication::exit(0);
}

bool MainWindow::loadPicture()
{
    const QString folder
        = m_services.dataFolder.isEmpty() ? m_services.programFolder : m_services.dataFolder;
    const QString path = joinPath(folder, QStringLiteral("main.jpg"));
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        const QString text = QFileInfo::exists(path)
            ? tr("Cannot read the main window's picture:\n%1\n(%2)")
                  .arg(QDir::toNativeSeparators(path), reader.errorString())
            : tr("Cannot find the main window's picture:\n%1").arg(QDir::toNativeSeparators(path));
        // Also on standard error, so a start without a visible desktop says why it looks plain.
        qWarning().noquote() << text;
        if (m_services.messages)
            m_services.messages->showMessage(this, text);
        return false;
    }
    m_picture = QPixmap::fromImage(image);
    update();
    setMask(QRegion(outline(), Qt::OddEvenFill));
    return true;
}

void MainWindow::openFeature(const std::function<void()> &open)
{
    hide();
    if (open)
        open();
}

void MainWindow::openLowercase()
{
    hide();
    // Two separate tests; exactly one option is set, so exactly one window opens.
    if (m_filesOption->isChecked() && m_launchers.lowercaseFiles)
        m_launchers.lowercaseFiles();
    if (m_folderOption->isChecked() && m_launchers.lowercaseFolder)
        m_launchers.lowercaseFolder();
}

void MainWindow::showAbout()
{
    if (!m_about) {
        m_about = new AboutWindow(m_services);
        centerOnScreen(m_about);
    }
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void MainWindow::showAgainIfNothingVisible()
{
    // A feature window closed by the window system while this one was hidden.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool anyVisible = std::any_of(
        windows.cbegin(), windows.cend(), [](const QWidget *w) { return w->isVisible(); });
    if (!anyVisible)
        show();
}

} // namespace quilvane
