/*
 * Checks that rename jobs handle names whose bytes are not valid UTF-8: mixedTree is built in a
 * temporary folder with rawtree::make, and byte-level snapshots are compared. jobs() runs each job
 * through one lambda, first as a dry run that must leave the snapshot unchanged, then for real.
 * The real run must change as many entries as planned and produce the tree moved() predicts. The
 * two dialog tests pass a name decoded as QString::fromUtf8 would give it. The name must find its
 * file when it is the only match, and be refused as ambiguous when two files decode alike.
 */
#include "core/filenames.h"
#include "renamers/lowercaserename.h"
#include "renamers/renamemessages.h"
#include "renamers/sequentialrename.h"

#include "rawnametree.h"

#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace quilvane;
using testfiles::hasProblem;

using Tree = QMap<QByteArray, QByteArray>;

namespace {
// A folder copied from an old Windows disk: GBK and Latin-1 names beside UTF-8 ones.
const QList<QByteArray> mixedTree = { "Caf\xE9.GIF", "\xFF.TXT", "\xC4\xE3\xBA\xC3.HTM",
    "\xC3\x89t\xE9.JPEG", "Sub\xE9/", "Sub\xE9/D\xFF.TXT", "note.\xC9T" };

// Round-trips the temporary folder's path through its native bytes, so the root part of each
// selection is built by nameFromNative the same way as the chosen names after it.
QString root(const QTemporaryDir &dir)
{
    return nameFromNative(QFile::encodeName(dir.path()));
}

// The tree as it was made, each file under a new relative path.
Tree moved(const QMap<QByteArray, QByteArray> &renames)
{
    // Each entry's new relative path is looked up in renames, falling back to its old path, so
    // entries a row does not name stay put. Files record their original name as the value; folders
    // are keyed without the trailing slash and record "dir". A file inside a renamed folder must
    // therefore be given its full new path, with the parent's new name in it, as the "lowercase
    // tree" row does.
    Tree tree;
    for (const QByteArray &entry : mixedTree) {
        if (entry.endsWith('/'))
            tree.insert(renames.value(entry.chopped(1), entry.chopped(1)), "dir");
        else
            tree.insert(renames.value(entry, entry), entry);
    }
    return tree;
}
} // namespace

// Names that are not valid UTF-8: every job plans and renames them with their own bytes, a dry
// run that passes is followed by a run that passes, and a name a file dialog could only show
// with U+FFFD finds its file when no other looks the same.
class ByteNamesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void jobs_data();
    void jobs();
    void dialogNameFindsItsFile();
    void dialogNameShownAlikeIsRefused();
};

// Each row gives the job, the prefix used only by the "number" job, the names chosen in the root
// after the folder itself (empty for "tree", which walks the whole folder), and the tree expected
// after the real run.
void ByteNamesTest::jobs_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QByteArray>("prefix"); // of the number job
    QTest::addColumn<QList<QByteArray>>("chosen");
    QTest::addColumn<Tree>("after");

    // Chosen files are numbered 1 to 4 in the order listed and keep their extension in lower case;
    // the folder and the last file are not chosen and stay as they were.
    QTest::newRow("number") << "number" << QByteArray("p")
                            << QList<QByteArray> { "Caf\xE9.GIF", "\xFF.TXT",
                                   "\xC4\xE3\xBA\xC3.HTM", "\xC3\x89t\xE9.JPEG" }
                            << moved({ { "Caf\xE9.GIF", "p1.gif" }, { "\xFF.TXT", "p2.txt" },
                                   { "\xC4\xE3\xBA\xC3.HTM", "p3.htm" },
                                   { "\xC3\x89t\xE9.JPEG", "p4.jpeg" } });
    // The prefix is itself not valid UTF-8 and must reach the disk byte for byte. Each new name is
    // split into two literals because a C++ hex escape keeps reading hex digits, so the digit
    // after the prefix would otherwise be taken into the escape.
    QTest::newRow("number, prefix of bytes")
        << "number" << QByteArray("\xB1\xB3") << QList<QByteArray> { "Caf\xE9.GIF", "\xFF.TXT" }
        << moved({ { "Caf\xE9.GIF",
                       "\xB1\xB3"
                       "1.gif" },
               { "\xFF.TXT",
                   "\xB1\xB3"
                   "2.txt" } });
    // Only the ASCII letter of the extension is lowered; the byte before it, which does not
    // decode, is kept.
    QTest::newRow("number, extension of bytes")
        << "number" << QByteArray("p") << QList<QByteArray> { "note.\xC9T" }
        << moved({ { "note.\xC9T", "p1.\xC9t" } });
    // Only the three chosen files change; in each name the letters the job can lower are lowered
    // and every other byte is kept, so the third changes only in its extension.
    QTest::newRow("lowercase files")
        << "lowercase" << QByteArray()
        << QList<QByteArray> { "Caf\xE9.GIF", "\xC3\x89t\xE9.JPEG", "\xC4\xE3\xBA\xC3.HTM" }
        << moved({ { "Caf\xE9.GIF", "caf\xE9.gif" }, { "\xC3\x89t\xE9.JPEG", "\xC3\xA9t\xE9.jpeg" },
               { "\xC4\xE3\xBA\xC3.HTM", "\xC4\xE3\xBA\xC3.htm" } });
    // With sub-folders walked and nothing chosen, every entry is renamed, including the folder and
    // the file inside it, whose new path uses the folder's new name.
    QTest::newRow("lowercase tree")
        << "tree" << QByteArray() << QList<QByteArray>()
        << moved({ { "Caf\xE9.GIF", "caf\xE9.gif" }, { "\xFF.TXT", "\xFF.txt" },
               { "\xC4\xE3\xBA\xC3.HTM", "\xC4\xE3\xBA\xC3.htm" },
               { "\xC3\x89t\xE9.JPEG", "\xC3\xA9t\xE9.jpeg" }, { "Sub\xE9", "sub\xE9" },
               { "Sub\xE9/D\xFF.TXT", "sub\xE9/d\xFF.txt" }, { "note.\xC9T", "note.\xC9t" } });
}

