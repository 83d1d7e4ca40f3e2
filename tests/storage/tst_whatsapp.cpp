/*
 * Tests WhatsApp::link and WhatsApp::paymentReminder. decoded parses a link and returns its phone
 * and text query items fully decoded, so each test can compare them with what went in. The
 * reminder rows build raw records with record(), pass a fallback event name, and check both the
 * message and that it survives the trip through a link.
 */
#include "storage/WhatsApp.h"
#include "support/RecordBytes.h"
#include "support/StoredRecord.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using namespace RecordBytes;

namespace {

// The phone and text of a link, decoded the way a browser reads the query.
QPair<QString, QString> decoded(const QString& link)
{
    // StrictMode makes characters that are not allowed raw in a URL fail the parse instead of
    // being accepted.
    const QUrl url(link, QUrl::StrictMode);
    const QUrlQuery query(url);
    // FullyDecoded turns every %XX back into its character, so an '&' or '#' that was typed must
    // have been percent-encoded to reach here intact.
    return { query.queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded),
        query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded) };
}

} // namespace

class TestWhatsApp : public QObject {
    Q_OBJECT

private slots:
    // Characters that would cut the link or change its meaning come back as typed.
    void linkDecodesBack_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("accents and apostrophes") << QStringLiteral("È l'ora: città, perché");
        // The literal "%20" must come back as three characters, so the '%' itself must be encoded;
        // '+' must also come back as '+', not as a blank.
        QTest::newRow("link characters") << QStringLiteral("A & B #1 + 2? =3 %20 / fine");
        QTest::newRow("blank at the end") << QStringLiteral("posto: ");
        QTest::newRow("euro and quotes") << QStringLiteral("€ 10,00 \"ok\"");
    }
    void linkDecodesBack()
    {
        QFETCH(QString, message);
        // The phone is given with blanks at both ends, and the link must carry it trimmed.
        const QString link = WhatsApp::link(QStringLiteral(" 3331234567 "), message);
        QVERIFY(link.startsWith(QStringLiteral("https://web.whatsapp.com/send?phone=3331234567&text=")));
        const auto [phone, text] = decoded(link);
        QCOMPARE(phone, QStringLiteral("3331234567"));
        QCOMPARE(text, message);
    }

    // The rows pin the reminder's parts: the seat sentence appears only when Posto has text, the
    // amount sentence only when Prezzo has text, and an empty Evento takes the fallback name
    // passed in. A price that reads as a number is written with two decimals ("15,5" becomes
    // "15,50"); one that does not is quoted as stored.
    void reminder_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("expected");
        QTest::newRow("every field")
            << record({ { 0, "Rossi Mario" }, { 3, "3331234567" }, { 4, "12" }, { 5, "1.234,50" },
                   { 7, "Fila A, posto 3" }, { 8, "Concerto di Natale" }, { 12, "No" } })
            << QStringLiteral("Gentile Rossi Mario, Le ricordiamo cortesemente che il biglietto n. 12 per "
                              "l'evento Concerto di Natale (posto: Fila A, posto 3) non risulta ancora "
                              "pagato. L'importo da versare è di euro 1.234,50. La ringraziamo per "
                              "l'attenzione.");
        QTest::newRow("no seat, event from the archive, short price")
            << record({ { 0, "Bianchi Anna" }, { 4, "7" }, { 5, "15,5" }, { 12, "No" } })
            << QStringLiteral("Gentile Bianchi Anna, Le ricordiamo cortesemente che il biglietto n. 7 per "
                              "l'evento Serata jazz non risulta ancora pagato. L'importo da versare è di "
                              "euro 15,50. La ringraziamo per l'attenzione.");
        // The buyer's bytes are in the code page, one byte per accented letter, and the message
        // shows them decoded.
        QTest::newRow("no price, accented buyer")
            << record({ { 0, "Forl\xEC Niccol\xF2" }, { 4, "A-3" }, { 7, "Palco 2" }, { 8, "Recita" } })
            << QStringLiteral("Gentile Forlì Niccolò, Le ricordiamo cortesemente che il biglietto n. A-3 per "
                              "l'evento Recita (posto: Palco 2) non risulta ancora pagato. La ringraziamo "
                              "per l'attenzione.");
        QTest::newRow("unreadable price quoted as stored")
            << record({ { 0, "Verdi" }, { 4, "9" }, { 5, "dieci" }, { 8, "Recita" } })
            << QStringLiteral("Gentile Verdi, Le ricordiamo cortesemente che il biglietto n. 9 per "
                              "l'evento Recita non risulta ancora pagato. L'importo da versare è di euro "
                              "dieci. La ringraziamo per l'attenzione.");
    }
    void reminder()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, expected);
        const TicketRecord card = recordFrom(record);
        const QString message = WhatsApp::paymentReminder(card, QStringLiteral("Serata jazz"));
        QCOMPARE(message, expected);
        // The reminder must also come back unchanged from a link.
        QCOMPARE(decoded(WhatsApp::link(QStringLiteral("3331234567"), message)).second, expected);
    }
};

QTEST_GUILESS_MAIN(TestWhatsApp)
#include "tst_whatsapp.moc"
