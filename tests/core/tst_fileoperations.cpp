/*
 * Exercises LocalFileOperations on real files in a fresh temporary folder for each test. It covers
 * renaming, existence and kind checks, reading, copying, creating and finishing work files, and
 * the replace and overwrite calls that put a work file in a page's place. init makes that folder
 * before every test, and m_root holds its path; the helpers in the anonymous namespace list
 * entries, read stat data and extended attributes, build an ACL value and bind a socket. A replace
 * test usually writes a work file, calls checkReplaceable, and then calls replaceFile,
 * replaceEntry or overwriteFile, sometimes passing an identity captured earlier so that a page
 * changed in between is left alone. Tests that need root, user attributes, ACLs or a mounted
 * second file system skip when these are not available.
 */
#include "core/fileoperations.h"

#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "smallfilesystem.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace quilvane;

namespace {
using testfiles::readFile;
using testfiles::writeFile;

// Lists every entry by name, hidden and system ones included but not dot and dot-dot, so a test
// can prove that nothing extra was left behind.
QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A failed stat leaves the structure zeroed, so a missing file compares as all zeros.
struct stat statOf(const QString &path)
{
    struct stat st = {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Every extended attribute of a file, by name.
QMap<QByteArray, QByteArray> attributesOf(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    QMap<QByteArray, QByteArray> found;
    // Uses fixed 4096-byte buffers. listxattr returns the length used or -1; qMax turns -1 into an
    // empty list, and names are separated by NUL bytes.
    QByteArray names(4096, 0);
    const ssize_t size = ::listxattr(native.constData(), names.data(), size_t(names.size()));
    for (const QByteArray &name : names.left(qMax<ssize_t>(size, 0)).split('\0')) {
        if (name.isEmpty())
            continue;
        // A failed getxattr likewise stores an empty value, not a garbage buffer.
        QByteArray value(4096, 0);
        const ssize_t length
            = ::getxattr(native.constData(), name.constData(), value.data(), size_t(value.size()));
        found.insert(name, value.left(qMax<ssize_t>(length, 0)));
    }
    return found;
}

// An access ACL as the kernel stores it: the owner, one named user, the group, the mask and
// others, each with read (4) and write (2) bits.
QByteArray accessAcl(uint namedUser)
{
    // Each entry is written field by field, a 2-byte tag, 2-byte permissions and a 4-byte id,
    // after a 4-byte version, all in host byte order.
    struct Entry
    {
        quint16 tag;
        quint16 permissions;
        quint32 id;
    };
    // Only the named-user entry carries a real id; the other four hold 0xFFFFFFFF.
    const Entry entries[] = { { 0x01, 6, 0xFFFFFFFF }, { 0x02, 6, namedUser },
        { 0x04, 4, 0xFFFFFFFF }, { 0x10, 6, 0xFFFFFFFF }, { 0x20, 4, 0xFFFFFFFF } };
    QByteArray acl;
    const quint32 version = 2;
    acl.append(reinterpret_cast<const char *>(&version), sizeof version);
    for (const Entry &entry : entries) {
        acl.append(reinterpret_cast<const char *>(&entry.tag), 2);
        acl.append(reinterpret_cast<const char *>(&entry.permissions), 2);
        acl.append(reinterpret_cast<const char *>(&entry.id), 4);
    }
    return acl;
}

// A bound Unix socket at path (closed again: the entry stays).
bool makeSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // The path plus its terminating zero must fit sun_path, hence the >= test; a failed socket
    // call also ends here.
    if (fd < 0 || size_t(native.size()) >= sizeof address.sun_path)
        return false;
    // address was zero-initialised, so the copied path stays NUL-terminated.
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    // Binding is what creates the socket entry in the folder; closing the descriptor afterwards
    // leaves that entry in place.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}
} // namespace

// Each test slot gets a fresh folder from init, and each _data slot feeds its rows to the slot of
// the same name.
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
    void onlyOrdinaryFilesAreRead_data();
    void onlyOrdinaryFilesAreRead();
    void replaceIsAtomicAndKeepsPermissions();
    void replaceKeepsWhatTheFileIs_data();
    void replaceKeepsWhatTheFileIs();
    void replaceFollowsLinks_data();
    void replaceFollowsLinks();
    void replaceTakesARelativeName();
    void replaceLeavesAChangedFileAlone_data();
    void replaceLeavesAChangedFileAlone();
    void aLinkIsReplacedAsAName_data();
    void aLinkIsReplacedAsAName();
    void overwriteReachesEveryHardLink();
    void copyNeverReplaces();
    void workFileRoundTrip();
    void workFilesAreNew();
    void writeFailureSaysWhy();
    void deleteIfExists();

private:
    // Replaced in init, so every test starts in an empty folder and the previous one is removed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Always ends in '/', so tests append bare names.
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
    // A plain rename(2) would replace the target in the file-onto-file and
    // folder-onto-empty-folder rows, so these rows show that renameFile refuses on its own.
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
    // The error names the source that could not be moved.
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
    // Names that differ only in letter case must still rename, not be refused as an existing
    // target.
    QVERIFY(m_files.renameFile(m_root + "Index.HTM", m_root + "index.htm"));
    QVERIFY(m_files.renameFile(m_root + "Folder", m_root + "folder"));
    QCOMPARE(entries(m_root), (QStringList { "folder", "index.htm" }));
    QCOMPARE(readFile(m_root + "index.htm"), QByteArray("page"));
}

void FileOperationsTest::renameToItselfSucceeds()
{
    writeFile(m_root + "same.txt", "x");
    // Renaming to the same name succeeds only when the entry exists, as the missing.txt case
    // shows.
    QVERIFY(m_files.renameFile(m_root + "same.txt", m_root + "same.txt"));
    QCOMPARE(entries(m_root), QStringList { "same.txt" });
    QVERIFY(!m_files.renameFile(m_root + "missing.txt", m_root + "missing.txt"));
}

void FileOperationsTest::renameMovesALinkNotItsTarget()
{
    // Makes "Dangling" a link to a name that does not exist.
    QVERIFY(QFile::link(m_root + "nowhere", m_root + "Dangling"));
    // entryExists sees the link itself, while fileExists follows it and finds nothing.
    QVERIFY(m_files.entryExists(m_root + "Dangling"));
    QVERIFY(!m_files.fileExists(m_root + "Dangling"));
    QVERIFY(m_files.renameFile(m_root + "Dangling", m_root + "dangling"));
    // The link was moved as a link, and it still names the same missing target.
    QCOMPARE(QFile::symLinkTarget(m_root + "dangling"), m_root + "nowhere");
}

void FileOperationsTest::existenceIsExact()
{
    // Names are taken literally: wildcards and another letter case find nothing, and a folder is
    // an entry but not a file.
    writeFile(m_root + "a.gif", "x");
    QVERIFY(QDir().mkdir(m_root + "folder.gif"));
    QVERIFY(m_files.fileExists(m_root + "a.gif"));
    QVERIFY(!m_files.fileExists(m_root + "*.gif"));
    QVERIFY(!m_files.fileExists(m_root + "?.gif"));
    QVERIFY(!m_files.fileExists(m_root + "A.GIF"));
    QVERIFY(!m_files.fileExists(m_root + "folder.gif"));
    QVERIFY(m_files.entryExists(m_root + "folder.gif"));
    QCOMPARE(m_files.fileLength(m_root + "a.gif"), 1);
    // fileLength gives -1 for a missing file and the byte count otherwise.
    QCOMPARE(m_files.fileLength(m_root + "none.gif"), -1);
}

void FileOperationsTest::onlyOrdinaryFilesAreRead_data()
{
    QTest::addColumn<QString>("kind"); // how the entry is made
    QTest::addColumn<int>("expected");
    QTest::newRow("folder") << "folder" << int(FileKind::Directory);
    QTest::newRow("FIFO without a writer") << "fifo" << int(FileKind::Fifo);
    QTest::newRow("socket") << "socket" << int(FileKind::Socket);
    QTest::newRow("character device") << "device" << int(FileKind::CharacterDevice);
    // The link row expects the kind of the FIFO it names, so status looks through links.
    QTest::newRow("link to a FIFO") << "link" << int(FileKind::Fifo);
}

// Reading a FIFO would wait for a writer for ever: anything but an ordinary file is refused at
// once, with a message naming it, and is not copied either.
void FileOperationsTest::onlyOrdinaryFilesAreRead()
{
    QFETCH(QString, kind);
    QFETCH(int, expected);
    QString path = m_root + "page.htm";
    const QByteArray native = QFile::encodeName(path);
    if (kind == u"folder")
        QVERIFY(QDir().mkdir(path));
    else if (kind == u"fifo")
        QCOMPARE(::mkfifo(native.constData(), 0644), 0);
    else if (kind == u"socket")
        QVERIFY(makeSocket(path));
    else if (kind == u"device")
        path = QStringLiteral("/dev/null");
    else {
        QCOMPARE(::mkfifo(QFile::encodeName(m_root + "pipe").constData(), 0644), 0);
        QVERIFY(QFile::link(m_root + "pipe", path));
    }

    QCOMPARE(int(m_files.status(path).kind), expected);
    QString error;
    FileIdentity identity;
    QVERIFY(!m_files.openForReading(path, &error, &identity));
    // The message names both the path and its kind through fileKindName.
    QVERIFY2(error.contains(path) && error.contains(fileKindName(FileKind(expected))),
        qPrintable(error));
    // A refused open leaves the identity invalid, so it cannot later vouch for a replace.
    QVERIFY(!identity.isValid());
    QVERIFY(!m_files.copyFile(path, m_root + "copy.htm", &error));
    QVERIFY(!m_files.entryExists(m_root + "copy.htm"));
    // checkReplaceable refuses the same entries before any replacement is tried.
    QVERIFY(!m_files.checkReplaceable(path, &error));
    QVERIFY2(error.contains(path), qPrintable(error));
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
    // The mask 0x7077 compares the owner, group and other bits of QFile::Permissions. It drops the
    // user bits, which depend on who runs the test.
    QCOMPARE(QFile::permissions(page) & 0x7077, permissions & 0x7077);
    // The work file is gone, consumed by the replace.
    QCOMPARE(entries(m_root), QStringList { "page.htm" });

    // A missing source leaves the page as it was.
    QString error;
    // This second call finds no work file, since the first call consumed it.
    QVERIFY(!m_files.replaceFile(work, page, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readFile(page), QByteArray("new"));
}

void FileOperationsTest::replaceKeepsWhatTheFileIs_data()
{
    QTest::addColumn<uint>("mode");
    QTest::addColumn<int>("owner"); // -1: the running user's
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("attribute"); // an extended attribute of the user's
    QTest::addColumn<bool>("acl"); // an access ACL naming another user

    QTest::newRow("read-only page stays read-only") << 0444u << -1 << -1 << false << false;
    QTest::newRow("private page") << 0600u << -1 << -1 << false << false;
    QTest::newRow("set-group-ID page with an extended attribute")
        << 02664u << -1 << -1 << true << false;
    QTest::newRow("page with an access ACL") << 0640u << -1 << -1 << false << true;
    QTest::newRow("another user's page (as root)") << 0644u << 12345 << 23456 << true << false;
    QTest::newRow("another user's set-group-ID page (as root)")
        << 02640u << 12345 << 23456 << false << true;
}

// The new content takes the page's place, and the page stays what it was: owner, group,
// permissions bit for bit, extended attributes and ACL.
void FileOperationsTest::replaceKeepsWhatTheFileIs()
{
    QFETCH(uint, mode);
    QFETCH(int, owner);
    QFETCH(int, group);
    QFETCH(bool, attribute);
    QFETCH(bool, acl);
    // Rows with an owner need root to chown, so other users skip them.
    if (owner >= 0 && ::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    const QString page = m_root + "page.htm";
    const QString work = m_root + "tempokhtm.htm";
    const QByteArray native = QFile::encodeName(page);
    writeFile(page, "old");
    if (owner >= 0)
        QCOMPARE(::chown(native.constData(), uid_t(owner), gid_t(group)), 0);
    // Stores the four bytes "site" under a user attribute, which replaceFile must carry over to
    // the new content.
    if (attribute && ::setxattr(native.constData(), "user.origin", "site", 4, 0) != 0)
        QSKIP("this file system keeps no extended attributes of users");
    if (acl) {
        // The ACL names user 4242 as well as the usual entries.
        const QByteArray value = accessAcl(4242);
        if (::setxattr(native.constData(), "system.posix_acl_access", value.constData(),
                size_t(value.size()), 0)
            != 0)
            QSKIP("this file system keeps no ACLs");
    }
    // The mode is set after chown and the attributes, so the mode recorded in before is exactly
    // the row's.
    QCOMPARE(::chmod(native.constData(), mode_t(mode)), 0);
    const struct stat before = statOf(page);
    // attributesOf is read again afterwards and must match this map exactly.
    const auto attributes = attributesOf(page);
    QCOMPARE(attributes.contains("user.origin"), attribute);
    QCOMPARE(attributes.contains("system.posix_acl_access"), acl);
    auto out = m_files.createFile(work);
    QVERIFY(out);
    out->write("new");
    QVERIFY(m_files.finishFile(*out, true));

    QString error;
    QVERIFY2(m_files.checkReplaceable(page, &error), qPrintable(error));
    QVERIFY2(m_files.replaceFile(work, page, &error), qPrintable(error));

    const struct stat after = statOf(page);
    QCOMPARE(readFile(page), QByteArray("new"));
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    // 07777 includes the set-ID and sticky bits as well as the permissions.
    QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
    QCOMPARE(attributesOf(page), attributes);
    QCOMPARE(entries(m_root), QStringList { "page.htm" });
}

void FileOperationsTest::replaceFollowsLinks_data()
{
    QTest::addColumn<QString>("target"); // where the link points, relative to the page folder
    QTest::addColumn<bool>("otherFileSystem");
    QTest::newRow("link inside the folder") << "real.htm" << false;
    QTest::newRow("link outside the folder") << "../elsewhere/real.htm" << false;
    QTest::newRow("link onto another file system") << "../mounted/real.htm" << true;
}

// A page that is a symbolic link stays one: the file it names gets the new content.
void FileOperationsTest::replaceFollowsLinks()
{
    QFETCH(QString, target);
    QFETCH(bool, otherFileSystem);
    const QString web = m_root + "web/";
    QVERIFY(QDir().mkpath(web));
    QVERIFY(QDir().mkpath(m_root + "elsewhere"));
    QVERIFY(QDir().mkpath(m_root + "mounted"));
    std::unique_ptr<SmallFileSystem> mounted;
    if (otherFileSystem) {
        mounted = std::make_unique<SmallFileSystem>(m_root + "mounted", 1 << 20);
        if (!mounted->isMounted())
            QSKIP(qPrintable(mounted->why()));
    }
    // cleanPath resolves "..", so "../elsewhere/real.htm" becomes m_root + "elsewhere/real.htm".
    const QString real = QDir::cleanPath(web + target);
    writeFile(real, "old");
    // The linked file is not writable by its owner; the replace must still give it new content and
    // keep these bits.
    QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::ReadGroup));
    const QString page = web + "index.htm";
    // The link holds the relative target, so it resolves from the web folder.
    QCOMPARE(
        ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(page).constData()), 0);
    FileIdentity identity;
    // The identity is taken through the link before the replace, as a reader of the page would
    // take it.
    QVERIFY(m_files.openForReading(page, nullptr, &identity));
    const QString work = web + "tempokhtm.htm";
    auto out = m_files.createFile(work);
    QVERIFY(out);
    out->write("new");
    QVERIFY(m_files.finishFile(*out, true));

