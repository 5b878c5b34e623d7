#include "backgroundwindows/commonnamewindow.h"

#include "uikit/keyboard.h"
#include "uikit/uikit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quilvane {

CommonNameWindow::CommonNameWindow(const Services &services)
    : WizardWindow(services)
{
    setObjectName(QStringLiteral("Form134"));
    setUpWindow(this, QStringLiteral("请输入文件名！"), WindowStyle::SizableNoControls, 2355, 2370);
    setWoodBackground(this, Wood::Large);

    QLabel *prompt = createWrappingLabel(this, QStringLiteral("Label1"),
        QStringLiteral("将公共的网页背景文件命名为："), QRect(120, 120, 2175, 495));
    prompt->setFont(songTiFont(10.5, true));
    m_nameBox = new QLineEdit(this);
    m_nameBox->setObjectName(QStringLiteral("Text1"));
    placeTwips(m_nameBox, 120, 720, 2055, 270);
    m_previousButton = createButton(
        this, QStringLiteral("Command1"), QStringLiteral("上一步"), QRect(120, 1200, 855, 375));
    m_nextButton = createButton(
        this, QStringLiteral("Command2"), QStringLiteral("下一步"), QRect(1320, 1200, 855, 375));
    QLabel *note = createWrappingLabel(this, QStringLiteral("Label2"),
        QStringLiteral("注：输入的文件名不要含扩展名，程序将根据您选择的背景文件来命名。"),
        QRect(120, 1680, 2055, 615));
    setOpaqueWhite(note);

    new KeyboardUse(
        this, { m_nameBox, m_previousButton, m_nextButton }, m_nextButton, m_previousButton);

    connect(m_previousButton, &QPushButton::clicked, this, &CommonNameWindow::previousClicked);
    connect(m_nextButton, &QPushButton::clicked, this, &CommonNameWindow::nextClicked);
}

QString CommonNameWindow::name() const
{
    return m_nameBox->text();
}

void CommonNameWindow::clearName()
{
    m_nameBox->clear();
}

} // namespace quilvane
