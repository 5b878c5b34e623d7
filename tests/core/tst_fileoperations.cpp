#include "core/fileoperations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace quilvane;

namespace {
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}
} // namespace

class FileOperationsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void renameNeverReplaces_data();
    void renameNeverReplaces();
    void renameChangesLetterCase();
    void renameToItselfSucceeds();
    void renameMovesALinkNotItsTarget();
    void existenceIsExact();
    void readOnlyPageMadeWritable();
    void replaceIsAtomicAndKeepsPermissions();
    void copyReplacesTarget();
    void workFileRoundTrip();
    void deleteIfExists();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
    LocalFileOperations m_files;
};

void FileOperationsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_root = m_dir->path() + QLatin1Char('/');
}

void FileOperationsTest::renameNeverReplaces_data()
{
    QTest::addColumn<bool>("sourceIsFolder");
    QTest::addColumn<bool>("targetIsFolder");
    QTest::newRow("file onto file") << false << false;
    QTest::newRow("file onto folder") << false << true;
    QTest::newRow("folder onto file") << true << false;
    QTest::newRow("folder onto empty folder") << true << true;
}

void FileOperationsTest::renameNeverReplaces()
{
    QFETCH(bool, sourceIsFolder);
    QFETCH(bool, targetIsFolder);
    const QString from = m_root + "from";
    const QString to = m_root + "to";
    if (sourceIsFolder)
        QVERIFY(QDir().mkdir(from));
    else
        writeFile(from, "source");
    if (targetIsFolder)
        QVERIFY(QDir().mkdir(to));
    else
        writeFile(to, "target");

    QString error;
    QVERIFY(!m_files.renameFile(from, to, &error));
    QVERIFY(error.contains("from"));
    // Both entries stay as they were.
    QCOMPARE(entries(m_root), (QStringList { "from", "to" }));
    if (!targetIsFolder)
        QCOMPARE(readFile(to), QByteArray("target"));
    if (!sourceIsFolder)
        QCOMPARE(readFile(from), QByteArray("source"));
}

void FileOperationsTest::renameChangesLetterCase()
{
    writeFile(m_root + "Index.HTM", "page");
    QVERIFY(QDir().mkdir(m_root + "Folder"));
    QVERIFY(m_files.renameFile(m_root + "Index.HTM", m_root + "index.htm"));
    QVERIFY(m_files.renameFile(m_root + "Folder", m_root + "folder"));
    QCOMPARE(entries(m_root), (QStringList { "folder", "index.htm" }));
    QCOMPARE(readFile(m_root + "index.htm"), QByteArray("page"));
}

void FileOperationsTest::renameToItselfSucceeds()
{
    writeFile(m_root + "same.txt", "x");
    QVERIFY(m_files.renameFile(m_root + "same.txt", m_root + "same.txt"));
    QCOMPARE(entries(m_root), QStringList { "same.txt" });
    QVERIFY(!m_files.renameFile(m_root + "missing.txt", m_root + "missing.txt"));
}

void FileOperationsTest::renameMovesALinkNotItsTarget()
{
    QVERIFY(QFile::link(m_root + "nowhere", m_root + "Dangling"));
    QVERIFY(m_files.entryExists(m_root + "Dangling"));
    QVERIFY(!m_files.fileExists(m_root + "Dangling"));
    QVERIFY(m_files.renameFile(m_root + "Dangling", m_root + "dangling"));
    QCOMPARE(QFile::symLinkTarget(m_root + "dangling"), m_root + "nowhere");
}

