// The plain logic behind the search and unpaid windows: filters, sorting, the unpaid rule,
// find in list and the list model, on archives built byte by byte.

#include "storage/Text.h"
#include "summaries/ListFinder.h"
#include "summaries/SummaryListModel.h"
#include "summaries/SummaryLists.h"
#include "support/Files.h"
#include "support/RecordBytes.h"

#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace RecordBytes;

using Positions = QList<qint64>;

namespace {

QList<qint64> positionsOf(const std::vector<SummaryEntry>& entries)
{
    QList<qint64> result;
    for (const SummaryEntry& entry : entries)
        result.append(entry.position);
    return result;
}

std::vector<SummaryEntry> entriesOf(const QStringList& lines)
{
    std::vector<SummaryEntry> result;
    for (const QString& line : lines)
        result.push_back({ line, qint64(result.size() + 1) });
    return result;
}

} // namespace

class TestSummaryLists : public QObject {
    Q_OBJECT

private slots:
    // Every test gets a program folder of its own.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(QStringLiteral("Concerto.eve"));
    }

    void filters_data();
    void filters();
    void filterCountIgnoresBlanks();
    void searchSortsFoldedAndKeepsPositions();
    void sortAgreesWithFoldedOrder();
    void searchFailsOnUnreadableArchive();
    void searchCreatesMissingArchive();
    void unpaidRule();
    void unpaidIsBestEffort();
    void finder_data();
    void finder();
    void modelShowsEntries();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// Four cards; each row fills some boxes and names the positions that must be listed.
void TestSummaryLists::filters_data()
{
    QTest::addColumn<TicketSearch::Filters>("filters");
    QTest::addColumn<Positions>("listed");

    const auto boxes = [](std::initializer_list<std::pair<int, QString>> filled) {
        TicketSearch::Filters f;
        for (const auto& [box, text] : filled)
            f[box] = text;
        return f;
    };
    // Box numbers: 0 Acquirente, 1 Via, 2 Citta, 3 Cel, 4 Num, 5 Prezzo, 6 Spettatore,
    // 7 Posto, 8 Scritta, 9 Note.
    QTest::newRow("all blank lists all") << TicketSearch::Filters() << Positions { 1, 2, 3, 4 };
    QTest::newRow("ROSSI finds Mario Rossi")
        << boxes({ { 0, QStringLiteral("ROSSI") } }) << Positions { 1, 4 };
    QTest::newRow("accented capital does not fold")
        << boxes({ { 0, QString::fromUtf8("È") } }) << Positions {};
    QTest::newRow("accented small finds itself")
        << boxes({ { 0, QString::fromUtf8("è") } }) << Positions { 3 };
    QTest::newRow("buyer and city together")
        << boxes({ { 0, QStringLiteral("rossi") }, { 2, QStringLiteral("roma") } }) << Positions { 1 };
    QTest::newRow("price 10 is a substring") << boxes({ { 5, QStringLiteral("10") } }) << Positions { 1, 2 };
    QTest::newRow("leading blank searched too")
        << boxes({ { 0, QStringLiteral(" rossi") } }) << Positions { 1 };
    QTest::newRow("box of blanks alone lists all")
        << boxes({ { 1, QStringLiteral("  ") } }) << Positions { 1, 2, 3, 4 };
    // A box of blanks does not raise N but counts when its blanks occur in the field, and can
    // stand in for a filled box that did not match: card 2's street holds a double blank.
    QTest::newRow("box of blanks stands in")
        << boxes({ { 0, QStringLiteral("rossi") }, { 1, QStringLiteral("  ") } }) << Positions { 1, 2, 4 };
    QTest::newRow("note and place") << boxes(
        { { 9, QStringLiteral("VIP") }, { 8, QStringLiteral("teatro") } })
                                    << Positions { 3 };
    QTest::newRow("nothing matches") << boxes({ { 3, QStringLiteral("999") } }) << Positions {};
    QTest::newRow("event field cannot be searched")
        << boxes({ { 0, QStringLiteral("Concerto") } }) << Positions {};
}

void TestSummaryLists::filters()
{
    QFETCH(TicketSearch::Filters, filters);
    QFETCH(Positions, listed);

    QByteArray archive;
    archive += record(
        { { Acquirente, "Mario Rossi" }, { Citta, "Roma" }, { Prezzo, "10,00" }, { Evento, "Concerto" } });
    archive += record(
        { { Acquirente, "Bianchi" }, { Via, "Via  Po 3" }, { Prezzo, "110,00" }, { Evento, "Concerto" } });
    archive += record(
        { { Acquirente, "Andr\xE8" }, { Prezzo, "12,00" }, { Scritta, "Teatro Verdi" }, { Note, "vip" } });
    archive += record({ { Acquirente, "Rossi Mario" }, { Citta, "Milano" }, { Prezzo, "1,00" } });
    QVERIFY(writeBytes(m_path, archive));

    const auto entries = TicketSearch::search(m_path, filters);
    QVERIFY(entries);
    QList<qint64> got = positionsOf(*entries);
    std::sort(got.begin(), got.end());
    QCOMPARE(got, listed);
}