    QString error;
    QVERIFY2(m_files.checkReplaceable(page, &error), qPrintable(error));
    QVERIFY2(m_files.replaceFile(work, page, &error, &identity), qPrintable(error));

    // The page is still a link to the same file.
    QCOMPARE(QFileInfo(page).symLinkTarget(), real);
    QCOMPARE(readFile(page), QByteArray("new"));
    QCOMPARE(QFile::permissions(real) & 0x7077, QFile::ReadOwner | QFile::ReadGroup);
    QVERIFY(!m_files.entryExists(work));
    // Nothing else is left beside the page or beside the file it names.
    QCOMPARE(entries(web).size(), target.contains(u'/') ? 1 : 2);
    QCOMPARE(entries(QFileInfo(real).absolutePath()).size(), target.contains(u'/') ? 1 : 2);
}

// A name without a folder lies in the working folder, which must be found writable.
void FileOperationsTest::replaceTakesARelativeName()
{
    writeFile(m_root + "page.htm", "old");
    writeFile(m_root + "work.htm", "new");
    const QString before = QDir::currentPath();
    // Relative names resolve against the current folder, so the test moves there.
    QVERIFY(QDir::setCurrent(m_root));
    QString error;
    const bool replaceable = m_files.checkReplaceable("page.htm", &error);
    const bool replaced = replaceable && m_files.replaceFile("work.htm", "page.htm", &error);
    // The old folder is restored before any QVERIFY can return, so a failure does not leave later
    // tests working in a removed folder.
    QDir::setCurrent(before);
    QVERIFY2(replaceable && replaced, qPrintable(error));
    QCOMPARE(readFile(m_root + "page.htm"), QByteArray("new"));
    QCOMPARE(entries(m_root), QStringList { "page.htm" });
}

