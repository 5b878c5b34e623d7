#pragma once

#include <QString>
#include <QStringList>

namespace quilvane {

// What the desktop program was asked for on its command line, as a file manager hands it files.
enum class StartJob {
    Home, // the main window
    Background, // --background PAGE... (also plain PAGE...)
    Number, // --number FILE...
    Lowercase, // --lowercase FILE...
    LowercaseFolder, // --lowercase-folder DIR
};

struct StartRequest
{
    StartJob job = StartJob::Home;
    QStringList paths; // absolute, in the order given
    bool help = false;
    bool version = false;
    QString error; // a usage error, one line; empty when the arguments are fine
};

// Reads the arguments (without the program name); relative paths are taken from folder.
StartRequest parseStartArguments(const QStringList &arguments, const QString &folder);

// The arguments without Qt's own options (-platform NAME, -style=NAME, -reverse…), which the
// application object takes out only once it exists, and it needs a display.
QStringList withoutQtOptions(const QStringList &arguments);

QString startUsage();

} // namespace quilvane