void TestSummaryLists::filterCountIgnoresBlanks()
{
    TicketSearch::Filters f;
    f[0] = QStringLiteral("  ");
    f[1] = QStringLiteral("\t");
    f[4] = QStringLiteral(" 12 ");
    f[9] = QStringLiteral("x");
    QCOMPARE(TicketSearch::filterCount(f), 2);
    QCOMPARE(TicketSearch::filterCount(TicketSearch::Filters()), 0);
}

void TestSummaryLists::searchSortsFoldedAndKeepsPositions()
{
    // A to Z folded: "alfa" sorts before "_x" although 'a' has a higher code than '_';
    // accented letters sort by code after Z; two identical cards keep their own positions in
    // archive order.
    QByteArray archive;
    archive += record({ { Acquirente, "Zeta" } }); // 1
    archive += record({ { Acquirente, "_x" } }); // 2
    archive += record({ { Acquirente, "bianchi" }, { Num, "7" } }); // 3
    archive += record({ { Acquirente, "\xC8rico" } }); // 4: Èrico
    archive += record({ { Acquirente, "alfa" } }); // 5
    archive += record({ { Acquirente, "Alberti" } }); // 6
    archive += record({ { Acquirente, "bianchi" }, { Num, "7" } }); // 7
    archive += record({ { Acquirente, "Bianchi" }, { Num, "7" } }); // 8
    QVERIFY(writeBytes(m_path, archive));

    const auto entries = TicketSearch::search(m_path, {});
    QVERIFY(entries);
    QCOMPARE(positionsOf(*entries), (Positions { 6, 5, 3, 7, 8, 1, 2, 4 }));
    // The search layout starts with the buyer padded to 26 columns.
    QCOMPARE(entries->front().line.left(33),
        QStringLiteral("Alberti").leftJustified(26) + QStringLiteral("  Cel. "));
    QCOMPARE((*entries)[1].line.left(26), QStringLiteral("alfa").leftJustified(26));
}

void TestSummaryLists::sortAgreesWithFoldedOrder()
{
    // Lines that tie far into their columns, differ only in case, are prefixes of one another
    // or hold code 0 must come out as a character-by-character folded comparison orders them,
    // equal lines in archive order. The reference is Text::compareFolded with a stable sort.
    QStringList lines = { QStringLiteral("Mario Rossi Bianchi x"), QStringLiteral("MARIO ROSSI BIANCHI X"),
        QStringLiteral("Mario Rossi Bianchi"), QStringLiteral("Mario Rossi Bianchi_"),
        QStringLiteral("Mario Rossi Biancha"), QStringLiteral("mario rossi bianchi x"), QString(),
        QStringLiteral("a"), QString(QChar(0)), QStringLiteral("a") + QChar(0),
        QStringLiteral("Mario Rossi Bianchi x") };
    // Plus many short random lines over a small alphabet, so that ties and near-ties abound.
    const QString alphabet = QString::fromUtf8("aAbB _[èÈ");
    quint32 seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        QString line;
        seed = seed * 1103515245u + 12345u;
        const int length = int(seed >> 16) % 24;
        for (int k = 0; k < length; ++k) {
            seed = seed * 1103515245u + 12345u;
            line += alphabet[int(seed >> 16) % alphabet.size()];
        }
        lines.append(line);
    }
    std::vector<SummaryEntry> entries = entriesOf(lines);
    std::vector<SummaryEntry> expected = entries;
    std::stable_sort(expected.begin(), expected.end(),
        [](const SummaryEntry& a, const SummaryEntry& b) { return Text::compareFolded(a.line, b.line) < 0; });
    TicketSearch::sortEntries(entries);
    QCOMPARE(positionsOf(entries), positionsOf(expected));
}

void TestSummaryLists::searchFailsOnUnreadableArchive()
{
    // A folder where the archive should be cannot be read as one.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Cartella.eve")));
    const QString folder = m_dir->filePath(QStringLiteral("Cartella.eve"));
    QVERIFY(!TicketSearch::search(folder, {}));
    QVERIFY(UnpaidTickets::build(folder).empty());
}

void TestSummaryLists::searchCreatesMissingArchive()
{
    const auto entries = TicketSearch::search(m_path, {});
    QVERIFY(entries);
    QVERIFY(entries->empty());
    QVERIFY(QFile::exists(m_path));
    QCOMPARE(QFile(m_path).size(), 0);
}

