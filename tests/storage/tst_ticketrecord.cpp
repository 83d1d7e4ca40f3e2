/*
 * Tests TicketRecord, a fixed block of bytes holding 13 text fields, each a length byte followed
 * by a text area of fixed capacity in the Windows-1252 code page. kOffset and kCapacity from
 * RecordBytes give the expected layout, and recordFrom and bytesOf convert between a raw byte
 * array and a record. Storing is checked for trimming, encoding, cutting at the capacity and
 * leaving the rest of the record alone; loading for a length byte that is clamped and for bytes
 * past it that are ignored. The last field also holds the paid mark, read through paid().
 */
#include "storage/TicketRecord.h"
#include "support/RecordBytes.h"
#include "support/StoredRecord.h"

#include <QTest>

using namespace RecordBytes;

// Lets the two enums be QTest data columns.
Q_DECLARE_METATYPE(TicketRecord::Field)
Q_DECLARE_METATYPE(TicketRecord::Paid)

namespace {

// The field's length byte and the text bytes it announces (at most the capacity).
QByteArray storedField(const TicketRecord& r, int field)
{
    // The length byte is clamped to the field's capacity, so a byte of FF in a 15-byte field
    // returns 1 + 15 bytes and never reads into the next field.
    const int length = std::min<int>(uchar(r.data()[kOffset[field]]), kCapacity[field]);
    return QByteArray(r.data() + kOffset[field], 1 + length);
}

} // namespace

class TestTicketRecord : public QObject {
    Q_OBJECT

private slots:
    // Pins the record size and field count and checks every offset and capacity against
    // RecordBytes, so a change to the layout must be made in both places. The last field ends
    // exactly at the size: 1052 + 1 + 2 = 1055.
    void layout()
    {
        QCOMPARE(TicketRecord::Size, 1055);
        QCOMPARE(int(TicketRecord::FieldCount), 13);
        for (int f = 0; f < TicketRecord::FieldCount; ++f) {
            QCOMPARE(TicketRecord::offset(TicketRecord::Field(f)), kOffset[f]);
            QCOMPARE(TicketRecord::capacity(TicketRecord::Field(f)), kCapacity[f]);
        }
    }

    // In the stored column the length byte counts encoded bytes: 32 hex is 50 and FA is 250, the
    // capacities of Acquirente and Note.
    void store_data()
    {
        QTest::addColumn<TicketRecord::Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored"); // length byte first
        QTest::addColumn<QString>("loaded");
        const QString sixty = QStringLiteral("ABCDEFGHIJ").repeated(6);
        const QString threeHundred = QStringLiteral("0123456789").repeated(30);
        QTest::newRow("Rossi between blanks") << TicketRecord::Acquirente << QStringLiteral("  Rossi  ")
                                              << QByteArray("\x05Rossi") << QStringLiteral("Rossi");
        QTest::newRow("60 characters keep 50")
            << TicketRecord::Acquirente << sixty << QByteArray("\x32") + sixty.left(50).toLatin1()
            << sixty.left(50);
        QTest::newRow("300 characters keep 250")
            << TicketRecord::Note << threeHundred << QByteArray("\xFA") + threeHundred.left(250).toLatin1()
            << threeHundred.left(250);
        // The Cyrillic letter has no byte in the code page and becomes one '?', so the length
        // stays 5.
        QTest::newRow("cyrillic becomes ?") << TicketRecord::Citta << QString::fromUtf8("Мosca")
                                            << QByteArray("\x05?osca") << QStringLiteral("?osca");
        QTest::newRow("euro is one byte") << TicketRecord::Prezzo << QString::fromUtf8("€ 12,50")
                                          << QByteArray("\x07\x80 12,50") << QString::fromUtf8("€ 12,50");
        // The trailing CR LF is trimmed before encoding, and the accented letter takes one byte,
        // giving a length of 5.
        QTest::newRow("accents") << TicketRecord::Citta << QString::fromUtf8("Forlì\r\n")
                                 << QByteArray("\x05"
                                               "Forl\xEC")
                                 << QString::fromUtf8("Forlì");
        // The size is given because a literal holding only NUL would otherwise be empty; a text of
        // blanks stores length 0.
        QTest::newRow("empty") << TicketRecord::Posto << QStringLiteral(" \t ") << QByteArray("\x00", 1)
                               << QString();
        QTest::newRow("blanks inside kept") << TicketRecord::Via << QStringLiteral(" Via  Roma 1 ")
                                            << QByteArray("\x0BVia  Roma 1") << QStringLiteral("Via  Roma 1");
        // Cut after encoding at the capacity: a blank that lands last is stored, but is
        // trimmed away on loading.
        QTest::newRow("cut leaves a blank") << TicketRecord::Cel << QStringLiteral("12345678901234 67")
                                            << QByteArray("\x0F"
                                                          "12345678901234 ")
                                            << QStringLiteral("12345678901234");
        QTest::newRow("caption in Luogo")
            << TicketRecord::Luogo << QStringLiteral("Stagione 2026") << QByteArray("\x0DStagione 2026")
            << QStringLiteral("Stagione 2026");
        QTest::newRow("place and time in Scritta")
            << TicketRecord::Scritta << QStringLiteral("Teatro, 12/12/2026 21:00")
            << QByteArray("\x18Teatro, 12/12/2026 21:00") << QStringLiteral("Teatro, 12/12/2026 21:00");
    }
    // Each row writes one field into a record filled with A5 and then checks the field's bytes,
    // the text read back, and that no byte outside the field's area changed.
    void store()
    {
        QFETCH(TicketRecord::Field, field);
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        QFETCH(QString, loaded);

        // Every other byte of the record stays as it was.
        QByteArray before(TicketRecord::Size, '\0');
        for (int i = 0; i < before.size(); ++i)
            before[i] = char(0xA5);
        TicketRecord r = recordFrom(before);
        r.setText(field, text);
        QCOMPARE(storedField(r, field), stored);
        QCOMPARE(r.text(field), loaded);
        const QByteArray after = bytesOf(r);
        QCOMPARE(after.left(kOffset[field]), before.left(kOffset[field]));
        // The first byte past the field's area, for example 0 + 1 + 50 = 51 for Acquirente.
        const int end = kOffset[field] + 1 + kCapacity[field];
        QCOMPARE(after.mid(end), before.mid(end));
    }

