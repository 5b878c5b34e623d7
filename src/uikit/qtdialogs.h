#pragma once

#include "core/uilanguage.h"

namespace quilvane {

// Qt's own dialogs (the open-file dialog, message boxes, the progress dialog) speak the
// program's language and carry its title.

// The windows, Qt's own dialogs among them, in the system's language: the program's catalogue
// and Qt's, and numbers, sizes and dates formatted that language's way. Call once, after the
// application object is made.
UiLanguage useSystemLanguage();
void useLanguage(UiLanguage language);

// Every message box, Qt's own among them (and a page's prompt in the preview), shows the
// program's title, and a message box is made wide enough for a window manager to show that
// title beside its title-bar buttons. Call once, after the application object is made.
void titleEveryMessageBox();

} // namespace quilvane
