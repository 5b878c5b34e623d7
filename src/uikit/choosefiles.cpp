#include "uikit/choosefiles.h"

#include "uikit/uikit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quilvane {

namespace {
void place(QWidget *widget, const QRect &twips)
{
    placeTwips(widget, twips.x(), twips.y(), twips.width(), twips.height());
}
} // namespace

QLabel *createLabel(QWidget *parent, const QString &name, const QString &text, const QRect &twips)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    place(label, twips);
    return label;
}

QPushButton *createButton(QWidget *parent, const QString &name, const QString &text,
                          const QRect &twips)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    place(button, twips);
    return button;
}

QPushButton *createSelectionControls(QWidget *window, const QString &prompt,
                                     const QString &chooseCaption, const SelectionGeometry &where,
                                     SelectionView &view)
{
    createLabel(window, QStringLiteral("Label1"), prompt, where.prompt);
    QPushButton *choose = createButton(window, QStringLiteral("Command1"), chooseCaption, where.choose);

    view.folderBox = new QLineEdit(window);
    view.folderBox->setObjectName(QStringLiteral("Text1"));
    view.folderBox->setReadOnly(true);
    place(view.folderBox, where.folder);

    view.namesBox = new QPlainTextEdit(window);
    view.namesBox->setObjectName(QStringLiteral("Text2"));
    view.namesBox->setReadOnly(true);
    view.namesBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    view.namesBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.namesBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(view.namesBox, where.names);

    view.countLabel = createLabel(window, QStringLiteral("Label2"), QString(), where.count);
    return choose;
}

void clearSelectionView(const SelectionView &view)
{
    view.folderBox->clear();
    view.namesBox->clear();
    view.countLabel->clear();
    view.next->setEnabled(false);
}

void showSelection(const SelectionView &view, const FileSelection &selection)
{
    view.folderBox->setText(selection.parts.value(0));
    // One name a line, in the dialog's order.
    view.namesBox->setPlainText(selection.parts.mid(1, selection.count - 1).join(u'\n'));
    view.countLabel->setText(selectionCountCaption(selection.chosenCount()));
    view.next->setEnabled(true);
}

QStringList askForFiles(FileDialog &dialog, QWidget *parent, const QString &filter)
{
    return dialog.askForFiles(parent, filter);
}

ChooseResult runChooseFilesStep(const Services &services, QWidget *window, const SelectionView &view,
                                FileSelection &selection, const QString &filter,
                                bool guardProgramFolder)
{
    clearSelectionView(view);
    resetSelection(selection);
    splitSelection(askForFiles(*services.dialog, window, filter), selection);
    if (selection.count == 0)
        return ChooseResult::Nothing;
    if (guardProgramFolder && isProgramFolder(selection, services.programFolder)) {
        services.messages->showMessage(window, QStringLiteral("本软件正在使用中，禁止修改本软件！"));
        return ChooseResult::ProgramFolder;
    }
    setSelectionSeparator(selection);
    if (selection.count == 1)
        return ChooseResult::Single;
    showSelection(view, selection);
    return ChooseResult::Several;
}

} // namespace quilvane
