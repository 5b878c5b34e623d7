#include "cli/commandline.h"
#include "core/messagelanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <cstdlib>

using namespace quilvane;

namespace {
// Chinese under a Chinese locale, English under any other, read as GNU programs read it.
MessageLanguage languageOfLocale()
{
    for (const char *variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char *value = std::getenv(variable);
        if (value && *value)
            return qstrncmp(value, "zh", 2) == 0 ? MessageLanguage::Chinese
                                                 : MessageLanguage::English;
    }
    return MessageLanguage::English;
}
} // namespace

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
