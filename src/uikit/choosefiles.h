#pragma once

#include "core/fileselection.h"
#include "uikit/platform.h"

#include <QRect>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace quilvane {

// The listing of a choose-files window: the folder box, the names box, the count caption and the
// Next button.
struct SelectionView
{
    QLineEdit *folderBox = nullptr;    // Text1
    QPlainTextEdit *namesBox = nullptr; // Text2
    QLabel *countLabel = nullptr;      // Label2
    QPushButton *next = nullptr;       // Command3
};

// Where the shared controls of a choose-files window stand, in twips (left, top, width, height).
struct SelectionGeometry
{
    QRect prompt;  // Label1
    QRect choose;  // Command1
    QRect folder;  // Text1
    QRect names;   // Text2
    QRect count;   // Label2
};

// Creates Label1, Command1, Text1, Text2 and Label2 on the window; the caller adds its own
// buttons and sets view.next. Returns the choose button.
QPushButton *createSelectionControls(QWidget *window, const QString &prompt,
                                     const QString &chooseCaption, const SelectionGeometry &where,
                                     SelectionView &view);

// Empties the folder box, the names box and the count caption, and disables Next.
void clearSelectionView(const SelectionView &view);
// Lists the chosen folder and names, the count caption, and enables Next.
void showSelection(const SelectionView &view, const FileSelection &selection);
// Shows the open-file dialog for several files.
QStringList askForFiles(FileDialog &dialog, QWidget *parent, const QString &filter);

enum class ChooseResult {
    Nothing,       // the dialog was closed without a choice
    ProgramFolder, // several files in the program folder: refused with the message
    Single,        // one file: the caller decides; nothing is listed
    Several        // several files, listed, Next enabled
};

// The choose-files step shared by the windows: clear the listing and reset the selection, ask,
// split, guard against the program folder (when asked to), set the separator, and list a
// multiple choice.
ChooseResult runChooseFilesStep(const Services &services, QWidget *window, const SelectionView &view,
                                FileSelection &selection, const QString &filter,
                                bool guardProgramFolder);

// A transparent, word-wrapping label placed in twips.
QLabel *createLabel(QWidget *parent, const QString &name, const QString &text, const QRect &twips);
// A push button placed in twips.
QPushButton *createButton(QWidget *parent, const QString &name, const QString &text,
                          const QRect &twips);

} // namespace quilvane
