#pragma once

#include <QString>

namespace quilvane {

// The language of the messages the program gives: Chinese in the windows; on the command line
// the one the locale asks for.
enum class MessageLanguage { Chinese, English };

MessageLanguage messageLanguage();
void setMessageLanguage(MessageLanguage language);
// Chinese when the system's language is Chinese (systemUiLanguage()), English otherwise.
MessageLanguage languageOfLocale();

// The text in the language of the messages.
QString localized(const QString &chinese, const QString &english);

// The system's reason for an error number (errno), in the language of the messages or in the
// one given: the C library's own wording where its locale for that language is installed (the
// Traditional one when the windows' language is Traditional Chinese), else its English one.
QString systemReason(int errorCode);
QString systemReason(int errorCode, MessageLanguage language);

} // namespace quilvane