void TestSummaryLists::unpaidRule()
{
    QByteArray archive;
    archive += record({ { Num, "1" }, { Pagato, kSi } });
    archive += record({ { Num, "2" }, { Pagato, kNo } });
    archive += record({ { Num, "3" } }); // empty
    archive += record({ { Num, "4" }, { Pagato, "no" } }); // case counts
    archive += record({ { Num, "0" }, { Acquirente, "Rossi" }, { Pagato, kNo } });
    archive += record({ { Num, "5" }, { Pagato, "NO" } });
    archive += record({ { Num, "A1" }, { Pagato, kNo } });
    QVERIFY(writeBytes(m_path, archive));

    const auto entries = UnpaidTickets::build(m_path);
    // Archive order, not sorted.
    QCOMPARE(positionsOf(entries), (Positions { 2, 5, 7 }));
    QCOMPARE(entries[1].line.left(53),
        QStringLiteral("Biglietto n. ") + QStringLiteral("0").leftJustified(12) + QStringLiteral("  ")
            + QStringLiteral("Rossi").leftJustified(26));
}

void TestSummaryLists::unpaidIsBestEffort()
{
    // A trailing partial card is not a card; the whole ones before it are listed.
    QByteArray archive
        = record({ { Num, "1" }, { Pagato, kNo } }) + record({ { Num, "2" }, { Pagato, kNo } });
    archive += QByteArray(500, 'x');
    QVERIFY(writeBytes(m_path, archive));
    QCOMPARE(positionsOf(UnpaidTickets::build(m_path)), (Positions { 1, 2 }));
}

// Each row runs a sequence of finds on one list: the selection before each find, the text,
// and the selection expected after it (-1 = unchanged).
void TestSummaryLists::finder_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QList<int>>("found");

    const QStringList lines = { QStringLiteral("Anna Rossi"), QStringLiteral("Bruno Verdi"),
        QStringLiteral("Carla ROSSI"), QStringLiteral("Dario Neri"), QStringLiteral("Elena rossini") };
    QTest::newRow("new text from the top")
        << lines << QList<int> { 3 } << QStringList { QStringLiteral("rossi") } << QList<int> { 0 };
    QTest::newRow("repeated moves on and wraps")
        << lines << QList<int> { 0, 0, 2, 4, 0 }
        << QStringList { QStringLiteral("ROSSI"), QStringLiteral("ROSSI"), QStringLiteral("rossi"),
               QStringLiteral("Rossi"), QStringLiteral("rossi") }
        << QList<int> { 0, 2, 4, 0, 2 };
    QTest::newRow("selected entry tested last")
        << lines << QList<int> { 0, 1 } << QStringList { QStringLiteral("verdi"), QStringLiteral("verdi") }
        << QList<int> { 1, 1 };
    QTest::newRow("no match leaves the selection")
        << lines << QList<int> { 2, 2 }
        << QStringList { QStringLiteral("bianchi"), QStringLiteral("bianchi") } << QList<int> { -1, -1 };
    QTest::newRow("empty text never matches")
        << lines << QList<int> { 1 } << QStringList { QString() } << QList<int> { -1 };
    QTest::newRow("accented letters keep their case")
        << QStringList { QString::fromUtf8("Èrica"), QString::fromUtf8("èrica") } << QList<int> { 0 }
        << QStringList { QString::fromUtf8("È") } << QList<int> { 0 };
    QTest::newRow("accented small does not find capital")
        << QStringList { QString::fromUtf8("Èrica"), QString::fromUtf8("èrica") } << QList<int> { 0 }
        << QStringList { QString::fromUtf8("è") } << QList<int> { 1 };
    QTest::newRow("blanks are searched")
        << lines << QList<int> { 0 } << QStringList { QStringLiteral("a r") } << QList<int> { 0 };
    QTest::newRow("new text after another")
        << lines << QList<int> { 0, 4 } << QStringList { QStringLiteral("neri"), QStringLiteral("anna") }
        << QList<int> { 3, 0 };
    QTest::newRow("one entry repeated")
        << QStringList { QStringLiteral("x") } << QList<int> { 0, 0 }
        << QStringList { QStringLiteral("x"), QStringLiteral("x") } << QList<int> { 0, 0 };
}

void TestSummaryLists::finder()
{
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, typed);
    QFETCH(QList<int>, found);

    const auto entries = entriesOf(lines);
    ListFinder finder;
    for (int step = 0; step < typed.size(); ++step)
        QCOMPARE(finder.find(entries, selected[step], typed[step]), found[step]);
    QCOMPARE(finder.remembered(), Text::lowerAZ(typed.last()));
}

void TestSummaryLists::modelShowsEntries()
{
    SummaryListModel model;
    model.setEntries(entriesOf({ QStringLiteral("uno"), QStringLiteral("due") }));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(1)).toString(), QStringLiteral("due"));
    QCOMPARE(model.data(model.index(0), Qt::SizeHintRole).toSize().width(), 1600);
    const QFont font = model.data(model.index(0), Qt::FontRole).value<QFont>();
    QCOMPARE(font.family(), QStringLiteral("Courier New"));
    QCOMPARE(font.pointSize(), 12);
    QVERIFY(QFontInfo(font).fixedPitch());
    QCOMPARE(model.data(model.index(0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    QCOMPARE(model.lines(), (QStringList { QStringLiteral("uno"), QStringLiteral("due") }));
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

QTEST_MAIN(TestSummaryLists)
#include "tst_summarylists.moc"
