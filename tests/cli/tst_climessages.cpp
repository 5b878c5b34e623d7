// The logic's Chinese messages as the command line gives them: nested messages keep their order
// and their values, names that are not UTF-8 included, in both languages.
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
    QTest::newRow("a batch cut short wraps a count that opens with a number")
        << QStringLiteral(
               "更改没有完成：4个网页中已有2个更新，其余网页保持原样：无法读取“/s/p3.htm”：")
            + denied
        << QStringLiteral("the change was not completed: 2 of 4 pages were updated, the others are "
                          "as they were: cannot read '/s/p3.htm': ")
            + deniedEnglish;
    QTest::newRow("a count alone")
        << QStringLiteral("10个网页中已有0个更新，其余网页保持原样：找不到“/s/p1.htm”")
        << QStringLiteral("0 of 10 pages were updated, the others are as they were: cannot find "
                          "'/s/p1.htm'");
    QTest::newRow("a file-layer message with a closing remark")
        << QStringLiteral("无法删除“/s/a.htm”：") + denied + QStringLiteral("。网页均未改动")
        << QStringLiteral("cannot delete '/s/a.htm': ") + deniedEnglish
            + QStringLiteral("; no page was changed");
    QTest::newRow("a closing remark on a wrapped message")
        << QStringLiteral("更改没有完成：无法读取“/s/a.htm”：") + denied
            + QStringLiteral("。其余网页保持原样")
        << QStringLiteral("the change was not completed: cannot read '/s/a.htm': ") + deniedEnglish
            + QStringLiteral("; the other pages are as they were");
    // Bytes that are not UTF-8 stand in a name as lone surrogates, as the file layer keeps them.
    const QString undecodable = QString(QChar(0xDCD6)) + QChar(0xDCD0);
    QTest::newRow("a name that is not UTF-8")
        << QStringLiteral("更改没有完成：背景文件名“") + undecodable
            + QStringLiteral(".gif”含有无效的字符")
        << QStringLiteral("the change was not completed: the background file name '") + undecodable
            + QStringLiteral(".gif' holds invalid characters");
    QTest::newRow("a list of names under a message")
        << QStringLiteral(
               "以下网页的文件名或所在目录名不是 UTF-8 编码，本程序无法处理，请先将其改名：\n“/s/")
            + undecodable + QStringLiteral(".htm”")
        << QStringLiteral("the names of these pages, or of their folder, are not UTF-8, which the "
                          "program cannot handle; rename them first:\n'/s/")
            + undecodable + QStringLiteral(".htm'");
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
