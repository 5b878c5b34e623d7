// The command line's refusals in each of its languages, run as the user runs it: the exact
// lines on stderr and the exit code, with the language chosen by LANG (or LANGUAGE) alone.

#include "clirun.h"
#include "renamefixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// Data-driven test in which refusals_data builds one row per language for each refusal, and
// refusals runs the row in a fresh folder and compares stderr, the exit code, the empty stdout and
// the unchanged tree.
class CliLanguagesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Row names are "language, case", so the same case appears once per language; the i-th entry
    // of each message list belongs to the i-th entry of languages.
    void refusals_data();
    void refusals();
};

namespace {
// Name.TXT and name.txt differ only in case, so lowercasing Name.TXT collides; P is a folder
// because of P/x.gif; n/b.gif and n/c.gif feed the numbering jobs; no gone.TXT exists, for the
// missing-file row.
const QStringList tree = { "Name.TXT", "name.txt", "P/x.gif", "n/b.gif", "n/c.gif" };
// Each locale list holds settings of the form NAME=value and is handed to the run; the last row
// gives two of them.
const QStringList english = { "LANG=en_US.UTF-8" };
const QStringList simplified = { "LANG=zh_CN.UTF-8" };
const QStringList traditional = { "LANG=zh_TW.UTF-8" };
// Numbered twice over the same files: the first job lies under the second.
const QList<QStringList> twoJobs = { { "number", "--prefix", "pic", "n/b.gif", "n/c.gif" },
    { "number", "--prefix", "q", "n/pic1.gif", "n/pic2.gif" } };
} // namespace

void CliLanguagesTest::refusals_data()
{
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<QList<QStringList>>("before"); // commands run first, each must succeed
    QTest::addColumn<QStringList>("arguments"); // JOB1, JOB2: the IDs of the jobs run before
    // Usage mistakes such as a bad option or an option with no value expect 2, and refusals of the
    // work itself expect 1.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err"); // TOP: the working folder; JOB1, JOB2 as above

    // Most rows run nothing before the refused command.
    const QList<QStringList> none;
    // name only labels the row, and locale is what the refused command runs under.
    struct Language
    {
        const char *name;
        QStringList locale;
    };
    // Three texts in the order English, simplified, traditional, matched to languages by index,
    // never by name.
    const QStringList unknownOption {
        "quilvane-cli number: unknown option '--bogus'\n"
        "Try 'quilvane-cli number --help' for more information.\n",
        "quilvane-cli number: 无效的选项“--bogus”\n"
        "请尝试执行“quilvane-cli number --help”来获取更多信息。\n",
        "quilvane-cli number: 無效的選項「--bogus」\n"
        "請嘗試執行「quilvane-cli number --help」來取得更多資訊。\n",
    };
    // A refused job reports its cause and then that the whole job renamed nothing.
    const QStringList missingFile {
        "quilvane-cli lowercase: cannot rename 'gone.TXT': No such file or directory\n"
        "quilvane-cli lowercase: nothing was renamed\n",
        "quilvane-cli lowercase: 无法更名“gone.TXT”：没有那个文件或目录\n"
        "quilvane-cli lowercase: 没有更改任何文件\n",
        "quilvane-cli lowercase: 無法更名「gone.TXT」：沒有此一檔案或目錄\n"
        "quilvane-cli lowercase: 沒有更改任何檔案\n",
    };
    const QStringList folderForFile {
        "quilvane-cli number: 'P' is a folder, not a file; to number the files in it, give "
        "them ('P/*')\n"
        "quilvane-cli number: nothing was renamed\n",
        "quilvane-cli number: "
        "“P”是文件夹，不是文件；要给其中的文件编号，请给出这些文件（如“P/*”）\n"
        "quilvane-cli number: 没有更改任何文件\n",
        "quilvane-cli number: "
        "「P」是資料夾，不是檔案；要給其中的檔案編號，請給出這些檔案（如「P/*」）\n"
        "quilvane-cli number: 沒有更改任何檔案\n",
    };
    const QStringList nameTaken {
        "quilvane-cli lowercase: cannot rename 'Name.TXT' to 'name.txt': that name is taken\n"
        "quilvane-cli lowercase: nothing was renamed\n",
        "quilvane-cli lowercase: “Name.TXT”不能更名为“name.txt”：已有同名的文件或文件夹\n"
        "quilvane-cli lowercase: 没有更改任何文件\n",
        "quilvane-cli lowercase: 「Name.TXT」不能更名為「name.txt」：已有同名的檔案或資料夾\n"
        "quilvane-cli lowercase: 沒有更改任何檔案\n",
    };
    // JOB1, JOB2 and TOP are placeholders filled in by refusals(); "2 entries" is the two files
    // the first of twoJobs numbers.
    const QStringList undoUnderLater {
        "quilvane-cli undo: cannot undo job JOB1 (numbering in 'TOP/n', 2 entries); nothing "
        "was changed:\n"
        "quilvane-cli undo:   undo job JOB2 first: it changed the same files in 'TOP/n' later\n",
        "quilvane-cli undo: 无法撤销作业 JOB1（顺序更名，目录“TOP/n”，2 项），没有改动任何文件：\n"
        "quilvane-cli undo:   “TOP/n”中之后的作业 JOB2 改动了同样的文件：请先撤销它\n",
        "quilvane-cli undo: 無法復原作業 JOB1（順序更名，資料夾「TOP/n」，2 "
        "項），沒有改動任何檔案：\n"
        "quilvane-cli undo:   「TOP/n」中之後的作業 JOB2 改動了同樣的檔案：請先復原它\n",
    };
    // A history lookup renames nothing, so this message has no second line.
    const QStringList noSuchJob {
        "quilvane-cli history: there is no job with the ID 'nojob'\n",
        "quilvane-cli history: 没有编号为“nojob”的作业\n",
        "quilvane-cli history: 沒有編號為「nojob」的作業\n",
    };
    // --prefix is placed last so that no value follows it.
    const QStringList missingValue {
        "quilvane-cli number: option '--prefix' needs a value\n"
        "Try 'quilvane-cli number --help' for more information.\n",
        "quilvane-cli number: 选项“--prefix”需要一个值\n"
        "请尝试执行“quilvane-cli number --help”来获取更多信息。\n",
        "quilvane-cli number: 選項「--prefix」需要一個值\n"
        "請嘗試執行「quilvane-cli number --help」來取得更多資訊。\n",
    };

    // This order fixes the index i used on every message list, so it must stay English,
    // simplified, traditional.
    const QList<Language> languages
        = { { "en_US", english }, { "zh_CN", simplified }, { "zh_TW", traditional } };
    for (int i = 0; i < languages.size(); ++i) {
        const Language &language = languages.at(i);
        // Prefixing the language to the case keeps the row names unique across the loop; returning
        // the QTestData reference lets each row chain its values with <<.
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::addRow("%s, %s", language.name, what);
        };
        row("a wrong option") << language.locale << none
                              << QStringList { "number", "--bogus", "n/b.gif" } << 2
                              << unknownOption.at(i);
        row("an option without its value")
            << language.locale << none << QStringList { "number", "n/b.gif", "--prefix" } << 2
            << missingValue.at(i);
        row("a missing file") << language.locale << none << QStringList { "lowercase", "gone.TXT" }
                              << 1 << missingFile.at(i);
        // P is the folder made by P/x.gif in tree, given where a file is expected.
        row("a folder given for a file")
            << language.locale << none << QStringList { "number", "--prefix", "p", "P" } << 1
            << folderForFile.at(i);
        row("a name taken") << language.locale << none << QStringList { "lowercase", "Name.TXT" }
                            << 1 << nameTaken.at(i);
        // twoJobs numbers b.gif and c.gif, then renumbers those results, so JOB1, the older job,
        // lies under JOB2.
        row("undo of a job under a later one")
            << language.locale << twoJobs << QStringList { "undo", "--job", "JOB1" } << 1
            << undoUnderLater.at(i);
        row("a job that is not there")
            << language.locale << none << QStringList { "history", "nojob" } << 1
            << noSuchJob.at(i);
    }
    // LANGUAGE goes before LANG, as in every GNU program.
    QTest::newRow("LANGUAGE=zh_TW over LANG=en_US")
        << QStringList { "LANG=en_US.UTF-8", "LANGUAGE=zh_TW" } << none
        << QStringList { "lowercase", "Name.TXT" } << 1 << nameTaken.at(2);
}

