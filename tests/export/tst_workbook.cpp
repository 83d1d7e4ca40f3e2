/*
 * Tests Workbook's cell encoding, its streaming Writer and its save function. cellBytes is checked
 * against a table of inputs and their exact output bytes. The Writer tests call writeBeginning,
 * writeRow and writeEnd in that order on an in-memory buffer, and compare the result with the
 * fixture's kBeginning, dataRow and kEnd. Two fake devices refuse writes once a byte budget is
 * used up. They check that a failure stops the Writer and passes on the device's error string, and
 * that a failed save leaves an earlier file as it was. The save tests list the folder's files to
 * check that nothing else is left beside the target.
 */
#include "WorkbookFixture.h"
#include "export/Workbook.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace WorkbookFixture;

namespace {

// A device that takes `room` bytes and then refuses every write, like a full disk.
class FailingDevice : public QIODevice {
public:
    // room is one budget shared by all writes, not a limit per call, and nothing resets it.
    explicit FailingDevice(qint64 room)
        : m_room(room)
    {
    }
    // Holds every accepted byte, so a test can compare exactly what reached the device before the
    // refusal.
    QByteArray written;

protected:
    // The device is write-only, so every read reports an error.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        // A write that would go past the budget is refused whole, not partly taken. For example,
        // with room 10, 8 bytes written and a 5-byte write, it returns -1 and keeps the 8 bytes.
        // The error string is set so the Writer can report it.
        if (qint64(written.size()) + len > m_room) {
            setErrorString(QStringLiteral("Spazio esaurito"));
            return -1;
        }
        written.append(data, len);
        return len;
    }

private:
    qint64 m_room;
};

// A save file whose disk fills up after `room` bytes.
class FillingSaveFile : public QSaveFile {
public:
    FillingSaveFile(const QString& name, qint64 room)
        : QSaveFile(name)
        , m_room(room)
    {
    }

protected:
    // Counts bytes as they reach writeData, which QSaveFile calls when it flushes. The budget
    // therefore runs out only once enough data has been pushed through, partway into an export.
    qint64 writeData(const char* data, qint64 len) override
    {
        if (m_taken + len > m_room) {
            setErrorString(QStringLiteral("Spazio esaurito"));
            return -1;
        }
        m_taken += len;
        return QSaveFile::writeData(data, len);
    }

private:
    qint64 m_room;
    qint64 m_taken = 0;
};

// Wraps a list as Workbook::Rows, a row count plus a getter by index. The lambda captures the list
// by value, so the Rows stays usable after a temporary list passed by the caller is gone.
Workbook::Rows rowsOf(const QList<QStringList>& rows)
{
    return { rows.size(), [rows](qsizetype i) { return rows.at(i); } };
}

// Returns a marker instead of empty bytes when the file can't be opened, so a missing file never
// equals an empty expected value.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

} // namespace

class TestWorkbook : public QObject {
    Q_OBJECT

private slots:
    void cellBytes_data();
    void cellBytes();
    void threeRowsExactly();
    void emptyTableAndShortRows();
    void failingDeviceStopsAndSays();
    void saveReplacesWholeFile();
    void failureMidwayKeepsEarlierExport();
    void failureOnUnwritableTarget();
};

