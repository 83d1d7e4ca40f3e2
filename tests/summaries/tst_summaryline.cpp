/*
 * Checks summaryLine, which turns a ticket record into one fixed-column line in the Search or
 * Unpaid layout, and summaryLineMatches, which compares such a line with an entry taken from a
 * list. Each record is built as bytes with Record and read back into a TicketRecord through
 * recordFrom, so every test goes through reading a stored card. Values are trimmed, cut to their
 * column and padded with blanks, and the price comes last, unpadded. Search starts with the buyer
 * and Unpaid with the ticket number, and both layouts share every column from position 75 on.
 */
#include "storage/TicketRecord.h"
#include "summaries/SummaryLine.h"
#include "support/RecordBytes.h"
#include "support/StoredRecord.h"

#include <QtTest>

using namespace RecordBytes;

namespace {

// Every value fits its column, so the whole-line checks show padding alone.
// fieldsNotShownChangeNothing builds on this record.
Record typical()
{
    return Record()
        .set(Acquirente, "Mario Rossi")
        .set(Cel, "3331234567")
        .set(Num, "12")
        .set(Spettatore, "Anna Rossi")
        .set(Posto, "Platea A1")
        .set(Prezzo, "15,00");
}

// Reads source text as UTF-8, so the euro sign and accented letters in the expected strings come
// out whole.
QString u(const char* text) { return QString::fromUtf8(text); }

} // namespace

// Lets QTest::addColumn and QFETCH carry SummaryLayout values.
Q_DECLARE_METATYPE(SummaryLayout)

class TestSummaryLine : public QObject {
    Q_OBJECT

private slots:
    void wholeLines_data()
    {
        QTest::addColumn<SummaryLayout>("layout");
        QTest::addColumn<QString>("expected");
        // Search widths: buyer 26 ("Mario Rossi" + 15 blanks), mobile 15, number 12, spectator 28
        // and seat 15, each after its own label, then the price.
        QTest::newRow("search") << SummaryLayout::Search
                                << u("Mario Rossi               "
                                     "  Cel. "
                                     "3331234567     "
                                     "  Biglietto n. "
                                     "12          "
                                     "  Per: "
                                     "Anna Rossi                  "
                                     "  Posto: "
                                     "Platea A1      "
                                     "  Prezzo: € "
                                     "15,00");
        // Unpaid has the same pieces, but "Biglietto n. " and the number come first, and a
        // two-blank gap stands before the buyer instead of a label.
        QTest::newRow("unpaid") << SummaryLayout::Unpaid
                                << u("Biglietto n. "
                                     "12          "
                                     "  "
                                     "Mario Rossi               "
                                     "  Cel. "
                                     "3331234567     "
                                     "  Per: "
                                     "Anna Rossi                  "
                                     "  Posto: "
                                     "Platea A1      "
                                     "  Prezzo: € "
                                     "15,00");
    }

    void wholeLines()
    {
        QFETCH(SummaryLayout, layout);
        QFETCH(QString, expected);
        QCOMPARE(summaryLine(recordFrom(typical().bytes()), layout), expected);
    }

