// The file layer's Chinese messages as the command line gives them: the values kept, names that
// are not UTF-8 included, in both languages. (The background changer words its own.)
#include "cli/messages.h"
#include "core/messagelanguage.h"

#include <QTest>

#include <cerrno>

using namespace quilvane;

class CliMessagesTest : public QObject
{
    Q_OBJECT

private slots:
    void nestedMessages_data();
    void nestedMessages();
};

void CliMessagesTest::nestedMessages_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("english");

    const QString denied = systemReason(EACCES, MessageLanguage::Chinese);
    const QString deniedEnglish = systemReason(EACCES, MessageLanguage::English);
    QTest::newRow("a file-layer message with a reason") << QStringLiteral("无法删除“/s/a.htm”：")
            + denied << QStringLiteral("cannot delete '/s/a.htm': ") + deniedEnglish;
    // Bytes that are not UTF-8 stand in a name as lone surrogates, as the file layer keeps them.
    const QString undecodable = QString(QChar(0xDCD6)) + QChar(0xDCD0);
    QTest::newRow("a name that is not UTF-8")
        << QStringLiteral("无法读取“/s/") + undecodable + QStringLiteral(".gif”：") + denied
        << QStringLiteral("cannot read '/s/") + undecodable + QStringLiteral(".gif': ")
            + deniedEnglish;
}

void CliMessagesTest::nestedMessages()
{
    QFETCH(QString, message);
    QFETCH(QString, english);
    const ShownPaths paths;
    setMessageLanguage(MessageLanguage::English);
    QCOMPARE(runMessage(message, paths), english);
    setMessageLanguage(MessageLanguage::Chinese);
    QCOMPARE(runMessage(message, paths), message);
}

QTEST_GUILESS_MAIN(CliMessagesTest)
#include "tst_climessages.moc"