// Runs one row of refusals_data in a fresh temporary folder.
void CliLanguagesTest::refusals()
{
    QFETCH(QStringList, locale);
    QFETCH(QList<QStringList>, before);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, err);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The tree lives in a subfolder so the journal and settings set below stay out of what
    // snapshot compares.
    const QString top = dir.filePath(QStringLiteral("top"));
    fixture::make(top, tree);
    // The jobs' journal of this row only.
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    // These must succeed, or the refusal under test would have nothing to refuse.
    for (const QStringList &command : before) {
        const CliRun run = runQuilvaneCli(top, command);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QTest::qWait(20); // the jobs' IDs follow their start
    }
    QStringList ids; // oldest first
    // The listing is newest first, and prepend turns it around: a listing [B, A] becomes ids [A,
    // B], so JOB1 is the first command run.
    const QJsonArray jobs
        = QJsonDocument::fromJson(runQuilvaneCli(top, { "history", "--json" }).out.toUtf8())
              .object()
              .value(QStringLiteral("jobs"))
              .toArray();
    for (const QJsonValue &job : jobs)
        ids.prepend(job.toObject().value(QStringLiteral("id")).toString());
    // Each command run before is expected to leave exactly one journaled job; rows with none
    // expect no IDs.
    QCOMPARE(ids.size(), before.size());
    // Replaces JOB1, JOB2 and so on by the IDs at index 0, 1 and so on, in both the arguments and
    // the expected text.
    const auto withIds = [&ids](QString text) {
        for (qsizetype i = 0; i < ids.size(); ++i)
            text.replace(QStringLiteral("JOB%1").arg(i + 1), ids.at(i));
        return text;
    };
    for (QString &argument : arguments)
        argument = withIds(argument);
    const QMap<QString, QString> treeBefore = fixture::snapshot(top);

    const CliRun run = runQuilvaneCli(top, arguments, QByteArray(), locale);
    // TOP becomes the canonical path, as the message names the folder, so a temporary folder
    // reached through a symbolic link still matches.
    QCOMPARE(run.err, withIds(err).replace(QStringLiteral("TOP"), QDir(top).canonicalPath()));
    QCOMPARE(run.exitCode, exitCode);
    // A refusal writes nothing to stdout; all of it goes to stderr.
    QCOMPARE(run.out, QString());
    // A refusal changes nothing.
    QCOMPARE(fixture::snapshot(top), treeBefore);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(CliLanguagesTest)
#include "tst_clilanguages.moc"
