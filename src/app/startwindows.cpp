/*
 * Starts the program as a parsed StartRequest asks. The Home job shows the main window. Every
 * other job readies the main window hidden and hands the paths to the matching wizard.
 */
#include "app/startwindows.h"

#include "app/mainwindow.h"
#include "backgroundwindows/backgroundwizard.h"
#include "renamerwindows/lowercaserenamewizard.h"
#include "renamerwindows/sequentialrenamewizard.h"

namespace quilvane {

void openStartWindows(const StartRequest &request, const StartWindows &windows)
{
    // Home returns early, so its case in the switch below is never reached.
    if (request.job == StartJob::Home) {
        windows.main->start();
        return;
    }
    windows.main->startHidden();
    switch (request.job) {
    case StartJob::Home:
        break;
    case StartJob::Background:
        windows.background->startWith(request.paths);
        break;
    case StartJob::Number:
        windows.sequential->startWith(request.paths);
        break;
    case StartJob::Lowercase:
        windows.lowercase->startFilesWith(request.paths);
        break;
    case StartJob::LowercaseFolder:
        // value(0) yields an empty string rather than failing when paths is empty.
        windows.lowercase->startFolderAt(request.paths.value(0));
        break;
    }
}

} // namespace quilvane
