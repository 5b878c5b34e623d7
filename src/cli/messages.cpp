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

// Every message the background changer's logic and the file layer give, in both languages.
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
    // The pages.
    { u"背景文件名“%1”含有无效的字符", u"the background file name '%1' holds invalid characters" },
    { u"网页“%1”与工作文件同名，无法改写",
        u"the page '%1' has the name of a work file and cannot be rewritten" },
    { u"网页“%1”与预览文件同名，无法预览",
        u"the page '%1' has the name of a preview file and cannot be previewed" },
    { u"%1个网页中已有%2个更新，其余网页保持原样：%3",
        u"%2 of %1 pages were updated, the others are as they were: %3" },
    { u"网页已全部更新，但无法确认已写入磁盘：%1",
        u"every page was updated, but not confirmed written to the disk: %1" },
    { u"%1。网页均未改动", u"%1; no page was changed" },
    { u"%1。其余网页保持原样", u"%1; the other pages are as they were" },
    { u"网页“%1”原内容的副本“%2”未能删除：%3",
        u"the copy '%2' of the page '%1' as it was could not be deleted: %3" },
    { u"网页“%1”的原内容保存在“%2”中：%3", u"the page '%1' as it was is kept in '%2': %3" },
    { u"工作文件“%1”未能删除：%2", u"the work file '%1' could not be deleted: %2" },
    { u"正在更名……", u"renaming" },
    { u"正在恢复原名……", u"putting names back" },
    // The background changer.
    { u"网页“%1”中没有 <body> 标记，无法设置背景。网页保持原样，没有生成背景文件。",
        u"the page '%1' has no <body> tag, so it cannot take a background; it is left as it was "
        u"and no background file was made" },
    { u"网页“%1”中没有 <body> 标记，保持原样。",
        u"the page '%1' has no <body> tag; it is left as it was" },
    { u"网页“%1”是 UTF-16 编码的，本程序无法更改这种网页。网页保持原样，没有生成背景文件。",
        u"the page '%1' is in UTF-16, which the program cannot change; it is left as it was and "
        u"no background file was made" },
    { u"网页“%1”是 UTF-16 编码的，本程序无法更改，保持原样。",
        u"the page '%1' is in UTF-16, which the program cannot change; it is left as it was" },
    { u"网页“%1”是多框架网页，保持原样。",
        u"the page '%1' is a frameset page; it is left as it was" },
    { u"图像文件“%1”没有扩展名，无法确定它的类型，请选择 GIF 或 JPEG 图像。",
        u"the image '%1' has no extension, so its type cannot be told; choose a GIF or JPEG "
        u"image" },
    { u"网页所在的目录中已有文件“%1”。本程序要用这个名字存放工作文件，"
      u"为免覆盖您的文件，请先将它改名或移走。",
        u"'%1' already exists beside the pages, and the program needs that name for a work "
        u"file; rename or move it first so that it is not overwritten" },
    { u"该文件已存在，请用其它文件名！", u"that file already exists; choose another name" },
    { u"“%1”是本程序的工作文件，不能作为网页修改。",
        u"'%1' is one of the program's work files, not a page to change" },
    { u"背景文件“%1”已存在，但它不是该网页现在的背景。为免覆盖您的文件，请先将它改名或移走。",
        u"the background file '%1' already exists but is not the page's background now; rename "
        u"or move it first so that it is not overwritten" },
    { u"找不到预览用的图像文件“%1”，请返回重新选择图像。", u"cannot find the work image '%1'" },
    { u"背景文件“%1”已存在，请用其它文件名！",
        u"the background file '%1' already exists; choose another name" },
    { u"更改没有完成：%1", u"the change was not completed: %1" },
    { u"已更新的网页：%1", u"pages updated: %1", true },
    { u"未更新的网页（保持原样）：%1", u"pages not updated (as they were): %1", true },
    { u"背景文件“%1”留在了目录中：%2", u"the background file '%1' was left in the folder: %2" },
    { u"以下工作文件未能删除：%1", u"these work files could not be deleted: %1" },
    { u"已将选择的背景文件复制命名为%1存在网页所在的目录(%2)中。同时对所选择的网页进行更新。",
        u"The chosen image was copied as %1 into the pages' folder (%2), and the chosen pages "
        u"were updated." },
    { u"无法建立临时目录：%1", u"cannot make a temporary folder: %1" },
    { u"网页无法更改：%1。没有改动任何文件。",
        u"the page cannot be changed: %1; no file was changed" },
    { u"目录“%1”不可写，无法更改网页：%2",
        u"the folder '%1' is not writable, so its pages cannot be changed: %2" },
    { u"背景文件无法替换：%1。没有改动任何文件。",
        u"the background file cannot be replaced: %1; no file was changed" },
    { u"找不到图像文件“%1”：%2", u"cannot find the image '%1': %2" },
    { u"图像文件“%1”的文件名或所在目录名不是 UTF-8 编码，本程序无法处理，请先将其改名。",
        u"the name of the image '%1', or of its folder, is not UTF-8, which the program cannot "
        u"handle; rename it first" },
    { u"以下网页的文件名或所在目录名不是 UTF-8 编码，本程序无法处理，请先将其改名：",
        u"the names of these pages, or of their folder, are not UTF-8, which the program cannot "
        u"handle; rename them first:" },
    { u"“%1”是%2，不是图像文件，请重新选择。", u"'%1' is %2, not an image file" },
    { u"“%1”不是GIF或JPEG图像，请选择GIF或JPEG图像文件。", u"'%1' is not a GIF or JPEG image" },
    { u"“%1”是%2图像，但它的名字不以%3结尾：请选择扩展名与内容相符的图像文件。",
        u"'%1' is a %2 image but its name does not end in %3: choose an image whose extension "
        u"matches its content" },
    { u"找不到网页“%1”：%2", u"cannot find the page '%1': %2" },
    { u"“%1”是%2，不是网页文件，请重新选择。", u"'%1' is %2, not a page file" },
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
    { u"该文件已存在，请用其它文件名！（%1）",
        u"that file already exists; choose another name ('%1')" },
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
