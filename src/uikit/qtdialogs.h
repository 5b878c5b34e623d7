#pragma once

namespace quilvane {

// Qt's own dialogs (the open-file dialog, message boxes, the progress dialog) speak the
// program's language and carry its title, also on a machine without a Chinese locale.

// Qt's words in Chinese (Qt's own translations, and the few they lack) and numbers, sizes and
// dates formatted the Chinese way. Call once, after the application object is made.
void useChineseForQt();

// Every message box, Qt's own among them (and a page's prompt in the preview), shows the
// program's title, and a message box is made wide enough for a window manager to show that
// title beside its title-bar buttons. Call once, after the application object is made.
void titleEveryMessageBox();

} // namespace quilvane