void FileOperationsTest::replaceLeavesAChangedFileAlone_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("text added") << "append";
    QTest::newRow("saved as a new file by an editor") << "save";
    QTest::newRow("same size, written later") << "rewrite";
}

// A page edited after it was read keeps the edit: the work file does not take its place.
void FileOperationsTest::replaceLeavesAChangedFileAlone()
{
    QFETCH(QString, edit);
    const QString page = m_root + "page.htm";
    const QString work = m_root + "tempokhtm.htm";
    writeFile(page, "<body>old");
    FileIdentity identity;
    // The identity records the page while it still holds "<body>old".
    QVERIFY(m_files.openForReading(page, nullptr, &identity));
    QVERIFY(identity.isValid());
    writeFile(work, "<body background=\"a.gif\" >old");
    QByteArray edited = "<body>new";
    if (edit == u"append") {
        QFile file(page);
        QVERIFY(file.open(QIODevice::Append));
        file.write("!");
        edited = "<body>old!";
    } else if (edit == u"save") {
        // An editor-style save renames a new file over the page, so the page becomes a different
        // file with the edited text.
        writeFile(m_root + "page.htm~", edited);
        QVERIFY(::rename(QFile::encodeName(m_root + "page.htm~").constData(),
                    QFile::encodeName(page).constData())
            == 0);
    } else {
        // "<body>new" has the same nine bytes as "<body>old", so the size alone cannot reveal the
        // change.
        writeFile(page, edited);
        // UTIME_OMIT keeps the access time. The modification time moves five seconds ahead, so it
        // cannot match the time of the first write.
        const timespec later[2] = { { 0, UTIME_OMIT }, { time(nullptr) + 5, 0 } };
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(page).constData(), later, 0), 0);
    }

    QString error;
    QVERIFY(!m_files.replaceFile(work, page, &error, &identity));
    QVERIFY2(error.contains(page), qPrintable(error));
    QCOMPARE(readFile(page), edited);
    // The refused work file stays for the caller to deal with.
    QVERIFY(m_files.entryExists(work));
}

