/*
 * Pins down how IniFile reads and rewrites INI files as Windows and people leave them, and how
 * EventDefaults keeps an event's ticket defaults through it. Each test puts exact bytes into the
 * shared temporary folder, then checks what read returns or the exact bytes a write leaves. Names
 * of sections and keys match in any case and with blanks trimmed, and only the first section of a
 * name and the first line of a key count. A write touches only the lines it must and keeps the
 * file's encoding; a failed write reports the path.
 */
#include "storage/EventDefaults.h"
#include "storage/IniFile.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file as Windows and people leave them: comments, a section of another program, odd
// spacing and case, a quoted value, a line that means nothing, a key repeated, and the same
// section a second time further down. Windows-1252 ("\xE8" is è, "\x80" is €).
const QByteArray WindowsFile = "; impostazioni\r\n"
                               "[Altro]\r\n"
                               "Prezzo=99\r\n"
                               "\r\n"
                               "  [ dati BIGLIETTO ]  \r\n"
                               "  PREZZO  =  15,00  \r\n"
                               "Evento=\"  Concerto di primavera  \"\r\n"
                               "questa riga non vale\r\n"
                               "Luogo=Sal\xE8 d'estate \x80 5\r\n"
                               ";Scritta=commento\r\n"
                               "Scritta=\r\n"
                               "prezzo=doppione\r\n"
                               "\r\n"
                               "[Dati Biglietto]\r\n"
                               "Note=seconda sezione\r\n";

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function; m_dir is one folder for the whole class, so tests sharing a
    // file name write its bytes afresh first.
    void init() { QVERIFY(m_dir.isValid()); }

    void readsWindowsFile_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // The header has blanks inside its brackets and another case, yet matches, and the value
        // loses the blanks around the equals sign; Prezzo=99 under [Altro] before it and
        // prezzo=doppione after it do not win.
        QTest::newRow("names in any case, blanks ignored")
            << QStringLiteral("Dati Biglietto") << QStringLiteral("Prezzo") << QStringLiteral("15,00");
        QTest::newRow("quotes removed, blanks inside kept") << QStringLiteral(
            "dati biglietto") << QStringLiteral("EVENTO") << QStringLiteral("  Concerto di primavera  ");
        QTest::newRow("Windows-1252 text") << QStringLiteral("Dati Biglietto") << QStringLiteral("Luogo")
                                           << QString::fromUtf8("Salè d'estate € 5");
        // Scritta= gives an empty string rather than the default, and the commented ;Scritta line
        // above it is skipped.
        QTest::newRow("empty value is not the default")
            << QStringLiteral("Dati Biglietto") << QStringLiteral("Scritta") << QString();
        // Note sits only in the second [Dati Biglietto], which reading ignores, so the default
        // comes back.
        QTest::newRow("only the first section of a name counts")
            << QStringLiteral("Dati Biglietto") << QStringLiteral("Note") << QStringLiteral("<default>");
        QTest::newRow("another section")
            << QStringLiteral("ALTRO") << QStringLiteral("prezzo") << QStringLiteral("99");
        QTest::newRow("missing section")
            << QStringLiteral("Accesso") << QStringLiteral("Valore") << QStringLiteral("<default>");
        // A line without an equals sign names no key, so its whole text as a key finds nothing.
        QTest::newRow("garbage line is no key")
            << QStringLiteral("Dati Biglietto") << QStringLiteral("questa riga non vale")
            << QStringLiteral("<default>");
    }

    void readsWindowsFile()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const QString path = m_dir.filePath(QStringLiteral("a.ini"));
        QVERIFY(writeBytes(path, WindowsFile));
        // A default no row expects as a value tells a missing key apart from an empty one.
        QCOMPARE(IniFile(path).read(section, key, QStringLiteral("<default>")), expected);
    }

    void readingMissingFileGivesDefaultAndCreatesNothing()
    {
        const QString path = m_dir.filePath(QStringLiteral("nessuno.ini"));
        // Without a default argument a missing value reads as an empty string.
        QCOMPARE(IniFile(path).read(QStringLiteral("A"), QStringLiteral("B")), QString());
        QCOMPARE(IniFile(path).read(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("x")),
            QStringLiteral("x"));
        QVERIFY(!QFile::exists(path));
    }

    void writeChangesOnlyItsLines()
    {
        const QString path = m_dir.filePath(QStringLiteral("a.ini"));
        QVERIFY(writeBytes(path, WindowsFile));
        IniFile ini(path);
        // Section and key match the file's [ dati BIGLIETTO ] and PREZZO in other cases; the line
        // keeps the file's key spelling but loses its blanks, and the later prezzo=doppione stays
        // as it was.
        QVERIFY(
            ini.write(QStringLiteral("DATI biglietto"), QStringLiteral("prezzo"), QStringLiteral("20,00")));
        // A key the section lacks goes after the section's last key line, prezzo=doppione, ahead
        // of the blank line before the second [Dati Biglietto].
        QVERIFY(ini.write(QStringLiteral("Dati Biglietto"), QStringLiteral("Posto"), QStringLiteral("A1")));
        // A missing section is appended at the end of the file, its value stored in Windows-1252
        // like the rest.
        QVERIFY(ini.write(QStringLiteral("Nuova"), QStringLiteral("Chiave"), QString::fromUtf8("è")));
        // The file as it was but for three changes: the key's first line rewritten bare, the new
        // key at the end of the section's first occurrence, the new section at the end.
        QByteArray expected = WindowsFile;
        expected.replace("  PREZZO  =  15,00  \r\n", "PREZZO=20,00\r\n")
            .replace("prezzo=doppione\r\n", "prezzo=doppione\r\nPosto=A1\r\n")
            .append("[Nuova]\r\nChiave=\xE8\r\n");
        QCOMPARE(readBytes(path), expected);
    }

    void newFileHasSectionAndKeysInOrder()
    {
        const QString path = m_dir.filePath(QStringLiteral("Concerto.ini"));
        IniFile ini(path);
        // The list form writes a missing file from scratch: one header, then the keys in the order
        // given, each ending in CRLF.
        QVERIFY(ini.write(QStringLiteral("Dati Biglietto"),
            { { QStringLiteral("Prezzo"), QStringLiteral("15,00") },
                { QStringLiteral("Evento"), QString::fromUtf8("Città €") } }));
        QCOMPARE(readBytes(path), QByteArray("[Dati Biglietto]\r\nPrezzo=15,00\r\nEvento=Citt\xE0 \x80\r\n"));
    }

    void keepsLineEndsOfOtherLines()
    {
        const QString path = m_dir.filePath(QStringLiteral("lf.ini"));
        QVERIFY(writeBytes(path, "[S]\nA=1\nB=2"));
        // The file has LF endings and no final line break; appending first ends B=2 with CRLF,
        // then adds C=3 with CRLF.
        QVERIFY(IniFile(path).write(QStringLiteral("s"), QStringLiteral("C"), QStringLiteral("3")));
        QCOMPARE(readBytes(path), QByteArray("[S]\nA=1\nB=2\r\nC=3\r\n"));
        // Rewriting A through the key a keeps the file's spelling A and A's own LF ending; the
        // other lines stay byte for byte.
        QVERIFY(IniFile(path).write(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("9")));
        QCOMPARE(readBytes(path), QByteArray("[S]\nA=9\nB=2\r\nC=3\r\n"));
    }

    void utf16FileStaysUtf16()
    {
        const QString path = m_dir.filePath(QStringLiteral("u.ini"));
        // FF FE, then "[S]\r\nK=Прага\r\n" in UTF-16LE.
        const QByteArray original = QByteArray::fromHex("fffe"
                                                        "5b0053005d000d000a00"
                                                        "4b003d001f0440043004330430040d000a00");
        QVERIFY(writeBytes(path, original));
        IniFile ini(path);
        // The leading byte-order mark makes the file read as UTF-16LE, and the lower-case names
        // still match [S] and K.
        QCOMPARE(ini.read(QStringLiteral("s"), QStringLiteral("k")), QString::fromUtf8("Прага"));
        QVERIFY(ini.write(QStringLiteral("S"), QStringLiteral("N"), QString::fromUtf8("€")));
        // The write adds its line in UTF-16LE with CRLF after every earlier byte, byte-order mark
        // included, and the same object then reads the new value back.
        QCOMPARE(readBytes(path), original + QByteArray::fromHex("4e003d00ac200d000a00"));
        QCOMPARE(ini.read(QStringLiteral("S"), QStringLiteral("N")), QString::fromUtf8("€"));
    }

    void valuesReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QStringLiteral("12,50") << QStringLiteral("12,50");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("blanks at the ends") << QStringLiteral("  a b  ") << QStringLiteral("  a b  ");
        QTest::newRow("in quotes") << QStringLiteral("\"Aida\"") << QStringLiteral("\"Aida\"");
        QTest::newRow("one quote") << QStringLiteral("\"") << QStringLiteral("\"");
        QTest::newRow("equals sign and semicolon") << QStringLiteral("a=b;c") << QStringLiteral("a=b;c");
        // CR LF together becomes one blank and a lone LF another, so the value stays on one line.
        QTest::newRow("line breaks cannot plant keys")
            << QStringLiteral("x\r\n[Accesso]\nValore=00") << QStringLiteral("x [Accesso] Valore=00");
    }

    void valuesReadBackAsWritten()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const QString path = m_dir.filePath(QStringLiteral("v.ini"));
        // Rows share the folder, so each starts without the file the previous row wrote.
        QFile::remove(path);
        IniFile ini(path);
        QVERIFY(ini.write(QStringLiteral("S"), QStringLiteral("K"), value));
        // Except for line breaks every row reads back unchanged: blanks at the ends, quotes of the
        // kind reading strips from hand-written files, an equals sign or a semicolon.
        QCOMPARE(ini.read(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("<default>")), expected);
        // Reading Accesso/Valore gives the default, so no value planted that section and key.
        QCOMPARE(ini.read(QStringLiteral("Accesso"), QStringLiteral("Valore"), QStringLiteral("<default>")),
            QStringLiteral("<default>"));
    }

    void longValueReadsBack2047Characters()
    {
        const QString path = m_dir.filePath(QStringLiteral("l.ini"));
        // The stored value is 2048 characters, 2046 a then bc; reading keeps the first 2047,
        // ending in b.
        QVERIFY(writeBytes(path, "[S]\r\nK=" + QByteArray(2046, 'a') + "bc\r\n"));
        QCOMPARE(IniFile(path).read(QStringLiteral("S"), QStringLiteral("K")), QString(2046, u'a') + u'b');
    }

    void failedWriteNamesThePath_data()
    {
        // Two paths that cannot be written: one whose parent folder does not exist, one that is
        // itself the folder made in the test.
        QTest::addColumn<QString>("relative");
        QTest::newRow("missing folder") << QStringLiteral("manca/x.ini");
        QTest::newRow("a folder in the way") << QStringLiteral("cartella");
    }

    void failedWriteNamesThePath()
    {
        QFETCH(QString, relative);
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("cartella")));
        const QString path = m_dir.filePath(relative);
        IniFile ini(path);
        QString error;
        QVERIFY(!ini.write(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"), &error));
        // The error text is fixed: Unable to write to, then the path as given.
        QCOMPARE(error, QStringLiteral("Unable to write to ") + path);
    }

    void eventDefaultsPath()
    {
        // The path is the folder, given with its trailing slash, then the name, then .ini.
        QCOMPARE(EventDefaults::path(QStringLiteral("/prog/"), QStringLiteral("Concerto")),
            QStringLiteral("/prog/Concerto.ini"));
        // An event whose archive name has blanks at its ends is another event than the trimmed
        // one, with defaults of its own.
        QCOMPARE(EventDefaults::path(QStringLiteral("/prog/"), QStringLiteral(" Concerto")),
            QStringLiteral("/prog/ Concerto.ini"));
    }

    void eventDefaultsWriteTrimmedInOrder()
    {
        const QString path = EventDefaults::path(m_dir.path() + u'/', QStringLiteral("Concerto"));
        EventDefaults d;
        d.Prezzo = QStringLiteral(" 15,00 ");
        d.Evento = QStringLiteral("\tConcerto di primavera  ");
        d.Luogo = QString::fromUtf8("Più musica");
        d.Scritta.clear();
        QString error;
        // Values are trimmed before writing, and all four keys go under [Dati Biglietto] in the
        // order Prezzo, Evento, Luogo, Scritta, the empty Scritta written as Scritta=.
        QVERIFY(d.write(path, &error));
        QCOMPARE(readBytes(path),
            QByteArray("[Dati Biglietto]\r\nPrezzo=15,00\r\nEvento=Concerto di primavera\r\n"
                       "Luogo=Pi\xF9 musica\r\nScritta=\r\n"));
        const EventDefaults back = EventDefaults::read(path);
        QCOMPARE(back.Prezzo, QStringLiteral("15,00"));
        QCOMPARE(back.Evento, QStringLiteral("Concerto di primavera"));
        QCOMPARE(back.Luogo, QString::fromUtf8("Più musica"));
        QCOMPARE(back.Scritta, QString());
    }

    void eventDefaultsReplaceOlderValuesAndKeepTheRest()
    {
        const QString path = m_dir.filePath(QStringLiteral("E.ini"));
        QVERIFY(writeBytes(
            path, "[Mio]\r\nx=1\r\n[dati biglietto]\r\nScritta=Teatro\r\nprezzo=7,00\r\n[Fine]\r\n"));
        EventDefaults d;
        d.Prezzo = QStringLiteral("12,50");
        d.Evento = QStringLiteral("Aida");
        d.Luogo = QStringLiteral("Prima");
        d.Scritta = QStringLiteral("Arena");
        // The existing [dati biglietto] is reused with its spelling: Scritta and prezzo are
        // rewritten in place and keep their order, the missing Evento and Luogo follow the last
        // key ahead of [Fine], and [Mio] is untouched.
        QVERIFY(d.write(path));
        QCOMPARE(readBytes(path),
            QByteArray("[Mio]\r\nx=1\r\n[dati biglietto]\r\nScritta=Arena\r\nprezzo=12,50\r\n"
                       "Evento=Aida\r\nLuogo=Prima\r\n[Fine]\r\n"));
    }

    void eventDefaultsMissingFileIsEmpty()
    {
        const EventDefaults d = EventDefaults::read(m_dir.filePath(QStringLiteral("Nuovo.ini")));
        QVERIFY(d.Prezzo.isEmpty() && d.Evento.isEmpty() && d.Luogo.isEmpty() && d.Scritta.isEmpty());
    }

private:
    // Created once with the test object and shared by all tests and rows; removed with its
    // contents when the object goes.
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
