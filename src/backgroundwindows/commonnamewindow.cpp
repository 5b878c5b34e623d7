/*
 * Builds batch mode's name-entry window: a line edit for the shared background file's base name,
 * with Previous and Next below it. The window checks nothing itself: the wizard reads name() on
 * Next, checks it, and calls clearName on a refusal or on Previous.
 */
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
    setUpWindow(this, tr("Enter a File Name"), WindowStyle::SizableNoControls, 2355, 2370);
    setWoodBackground(this, Wood::Large);

    QLabel *prompt = createWrappingLabel(this, QStringLiteral("Label1"),
        tr("Name of the shared background file:"), QRect(120, 120, 2175, 495));
    prompt->setFont(songTiFont(10.5, true));
    m_nameBox = new QLineEdit(this);
    m_nameBox->setObjectName(QStringLiteral("Text1"));
    m_nameBox->setAccessibleName(tr("Name of the shared background file"));
    placeTwips(m_nameBox, 120, 720, 2055, 270);
    m_previousButton = createButton(this, QStringLiteral("Command1"),
        commonCaption(CommonCaption::Previous), QRect(120, 1200, 855, 375));
    m_nextButton = createButton(this, QStringLiteral("Command2"),
        commonCaption(CommonCaption::Next), QRect(1320, 1200, 855, 375));
    QLabel *note = createWrappingLabel(this, QStringLiteral("Label2"),
        tr("Note: leave out the extension; the chosen image gives it."),
        QRect(120, 1680, 2055, 615));
    setOpaqueWhite(note);

    new KeyboardUse(
        this, { m_nameBox, m_previousButton, m_nextButton }, m_nextButton, m_previousButton);

    connect(m_previousButton, &QPushButton::clicked, this, &CommonNameWindow::previousClicked);
    connect(m_nextButton, &QPushButton::clicked, this, &CommonNameWindow::nextClicked);
}

QString CommonNameWindow::name() const
{
    // The text is returned exactly as typed; every check is left to the caller.
    return m_nameBox->text();
}

void CommonNameWindow::clearName()
{
    // The wizard calls this after a refused name and on Previous, so the box never holds a name
    // the state does not.
    m_nameBox->clear();
}

} // namespace quilvane