    // Rewriting a field with a shorter text must clear the area after it: "Neri" takes 4 of
    // Acquirente's 50 bytes, so the other 46 must be zero.
    void shorterTextLeavesNoOlderText()
    {
        TicketRecord r;
        r.setText(TicketRecord::Acquirente, QStringLiteral("Bianchi Maria"));
        r.setText(TicketRecord::Acquirente, QStringLiteral("Neri"));
        QCOMPARE(bytesOf(r).mid(0, 51), QByteArray("\x04Neri") + QByteArray(46, '\0'));
    }

    // Each area is laid at its field's offset over a record of 'X', and the row says what text()
    // returns.
    void load_data()
    {
        QTest::addColumn<TicketRecord::Field>("field");
        QTest::addColumn<QByteArray>("area"); // length byte and the bytes that follow it
        QTest::addColumn<QString>("loaded");
        // The length 9 covers a tab, a blank, "Rossi", a blank and a NUL; all of them are at most
        // 32 at the ends, so trimming leaves "Rossi". The size is given so the NUL is kept.
        QTest::newRow("trimmed on loading")
            << TicketRecord::Acquirente << QByteArray("\x09\x09 Rossi \x00", 10) << QStringLiteral("Rossi");
        QTest::newRow("bytes after L ignored") << TicketRecord::Num
                                               << QByteArray("\x03"
                                                             "123456")
                                               << QStringLiteral("123");
        QTest::newRow("zero length") << TicketRecord::Evento
                                     << QByteArray("\x00"
                                                   "Concerto",
                                            9)
                                     << QString();
        // All six bytes are decoded through the code page; the undefined byte 81 comes back as
        // U+0081.
        QTest::newRow("code page") << TicketRecord::Note << QByteArray("\x06\x80\x93x\x94\xE8\x81")
                                   << QString::fromUtf8("€“x”è") + QChar(0x81);
        // A damaged or foreign file: the length byte claims more than the area holds.
        QTest::newRow("length over capacity") << TicketRecord::Cel
                                              << QByteArray("\xFF"
                                                            "333123456789012")
                                              << QStringLiteral("333123456789012");
        // Pagato is the last field, so the clamp to its 2 bytes is what keeps the read inside the
        // 1055-byte record.
        QTest::newRow("length over capacity, last field")
            << TicketRecord::Pagato << QByteArray("\xFFNo") << QStringLiteral("No");
    }
    void load()
    {
        QFETCH(TicketRecord::Field, field);
        QFETCH(QByteArray, area);
        QFETCH(QString, loaded);
        // Any 'X' in the result would show that a read went past the length or the capacity.
        QByteArray bytes(TicketRecord::Size, 'X'); // the next field's bytes must not leak in
        bytes.replace(kOffset[field], area.size(), area);
        QCOMPARE(recordFrom(bytes).text(field), loaded);
    }

