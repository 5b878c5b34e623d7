#include "uikit/choosefiles.h"

#include "uikit/uikit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quilvane {

ChooseFilesWindow::ChooseFilesWindow(const Services &services, FileSelection &selection,
    const ChooseFilesLayout &layout, QWidget *parent)
    : WizardWindow(services, Placement::CentredOnFirstShow, parent)
    , m_selection(selection)
    , m_filter(layout.filter)
    , m_guardProgramFolder(layout.guardProgramFolder)
{
    setUpWindow(this, layout.caption, WindowStyle::FixedNoControls, layout.width, layout.height);
    setWoodBackground(this, Wood::Medium);

    createWrappingLabel(this, QStringLiteral("Label1"), layout.prompt, layout.promptLabel);
    m_chooseButton
        = createButton(this, QStringLiteral("Command1"), layout.chooseCaption, layout.chooseButton);
    setGraphicalStyle(m_chooseButton, Wood::Medium);

    m_folderBox = new QLineEdit(this);
    m_folderBox->setObjectName(QStringLiteral("Text1"));
    m_folderBox->setReadOnly(true);
    placeTwips(m_folderBox, layout.folderBox);

    m_namesBox = new QPlainTextEdit(this);
    m_namesBox->setObjectName(QStringLiteral("Text2"));
    m_namesBox->setReadOnly(true);
    m_namesBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_namesBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_namesBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeTwips(m_namesBox, layout.namesBox);

    m_countLabel
        = createWrappingLabel(this, QStringLiteral("Label2"), QString(), layout.countLabel);
    m_backButton = createButton(
        this, QStringLiteral("Command4"), QStringLiteral("返  回"), layout.backButton);
    if (!layout.previousButton.isEmpty()) {
        m_previousButton = createButton(
            this, QStringLiteral("Command2"), QStringLiteral("上一步"), layout.previousButton);
        connect(m_previousButton, &QPushButton::clicked, this, &ChooseFilesWindow::previousClicked);
    }
    m_nextButton = createButton(
        this, QStringLiteral("Command3"), QStringLiteral("下一步"), layout.nextButton);
    if (layout.hoverEmphasis)
        new HoverEmphasis(this, { m_chooseButton, m_nextButton, m_backButton });
    clearListing();

    connect(m_chooseButton, &QPushButton::clicked, this, [this] { chooseFiles(); });
    connect(m_nextButton, &QPushButton::clicked, this, &ChooseFilesWindow::nextClicked);
    connect(m_backButton, &QPushButton::clicked, this, &ChooseFilesWindow::backClicked);
    setBackButton(m_backButton);
}

void ChooseFilesWindow::clearListing()
{
    m_folderBox->clear();
    m_namesBox->clear();
    m_countLabel->clear();
    m_nextButton->setEnabled(false);
}

void ChooseFilesWindow::chooseFiles()
{
    if (runChooseStep() == ChooseResult::Single)
        showMessage(QStringLiteral("请选择多个文件！"));
}

ChooseResult ChooseFilesWindow::runChooseStep()
{
    clearListing();
    resetSelection(m_selection);
    splitSelection(services().dialog->askForFiles(this, m_filter), m_selection);
    if (m_selection.count == 0)
        return ChooseResult::Nothing;
    if (m_guardProgramFolder && isProgramFolder(m_selection, services().programFolder)) {
        showMessage(QStringLiteral("本软件正在使用中，禁止修改本软件！"));
        return ChooseResult::ProgramFolder;
    }
    setSelectionSeparator(m_selection);
    if (m_selection.count == 1)
        return ChooseResult::Single;
    showSelection();
    return ChooseResult::Several;
}

void ChooseFilesWindow::showSelection()
{
    m_folderBox->setText(m_selection.parts.value(0));
    // One name a line, in the dialog's order.
    m_namesBox->setPlainText(m_selection.parts.mid(1, m_selection.count - 1).join(u'\n'));
    m_countLabel->setText(selectionCountCaption(qMax(m_selection.count - 1, 1)));
    m_nextButton->setEnabled(true);
}

QString qtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString &pattern = parts.at(i + 1);
        // On Windows "*.*" matches every name; here it would miss names without a dot.
        const QString qtPattern = pattern == u"*.*" ? QStringLiteral("*") : pattern;
        QString description = parts.at(i);
        const QString written = u'(' + pattern + u')';
        if (description.endsWith(written))
            description.chop(written.size());
        else
            description += u' ';
        entries.append(description + u'(' + qtPattern + u')');
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace quilvane