void FileOperationsTest::existenceIsExact()
{
    writeFile(m_root + "a.gif", "x");
    QVERIFY(QDir().mkdir(m_root + "folder.gif"));
    QVERIFY(m_files.fileExists(m_root + "a.gif"));
    QVERIFY(!m_files.fileExists(m_root + "*.gif"));
    QVERIFY(!m_files.fileExists(m_root + "?.gif"));
    QVERIFY(!m_files.fileExists(m_root + "A.GIF"));
    QVERIFY(!m_files.fileExists(m_root + "folder.gif"));
    QVERIFY(m_files.entryExists(m_root + "folder.gif"));
    QCOMPARE(m_files.fileLength(m_root + "a.gif"), 1);
    QCOMPARE(m_files.fileLength(m_root + "none.gif"), -1);
}

void FileOperationsTest::readOnlyPageMadeWritable()
{
    const QString page = m_root + "page.htm";
    writeFile(page, "<body>");
    QVERIFY(QFile::setPermissions(page, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(m_files.resetAttributes(page));
    QVERIFY(QFile::permissions(page) & QFile::WriteOwner);
    QVERIFY(QFile::permissions(page) & QFile::ReadOther);
    QVERIFY(!m_files.resetAttributes(m_root + "missing.htm"));
}

void FileOperationsTest::replaceIsAtomicAndKeepsPermissions()
{
    const QString page = m_root + "page.htm";
    const QString work = m_root + "tempokhtm.htm";
    writeFile(page, "old");
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(page, permissions));
    writeFile(work, "new");
    QVERIFY(m_files.replaceFile(work, page));
    QCOMPARE(readFile(page), QByteArray("new"));
    QCOMPARE(QFile::permissions(page) & 0x7077, permissions & 0x7077);
    QCOMPARE(entries(m_root), QStringList { "page.htm" });

    // A missing source leaves the page as it was.
    QString error;
    QVERIFY(!m_files.replaceFile(work, page, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readFile(page), QByteArray("new"));
}

void FileOperationsTest::copyReplacesTarget()
{
    writeFile(m_root + "image.gif", "GIF89a-new");
    writeFile(m_root + "bj2000.gif", "GIF89a-old-and-longer");
    QVERIFY(m_files.copyFile(m_root + "image.gif", m_root + "bj2000.gif"));
    QCOMPARE(readFile(m_root + "bj2000.gif"), QByteArray("GIF89a-new"));
    QVERIFY(!m_files.copyFile(m_root + "missing.gif", m_root + "bj2000.gif"));
    QCOMPARE(readFile(m_root + "bj2000.gif"), QByteArray("GIF89a-new"));
    QCOMPARE(entries(m_root), (QStringList { "bj2000.gif", "image.gif" }));
}

void FileOperationsTest::workFileRoundTrip()
{
    auto file = m_files.createFile(m_root + "work.htm");
    QVERIFY(file);
    file->write("line\r\n");
    QVERIFY(m_files.finishFile(*file, true));
    QVERIFY(m_files.syncFileSystem(m_root));
    QVERIFY(m_files.syncDirectory(m_root));
    QCOMPARE(readFile(m_root + "work.htm"), QByteArray("line\r\n"));
    auto reader = m_files.openForReading(m_root + "work.htm");
    QVERIFY(reader);
    QCOMPARE(reader->readAll(), QByteArray("line\r\n"));
    QString error;
    QVERIFY(!m_files.openForReading(m_root + "none.htm", &error));
    QVERIFY(error.contains("none.htm"));
}

void FileOperationsTest::deleteIfExists()
{
    writeFile(m_root + "tempgif.htm", "x");
    QVERIFY(QDir().mkdir(m_root + "tempjpg.htm"));
    QVERIFY(quilvane::deleteIfExists(m_files, m_root + "tempgif.htm"));
    QVERIFY(quilvane::deleteIfExists(m_files, m_root + "absent.htm"));
    // A folder under a work file's name is not a work file.
    QVERIFY(quilvane::deleteIfExists(m_files, m_root + "tempjpg.htm"));
    QCOMPARE(entries(m_root), QStringList { "tempjpg.htm" });
}

QTEST_GUILESS_MAIN(FileOperationsTest)
#include "tst_fileoperations.moc"
