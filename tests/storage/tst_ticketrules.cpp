/*
 * Tests TicketRules: checkSave and checkWhatsApp return an optional problem naming the first field
 * at fault and the Italian message to show, clashWarning words a clash with another card, and
 * whatsAppMessage and whatsAppLink build the text and link to send. Cards are CardTexts indexed by
 * TicketRecord::Field; completeCard gives a card that both checks accept, and each row changes
 * only the fields it is about. numberAndSeat builds a TicketRecord from raw bytes for the clash
 * warning.
 */
#include "storage/TicketRules.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <cstring>

using TicketRules::CardTexts;

namespace {

// Marks a row in which no problem is expected; the field column is an int so it can hold this
// value beside real fields.
constexpr int kNone = -1;

// Every message about a missing field starts with one of these two heads, followed by what is
// missing.
const QString kSaveHead = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ");
const QString kSendHead
    = QStringLiteral("Attenzione: per inviare il messaggio tramite WhatsApp è necessario indicare ");

// A card that both commands accept; each row then empties or changes what it is about.
CardTexts completeCard()
{
    CardTexts card;
    card[TicketRecord::Acquirente] = QStringLiteral("Rossi Mario");
    card[TicketRecord::Cel] = QStringLiteral("3331234567");
    card[TicketRecord::Num] = QStringLiteral("12");
    card[TicketRecord::Prezzo] = QStringLiteral("15,00");
    card[TicketRecord::Spettatore] = QStringLiteral("Rossi Anna");
    card[TicketRecord::Posto] = QStringLiteral("Fila A, 3");
    card[TicketRecord::Evento] = QStringLiteral("Concerto");
    card[TicketRecord::Scritta] = QStringLiteral("Teatro Verdi, 24/12/2026 ore 21");
    return card;
}

// A record with a ticket number and a seat, byte by byte as the archive holds them: Num is the
// length byte at 239, Posto the one at 327.
TicketRecord numberAndSeat(const QByteArray& number, const QByteArray& seat)
{
    // Every other field of the record stays at length 0.
    QByteArray bytes(TicketRecord::Size, '\0');
    // The length byte is the raw size, with no trimming, so number and seat must each fit their
    // capacity and stay under 256 bytes.
    bytes[239] = char(number.size());
    bytes.replace(240, number.size(), number);
    bytes[327] = char(seat.size());
    bytes.replace(328, seat.size(), seat);
    TicketRecord record;
    // Copies the whole Size bytes over the record's own storage returned by data().
    std::memcpy(record.data(), bytes.constData(), TicketRecord::Size);
    return record;
}

} // namespace

