/*
 * Checks Clashes, which looks among stored ticket cards for one sharing a number or a seat with a
 * given card, and gathers cards that share either into groups. Cards are built from raw field
 * bytes, so the rule is tested on fields as stored: blanks at the ends are dropped, inner runs of
 * blanks count as one, ASCII letters fold, and an empty field matches nothing. findClash takes the
 * cards as a list or as an archive path, plus the card's own 1-based position when it is being
 * changed, and names the first clash in archive order.
 */
#include "storage/Clashes.h"
#include "support/Files.h"
#include "support/RecordBytes.h"
#include "support/StoredRecord.h"

#include <QTemporaryDir>
#include <QTest>

using namespace RecordBytes;

namespace {

// Builds a card from just the buyer, number and seat bytes, through the same record layout the
// archive stores.
TicketRecord card(const QByteArray& buyer, const QByteArray& number, const QByteArray& seat)
{
    return recordFrom(record({ { Acquirente, buyer }, { Num, number }, { Posto, seat } }));
}

std::vector<TicketRecord> cardsOf(const QList<QPair<QByteArray, QByteArray>>& numbersAndSeats)
{
    std::vector<TicketRecord> cards;
    // Buyers are numbered from 1 by pre-increment, so the buyer "Card k" is also the card's
    // 1-based position in the list.
    int k = 0;
    for (const auto& [number, seat] : numbersAndSeats)
        cards.push_back(card("Card " + QByteArray::number(++k), number, seat));
    return cards;
}

} // namespace

class TestClashes : public QObject {
    Q_OBJECT

private slots:
    // The rule over pairs of fields as stored: which of number and seat clash.
    void rule_data()
    {
        QTest::addColumn<QByteArray>("numberA");
        QTest::addColumn<QByteArray>("seatA");
        QTest::addColumn<QByteArray>("numberB");
        QTest::addColumn<QByteArray>("seatB");
        QTest::addColumn<bool>("number");
        QTest::addColumn<bool>("seat");
        QTest::newRow("same number") << QByteArray("12") << QByteArray("A1") << QByteArray("12")
                                     << QByteArray("A2") << true << false;
        QTest::newRow("same seat") << QByteArray("12") << QByteArray("A1") << QByteArray("13")
                                   << QByteArray("A1") << false << true;
        QTest::newRow("both") << QByteArray("12") << QByteArray("A1") << QByteArray("12") << QByteArray("A1")
                              << true << true;
        QTest::newRow("neither") << QByteArray("12") << QByteArray("A1") << QByteArray("120")
                                 << QByteArray("A11") << false << false;
        QTest::newRow("blanks at the ends")
            << QByteArray("  12\t") << QByteArray() << QByteArray("12") << QByteArray() << true << false;
        QTest::newRow("blanks inside collapse")
            << QByteArray("7") << QByteArray("Fila  A,\t posto 3") << QByteArray("8")
            << QByteArray("Fila A, posto 3") << false << true;
        // Collapsing only shrinks runs of blanks; a lone blank stays, so "A 3" and "A3" differ.
        QTest::newRow("a blank is not no blank")
            << QByteArray("7") << QByteArray("A 3") << QByteArray("8") << QByteArray("A3") << false << false;
        QTest::newRow("letters fold") << QByteArray("b-12") << QByteArray("fila c") << QByteArray("B-12")
                                      << QByteArray("FILA C") << true << true;
        QTest::newRow("accented letters keep their case")
            << QByteArray("1") << QByteArray("Palco \xE8") << QByteArray("2") << QByteArray("Palco \xC8")
            << false << false;
        QTest::newRow("empty never clashes")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray() << false << false;
        // Fields of blanks alone become empty once trimmed, and so clash with nothing.
        QTest::newRow("blank is empty")
            << QByteArray("   ") << QByteArray(" ") << QByteArray("  ") << QByteArray() << false << false;
        // Numbers compare as text, so 007 and 7 differ.
        QTest::newRow("leading zeros differ")
            << QByteArray("007") << QByteArray() << QByteArray("7") << QByteArray() << false << false;
    }
    void rule()
    {
        QFETCH(QByteArray, numberA);
        QFETCH(QByteArray, seatA);
        QFETCH(QByteArray, numberB);
        QFETCH(QByteArray, seatB);
        QFETCH(bool, number);
        QFETCH(bool, seat);
        // The other card is the only one in the archive, so any clash is at position 1 and names
        // Rossi.
        const std::vector<TicketRecord> archive = { card("Rossi", numberB, seatB) };
        // std::nullopt marks the card as new, so no position is skipped.
        const auto clash = Clashes::findClash(archive, card("Bianchi", numberA, seatA), std::nullopt);
        QCOMPARE(clash.has_value(), number || seat);
        if (clash) {
            QCOMPARE(clash->position, 1);
            QCOMPARE(clash->buyer, QStringLiteral("Rossi"));
            QCOMPARE(clash->number, number);
            QCOMPARE(clash->seat, seat);
        }
        // The rule is the same both ways round.
        const std::vector<TicketRecord> other = { card("Bianchi", numberA, seatA) };
        QCOMPARE(Clashes::findClash(other, card("Rossi", numberB, seatB), std::nullopt).has_value(),
            number || seat);
    }

