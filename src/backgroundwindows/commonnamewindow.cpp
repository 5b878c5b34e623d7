#include "backgroundwindows/commonnamewindow.h"

#include "backgroundwindows/previewwindow.h"
#include "backgroundwindows/applywindow.h"
#include "uikit/choosefiles.h"
#include "uikit/uikit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quilvane {

CommonNameWindow::CommonNameWindow(BackgroundWizard &wizard)
    : WizardWindow(wizard)
{
    setObjectName(QStringLiteral("Form134"));
    setUpWindow(this, QStringLiteral("请输入文件名！"), WindowStyle::SizableNoControls, 2355, 2370);
    setWoodBackground(this, Wood::Large);

    QLabel *prompt = createLabel(this, QStringLiteral("Label1"),
        QStringLiteral("将公共的网页背景文件命名为："), QRect(120, 120, 2175, 495));
    prompt->setFont(songTiFont(10.5, true));
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    placeTwips(m_text1, 120, 720, 2055, 270);
    m_command1 = createButton(
        this, QStringLiteral("Command1"), QStringLiteral("上一步"), QRect(120, 1200, 855, 375));
    m_command2 = createButton(
        this, QStringLiteral("Command2"), QStringLiteral("下一步"), QRect(1320, 1200, 855, 375));
    QLabel *note = createLabel(this, QStringLiteral("Label2"),
        QStringLiteral("注：输入的文件名不要含扩展名，程序将根据您选择的背景文件来命名。"),
        QRect(120, 1680, 2055, 615));
    // An opaque white label, unlike the transparent ones on the texture.
    note->setAttribute(Qt::WA_TranslucentBackground, false);
    note->setAttribute(Qt::WA_NoSystemBackground, false);
    note->setAutoFillBackground(true);
    QPalette white = note->palette();
    white.setColor(QPalette::Window, Qt::white);
    note->setPalette(white);

    connect(m_command1, &QPushButton::clicked, this, &CommonNameWindow::previous);
    connect(m_command2, &QPushButton::clicked, this, &CommonNameWindow::next);
    connect(m_text1, &QLineEdit::returnPressed, this, &CommonNameWindow::next);
}

void CommonNameWindow::next()
{
    const QString name = m_text1->text();
    const QString refusal = checkCommonName(*m_wizard.services().files, m_wizard.state(), name);
    if (!refusal.isEmpty()) {
        m_wizard.showMessage(this, refusal);
        m_text1->clear();
        return;
    }
    m_wizard.state().commonName = name;
    hide();
    m_wizard.applyWindow()->show();
}

void CommonNameWindow::previous()
{
    m_text1->clear();
    m_wizard.state().commonName.clear();
    hide();
    m_wizard.previewWindow()->show();
}

} // namespace quilvane
