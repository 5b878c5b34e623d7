/*
 * Checks the command-line program's conventions through a QtTest data table. conventions_data
 * fills one row per case, and QtTest then calls conventions once for each row. Each run happens in
 * a fresh temporary folder built from the same file tree. The checks are, in order: the exit code,
 * the first output line, the exact two-line shape of usage errors, whether English output holds
 * any CJK characters, and a before-and-after folder snapshot compared with the expected renames.
 */
#include "clirun.h"
#include "renamefixture.h"

#include <QTemporaryDir>
#include <QtTest>

// The command line's conventions, as a table of argument lists run against the built program:
// the exit code, the first line it prints (stdout on success, stderr otherwise) and what became
// of the files.
class CliConventionsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Fills the table of rows that QtTest feeds to conventions one at a time through QFETCH.
    void conventions_data();
    void conventions();
};

namespace {
// Paths relative to each row's working folder. "-dash.JPG" sits at the top to test option parsing,
// and the contents of web/frame.htm and pics/a.jpg are overwritten in conventions before the
// snapshot.
const QStringList tree = { "-dash.JPG", "P/B.GIF", "P/a.gif", "P/Sub/D.TXT", "web/frame.htm",
    "web/index.htm", "pics/a.jpg" };
const QStringList english = { "LC_ALL=C.UTF-8" };
const QStringList chinese = { "LC_ALL=zh_CN.UTF-8" };
// QUILVANE_VERSION is pasted by string-literal concatenation, so the macro must expand to a string
// literal.
const QString version = QStringLiteral("quilvane-cli " QUILVANE_VERSION);

// Tests UTF-16 code units against U+3000 to U+9FFF (CJK symbols and punctuation through the
// unified ideographs) and U+FF00 upward (fullwidth forms). For example, "用" and the fullwidth
// colon "：" match, while ASCII quotes do not. Surrogates (D800 to DFFF) fall in neither range, and
// empty text gives false.
bool holdsChinese(const QString &text)
{
    for (const QChar c : text) {
        if ((c.unicode() >= 0x3000 && c.unicode() <= 0x9fff) || c.unicode() >= 0xff00)
            return true;
    }
    return false;
}
} // namespace

