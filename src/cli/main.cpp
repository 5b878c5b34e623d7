#include "cli/commandline.h"
#include "core/messagelanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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

    // One language for every message of the run, the system's reasons included.
    const MessageLanguage language = languageOfLocale();
    setMessageLanguage(language);
    QTranslator qtTranslator;
    if (language == MessageLanguage::English) {
        std::setlocale(LC_MESSAGES, "C");
    } else if (qtTranslator.load(QLocale(QLocale::Chinese, QLocale::China),
                   QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtTranslator);
    }

    return runCommandLine(arguments);
}
