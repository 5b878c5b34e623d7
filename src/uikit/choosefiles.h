#pragma once

#include "core/fileselection.h"
#include "uikit/wizard.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quilvane {

// Where a choose-files window puts its controls and what it says. Places are in twips (left,
// top, width, height).
struct ChooseFilesLayout
{
    QString caption;
    int width = 0; // client area
    int height = 0;
    QString prompt; // Label1
    QString chooseCaption; // Command1
    QString filter; // the dialog's filter in Qt's syntax ("desc (*.a *.b);;desc (*.c)")
    bool guardProgramFolder = true; // refuse several files chosen in the program folder
    bool hoverEmphasis = false; // captions turn bold under the mouse
    QRect promptLabel; // Label1
    QRect chooseButton; // Command1
    QRect folderBox; // Text1
    QRect namesBox; // Text2
    QRect countLabel; // Label2
    QRect backButton; // Command4, Return
    QRect previousButton; // Command2, Back; none when empty
    QRect nextButton; // Command3, Next
};

enum class ChooseResult {
    Nothing, // the dialog was closed without a choice
    Refused, // not a choice the dialog could give (a missing file, several folders): message
    ProgramFolder, // several files in the program folder: refused with the message
    Single, // one file: the window decides; nothing is listed
    Several // several files, listed, Next enabled
};

// The window every wizard starts from: several files of one folder (or, where the wizard allows
// it, one file) chosen with the open-file dialog and listed, then Next. Files dropped on the
// window from a file manager are chosen the same way.
class ChooseFilesWindow : public WizardWindow
{
    Q_OBJECT
public:
    ChooseFilesWindow(const Services &services, FileSelection &selection,
        const ChooseFilesLayout &layout, QWidget *parent = nullptr);
    // Empties the listing and disables Next.
    void clearListing();
    // The window's choose step with these full paths in place of the dialog's answer.
    void chooseGiven(const QStringList &paths);
    // Shows the window and chooses the paths; a usable choice goes on as Next does, a refused
    // one leaves the window showing with its message.
    void startWith(const QStringList &paths);

Q_SIGNALS:
    void nextClicked();
    void backClicked();
    void previousClicked();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // The click of the choose button: the standard step, in which one file is refused.
    virtual void chooseFiles();
    // The standard step: clear the listing and reset the selection, ask (or take the given
    // paths), check what the dialog would guarantee, split, guard against the program folder
    // (when the layout asks for it), set the separator, and list a choice of several files.
    ChooseResult runChooseStep();
    // Lists the selection, one file or several, and enables Next.
    void showSelection();
    FileSelection &selection() { return m_selection; }

private:
    FileSelection &m_selection;
    QString m_filter;
    bool m_guardProgramFolder;
    std::optional<QStringList> m_givenPaths; // in place of the dialog's answer
    QPushButton *m_chooseButton = nullptr;
    QLineEdit *m_folderBox = nullptr;
    QPlainTextEdit *m_namesBox = nullptr;
    QLabel *m_countLabel = nullptr;
    QPushButton *m_backButton = nullptr;
    QPushButton *m_previousButton = nullptr;
    QPushButton *m_nextButton = nullptr;
};

// A "description|pattern|..." filter in Qt's syntax; "*.*" means every file.
QString qtFileFilter(const QString &filter);

} // namespace quilvane
