/*
 * Shows one line edit for the sequential renamer's name prefix, with Back, Previous and Next.
 * Every edit is written straight into the prefix string the window was given, which it holds by
 * reference, so that string must outlive the window. Next starts disabled, is turned on by the
 * first non-empty text, and is turned off again by disableNext.
 */
#include "renamerwindows/prefixwindow.h"

#include "uikit/keyboard.h"
#include "uikit/uikit.h"

#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace quilvane {

PrefixWindow::PrefixWindow(const Services &services, QString &prefix)
    : WizardWindow(services)
    , m_prefix(prefix)
{
    setObjectName(QStringLiteral("Form32"));
    setUpWindow(this, tr("Enter a Prefix"), WindowStyle::FixedNoControls, 3000, 1140);
    setWoodBackground(this, Wood::Medium);
    createWrappingLabel(
        this, QStringLiteral("Label1"), tr("Name prefix:"), QRect(240, 240, 735, 375));
    m_prefixBox = new QLineEdit(this);
    m_prefixBox->setObjectName(QStringLiteral("Text1"));
    m_prefixBox->setAccessibleName(tr("Prefix"));
    // Lifts QLineEdit's default limit of 32767 characters, so a long prefix is not cut.
    m_prefixBox->setMaxLength(std::numeric_limits<int>::max());
    placeTwips(m_prefixBox, 1200, 240, 1335, 270);
    m_backButton = createButton(this, QStringLiteral("Command3"),
        commonCaption(CommonCaption::Back), QRect(120, 720, 855, 375));
    m_previousButton = createButton(this, QStringLiteral("Command1"),
        commonCaption(CommonCaption::Previous), QRect(1080, 720, 855, 375));
    m_nextButton = createButton(this, QStringLiteral("Command2"),
        commonCaption(CommonCaption::Next), QRect(2040, 720, 855, 375));
    m_nextButton->setEnabled(false);
    new HoverEmphasis(this, { m_previousButton, m_nextButton, m_backButton });
    new KeyboardUse(this, { m_prefixBox, m_backButton, m_previousButton, m_nextButton },
        m_nextButton, m_backButton);

    connect(m_prefixBox, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_prefix = text;
        // Emptying the box again leaves Next as it is.
        if (!text.isEmpty())
            m_nextButton->setEnabled(true);
    });
    connect(m_previousButton, &QPushButton::clicked, this, &PrefixWindow::previousClicked);
    connect(m_nextButton, &QPushButton::clicked, this, &PrefixWindow::nextClicked);
    connect(m_backButton, &QPushButton::clicked, this, &PrefixWindow::backClicked);
    // Registered with the base class as the window's Back button, besides the connection to
    // backClicked above.
    setBackButton(m_backButton);
}

void PrefixWindow::disableNext()
{
    m_nextButton->setEnabled(false);
}

QString PrefixWindow::boxText() const
{
    // Read from the box itself rather than from the bound prefix string.
    return m_prefixBox->text();
}

} // namespace quilvane