// Each row pairs a cell text with the exact bytes cellBytes must give. Ends are trimmed. In a run
// of inner blanks the first stays a space and the rest become &#32;. Markup characters and double
// quotes are escaped, but apostrophes are kept. Line breaks and tabs become numeric references,
// and characters outside the code page become their decimal code point.
void TestWorkbook::cellBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("plain") << QStringLiteral("Rossi Mario") << QByteArray("Rossi Mario");
    QTest::newRow("trimmed ends, inside kept")
        << QStringLiteral(" \t Via  Roma 1 \r\n") << QByteArray("Via &#32;Roma 1");
    QTest::newRow("run of blanks") << QStringLiteral("a   b c") << QByteArray("a &#32;&#32;b c");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("ampersand") << QStringLiteral("Rossi & Figli") << QByteArray("Rossi &amp; Figli");
    QTest::newRow("markup") << QStringLiteral("<b>x</b>") << QByteArray("&lt;b&gt;x&lt;/b&gt;");
    QTest::newRow("closing a cell") << QStringLiteral("a</td></tr><tr><td>b")
                                    << QByteArray("a&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;b");
    QTest::newRow("double quote") << QStringLiteral("il \"Bello\"") << QByteArray("il &quot;Bello&quot;");
    // Text is escaped as typed, so an entity in the input is not passed through: its & becomes
    // &amp;.
    QTest::newRow("entity typed") << QStringLiteral("&amp;") << QByteArray("&amp;amp;");
    QTest::newRow("apostrophe kept") << QStringLiteral("Sant'Anna") << QByteArray("Sant'Anna");
    QTest::newRow("accents") << QString::fromUtf8("Città è Sì") << QByteArray("Citt\xE0 \xE8 S\xEC");
    QTest::newRow("euro") << QString::fromUtf8("15,00 €") << QByteArray("15,00 \x80");
    QTest::newRow("cp1252 high") << QString::fromUtf8("„Œ“") << QByteArray("\x84\x8C\x93");
    QTest::newRow("leading zeros") << QStringLiteral("007") << QByteArray("007");
    QTest::newRow("line break inside")
        << QStringLiteral("riga uno\r\nriga due") << QByteArray("riga uno&#13;&#10;riga due");
    QTest::newRow("tab inside") << QStringLiteral("a\tb") << QByteArray("a&#9;b");
    QTest::newRow("outside code page")
        << QString::fromUtf8("Жора") << QByteArray("&#1046;&#1086;&#1088;&#1072;");
    // A surrogate pair gives one reference to the whole code point, not one per half.
    QTest::newRow("surrogate pair") << QString::fromUtf8("ok \xF0\x9F\x8E\xAB") << QByteArray("ok &#127915;");
    QTest::newRow("undefined byte's control") << QString(QChar(0x81)) << QByteArray("&#129;");
    // Unlike characters that cannot be encoded, a real question mark stays a single plain byte.
    QTest::newRow("question mark") << QStringLiteral("?") << QByteArray("?");
}

void TestWorkbook::cellBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Workbook::cellBytes(text), bytes);
}

// Runs a full three-row export through the Writer and checks it byte for byte. The third row shows
// that the padded first cell is trimmed and the euro sign becomes one byte.
void TestWorkbook::threeRowsExactly()
{
    const QList<QStringList> rows = {
        { QStringLiteral("001"), QStringLiteral("Rossi Mario"), QStringLiteral("Via Roma 1"),
            QStringLiteral("Forlì"), QStringLiteral("3331234567"), QStringLiteral("Concerto"),
            QStringLiteral("Serata"), QStringLiteral("Anna"), QStringLiteral("A1"),
            QStringLiteral("Teatro, 01/02/2027 21:00"), QStringLiteral(""), QStringLiteral("15,00"),
            QString::fromUtf8("Sì") },
        { QStringLiteral("002"), QStringLiteral("Bianchi & C."), QStringLiteral(""), QStringLiteral(""),
            QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
            QStringLiteral(""), QStringLiteral(""), QStringLiteral("nota <urgente>"), QStringLiteral("0,00"),
            QStringLiteral("No") },
        { QStringLiteral("  003  "), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
            QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
            QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QString::fromUtf8("€ 5"),
            QStringLiteral("") },
    };
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Workbook::Writer writer(&buffer);
    QVERIFY(writer.writeBeginning());
    for (const QStringList& row : rows)
        QVERIFY(writer.writeRow(row));
    QVERIFY(writer.writeEnd());

    const QByteArray expected = kBeginning
        + dataRow({ "001", "Rossi Mario", "Via Roma 1", "Forl\xEC", "3331234567", "Concerto", "Serata",
            "Anna", "A1", "Teatro, 01/02/2027 21:00", "", "15,00", "S\xEC" })
        + dataRow({ "002", "Bianchi &amp; C.", "", "", "", "", "", "", "", "", "nota &lt;urgente&gt;", "0,00",
            "No" })
        + dataRow({ "003", "", "", "", "", "", "", "", "", "", "", "\x80 5", "" }) + kEnd;
    QCOMPARE(buffer.data(), expected);
    // No CR or LF may appear anywhere, including between the fixture's parts.
    QVERIFY(!buffer.data().contains('\n'));
    QVERIFY(!buffer.data().contains('\r'));
    // A successful run leaves errorString empty.
    QVERIFY(writer.errorString().isEmpty());
}