// The selection's first part is the root folder and the rest are the chosen names converted from
// bytes with nameFromNative; count includes the folder.
void ByteNamesTest::jobs()
{
    QFETCH(QString, job);
    QFETCH(QByteArray, prefix);
    QFETCH(QList<QByteArray>, chosen);
    QFETCH(Tree, after);
    QTemporaryDir dir;
    const QByteArray native = QFile::encodeName(dir.path());
    rawtree::make(native, mixedTree);
    const Tree before = rawtree::snapshot(native);

    LocalFileOperations files;
    LocalFolderReader reader;
    FileSelection selection;
    selection.parts = QStringList { root(dir) };
    for (const QByteArray &name : chosen)
        selection.parts.append(nameFromNative(name));
    selection.count = int(selection.parts.size());
    // Builds a fresh state and context on each call, so the dry run and the real run start from
    // the same selection; the tree job ignores the selection and walks the root with sub-folders
    // included.
    const auto run = [&](bool dryRun) {
        RenameContext context { &files, &reader };
        context.dryRun = dryRun;
        if (job == u"number") {
            SequentialRenameState state;
            state.selection = selection;
            state.prefix = nameFromNative(prefix);
            return renameInSequence(state, context);
        }
        if (job == u"lowercase") {
            LowercaseRenameState state;
            state.selection = selection;
            return renameSelectionToLowercase(state, context);
        }
        return renameFolderToLowercase(root(dir), true, context);
    };

    // The dry run must succeed and leave every byte of the tree as it was.
    const RenameReport planned = run(true);
    QVERIFY2(planned.succeeded(), qPrintable(renameFailureMessage(planned)));
    QCOMPARE(rawtree::snapshot(native), before);
    // The dry run lists the changes as a person can read them back.
    for (const RenamedEntry &change : planned.changes)
        QVERIFY(!displayName(change.from).contains(QChar::ReplacementCharacter));

    const RenameReport done = run(false);
    QVERIFY2(done.succeeded(), qPrintable(renameFailureMessage(done)));
    // The real run must change exactly as many entries as the plan counted, and the disk must then
    // match the row's tree.
    QCOMPARE(done.changed, planned.changed);
    QCOMPARE(rawtree::snapshot(native), after);
}

// The selection holds the name as a decoded QString, not its bytes. No other file in the folder
// decodes to the same string, so the job matches it to its file and lowercases it, while its
// recorded value, the old name, stays intact.
void ByteNamesTest::dialogNameFindsItsFile()
{
    QTemporaryDir dir;
    const QByteArray native = QFile::encodeName(dir.path());
    rawtree::make(native, { "Caf\xE9.GIF", "B.GIF" });
    LowercaseRenameState state;
    // What Qt's file dialog gives for the name: U+FFFD in place of the byte.
    state.selection.parts = QStringList { root(dir), QString::fromUtf8("Caf\xE9.GIF"), "B.GIF" };
    // Three parts: the folder and two names.
    state.selection.count = 3;
    LocalFileOperations files;
    LocalFolderReader reader;
    const RenameReport report = renameSelectionToLowercase(state, { &files, &reader });
    QVERIFY2(report.succeeded(), qPrintable(renameFailureMessage(report)));
    QCOMPARE(rawtree::snapshot(native),
        (Tree { { "caf\xE9.gif", "Caf\xE9.GIF" }, { "b.gif", "B.GIF" } }));
}

// Both files decode with QString::fromUtf8 to the same string, so the one chosen name matches two
// files. Dry run and real run alike must refuse with an Ambiguous problem and leave the tree
// untouched.
void ByteNamesTest::dialogNameShownAlikeIsRefused()
{
    QTemporaryDir dir;
    const QByteArray native = QFile::encodeName(dir.path());
    rawtree::make(native, { "A\xE9.TXT", "A\xFF.TXT" });
    const Tree before = rawtree::snapshot(native);
    LocalFileOperations files;
    LocalFolderReader reader;
    for (const bool dryRun : { true, false }) {
        SequentialRenameState state;
        state.selection.parts = QStringList { root(dir), QString::fromUtf8("A\xE9.TXT") };
        state.selection.count = 2;
        state.prefix = QStringLiteral("p");
        RenameContext context { &files, &reader };
        context.dryRun = dryRun;
        const RenameReport report = renameInSequence(state, context);
        QCOMPARE(report.outcome, RenameOutcome::Refused);
        QVERIFY(hasProblem(report, RenameProblem::Ambiguous));
        const QString message = renameFailureMessage(report);
        // The message must name both candidates, each with its undecodable byte written as a
        // lower-case hex escape, so a person can tell them apart.
        QVERIFY2(message.contains(QStringLiteral("A\\xe9.TXT"))
                && message.contains(QStringLiteral("A\\xff.TXT")),
            qPrintable(message));
        QCOMPARE(rawtree::snapshot(native), before);
    }
}

QTEST_GUILESS_MAIN(ByteNamesTest)
#include "tst_bytenames.moc"
