#include "cli/messages.h"

#include "core/messagelanguage.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace quilvane {

namespace {
struct Template
{
    const char16_t *chinese;
    const char16_t *english;
    bool list = false; // %1 is a list of names, joined by "、" in Chinese
};

// Every message the file layer and the jobs give, in both languages.
// Paths stand in quotes; %N is the same value in both.
const Template templates[] = {
    // The file layer (it speaks the language of the run already; listed for the paths).
    { u"无法读取“%1”：%2", u"cannot read '%1': %2" },
    { u"无法写入“%1”：%2", u"cannot write '%1': %2" },
    { u"无法同步“%1”：%2", u"cannot flush '%1' to the disk: %2" },
    { u"无法删除“%1”：%2", u"cannot delete '%1': %2" },
    { u"无法将“%1”更名为“%2”：%3", u"cannot rename '%1' to '%2': %3" },
    { u"找不到“%1”", u"cannot find '%1'" },
    { u"无法取消“%1”的只读属性：%2", u"cannot make '%1' writable: %2" },
    { u"无法用“%1”替换“%2”：%3", u"cannot put '%1' in place of '%2': %3" },
    { u"无法读取文件夹“%1”：%2", u"cannot read the folder '%1': %2" },
    { u"无法建立“%1”：%2", u"cannot create '%1': %2" },
    { u"无法改写“%1”：%2", u"cannot rewrite '%1': %2" },
    { u"找不到“%1”：%2", u"cannot find '%1': %2" },
    { u"“%1”是%2，不是普通文件", u"'%1' is %2, not a regular file" },
    { u"“%1”有%2个硬链接，只能就地改写，但它不可写：%3",
        u"'%1' has %2 hard links, so it can only be rewritten in place, but it is not writable: "
        u"%3" },
    { u"无法替换“%1”：目录“%2”不可写：%3",
        u"cannot replace '%1': the folder '%2' is not writable: %3" },
    { u"“%1”属于另一用户（用户号%2），而本程序以用户号%3运行：替换它会改变它的所有者",
        u"'%1' belongs to another user (user %2) and this program runs as user %3: replacing it "
        u"would change its owner" },
    { u"“%1”属于组号%2，而本程序的用户不在该组中：替换它会改变它的组",
        u"'%1' belongs to group %2, which this program's user is not in: replacing it would "
        u"change its group" },
    { u"“%1”在读取之后被改动过（也许有人正在编辑它）；为免丢失这些改动，没有替换它",
        u"'%1' changed after it was read (someone may be editing it); it was not replaced, so "
        u"that those changes are not lost" },
    { u"无法保留所有者（用户号%1、组号%2）：%3", u"cannot keep the owner (user %1, group %2): %3" },
    { u"无法读取扩展属性：%1", u"cannot read the extended attributes: %1" },
    { u"无法去掉扩展属性%1：%2", u"cannot remove the extended attribute %1: %2" },
    { u"无法读取扩展属性%1：%2", u"cannot read the extended attribute %1: %2" },
    { u"无法保留扩展属性%1：%2", u"cannot keep the extended attribute %1: %2" },
    { u"无法保留权限%1：%2", u"cannot keep the permissions %1: %2" },
    // Kinds of file, inside the messages above and below.
    { u"不存在的文件", u"a missing file" },
    { u"普通文件", u"a regular file" },
    { u"文件夹", u"a folder" },
    { u"命名管道（FIFO）", u"a named pipe (FIFO)" },
    { u"字符设备", u"a character device" },
    { u"块设备", u"a block device" },
    { u"套接字", u"a socket" },
    { u"特殊文件", u"a special file" },
    // The renamers' progress.
    { u"正在更名……", u"renaming" },
    { u"正在恢复原名……", u"putting names back" },
    // The jobs' journal.
    { u"无法为“%1”建立链接“%2”：%3", u"cannot link '%1' as '%2': %3" },
    { u"无法建立文件夹“%1”：%2", u"cannot create the folder '%1': %2" },
    { u"无法删除文件夹“%1”：%2", u"cannot remove the folder '%1': %2" },
    { u"作业日志中找不到“%1”原来的内容", u"the journal lost the old content of '%1'" },
    { u"无法写入作业日志（%1）：%2", u"cannot write the jobs' journal ('%1'): %2" },
    { u"无法锁定“%1”", u"cannot lock '%1'" },
    { u"没有编号为“%1”的作业", u"there is no job with the ID '%1'" },
    { u"作业 %1 正由另一个程序处理", u"job %1 is being handled by another program" },
    { u"本程序不认识这种作业（%1）", u"this program does not know this kind of job (%1)" },
    { u"作业 %1 的日志已损坏，无法使用", u"the journal of job %1 is damaged and cannot be used" },
    { u"目录“%1”正由另一个程序的作业 %2 使用，请等它结束后再试。",
        u"the folder '%1' is in use by job %2 of another program; try again when it has "
        u"ended." },
    { u"目录“%1”中有一项未完成的作业（%2，编号 %3）。请先完成或撤销它：重新启动本程序，"
      u"或运行 quilvane-cli recover。",
        u"the folder '%1' has an unfinished job (%2, ID %3); finish it or roll it back first: "
        u"start the program again or run 'quilvane-cli recover'." },
    { u"更改网页背景", u"background change" },
    { u"按序更名，前缀“%1”", u"numbering with the prefix '%1'" },
    { u"更名为小写", u"lowercasing" },
    // A name alone on a line, as in the lists under a message.
    { u"“%1”", u"'%1'" },
};

// A template as a pattern over a whole line: the literal text, and each %N a lazy group (the
// last one greedy, so a nested message or a reason is taken whole).
struct Pattern
{
    QRegularExpression expression;
    QList<int> numbers; // the %N of each group, in order
    QStringList literals; // the text between the placeholders
    bool opensWithValue = false; // "%1个网页…" rather than "更改没有完成：%1"

