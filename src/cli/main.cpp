#include "cli/commandline.h"
#include "core/uilanguage.h"

#include <QCoreApplication>

#include <clocale>

using namespace quilvane;

int main(int argc, char *argv[])
{
    QList<QByteArray> arguments; // as given, before Qt looks at them
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quilvane-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILVANE_VERSION));

    // One language for every message of the run, the system's reasons included, chosen as the
    // windows choose theirs: the program's catalogue and Qt's.
    const UiLanguage language = systemUiLanguage();
    installTranslations(language);
    if (language == UiLanguage::English)
        std::setlocale(LC_MESSAGES, "C");

    return runCommandLine(arguments);
}