void CliConventionsTest::conventions_data()
{
    QTest::addColumn<QStringList>("arguments"); // %ROOT% stands for the working folder
    QTest::addColumn<QByteArray>("input"); // standard input
    QTest::addColumn<QStringList>("locale"); // the locale variables set
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("firstLine"); // %ROOT% as in the arguments
    QTest::addColumn<QStringList>("renames"); // "old -> new", relative to the working folder

    // An empty input means nothing is written to standard input. An empty renames list means the
    // folder must end up exactly as it began.
    const QByteArray none;
    const QStringList same;
    // Returns the new row by reference so the << chain fills that row's columns in order.
    const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

    // Help and version, at the top and for each command.
    row("--help") << QStringList { "--help" } << none << english << 0
                  << "Usage: quilvane-cli COMMAND [OPTION]... [FILE]..." << same;
    row("-h") << QStringList { "-h" } << none << english << 0
              << "Usage: quilvane-cli COMMAND [OPTION]... [FILE]..." << same;
    row("--version") << QStringList { "--version" } << none << english << 0 << version << same;
    row("-V") << QStringList { "-V" } << none << english << 0 << version << same;
    row("command -h") << QStringList { "number", "-h" } << none << english << 0
                      << "Usage: quilvane-cli number --prefix=TEXT [OPTION]... FILE..." << same;
    row("command --help in Chinese")
        << QStringList { "background", "--help" } << none << chinese << 0
        << "用法：quilvane-cli background --image=图像 [--name=名称] [选项]... 网页..." << same;
    row("command -V") << QStringList { "lowercase", "-V" } << none << english << 0 << version
                      << same;
    row("command --version after files") << QStringList { "lowercase", "P/B.GIF", "--version" }
                                         << none << english << 0 << version << same;

    // Usage errors: one line naming the problem, exit 2.
    row("no command") << QStringList() << none << english << 2 << "quilvane-cli: no command given"
                      << same;
    row("unknown command") << QStringList { "rename", "P/a.gif" } << none << english << 2
                           << "quilvane-cli: unknown command 'rename'" << same;
    row("unknown option at the top") << QStringList { "--all" } << none << english << 2
                                     << "quilvane-cli: unknown option '--all'" << same;
    row("unknown option") << QStringList { "lowercase", "--all", "P/a.gif" } << none << english << 2
                          << "quilvane-cli lowercase: unknown option '--all'" << same;
    row("missing value") << QStringList { "number", "P/a.gif", "--prefix" } << none << english << 2
                         << "quilvane-cli number: option '--prefix' needs a value" << same;
    row("value for a switch") << QStringList { "number", "--dry-run=yes", "--prefix=x", "P/a.gif" }
                              << none << english << 2
                              << "quilvane-cli number: option '--dry-run' takes no value" << same;
    row("required option missing") << QStringList { "number", "P/a.gif" } << none << english << 2
                                   << "quilvane-cli number: --prefix is required" << same;
    row("usage error in Chinese") << QStringList { "number", "P/a.gif" } << none << chinese << 2
                                  << "quilvane-cli number: 必须给出 --prefix" << same;

    // "--" ends the options: a name beginning with "-" after it is a file.
    row("dash file read as options") << QStringList { "lowercase", "-dash.JPG" } << none << english
                                     << 2 << "quilvane-cli lowercase: unknown option '-d'" << same;
    row("-- then a dash file") << QStringList { "lowercase", "--", "-dash.JPG" } << none << english
                               << 0 << "Renamed 1 file."
                               << QStringList { "-dash.JPG -> -dash.jpg" };
    // "--prefix x" shows that a value can come as the next argument. With -n nothing is renamed,
    // and the first line is the planned rename.
    row("options before --, dash file after")
        << QStringList { "number", "--prefix", "x", "-n", "--", "-dash.JPG" } << none << english
        << 0 << "-dash.JPG → x1.jpg" << same;

    // -n and -r, before or after the names, bundled, or before the command.
    row("-n") << QStringList { "lowercase", "-n", "P/B.GIF" } << none << english << 0
              << "P/B.GIF → P/b.gif" << same;
    row("--dry-run after the names") << QStringList { "lowercase", "P/B.GIF", "--dry-run" } << none
                                     << english << 0 << "P/B.GIF → P/b.gif" << same;
    row("-n with nothing to rename") << QStringList { "lowercase", "-n", "P/a.gif" } << none
                                     << english << 0 << "Nothing to rename." << same;
    row("-n before the command") << QStringList { "-n", "lowercase", "P/B.GIF" } << none << english
                                 << 0 << "P/B.GIF → P/b.gif" << same;
    // -n and -r bundled as "-nr". The dry run's first line is the first planned rename in P, and
    // the files stay unchanged.
    row("-nr bundled") << QStringList { "lowercase", "-nr", "--folder=P" } << none << english << 0
                       << "P/B.GIF → P/b.gif" << same;
    // Recursion over P finds three files (B.GIF, a.gif, Sub/D.TXT). It renames three entries,
    // because the folder Sub counts as an entry while a.gif is already lowercase. Each new name is
    // given without its folder.
    row("-r") << QStringList { "lowercase", "-r", "--folder", "P" } << none << english << 0
              << "Found 3 files; renamed 3 entries."
              << QStringList { "P/B.GIF -> b.gif", "P/Sub -> sub", "P/Sub/D.TXT -> d.txt" };
    row("a dry run of a journal command") << QStringList { "undo", "-n" } << none << english << 2
                                          << "quilvane-cli undo: unknown option '-n'" << same;
    row("an empty job ID for undo") << QStringList { "undo", "--job=" } << none << english << 2
                                    << "quilvane-cli undo: --job needs a job ID" << same;
    // The empty job ID comes as a separate empty argument, checked in Chinese.
    row("an empty job ID for recover")
        << QStringList { "recover", "--finish", "--job", "" } << none << chinese << 2
        << "quilvane-cli recover: --job 须给出作业号" << same;
    row("--recursive without --folder")
        << QStringList { "lowercase", "--recursive", "P/B.GIF" } << none << english << 2
        << "quilvane-cli lowercase: --recursive needs --folder" << same;

    // The options of numbering and listing.
    row("an unknown --sort") << QStringList { "number", "--prefix=x", "--sort=date", "P/a.gif" }
                             << none << english << 2
                             << "quilvane-cli number: --sort takes one of given, name, natural, "
                                "mtime, size"
                             << same;
    row("an unknown --sort, Chinese")
        << QStringList { "number", "--prefix=x", "--sort", "Name", "P/a.gif" } << none << chinese
        << 2 << "quilvane-cli number: --sort 的值须是 given, name, natural, mtime, size 之一"
        << same;
    row("a negative --start") << QStringList { "number", "--prefix=x", "--start=-1", "P/a.gif" }
                              << none << english << 2
                              << "quilvane-cli number: --start takes a whole number from 0 to "
                                 "999999999"
                              << same;
    // With -v, standard output begins with the rename line while the rename still happens.
    row("-v before the command") << QStringList { "-v", "lowercase", "P/B.GIF" } << none << english
                                 << 0 << "P/B.GIF → P/b.gif" << QStringList { "P/B.GIF -> b.gif" };
    row("-v for the history") << QStringList { "history", "-v" } << none << english << 2
                              << "quilvane-cli history: unknown option '-v'" << same;
    row("a second job for the history")
        << QStringList { "history", "1", "2" } << none << english << 2
        << "quilvane-cli history: unexpected argument '2'" << same;

    // -0 reads NUL-separated names from standard input, as find -print0 writes them.
    row("-0") << QStringList { "number", "-0", "--prefix", "x" }
              << QByteArray("P/B.GIF\0P/a.gif\0", 16) << english << 0 << "Renamed 2 files."
              << QStringList { "P/B.GIF -> x1.gif", "P/a.gif -> x2.gif" };
    row("--from-stdin, a dash name, no final NUL")
        << QStringList { "lowercase", "--from-stdin" } << QByteArray("-dash.JPG") << english << 0
        << "Renamed 1 file." << QStringList { "-dash.JPG -> -dash.jpg" };
    // Length 8 keeps the single trailing NUL. The bundled "-n0" combines the dry run with
    // NUL-separated input.
    row("-0 with a dry run") << QStringList { "number", "-n0", "--prefix=x" }
                             << QByteArray("P/a.gif\0", 8) << english << 0 << "P/a.gif → P/x1.gif"
                             << same;

    // A refused or failed job exits 1, naming the file as given and the system's reason, in
    // the locale's language.
    row("missing file") << QStringList { "lowercase", "P/Gone.TXT" } << none << english << 1
                        << "quilvane-cli lowercase: cannot rename 'P/Gone.TXT': No such file or "
                           "directory"
                        << same;
    row("missing file, Chinese")
        << QStringList { "lowercase", "P/Gone.TXT" } << none << chinese << 1
        << "quilvane-cli lowercase: 无法更名“P/Gone.TXT”：没有那个文件或目录" << same;
    // %ROOT% is replaced in both the argument and the expected line, so the message must echo the
    // path exactly as given.
    row("missing file given absolute")
        << QStringList { "lowercase", "%ROOT%/P/Gone.TXT" } << none << english << 1
        << "quilvane-cli lowercase: cannot rename '%ROOT%/P/Gone.TXT': No such file or directory"
        << same;
    row("missing folder") << QStringList { "lowercase", "--folder", "Q" } << none << english << 1
                          << "quilvane-cli lowercase: cannot read the folder 'Q': No such file "
                             "or directory"
                          << same;
    row("missing folder, Chinese from LANG")
        << QStringList { "lowercase", "--folder", "Q" } << none
        << QStringList { "LANG=zh_CN.UTF-8" } << 1
        << "quilvane-cli lowercase: 无法读取文件夹“Q”：没有那个文件或目录" << same;
    // LC_MESSAGES takes precedence over LANG for messages, as POSIX locale rules order them.
    row("LC_MESSAGES over LANG")
        << QStringList { "lowercase", "--folder", "Q" } << none
        << QStringList { "LANG=zh_CN.UTF-8", "LC_MESSAGES=en_US.UTF-8" } << 1
        << "quilvane-cli lowercase: cannot read the folder 'Q': No such file or directory" << same;
    // LC_ALL overrides both, and the C locale gives English.
    row("LC_ALL over the others")
        << QStringList { "lowercase", "--folder", "Q" } << none
        << QStringList { "LC_ALL=C", "LANG=zh_CN.UTF-8", "LC_MESSAGES=zh_CN.UTF-8" } << 1
        << "quilvane-cli lowercase: cannot read the folder 'Q': No such file or directory" << same;
    // web/frame.htm is given "<FRAMESET>" content in conventions, which is what gets this page
    // refused.
    row("refused page") << QStringList { "background", "--image", "pics/a.jpg", "web/frame.htm" }
                        << none << english << 1
                        << "quilvane-cli background: the chosen page is a frameset; choose one "
                           "of the pages it shows"
                        << same;
    row("refused page, Chinese") << QStringList { "background", "--image", "pics/a.jpg",
        "web/frame.htm" } << none << chinese
                                 << 1
                                 << "quilvane-cli background: 您所选的文件为多框架，请选择其子页！"
                                 << same;
    row("missing page")
        << QStringList { "background", "--image", "pics/a.jpg", "web/x.htm" } << none << english
        << 1
        << "quilvane-cli background: cannot find the page 'web/x.htm': No such file "
           "or directory"
        << same;
    row("missing image")
        << QStringList { "background", "--image", "pics/gone.jpg", "web/index.htm" } << none
        << english << 1
        << "quilvane-cli background: cannot find the image 'pics/gone.jpg': No such file or "
           "directory"
        << same;
}