    // A line without every literal part cannot match; telling so first spares compiling the
    // expression of nearly every template, which cost a run more than the rest of its output.
    bool mayMatch(const QString &line) const
    {
        return std::all_of(literals.cbegin(), literals.cend(),
            [&line](const QString &literal) { return line.contains(literal); });
    }
};

Pattern patternOf(const QString &text)
{
    static const QRegularExpression placeholder(QStringLiteral("%(\\d)"));
    Pattern pattern;
    QString expression = QStringLiteral("^");
    qsizetype at = 0;
    QRegularExpressionMatchIterator it = placeholder.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        pattern.literals.append(text.mid(at, match.capturedStart() - at));
        expression += QRegularExpression::escape(pattern.literals.last());
        expression += it.hasNext() ? QStringLiteral("(.*?)") : QStringLiteral("(.*)");
        pattern.numbers.append(match.captured(1).toInt());
        at = match.capturedEnd();
    }
    pattern.literals.append(text.mid(at));
    expression += QRegularExpression::escape(pattern.literals.last()) + u'$';
    pattern.opensWithValue = !pattern.numbers.isEmpty() && pattern.literals.first().isEmpty();
    pattern.literals.removeAll(QString());
    pattern.expression = QRegularExpression(expression);
    return pattern;
}

struct Known
{
    const Template *entry;
    Pattern chinese;
    Pattern english;
};

const QList<Known> &knownMessages()
{
    static const QList<Known> known = [] {
        QList<Known> all;
        for (const Template &entry : templates)
            all.append({ &entry, patternOf(QString::fromUtf16(entry.chinese)),
                patternOf(QString::fromUtf16(entry.english)) });
        return all;
    }();
    return known;
}

// The C library's reasons, to give one in the language of the run whichever it came in.
const QHash<QString, int> &knownReasons()
{
    static const QHash<QString, int> reasons = [] {
        QHash<QString, int> all;
        for (int code = 1; code < 134; ++code) {
            all.insert(systemReason(code, MessageLanguage::English), code);
            all.insert(systemReason(code, MessageLanguage::Chinese), code);
        }
        return all;
    }();
    return reasons;
}

QString runLine(const QString &line, const ShownPaths &paths);

// A value inside a message: a path, a reason, a nested message or a plain value.
QString runValue(const QString &value, const ShownPaths &paths, bool list)
{
    if (value.startsWith(u'/'))
        return paths.shown(value);
    if (const auto reason = knownReasons().constFind(value); reason != knownReasons().cend())
        return systemReason(reason.value());
    if (list && messageLanguage() == MessageLanguage::English)
        return value.split(QStringLiteral("、")).join(QStringLiteral(", "));
    return runLine(value, paths);
}

// A name that is not UTF-8 keeps its bytes as lone surrogates, which the expression engine
// takes for broken text and matches nothing in: it matches a copy with a stand-in for each, the
// same length, so the values are cut from the line itself.
QString matchableCopy(QString line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i).isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate())
            ++i;
        else if (line.at(i).isSurrogate())
            line[i] = QChar::ReplacementCharacter;
    }
    return line;
}

QString runLine(const QString &line, const ShownPaths &paths)
{
    const bool chinese = messageLanguage() == MessageLanguage::Chinese;
    const QString matchable = matchableCopy(line);
    // A message that opens with its own words wraps the others: were "%1个网页中已有%2个更新…"
    // tried first on "更改没有完成：4个网页中已有2个更新…", its %1 would take "更改没有完成：4".
    for (const bool valueFirst : { false, true }) {
        for (const Known &known : knownMessages()) {
            for (const Pattern *pattern : { &known.chinese, &known.english }) {
                if (pattern->opensWithValue != valueFirst || !pattern->mayMatch(line))
                    continue;
                const QRegularExpressionMatch match = pattern->expression.match(matchable);
                if (!match.hasMatch())
                    continue;
                QString text
                    = QString::fromUtf16(chinese ? known.entry->chinese : known.entry->english);
                QStringList values(pattern->numbers.size() + 1);
                for (int group = 0; group < pattern->numbers.size(); ++group) {
                    const int number = pattern->numbers.at(group);
                    const QString value
                        = line.mid(match.capturedStart(group + 1), match.capturedLength(group + 1));
                    values[number] = runValue(value, paths, known.entry->list);
                }
                // One pass, so that a value holding "%2" is not taken for a placeholder.
                QString result;
                for (qsizetype i = 0; i < text.size(); ++i) {
                    if (text.at(i) == u'%' && i + 1 < text.size() && text.at(i + 1).isDigit()) {
                        result += values.value(text.at(i + 1).digitValue());
                        ++i;
                    } else {
                        result += text.at(i);
                    }
                }
                return result;
            }
        }
    }
    return line;
}
} // namespace

QString runMessage(const QString &message, const ShownPaths &paths)
{
    QStringList lines = message.split(u'\n');
    for (QString &line : lines)
        line = runLine(line, paths);
    return lines.join(u'\n');
}

} // namespace quilvane