    // Each column where it belongs, counted from 0, with the widest values each column takes.
    void columns_data()
    {
        QTest::addColumn<SummaryLayout>("layout");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("piece");
        const auto search = [](const char* name, int position, const char* piece) {
            QTest::newRow(name) << SummaryLayout::Search << position << u(piece);
        };
        const auto unpaid = [](const char* name, int position, const char* piece) {
            QTest::newRow(name) << SummaryLayout::Unpaid << position << u(piece);
        };
        // Positions add up from the widths. In Search, buyer 26 + "  Cel. " 7 = 33, + mobile 15 =
        // 48, + label 15 = 63, + number 12 = 75. In Unpaid, 13 + 12 = 25 for the gap, + 2 = 27 for
        // the buyer, + 26 = 53, + 7 = 60, + 15 = 75.
        search("search buyer", 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        search("search Cel.", 26, "  Cel. ");
        search("search mobile", 33, "+39333123456789");
        search("search Biglietto", 48, "  Biglietto n. ");
        // The number's 20 characters are cut to their 12-wide column. In the same way the
        // 30-character trimmed buyer is cut to 26, the spectator's 36 to 28 and the seat after its
        // tab to 15.
        search("search number", 63, "N0123456789A");
        search("search Per", 75, "  Per: ");
        search("search spectator", 82, "abcdefghijklmnopqrstuvwxyz01");
        search("search Posto", 110, "  Posto: ");
        search("search seat", 119, "Galleria centra");
        search("search Prezzo", 134, "  Prezzo: € ");
        search("search price", 146, "1234567890,00");
        unpaid("unpaid Biglietto", 0, "Biglietto n. ");
        unpaid("unpaid number", 13, "N0123456789A");
        unpaid("unpaid gap", 25, "  ");
        unpaid("unpaid buyer", 27, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        unpaid("unpaid Cel.", 53, "  Cel. ");
        unpaid("unpaid mobile", 60, "+39333123456789");
        unpaid("unpaid Per", 75, "  Per: ");
        unpaid("unpaid spectator", 82, "abcdefghijklmnopqrstuvwxyz01");
        unpaid("unpaid Posto", 110, "  Posto: ");
        unpaid("unpaid seat", 119, "Galleria centra");
        unpaid("unpaid Prezzo", 134, "  Prezzo: € ");
        unpaid("unpaid price", 146, "1234567890,00");
    }

    void columns()
    {
        QFETCH(SummaryLayout, layout);
        QFETCH(int, position);
        QFETCH(QString, piece);
        // Every value longer than its column (the buyer 30 characters, the number 20), and
        // typed with blanks before and after.
        const TicketRecord r = recordFrom(Record()
                                              .set(Acquirente, "  ABCDEFGHIJKLMNOPQRSTUVWXYZ1234  ")
                                              .set(Cel, "+39333123456789")
                                              .set(Num, "N0123456789ABCDEFGHI")
                                              .set(Spettatore, "abcdefghijklmnopqrstuvwxyz0123456789")
                                              .set(Posto, "\tGalleria centrale, fila 3")
                                              .set(Prezzo, " 1234567890,00 ")
                                              .bytes());
        const QString line = summaryLine(r, layout);
        // The price column starts at 146, and " 1234567890,00 " keeps all 13 characters once
        // trimmed, so the price is trimmed but not cut.
        QCOMPARE(line.size(), 146 + 13);
        QCOMPARE(line.mid(position, piece.size()), piece);
    }

    void emptyFieldsKeepTheColumns_data()
    {
        QTest::addColumn<SummaryLayout>("layout");
        QTest::addColumn<QString>("expected");
        // Every column keeps its full width in blanks: 26, 15, 12, 28 and 15. In Unpaid, the 12
        // number blanks, the two-blank gap and the 26 buyer blanks make one run of 40.
        QTest::newRow("search") << SummaryLayout::Search
                                << QString(26, u' ') + u("  Cel. ") + QString(15, u' ') + u("  Biglietto n. ")
                + QString(12, u' ') + u("  Per: ") + QString(28, u' ') + u("  Posto: ") + QString(15, u' ')
                + u("  Prezzo: € ");
        QTest::newRow("unpaid") << SummaryLayout::Unpaid
                                << u("Biglietto n. ") + QString(12 + 2 + 26, u' ') + u("  Cel. ")
                + QString(15, u' ') + u("  Per: ") + QString(28, u' ') + u("  Posto: ") + QString(15, u' ')
                + u("  Prezzo: € ");
    }

    void emptyFieldsKeepTheColumns()
    {
        QFETCH(SummaryLayout, layout);
        QFETCH(QString, expected);
        // Blanks only, or nothing at all; the last piece is the euro sign and one blank.
        const TicketRecord r
            = recordFrom(Record().set(Acquirente, "   ").set(Cel, "\t").set(Prezzo, "  ").bytes());
        const QString line = summaryLine(r, layout);
        QCOMPARE(line, expected);
        QVERIFY(line.endsWith(u("€ ")));
        // A list may hold the entry without its last blank; it still finds its record.
        QVERIFY(summaryLineMatches(line, line.chopped(1)));
    }

    void textIsWindows1252AndStaysInItsField()
    {
        // "Niccolò" (F2 is ò); the mobile's length byte claims 200 bytes but its field holds 15,
        // and the number field's own length byte (0) follows them.
        const TicketRecord r = recordFrom(Record()
                                              .set(Acquirente, "Niccol\xF2")
                                              .set(Cel, "333444555666777", 200)
                                              .set(Prezzo, "\x80 5")
                                              .bytes());
        const QString line = summaryLine(r, SummaryLayout::Search);
        QCOMPARE(line.left(7), u("Niccolò"));
        // Only the 15 bytes of the mobile's area are read, whatever its length byte claims, so
        // nothing spills into the number column.
        QCOMPARE(line.mid(33, 15), u("333444555666777"));
        QCOMPARE(line.mid(48, 15 + 12), u("  Biglietto n. ") + QString(12, u' '));
        // The price byte 0x80 comes out as the euro sign, so the price column holds "€ 5" after
        // the label's own sign.
        QCOMPARE(line.mid(146), u("€ 5"));
    }

    void fieldsNotShownChangeNothing()
    {
        // The event is not part of the line, and buyer text past the 26-character column is cut
        // off, so the two records give the same line.
        const QString a
            = summaryLine(recordFrom(typical().set(Evento, "Aida").bytes()), SummaryLayout::Search);
        const QString b = summaryLine(
            recordFrom(
                typical().set(Evento, "Tosca").set(Acquirente, "Mario Rossi               e figli").bytes()),
            SummaryLayout::Search);
        QCOMPARE(a, b);
    }

    void matching_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("matches");
        // Both sides are trimmed at their ends and then compared exactly: case, inner blanks and
        // accents all count, and "  " matches "".
        QTest::newRow("same") << u("Biglietto n. 1") << u("Biglietto n. 1") << true;
        QTest::newRow("entry trimmed") << u("Biglietto n. 1") << u(" Biglietto n. 1  ") << true;
        QTest::newRow("empty price") << u("Prezzo: € ") << u("Prezzo: €") << true;
        QTest::newRow("case counts") << u("Biglietto n. a") << u("Biglietto n. A") << false;
        QTest::newRow("inner blanks count") << u("a  b") << u("a b") << false;
        QTest::newRow("accents count") << u("Niccolò") << u("Niccolo") << false;
        QTest::newRow("both blank") << u("  ") << u("") << true;
    }

    void matching()
    {
        QFETCH(QString, line);
        QFETCH(QString, entry);
        QFETCH(bool, matches);
        QCOMPARE(summaryLineMatches(line, entry), matches);
    }
};

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestSummaryLine)
#include "tst_summaryline.moc"