void CliConventionsTest::conventions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, locale);
    QFETCH(int, exitCode);
    QFETCH(QString, firstLine);
    QFETCH(QStringList, renames);

    // Each row gets its own folder, so renames in one row cannot leak into another. QTemporaryDir
    // deletes the folder when it goes out of scope.
    QTemporaryDir dir;
    fixture::make(dir.path(), tree);
    // Both files are written after the tree is made and before the snapshot is taken, so their
    // setup is part of the starting state.
    QFile frameset(dir.filePath(QStringLiteral("web/frame.htm")));
    QVERIFY(frameset.open(QIODevice::WriteOnly));
    frameset.write("<FRAMESET>");
    frameset.close();
    QFile image(dir.filePath(QStringLiteral("pics/a.jpg")));
    QVERIFY(image.open(QIODevice::WriteOnly));
    image.write("\xFF\xD8\xFF\xE0 a JPEG by its first bytes");
    image.close();
    const auto before = fixture::snapshot(dir.path());
    // The working folder's path is only known here, so the placeholder cannot be filled in the
    // data function.
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("%ROOT%"), dir.path());
    firstLine.replace(QStringLiteral("%ROOT%"), dir.path());

    // Runs the program with the row's arguments, standard input and locale variables, in the
    // temporary folder.
    const CliRun run = runQuilvaneCli(dir.path(), arguments, input, locale);
    // A failed QCOMPARE returns from the test function, so the later checks run only when the exit
    // code matches.
    QCOMPARE(run.exitCode, exitCode);
    // Output ends with a newline, so splitting leaves a final empty string. For example, "a\nb\n"
    // gives "a", "b" and "". split always gives at least one element, so first() below has
    // something to compare, even on empty output.
    const QStringList lines = (exitCode == 0 ? run.out : run.err).split(u'\n');
    QCOMPARE(lines.first(), firstLine);
    if (exitCode == 0)
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    if (exitCode == 2) {
        // One line naming the problem, one pointing to the help, nothing more.
        const QString command = arguments.value(0).startsWith(u'-') || arguments.isEmpty()
                || !QStringList(
                    { "background", "number", "lowercase", "recover", "undo", "history" })
                        .contains(arguments.at(0))
            ? QStringLiteral("quilvane-cli --help")
            : QStringLiteral("quilvane-cli ") + arguments.at(0) + QStringLiteral(" --help");
        // Only a locale list equal to exactly {"LC_ALL=zh_CN.UTF-8"} selects the Chinese hint, and
        // all exit-2 rows use either that list or the English one.
        const QString tryHelp = locale == chinese
            ? QStringLiteral("请尝试执行“%1”来获取更多信息。").arg(command)
            : QStringLiteral("Try '%1' for more information.").arg(command);
        // Requires exactly the problem line, the hint and the trailing empty string left by the
        // final newline.
        QCOMPARE(lines, QStringList({ firstLine, tryHelp, QString() }));
        QVERIFY(run.out.isEmpty());
    }
    // Applies only to rows whose locale list is exactly LC_ALL=C.UTF-8. Rows that use LANG,
    // LC_MESSAGES or plain C skip this check.
    if (locale == english)
        QVERIFY2(!holdsChinese(run.out + run.err), qPrintable(run.out + run.err));

    // Maps each old path to everything after the first " -> ". That separator belongs to the table
    // and differs from the "→" the program prints. An empty renames list gives an empty map.
    QMap<QString, QString> model;
    for (const QString &rename : renames)
        model.insert(rename.section(QStringLiteral(" -> "), 0, 0),
            rename.section(QStringLiteral(" -> "), 1));
    // The folder after the run must match the starting snapshot with only the listed renames
    // applied, so any unlisted change fails the row.
    QCOMPARE(fixture::snapshot(dir.path()), fixture::renamed(before, model));
}

// Runs the tests under QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(CliConventionsTest)
#include "tst_cliconventions.moc"