    // A card being changed is skipped at its own place, not elsewhere; the first clash in
    // archive order is the one named.
    void ownPositionAndFirstClash()
    {
        // Positions 1 to 4; card 2 (number 2, seat A2) shares its seat with card 3 and its number
        // with card 4.
        const auto cards = cardsOf({ { "1", "A1" }, { "2", "A2" }, { "3", "A2" }, { "2", "B9" } });
        const TicketRecord second = cards[1];
        // Against cards 1 and 2 alone the only match is card 2 itself, which its own position 2
        // skips.
        QVERIFY(!Clashes::findClash({ cards[0], cards[1] }, second, 2).has_value());
        const auto clash = Clashes::findClash(cards, second, 2);
        QVERIFY(clash.has_value());
        // Card 3 comes before card 4, so the seat clash at 3 is named and the number clash at 4 is
        // not reported, leaving number false.
        QCOMPARE(clash->position, 3);
        QCOMPARE(clash->buyer, QStringLiteral("Card 3"));
        QVERIFY(clash->seat && !clash->number);
        // Saved as new, the card meets its own stored copy first.
        QCOMPARE(Clashes::findClash(cards, second, std::nullopt)->position, 2);
    }

    // Reading the archive file gives the same answers, and an unreadable one says so.
    void fromTheArchive()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Concerto.eve"));
        QByteArray bytes;
        bytes += record({ { Acquirente, "Rossi" }, { Num, "1" }, { Posto, "Fila A 1" } });
        bytes += record({ { Acquirente, "Verdi" }, { Num, "2" }, { Posto, "fila a 2" } });
        bytes += QByteArray(100, '\x01'); // a partial record at the end is no card
        QVERIFY(writeBytes(path, bytes));

        // "FILA A  2" folds and collapses to the same text as "fila a 2", so Verdi's card at 2
        // clashes on the seat; number 3 matches no card.
        auto answer = Clashes::findClash(path, card("Nuovo", "3", "FILA A  2"), std::nullopt);
        QVERIFY(answer.readable);
        QVERIFY(answer.clash.has_value());
        QCOMPARE(answer.clash->position, 2);
        QCOMPARE(answer.clash->buyer, QStringLiteral("Verdi"));
        // Verdi's own card at position 2 is skipped, and Rossi's number 1 and seat "Fila A 1"
        // differ, so there is no clash.
        answer = Clashes::findClash(path, card("Verdi", "2", "Fila A 2"), 2);
        QVERIFY(answer.readable);
        QVERIFY(!answer.clash.has_value());
        // Searching the archive reads it and leaves its bytes as they were.
        QCOMPARE(readBytes(path), bytes);

        QVERIFY(dir.path() != QString());
        // A folder path cannot be read as an archive: readable is false and an error is given,
        // rather than an answer of no clash.
        answer = Clashes::findClash(dir.path(), card("Nuovo", "1", ""), std::nullopt);
        QVERIFY(!answer.readable);
        QVERIFY(!answer.error.isEmpty());
    }

    // Groups gather cards linked through a number or a seat, even through a third card;
    // cards sharing nothing are left out.
    void sharedGroups_data()
    {
        using Cards = QList<QPair<QByteArray, QByteArray>>;
        using Groups = QList<QList<qint64>>;
        QTest::addColumn<Cards>("cards");
        QTest::addColumn<Groups>("groups");
        // The empty numbers and seats of cards 3 and 4 do not link them.
        QTest::newRow("none") << Cards { { "1", "A1" }, { "2", "A2" }, { "", "" }, { "", "" } } << Groups {};
        QTest::newRow("a pair apart")
            << Cards { { "1", "A1" }, { "2", "A2" }, { "3", "a1" } } << Groups { { 1, 3 } };
        // Number 1 joins cards 1 and 5 and number 5 joins 2 and 4; the group holding card 1 comes
        // first, and card 3, linked to none, is dropped.
        QTest::newRow("two groups in order of their first card") << Cards { { "1", "X" }, { "5", "B" },
            { "2", "Y" }, { "5", "C" }, { "1", "Z" } } << Groups { { 1, 5 }, { 2, 4 } };
        QTest::newRow("linked through a third card") << Cards { { "1", "A" }, { "2", "B" }, { "1", "C" },
            { "3", "B" }, { "4", "C" } } << Groups { { 1, 3, 5 }, { 2, 4 } };
        // Cards 1 and 2 share number 1 and cards 3 to 5 number 2; seat "B " of card 5 trims to B
        // and links card 2, and " d" of card 6 folds to D of card 4, so all six form one group.
        QTest::newRow("late link joins two groups")
            << Cards { { "1", "A" }, { "1", "B" }, { "2", "C" }, { "2", "D" }, { "2", "B " }, { "8", " d" } }
            << Groups { { 1, 2, 3, 4, 5, 6 } };
        QTest::newRow("three the same")
            << Cards { { "7", "" }, { "7", "" }, { "x", "" }, { "7", "" } } << Groups { { 1, 2, 4 } };
    }
    void sharedGroups()
    {
        using Cards = QList<QPair<QByteArray, QByteArray>>;
        QFETCH(Cards, cards);
        using Groups = QList<QList<qint64>>;
        QFETCH(Groups, groups);
        // The groups come back as containers of positions and are copied into QList<qint64> so
        // QCOMPARE can match them against the expected rows.
        const auto found = Clashes::sharedGroups(cardsOf(cards));
        QList<QList<qint64>> got;
        for (const auto& group : found)
            got.append(QList<qint64>(group.begin(), group.end()));
        QCOMPARE(got, groups);
    }
};

QTEST_GUILESS_MAIN(TestClashes)
#include "tst_clashes.moc"