void TestWorkbook::emptyTableAndShortRows()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Workbook::Writer writer(&buffer);
    QVERIFY(writer.writeBeginning());
    // writeRow accepts rows of any length, including none. Each row is compared with dataRow built
    // from the same cells.
    QVERIFY(writer.writeRow({}));
    QVERIFY(writer.writeRow({ QStringLiteral("1") }));
    QVERIFY(writer.writeEnd());
    QCOMPARE(buffer.data(), kBeginning + dataRow({}) + dataRow({ "1" }) + kEnd);
}

void TestWorkbook::failingDeviceStopsAndSays()
{
    // Room for the beginning and part of a row: the row fails and so does everything after it.
    FailingDevice device(kBeginning.size() + 40);
    // Unbuffered sends each Writer write to writeData at once, so the refusal happens inside the
    // writeRow call rather than at a later flush.
    device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    Workbook::Writer writer(&device);
    QVERIFY(writer.writeBeginning());
    QVERIFY(!writer.writeRow({ QStringLiteral("1") }));
    QCOMPARE(writer.errorString(), QStringLiteral("Spazio esaurito"));
    // After one failure the Writer keeps failing: later rows and the end are refused too.
    QVERIFY(!writer.writeRow({ QStringLiteral("2") }));
    QVERIFY(!writer.writeEnd());
    // Only the beginning arrived, so no piece of the refused row got through.
    QCOMPARE(device.written, kBeginning);
}

void TestWorkbook::saveReplacesWholeFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Biglietti.xls"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x')); // longer than the new file: nothing of it may remain
    }
    // Ten rows with no cells, so the expected file is the beginning, ten empty rows and the end.
    QList<QStringList> rows(10);
    QList<qsizetype> told;
    QSaveFile file(path);
    QString error;
    // The progress callback receives the number of rows done. The test expects one call per row,
    // with 10 as the last value.
    QVERIFY(Workbook::save(file, rowsOf(rows), &error, [&](qsizetype done) { told.append(done); }));
    QVERIFY(error.isEmpty());
    QByteArray expected = kBeginning;
    for (int i = 0; i < 10; ++i)
        expected += dataRow({});
    expected += kEnd;
    QCOMPARE(readAll(path), expected);
    QCOMPARE(told.size(), 10);
    QCOMPARE(told.last(), qsizetype(10));
    // Hidden files are listed too, so a temporary file left behind by the save would show up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("Biglietti.xls") });
}

void TestWorkbook::failureMidwayKeepsEarlierExport()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Biglietti.xls"));
    const QByteArray earlier = kBeginning + dataRow({ "earlier" }) + kEnd;
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(earlier);
    }
    // Thousands of rows overflow the device's buffer, so the disk fills in the middle.
    QList<QStringList> rows(5000, QStringList { QStringLiteral("Rossi"), QStringLiteral("Mario") });
    FillingSaveFile file(path, 64 * 1024);
    QString error;
    // No progress callback is passed here, so save must work without one.
    QVERIFY(!Workbook::save(file, rowsOf(rows), &error));
    QVERIFY(!error.isEmpty());
    // The earlier export is still there byte for byte, because nothing was committed over it.
    QCOMPARE(readAll(path), earlier);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("Biglietti.xls") });
}

void TestWorkbook::failureOnUnwritableTarget()
{
    // A folder in the file's place cannot be replaced, whoever runs the test.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder at the target path makes save fail, whatever permissions the test runs with.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Biglietti.xls")));
    const QString path = dir.filePath(QStringLiteral("Biglietti.xls"));
    QSaveFile file(path);
    QString error;
    QVERIFY(!Workbook::save(file, rowsOf({ QStringList {} }), &error));
    QVERIFY(!error.isEmpty());
    // The folder is unchanged, and no file, temporary or otherwise, was left in its parent.
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {});
}

// Runs the tests with a core application object and no GUI.
QTEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
