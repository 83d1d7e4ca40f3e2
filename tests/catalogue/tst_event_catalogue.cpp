/*
 * Qt Test cases for the static helpers of EventCatalogue: the set of characters refused as keys
 * are typed, the check on whole event names, how an archive path is built and turned back into a
 * name, listing a folder's archives, and creating an empty archive. The character and name cases
 * are data-driven, so each `_data` slot adds rows that its twin slot reads with QFETCH. The
 * file-system cases each make their own QTemporaryDir, so they share no state and can run in any
 * order.
 */
#include "catalogue/EventCatalogue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestEventCatalogue : public QObject {
    Q_OBJECT
private slots:
    void keyFilterSet_data();
    void keyFilterSet();
    void namesAllowed_data();
    void namesAllowed();
    void archivePathAlwaysAddsExtension();
    void listIgnoresCaseSortsFoldedSkipsSubfolders();
    void listOfMissingFolderIsEmpty();
    void eventNameDropsExtension();
    void createEmptyNeverTouchesExisting();
    void createFailsInMissingFolder();
};

// Creates the file, or empties an existing one, and writes the given bytes into it. A failed
// QVERIFY here only returns from this helper, so the test is marked failed but the calling test
// keeps running.
static void touch(const QString& path, const QByteArray& bytes = QByteArray())
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void TestEventCatalogue::keyFilterSet_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("refused");
    // The 13 characters refused as they are typed. The size check right after it fails if the
    // UTF-8 text does not decode to exactly 13 characters, so every refused character gets a row
    // of its own.
    const QString refused = QString::fromUtf8("\"*/:<>?\\°ÇÑçñ");
    QCOMPARE(refused.size(), 13);
    for (const QChar c : refused)
        QTest::newRow(qPrintable(QString(c))) << QString(c) << true;
    // Characters the key filter lets through. The bar is among them, even though isNameAllowed
    // refuses a whole name containing a bar (see the "bar" row below).
    const QString accepted = QString::fromUtf8("|èéàa Z.-_'é(");
    for (const QChar c : accepted)
        QTest::newRow(qPrintable(QStringLiteral("ok ") + QString(c))) << QString(c) << false;
}

void TestEventCatalogue::keyFilterSet()
{
    QFETCH(QString, character);
    QFETCH(bool, refused);
    // Each row holds exactly one character, and only the first one is checked.
    QCOMPARE(EventCatalogue::isKeyRefused(character.at(0)), refused);
}

void TestEventCatalogue::namesAllowed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("plain") << QStringLiteral("Concerto") << true;
    QTest::newRow("blanks inside") << QStringLiteral("Recita del 2026") << true;
    QTest::newRow("dotted") << QStringLiteral("Recita.eve") << true;
    QTest::newRow("accented") << QString::fromUtf8("Città è bella") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("dot") << QStringLiteral(".") << false;
    QTest::newRow("dot dot") << QStringLiteral("..") << false;
    QTest::newRow("slash") << QStringLiteral("../fuori") << false;
    QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
    QTest::newRow("colon") << QStringLiteral("a:b") << false;
    QTest::newRow("quote") << QStringLiteral("a\"b") << false;
    // Legal in file names everywhere, although the field refuses them as they are typed.
    QTest::newRow("cedilla") << QString::fromUtf8("Façade") << true;
    QTest::newRow("degree, capital cedilla and tildes") << QString::fromUtf8("20° Ç Ñ ñ") << true;
    QTest::newRow("other scripts and symbols") << QString::fromUtf8("Festa € & 'Ω' #1 [A] {B} %") << true;
    QTest::newRow("trailing dot") << QStringLiteral("Festa.") << true;
    QTest::newRow("device name inside") << QStringLiteral("Concerto aux Nuits") << true;
    QTest::newRow("device name with more letters") << QStringLiteral("Console") << true;
    // Kept by Windows for itself.
    QTest::newRow("bar") << QStringLiteral("Recita | 2026") << false;
    QTest::newRow("less than") << QStringLiteral("a<b") << false;
    QTest::newRow("greater than") << QStringLiteral("a>b") << false;
    QTest::newRow("question mark") << QStringLiteral("Chi?") << false;
    QTest::newRow("asterisk") << QStringLiteral("a*") << false;
    // Device names are refused whole and in any case, and also when an extension or a blank before
    // the dot follows them. A device name inside a longer word or phrase, such as "Console" or
    // "Concerto aux Nuits", is still allowed.
    QTest::newRow("device CON") << QStringLiteral("CON") << false;
    QTest::newRow("device nul in lower case") << QStringLiteral("nul") << false;
    QTest::newRow("device with extension") << QStringLiteral("Lpt1.festa") << false;
    QTest::newRow("device COM9 and blank") << QStringLiteral("COM9 .x") << false;
    // Control characters are refused anywhere in a name: DEL, tab, line feed and the C1 character
    // 0x85 alike.
    QTest::newRow("delete character") << (QStringLiteral("a") + QChar(0x7F) + QStringLiteral("b")) << false;
    QTest::newRow("tab inside") << QStringLiteral("a\tb") << false;
    QTest::newRow("line feed inside") << QStringLiteral("a\nb") << false;
    QTest::newRow("C1 control") << (QStringLiteral("a") + QChar(0x85) + QStringLiteral("b")) << false;
}