void FileOperationsTest::aLinkIsReplacedAsAName_data()
{
    QTest::addColumn<bool>("linkGoesBack"); // source: a link (else a new file); target: a file
    QTest::addColumn<bool>("entry"); // replaceEntry; else replaceFile
    QTest::addColumn<bool>("otherFileSystem"); // target on another file system than source
    QTest::addColumn<bool>("swapped"); // target is another link by the time it is replaced
    QTest::newRow("a new file over a link") << false << true << false << false;
    QTest::newRow("a new file over a link, across file systems") << false << true << true << false;
    QTest::newRow("a link back over a file") << true << true << false << false;
    QTest::newRow("a link back over a file, across file systems") << true << true << true << false;
    QTest::newRow("a link back over a file through replaceFile") << true << false << false << false;
    QTest::newRow("a link swapped for another meanwhile") << false << true << false << true;
}

// What a link names (someone else's file) is never read, written or given other permissions
// when a file takes the link's place or a link goes back in place of a file.
void FileOperationsTest::aLinkIsReplacedAsAName()
{
    QFETCH(bool, linkGoesBack);
    QFETCH(bool, entry);
    QFETCH(bool, otherFileSystem);
    QFETCH(bool, swapped);
    QVERIFY(QDir().mkpath(m_root + "web"));
    QVERIFY(QDir().mkpath(m_root + "mounted"));
    std::unique_ptr<SmallFileSystem> mounted;
    if (otherFileSystem) {
        mounted = std::make_unique<SmallFileSystem>(m_root + "mounted", 1 << 20);
        if (!mounted->isMounted())
            QSKIP(qPrintable(mounted->why()));
    }
    // Stands for a file the page may link to; its content, mode and modification time must survive
    // every row.
    const QString secret = m_root + "secret";
    writeFile(secret, "someone else's");
    QVERIFY(::chmod(QFile::encodeName(secret).constData(), 0600) == 0);
    const struct stat secretBefore = statOf(secret);
    const QString source = m_root + "web/.staged";
    // The mounted row puts the target on the other file system, so the move cannot be a simple
    // rename within one file system.
    const QString target = m_root + (otherFileSystem ? "mounted/index.gif" : "web/index.gif");
    const auto makeLink = [&](const QString &path, const QString &to) {
        return ::symlink(QFile::encodeName(to).constData(), QFile::encodeName(path).constData())
            == 0;
    };
    if (linkGoesBack) {
        QVERIFY(makeLink(source, secret));
        writeFile(target, "new image");
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0644) == 0);
    } else {
        writeFile(source, "new image");
        QVERIFY(makeLink(target, secret));
    }
    // The target is identified before the swap, so in the swapped row replaceEntry meets an entry
    // that no longer matches.
    const EntryIdentity expected = m_files.identifyEntry(target);
    if (swapped) {
        QVERIFY(QFile::remove(target));
        // The new link points to a name that was never made.
        QVERIFY(makeLink(target, m_root + "elsewhere"));
    }

    QString error;
    const bool done = entry ? m_files.replaceEntry(source, target, &error, &expected)
                            : m_files.replaceFile(source, target, &error);
    const struct stat secretAfter = statOf(secret);
    QCOMPARE(readFile(secret), QByteArray("someone else's"));
    QCOMPARE(secretAfter.st_mode, secretBefore.st_mode);
    // Comparing the nanoseconds of the modification time catches a write that keeps the content.
    QCOMPARE(secretAfter.st_mtim.tv_nsec, secretBefore.st_mtim.tv_nsec);
    if (swapped) {
        QVERIFY(!done);
        QVERIFY2(error.contains(target), qPrintable(error));
        // In the swapped row, the foreign link is left as it was and the source is kept.
        QCOMPARE(QFileInfo(target).symLinkTarget(), m_root + "elsewhere");
        QVERIFY(m_files.entryExists(source));
        return;
    }
    QVERIFY2(done, qPrintable(error));
    if (linkGoesBack) {
        QCOMPARE(QFileInfo(target).symLinkTarget(), secret);
    } else {
        QVERIFY(!QFileInfo(target).isSymLink());
        QCOMPARE(readFile(target), QByteArray("new image"));
        // The umask can only be read by setting it, so it is restored at once.
        const mode_t mask = ::umask(022);
        ::umask(mask);
        // The new file gets the usual creation mode, not the linked file's 0600: with a umask of
        // 022, 0666 & ~022 gives 0644.
        QCOMPARE(statOf(target).st_mode & 07777, 0666 & ~mask);
    }
    QVERIFY(!m_files.entryExists(source));
    // Only the target remains in its folder, whether that is web or mounted.
    QCOMPARE(entries(QFileInfo(target).path()), QStringList { "index.gif" });
}