    void loadEveryField()
    {
        // record() builds the raw bytes from pairs of field index and text.
        const QByteArray bytes = record({ { 0, "Rossi Mario" }, { 1, "Via Garibaldi 3" }, { 2, "Pavia" },
            { 3, "3331234567" }, { 4, "A-17" }, { 5, "12,50" }, { 6, "Rossi Anna" }, { 7, "Fila B 4" },
            { 8, "Concerto di Natale" }, { 9, "Orchestra giovanile" }, { 10, "Duomo, 24/12/2026 21:00" },
            { 11, "Pagato a mano" }, { 12, "No" } });
        const TicketRecord r = recordFrom(bytes);
        const QStringList expected = { QStringLiteral("Rossi Mario"), QStringLiteral("Via Garibaldi 3"),
            QStringLiteral("Pavia"), QStringLiteral("3331234567"), QStringLiteral("A-17"),
            QStringLiteral("12,50"), QStringLiteral("Rossi Anna"), QStringLiteral("Fila B 4"),
            QStringLiteral("Concerto di Natale"), QStringLiteral("Orchestra giovanile"),
            QStringLiteral("Duomo, 24/12/2026 21:00"), QStringLiteral("Pagato a mano"),
            QStringLiteral("No") };
        for (int f = 0; f < TicketRecord::FieldCount; ++f)
            QCOMPARE(r.text(TicketRecord::Field(f)), expected[f]);
    }

    // setPaid writes length 2 and two fixed bytes into the Pagato area at 1052 and leaves every
    // earlier byte zero.
    void paidBytes()
    {
        TicketRecord r;
        r.setPaid(true);
        QCOMPARE(bytesOf(r).mid(1052), QByteArray("\x02\x53\xEC"));
        QCOMPARE(r.paid(), TicketRecord::Paid::Yes);
        r.setPaid(false);
        QCOMPARE(bytesOf(r).mid(1052), QByteArray("\x02\x4E\x6F"));
        QCOMPARE(r.paid(), TicketRecord::Paid::No);
        QCOMPARE(bytesOf(r).left(1052), QByteArray(1052, '\0'));
    }

    // paid() compares the exact bytes: a change of case, a missing accent, a shorter length or a
    // leading blank gives Neither. A length of 7 is clamped to the capacity of 2, so the row still
    // reads as No.
    void paidMark_data()
    {
        QTest::addColumn<QByteArray>("area");
        QTest::addColumn<TicketRecord::Paid>("paid");
        QTest::newRow("Sì") << QByteArray("\x02\x53\xEC") << TicketRecord::Paid::Yes;
        QTest::newRow("No") << QByteArray("\x02\x4E\x6F") << TicketRecord::Paid::No;
        QTest::newRow("empty") << QByteArray("\x00\x00\x00", 3) << TicketRecord::Paid::Neither;
        QTest::newRow("lower case sì") << QByteArray("\x02\x73\xEC") << TicketRecord::Paid::Neither;
        QTest::newRow("NO") << QByteArray("\x02\x4E\x4F") << TicketRecord::Paid::Neither;
        QTest::newRow("Si without accent") << QByteArray("\x02\x53\x69") << TicketRecord::Paid::Neither;
        QTest::newRow("only N") << QByteArray("\x01\x4E\x6F") << TicketRecord::Paid::Neither;
        QTest::newRow("blank before N") << QByteArray("\x02\x20\x4E") << TicketRecord::Paid::Neither;
        QTest::newRow("length over capacity") << QByteArray("\x07\x4E\x6F") << TicketRecord::Paid::No;
    }
    void paidMark()
    {
        QFETCH(QByteArray, area);
        QFETCH(TicketRecord::Paid, paid);
        QByteArray bytes(TicketRecord::Size, '\0');
        // The three bytes from 1052 are Pagato's length byte and its two-byte area.
        bytes.replace(1052, 3, area);
        QCOMPARE(recordFrom(bytes).paid(), paid);
    }

    void storingPaidTextThroughTheCodePage()
    {
        // The mark stored as text gives the same bytes as the constants.
        TicketRecord r;
        // The accented letter encodes to one byte, so the text matches the bytes setPaid(true)
        // writes.
        r.setText(TicketRecord::Pagato, QString::fromUtf8("Sì"));
        QCOMPARE(bytesOf(r).mid(1052), QByteArray("\x02\x53\xEC"));
        QCOMPARE(r.paid(), TicketRecord::Paid::Yes);
    }
};

QTEST_APPLESS_MAIN(TestTicketRecord)
#include "tst_ticketrecord.moc"