void TestEventCatalogue::namesAllowed()
{
    QFETCH(QString, name);
    QFETCH(bool, allowed);
    QCOMPARE(EventCatalogue::isNameAllowed(name), allowed);
}

void TestEventCatalogue::archivePathAlwaysAddsExtension()
{
    // The extension is added even when the name already ends in ".eve", so "Recita.eve" becomes
    // "Recita.eve.eve". eventName later drops exactly one extension.
    QCOMPARE(EventCatalogue::archivePath(QStringLiteral("/p/"), QStringLiteral("Recita.eve")),
        QStringLiteral("/p/Recita.eve.eve"));
    QCOMPARE(EventCatalogue::archivePath(QStringLiteral("/p q/"), QStringLiteral("Concerto")),
        QStringLiteral("/p q/Concerto.eve"));
}

void TestEventCatalogue::listIgnoresCaseSortsFoldedSkipsSubfolders()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    touch(folder + QStringLiteral("b.eve"));
    touch(folder + QStringLiteral("A.eve"));
    touch(folder + QStringLiteral("c.EVE"));
    touch(folder + QStringLiteral("_sotto.eve"));
    touch(folder + QStringLiteral("Z.eve"));
    touch(folder + QStringLiteral("note.txt"));
    touch(folder + QStringLiteral("b.ini"));
    touch(folder + QStringLiteral("x.eve.bak"));
    // Neither a subfolder's contents nor a folder whose own name ends in ".eve" may appear in the
    // list. Files such as "x.eve.bak" and other extensions are skipped too, while "c.EVE" is kept
    // because the extension is matched in any case.
    QVERIFY(QDir(folder).mkpath(QStringLiteral("sub")));
    touch(folder + QStringLiteral("sub/x.eve"));
    QVERIFY(QDir(folder).mkpath(QStringLiteral("cartella.eve")));
    // Letters fold to upper case (0x41-0x5A), so '_' (0x5F) comes after every letter; by plain
    // codes it would come before 'b' (0x62) and 'c'.
    QCOMPARE(EventCatalogue::listEntries(folder),
        QStringList({ QStringLiteral("A.eve"), QStringLiteral("b.eve"), QStringLiteral("c.EVE"),
            QStringLiteral("Z.eve"), QStringLiteral("_sotto.eve") }));
}

void TestEventCatalogue::listOfMissingFolderIsEmpty()
{
    QTemporaryDir dir;
    // A folder that does not exist gives an empty list, not an error.
    QVERIFY(EventCatalogue::listEntries(dir.path() + QStringLiteral("/manca/")).isEmpty());
}

void TestEventCatalogue::eventNameDropsExtension()
{
    QCOMPARE(EventCatalogue::eventName(QStringLiteral("Concerto.eve")), QStringLiteral("Concerto"));
    QCOMPARE(EventCatalogue::eventName(QStringLiteral("Recita.eve.eve")), QStringLiteral("Recita.eve"));
    // The extension is dropped in any case: "c.EVE" gives "c".
    QCOMPARE(EventCatalogue::eventName(QStringLiteral("c.EVE")), QStringLiteral("c"));
}

void TestEventCatalogue::createEmptyNeverTouchesExisting()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Concerto.eve");
    // A new archive is created with zero bytes.
    QCOMPARE(EventCatalogue::createEmptyArchive(path), EventCatalogue::CreateResult::Created);
    QCOMPARE(QFileInfo(path).size(), 0);
    touch(path, QByteArray(1055, 'x'));
    // On an existing file the call reports AlreadyExists and leaves its 1055 bytes as they were.
    QCOMPARE(EventCatalogue::createEmptyArchive(path), EventCatalogue::CreateResult::AlreadyExists);
    QCOMPARE(QFileInfo(path).size(), 1055);
}

void TestEventCatalogue::createFailsInMissingFolder()
{
    QTemporaryDir dir;
    // The missing parent folder is not created, so the call reports Failed.
    QCOMPARE(EventCatalogue::createEmptyArchive(dir.path() + QStringLiteral("/manca/Concerto.eve")),
        EventCatalogue::CreateResult::Failed);
    QCOMPARE(
        EventCatalogue::createEmptyArchive(dir.path() + u'/' + QString(300, u'n') + QStringLiteral(".eve")),
        EventCatalogue::CreateResult::Failed);
}

QTEST_MAIN(TestEventCatalogue)
#include "tst_event_catalogue.moc"