void FileOperationsTest::overwriteReachesEveryHardLink()
{
    const QString page = m_root + "page.htm";
    const QString link = m_root + "copy.htm";
    // The old content is longer than "new", so the test also proves that the file is cut to the
    // new length.
    writeFile(page, "a longer old page");
    QVERIFY(QFile::setPermissions(page, QFile::ReadOwner | QFile::WriteOwner));
    // A second hard link to the page, which must see the new content too.
    QCOMPARE(::link(QFile::encodeName(page).constData(), QFile::encodeName(link).constData()), 0);
    writeFile(m_root + "work.htm", "new");
    const ino_t inode = statOf(page).st_ino;

    QString error;
    QVERIFY2(m_files.checkReplaceable(page, &error), qPrintable(error));
    QVERIFY2(m_files.overwriteFile(m_root + "work.htm", page, &error), qPrintable(error));

    QCOMPARE(readFile(page), QByteArray("new"));
    QCOMPARE(readFile(link), QByteArray("new"));
    // The same inode with two links shows the page was written in place, not replaced by a new
    // file.
    QCOMPARE(statOf(page).st_ino, inode);
    QCOMPARE(statOf(page).st_nlink, nlink_t(2));
    QCOMPARE(QFile::permissions(page) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
}

void FileOperationsTest::copyNeverReplaces()
{
    writeFile(m_root + "image.gif", "GIF89a-new");
    writeFile(m_root + "bj2000.gif", "made after the checks");
    QString error;
    // The target already exists, so copyFile must refuse, name it, and leave its content alone.
    QVERIFY(!m_files.copyFile(m_root + "image.gif", m_root + "bj2000.gif", &error));
    QVERIFY2(error.contains(m_root + "bj2000.gif"), qPrintable(error));
    QCOMPARE(readFile(m_root + "bj2000.gif"), QByteArray("made after the checks"));
    QVERIFY(m_files.copyFile(m_root + "image.gif", m_root + "copy.gif"));
    QCOMPARE(readFile(m_root + "copy.gif"), QByteArray("GIF89a-new"));
    // A missing source fails, and the listing that follows shows it left no partial target behind.
    QVERIFY(!m_files.copyFile(m_root + "missing.gif", m_root + "other.gif"));
    QCOMPARE(entries(m_root), (QStringList { "bj2000.gif", "copy.gif", "image.gif" }));
}

void FileOperationsTest::workFileRoundTrip()
{
    auto file = m_files.createFile(m_root + "work.htm");
    QVERIFY(file);
    // The line ending is written as given, so the byte check can show it came back unchanged.
    file->write("line\r\n");
    QVERIFY(m_files.finishFile(*file, true));
    QVERIFY(m_files.syncFileSystem(m_root));
    QVERIFY(m_files.syncDirectory(m_root));
    // A flush that cannot be made says which and why.
    for (const bool whole : { true, false }) {
        QString why;
        const QString gone = m_root + "gone";
        // For a missing path, both sync calls fail and report the path together with the system's
        // text for ENOENT.
        QVERIFY(!(whole ? m_files.syncFileSystem(gone, &why) : m_files.syncDirectory(gone, &why)));
        QVERIFY2(why.contains(gone) && why.contains(systemErrorText(ENOENT)), qPrintable(why));
    }
    QCOMPARE(readFile(m_root + "work.htm"), QByteArray("line\r\n"));
    auto reader = m_files.openForReading(m_root + "work.htm");
    QVERIFY(reader);
    QCOMPARE(reader->readAll(), QByteArray("line\r\n"));
    // "line\r\n" is six bytes, so after readAll the reader stands at its end.
    QCOMPARE(reader->size(), 6);
    QVERIFY(reader->atEnd());
    // Seeking back to byte 2 makes the rest, "ne\r\n", readable again.
    QVERIFY(reader->seek(2));
    QCOMPARE(reader->readAll(), QByteArray("ne\r\n"));
    QString error;
    QVERIFY(!m_files.openForReading(m_root + "none.htm", &error));
    QVERIFY(error.contains("none.htm"));
}

void FileOperationsTest::workFilesAreNew()
{
    // A file that appeared under a work file's name after the checks is never written over.
    writeFile(m_root + "tempweb.htm", "made after the checks");
    QString error;
    // createFile refuses an existing name, and the message names the path and the system's text
    // for EEXIST.
    QVERIFY(!m_files.createFile(m_root + "tempweb.htm", &error));
    QVERIFY2(error.contains(m_root + "tempweb.htm") && error.contains(systemErrorText(EEXIST)),
        qPrintable(error));
    QCOMPARE(readFile(m_root + "tempweb.htm"), QByteArray("made after the checks"));
    // Nor through a link of the same name.
    QVERIFY(QFile::link(m_root + "elsewhere.htm", m_root + "tempokhtm.htm"));
    QVERIFY(!m_files.createFile(m_root + "tempokhtm.htm", &error));
    // Creating the work file through the link must not create the file it names.
    QVERIFY(!m_files.entryExists(m_root + "elsewhere.htm"));
    // A new work file shows its content to its owner only, until it replaces a page.
    QVERIFY(m_files.createFile(m_root + "tempweb1.htm"));
    // The mode is 0600 whatever the umask, so no one else can read the new file.
    QCOMPARE(statOf(m_root + "tempweb1.htm").st_mode & 0777, mode_t(0600));
}

// A full disk is told in the system's own words, with the file's name.
void FileOperationsTest::writeFailureSaysWhy()
{
    // Writing fails once this small mounted file system is full, without filling the disk the
    // tests run on.
    SmallFileSystem small(m_root + "small", 64 * 1024);
    if (!small.isMounted())
        QSKIP(qPrintable(small.why()));
    const QString path = m_root + "small/tempweb.htm";
    auto out = m_files.createFile(path);
    QVERIFY(out);
    const QByteArray block(4096, 'x');
    bool failed = false;
    // Writes 64 blocks of 4096 bytes, 256 KiB in all, which is four times the 64 * 1024 given to
    // SmallFileSystem; the loop stops at the first short write.
    for (int i = 0; i < 64 && !failed; ++i)
        failed = out->write(block) != block.size();
    QString error;
    // The full disk may show at a write or only when finishFile flushes. Either way finishFile
    // must fail.
    QVERIFY(failed || !m_files.finishFile(*out, false, &error));
    if (failed) {
        QCOMPARE(out->errorString(), systemErrorText(ENOSPC));
        QVERIFY(!m_files.finishFile(*out, false, &error));
    }
    QVERIFY2(error.contains(path) && error.contains(systemErrorText(ENOSPC)), qPrintable(error));
}

void FileOperationsTest::deleteIfExists()
{
    writeFile(m_root + "tempgif.htm", "x");
    QVERIFY(QDir().mkdir(m_root + "tempjpg.htm"));
    QVERIFY(quilvane::deleteIfExists(m_files, m_root + "tempgif.htm"));
    // A name that is absent counts as deleted.
    QVERIFY(quilvane::deleteIfExists(m_files, m_root + "absent.htm"));
    // A folder under a work file's name is not a work file.
    QVERIFY(quilvane::deleteIfExists(m_files, m_root + "tempjpg.htm"));
    // The folder under a work file's name is left in place, though the call still returned true.
    QCOMPARE(entries(m_root), QStringList { "tempjpg.htm" });
}

QTEST_GUILESS_MAIN(FileOperationsTest)
#include "tst_fileoperations.moc"