class TestTicketRules : public QObject {
    Q_OBJECT

private slots:
    // The checks run in the order buyer, number, event, place, then price length, and only the
    // first failing one is reported. Blank or control-only text counts as empty, and the price may
    // be empty.
    void checkSave_data()
    {
        QTest::addColumn<QStringList>("texts"); // buyer, number, event, place-date-time, price
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("message");
        const QString buyer = kSaveHead + QStringLiteral("il nome dell'acquirente.");
        const QString number = kSaveHead + QStringLiteral("il numero del biglietto.");
        const QString event = kSaveHead + QStringLiteral("il nome dell'evento.");
        const QString place = kSaveHead + QStringLiteral("il luogo, la data e l'ora di inizio dell'evento.");
        const QString tooLong
            = QStringLiteral("Attenzione: il prezzo indicato è troppo lungo. L'archivio conserva al massimo "
                             "15 caratteri per il "
                             "prezzo, compresi la virgola e i decimali: indicare un importo più breve.");
        // One-letter texts stand for any filled field.
        const QString b = QStringLiteral("B"), n = QStringLiteral("1"), e = QStringLiteral("E"),
                      p = QStringLiteral("P");

        QTest::newRow("complete") << QStringList { b, n, e, p, QStringLiteral("12,50") } << kNone
                                  << QString();
        QTest::newRow("price may be empty") << QStringList { b, n, e, p, {} } << kNone << QString();
        QTest::newRow("all empty: the buyer first")
            << QStringList { {}, {}, {}, {}, {} } << int(TicketRecord::Acquirente) << buyer;
        QTest::newRow("buyer of blanks only")
            << QStringList { QStringLiteral("   "), n, e, p, {} } << int(TicketRecord::Acquirente) << buyer;
        QTest::newRow("number of control characters")
            << QStringList { b, QStringLiteral("\t\r\n"), e, p, {} } << int(TicketRecord::Num) << number;
        // Event and place are both empty, and only the event is reported because it is checked
        // first.
        QTest::newRow("event empty, place too")
            << QStringList { b, n, {}, {}, {} } << int(TicketRecord::Evento) << event;
        QTest::newRow("place empty") << QStringList { b, n, e, QStringLiteral(" "), {} }
                                     << int(TicketRecord::Scritta) << place;
        // The missing number is reported before the price that is too long.
        QTest::newRow("a missing field before a long price")
            << QStringList { b, {}, e, p, QStringLiteral("1234567890123,00") } << int(TicketRecord::Num)
            << number;
        // The record keeps 15 bytes of the price in the archive's code page.
        QTest::newRow("price of 15 characters")
            << QStringList { b, n, e, p, QStringLiteral("123456789012,00") } << kNone << QString();
        // 16 characters, one over the 15 bytes the price field keeps.
        QTest::newRow("price of 16 characters")
            << QStringList { b, n, e, p, QStringLiteral("1234567890123,00") } << int(TicketRecord::Prezzo)
            << tooLong;
        // 18 characters with the blanks, 15 once trimmed, so the limit applies after trimming.
        QTest::newRow("blanks around a price that fits")
            << QStringList { b, n, e, p, QStringLiteral("  123456789012,00 ") } << kNone << QString();
        // The euro sign is one byte in the code page, so 15 of them fit exactly.
        QTest::newRow("15 euro signs take 15 bytes")
            << QStringList { b, n, e, p, QString(15, QChar(0x20AC)) } << kNone << QString();
        QTest::newRow("16 euro signs")
            << QStringList { b, n, e, p, QString(16, QChar(0x20AC)) } << int(TicketRecord::Prezzo) << tooLong;
    }
    void checkSave()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, field);
        QFETCH(QString, message);
        // Only the five texts of the row vary; the rest of the card stays complete.
        CardTexts card = completeCard();
        card[TicketRecord::Acquirente] = texts[0];
        card[TicketRecord::Num] = texts[1];
        card[TicketRecord::Evento] = texts[2];
        card[TicketRecord::Scritta] = texts[3];
        card[TicketRecord::Prezzo] = texts[4];
        const auto problem = TicketRules::checkSave(card);
        // A problem must be returned exactly when the row names a field.
        QCOMPARE(problem.has_value(), field != kNone);
        if (problem) {
            QCOMPARE(int(problem->field), field);
            QCOMPARE(problem->message, message);
        }
    }

    // The warning names what is taken, as the card being saved has it, and the card holding it.
    void clashWarning_data()
    {
        // The two flags choose the sentence: number alone, seat alone, or both with the plural
        // "sono già presenti".
        QTest::addColumn<bool>("number");
        QTest::addColumn<bool>("seat");
        QTest::addColumn<QString>("expected");
        QTest::newRow("number") << true << false
                                << QStringLiteral(
                                       "Attenzione: il biglietto n. 12 è già presente nella scheda n. 3, "
                                       "intestata a Forlì Anna.");
        QTest::newRow("seat") << false << true
                              << QStringLiteral(
                                     "Attenzione: il posto Fila  B è già assegnato nella scheda n. 3, "
                                     "intestata a Forlì Anna.");
        QTest::newRow("both") << true << true
                              << QStringLiteral("Attenzione: il biglietto n. 12 e il posto Fila  B sono già "
                                                "presenti nella scheda n. 3, intestata a Forlì Anna.");
    }
    void clashWarning()
    {
        QFETCH(bool, number);
        QFETCH(bool, seat);
        QFETCH(QString, expected);
        // The clash gives the other card's position and buyer, which fill "scheda n. 3, intestata
        // a Forlì Anna".
        Clashes::Clash clash;
        clash.position = 3;
        clash.buyer = QStringLiteral("Forlì Anna");
        clash.number = number;
        clash.seat = seat;
        // The number and seat shown come from this record, trimmed at the ends: " 12" shows as
        // "12" and "Fila  B " as "Fila  B", keeping the inner double blank.
        QCOMPARE(TicketRules::clashWarning(clash, numberAndSeat(" 12", "Fila  B ")), expected);
    }

    // The order here is mobile, number, event, place; with number, event and place all empty, the
    // number is reported first.
    void checkWhatsApp_data()
    {
        QTest::addColumn<QStringList>("texts"); // mobile, number, event, place-date-time
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("message");
        const QString mobile = kSendHead + QStringLiteral("il numero di cellulare dell'acquirente.");
        const QString number = kSendHead + QStringLiteral("il numero del biglietto.");
        const QString event = kSendHead + QStringLiteral("il nome dell'evento.");
        const QString place = kSendHead + QStringLiteral("il luogo, la data e l'ora di inizio dell'evento.");
        const QString m = QStringLiteral("333"), n = QStringLiteral("1"), e = QStringLiteral("E"),
                      p = QStringLiteral("P");

        QTest::newRow("complete") << QStringList { m, n, e, p } << kNone << QString();
        QTest::newRow("all empty: the mobile first")
            << QStringList { {}, {}, {}, {} } << int(TicketRecord::Cel) << mobile;
        QTest::newRow("number of blanks")
            << QStringList { m, QStringLiteral("  "), {}, {} } << int(TicketRecord::Num) << number;
        QTest::newRow("event") << QStringList { m, n, {}, p } << int(TicketRecord::Evento) << event;
        QTest::newRow("place") << QStringList { m, n, e, QStringLiteral("\t") } << int(TicketRecord::Scritta)
                               << place;
    }
    void checkWhatsApp()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, field);
        QFETCH(QString, message);
        // The buyer's name matters to a save only.
        CardTexts card = completeCard();
        card[TicketRecord::Acquirente].clear();
        card[TicketRecord::Cel] = texts[0];
        card[TicketRecord::Num] = texts[1];
        card[TicketRecord::Evento] = texts[2];
        card[TicketRecord::Scritta] = texts[3];
        const auto problem = TicketRules::checkWhatsApp(card);
        QCOMPARE(problem.has_value(), field != kNone);
        if (problem) {
            QCOMPARE(int(problem->field), field);
            QCOMPARE(problem->message, message);
        }
    }

    // The number, price and place come from completeCard. An empty spectator or seat leaves its
    // slot empty, so the text keeps the double blank in "a  a cui" and ends with ": ".
    void message_data()
    {
        QTest::addColumn<QString>("spectator");
        QTest::addColumn<QString>("seat");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("expected");
        QTest::newRow("every piece")
            << QStringLiteral("Rossi Anna") << QStringLiteral("Fila A, 3") << QStringLiteral("Concerto")
            << QStringLiteral(
                   "La informiamo che è stato emesso il biglietto n. 12 del prezzo di euro 15,00 per "
                   "l'evento Concerto che si terrà presso Teatro Verdi, 24/12/2026 ore 21. Il "
                   "biglietto è intestato a Rossi Anna a cui è stato assegnato il seguente posto: "
                   "Fila A, 3");
        QTest::newRow("no spectator, no seat")
            << QString() << QStringLiteral("  ") << QStringLiteral("Concerto")
            << QStringLiteral(
                   "La informiamo che è stato emesso il biglietto n. 12 del prezzo di euro 15,00 per "
                   "l'evento Concerto che si terrà presso Teatro Verdi, 24/12/2026 ore 21. Il "
                   "biglietto è intestato a  a cui è stato assegnato il seguente posto: ");
        // Each field is trimmed, while '&' and '#' stay raw in the message; only the link encodes
        // them.
        QTest::newRow("trimmed, link characters kept")
            << QStringLiteral("\tRossi Anna ") << QStringLiteral(" Palco #2")
            << QStringLiteral(" Rock & Jazz ")
            << QStringLiteral(
                   "La informiamo che è stato emesso il biglietto n. 12 del prezzo di euro 15,00 per "
                   "l'evento Rock & Jazz che si terrà presso Teatro Verdi, 24/12/2026 ore 21. Il "
                   "biglietto è intestato a Rossi Anna a cui è stato assegnato il seguente posto: "
                   "Palco #2");
    }
    void message()
    {
        QFETCH(QString, spectator);
        QFETCH(QString, seat);
        QFETCH(QString, event);
        QFETCH(QString, expected);
        CardTexts card = completeCard();
        card[TicketRecord::Spettatore] = spectator;
        card[TicketRecord::Posto] = seat;
        card[TicketRecord::Evento] = event;
        QCOMPARE(TicketRules::whatsAppMessage(card), expected);

        // The link carries the trimmed mobile and the whole message, as a browser reads them back.
        card[TicketRecord::Cel] = QStringLiteral(" 3331234567 ");
        // StrictMode rejects characters that are not allowed raw in a URL, so a valid parse shows
        // the link is fully encoded.
        const QUrl url(TicketRules::whatsAppLink(card), QUrl::StrictMode);
        QVERIFY(url.isValid());
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue(QStringLiteral("phone")), QStringLiteral("3331234567"));
        // Decoding the text item must give back the whole message, '&', '#' and accents included.
        QCOMPARE(query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), expected);
    }
};

// Runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestTicketRules)
#include "tst_ticketrules.moc"
