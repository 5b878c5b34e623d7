/*
 * Checks each translation catalogue against the current sources by copying it into a scratch
 * folder, letting lupdate update that copy from the source tree, and then parsing the result.
 * complete_data names the catalogues, and complete runs lupdate and judges every entry.
 * readCatalogue turns the XML into entries, and markers gives the place markers that a source and
 * its translation must share. The catalogue in the translations folder is never handed to lupdate,
 * so the test leaves it unchanged.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// The translation catalogues against the sources as they are now: lupdate, run over a copy of
// each catalogue, finds every text the code translates. None may be new (untranslated), none
// vanished from the code, and each translation keeps its source's place markers.
class CataloguesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void complete_data();
    void complete();
};

namespace {
// One message as read back, with the context name it appeared under.
struct Entry
{
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete", or empty when finished
};

// Reads the catalogue in document order and returns an empty list if the file cannot be opened,
// which complete then rejects. The context comes from the last name element seen, so each message
// takes the one that encloses it.
QList<Entry> readCatalogue(const QString &path)
{
    QList<Entry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    QString context;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // Each message starts from a fresh entry, so a source left over from the previous
            // message cannot carry into it.
            entry = Entry { context, QString(), QString(), QString() };
        } else if (xml.name() == u"source") {
            entry.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            // IncludeChildElements gathers the text of child elements, such as plural forms,
            // rather than stopping with an error at them.
            entry.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // Entries are stored at their translation element, so a message that has none is never
            // checked.
            entries.append(entry);
        }
    }
    return entries;
}

// Gives the distinct markers in sorted order, so their order and repetition do not matter: "%2 of
// %1, %1" and "%1 %2" both give %1, %2.
QStringList markers(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%(\\d+|n)"));
    QStringList found;
    for (const QRegularExpressionMatch &match : marker.globalMatch(text))
        found.append(match.captured());
    found.sort();
    found.removeDuplicates();
    return found;
}
} // namespace

void CataloguesTest::complete_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("Simplified Chinese") << QStringLiteral("quilvane_zh_CN.ts");
    QTest::newRow("Traditional Chinese") << QStringLiteral("quilvane_zh_TW.ts");
}

void CataloguesTest::complete()
{
    QFETCH(QString, catalogue);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString copy = scratch.filePath(catalogue);
    QVERIFY(QFile::copy(QStringLiteral(QUILVANE_TRANSLATIONS_DIR "/") + catalogue, copy));
    // Owner read and write let lupdate rewrite the copy even when the original file is read-only.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

    QProcess lupdate;
    // Merged channels put lupdate's error text into the output that is shown when it fails.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(QUILVANE_LUPDATE),
        { QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-silent"),
            QStringLiteral(QUILVANE_SOURCE_DIR), QStringLiteral("-ts"), copy });
    // Waits for at most 120000 ms, two minutes.
    QVERIFY(lupdate.waitForFinished(120000));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());

    const QList<Entry> entries = readCatalogue(copy);
    QVERIFY(!entries.isEmpty());
    QStringList wrong;
    for (const Entry &entry : entries) {
        const QString where = entry.context + QLatin1String(": ") + entry.source;
        // The type is tested first, so an unfinished message with an empty translation is listed
        // once, as unfinished.
        if (!entry.type.isEmpty())
            wrong.append(entry.type + QLatin1String(" — ") + where);
        else if (entry.translation.isEmpty())
            wrong.append(QLatin1String("empty — ") + where);
        else if (markers(entry.translation) != markers(entry.source))
            wrong.append(QLatin1String("place markers differ — ") + where);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

QTEST_GUILESS_MAIN(CataloguesTest)
#include "tst_catalogues.moc"
