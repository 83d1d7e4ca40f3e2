// The .xlsx workbook read back by tools that share no code with its writer: a workbook reader
// (openpyxl, run by the system's own Python) for cell types, formats, formulas and stored
// values, and LibreOffice Calc (headless) for what a spreadsheet program shows. Both are
// installed by ./test.sh; where one is missing the test fails rather than skipping.
#include "XlsxReader.h"
#include "export/XlsxWorkbook.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace XlsxReader;

namespace {

// Thirteen cells in export order, missing ones empty.
QStringList card(std::initializer_list<QString> cells)
{
    // Pads to thirteen but never cuts, so a longer list keeps its extra cells; card({}) yields
    // thirteen empty cells.
    QStringList row(cells);
    while (row.size() < 13)
        row.append(QString());
    return row;
}

// Fills only the fields these tests vary, at their export positions: 0 number, 1 buyer, 4 mobile,
// 10 note, 11 price, 12 paid mark.
QStringList card(const QString& num, const QString& buyer, const QString& mobile, const QString& note,
    const QString& price, const QString& paid)
{
    QStringList row = card({});
    row[0] = num;
    row[1] = buyer;
    row[4] = mobile;
    row[10] = note;
    row[11] = price;
    row[12] = paid;
    return row;
}

Workbook::Rows rowsOf(const QList<QStringList>& cards)
{
    // The lambda captures the list by value, so the Rows stays usable after a temporary list, such
    // as the argument of save({...}), is gone.
    return { cards.size(), [cards](qsizetype i) { return cards.at(i); } };
}

// The paid mark; the sheet's paid total is a SUMIF on it, the unpaid total one on No.
const QString kSi = QString::fromUtf8("Sì");

} // namespace

class TestXlsxWorkbook : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, giving each a fresh folder; replacing the previous
    // QTemporaryDir removes the old one with its files.
    void init();

    void pricesAsTheEditorWritesThem_data();
    void pricesAsTheEditorWritesThem();
    void sheetNamedAfterTheEvent_data();
    void sheetNamedAfterTheEvent();
    void cellsTypedHeaderAndTotals();
    void noCardsGivesZeroTotals();
    void calcOpensItAndShowsTheCells();
    void failureKeepsThePreviousFile();
    void moreCardsThanASheetHoldsRefused();

private:
    QString save(const QList<QStringList>& cards, const QString& eventName = QStringLiteral("Concerto"),
        const QString& fileName = QStringLiteral("Biglietti.xlsx"));

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestXlsxWorkbook::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestXlsxWorkbook::save(
    const QList<QStringList>& cards, const QString& eventName, const QString& fileName)
{
    const QString path = m_dir->filePath(fileName);
    QString error;
    // qFail records the failure against this file and line without leaving the function, so the
    // path is returned either way and the calling test goes on.
    if (!XlsxWorkbook::save(path, eventName, rowsOf(cards), &error))
        QTest::qFail(qPrintable(QStringLiteral("save failed: ") + error), __FILE__, __LINE__);
    return path;
}

void TestXlsxWorkbook::pricesAsTheEditorWritesThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("cents"); // -1: not a price
    QTest::newRow("normal form") << QStringLiteral("12,50") << qint64(1250);
    QTest::newRow("zero") << QStringLiteral("0,00") << qint64(0);
    // A single decimal is tens of cents: 12,5 is 1250, not 125.
    QTest::newRow("one decimal") << QStringLiteral("12,5") << qint64(1250);
    QTest::newRow("whole") << QStringLiteral("12") << qint64(1200);
    QTest::newRow("negative") << QStringLiteral("-3,45") << qint64(-345);
    QTest::newRow("blanks at the ends") << QStringLiteral(" \t7,05 ") << qint64(705);
    QTest::newRow("leading zeros") << QStringLiteral("007,00") << qint64(700);
    // Ten digits before the comma are the most accepted: 9999999999,99 gives 999999999999 cents,
    // and the eleven-digit row below is refused.
    QTest::newRow("ten digits") << QStringLiteral("9999999999,99") << qint64(999999999999);
    QTest::newRow("eleven digits") << QStringLiteral("10000000000,00") << qint64(-1);
    QTest::newRow("three decimals") << QStringLiteral("12,345") << qint64(-1);
    QTest::newRow("many decimals") << QStringLiteral("1,99999999999999999999999") << qint64(-1);
    // Only the comma separates decimals; a point alone is refused rather than read as 12.50.
    QTest::newRow("point") << QStringLiteral("12.50") << qint64(-1);
    QTest::newRow("euro sign") << QString::fromUtf8("€ 5") << qint64(-1);
    QTest::newRow("two commas") << QStringLiteral("1,2,3") << qint64(-1);
    QTest::newRow("comma alone") << QStringLiteral(",") << qint64(-1);
    QTest::newRow("comma first") << QStringLiteral(",5") << qint64(-1);
    // A trailing comma reads as a whole price, though a leading one is refused.
    QTest::newRow("comma last") << QStringLiteral("12,") << qint64(1200);
    // Points are accepted only as thousands marks before a group of three: 1.000,00 is 100000
    // cents, 1.00,00 is refused.
    QTest::newRow("thousands point") << QStringLiteral("1.000,00") << qint64(100000);
    QTest::newRow("misplaced point") << QStringLiteral("1.00,00") << qint64(-1);
    // A leading minus is accepted, a plus is not.
    QTest::newRow("plus") << QStringLiteral("+5,00") << qint64(-1);
    QTest::newRow("minus alone") << QStringLiteral("-") << qint64(-1);
    QTest::newRow("exponent") << QStringLiteral("1E15,00") << qint64(-1);
    QTest::newRow("empty") << QString() << qint64(-1);
}

void TestXlsxWorkbook::pricesAsTheEditorWritesThem()
{
    QFETCH(QString, text);
    QFETCH(qint64, cents);
    // priceCents gives no value for text that is not a price.
    const std::optional<qint64> read = XlsxWorkbook::priceCents(text);
    // For refused text the failure message shows the cents that were read instead.
    if (cents == -1)
        QVERIFY2(!read, qPrintable(QString::number(read.value_or(0))));
    else
        QCOMPARE(read, std::optional<qint64>(cents));
}

void TestXlsxWorkbook::sheetNamedAfterTheEvent_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("plain") << QString::fromUtf8("Festa di Forlì") << QString::fromUtf8("Festa di Forlì");
    // Thirty-one characters are kept; the expected name is exactly 31 long.
    QTest::newRow("too long") << QStringLiteral("Concerto di fine anno della banda musicale cittadina")
                              << QStringLiteral("Concerto di fine anno della ban");
    // Cutting at 31 leaves a trailing blank after "della ba", which is then dropped, giving a
    // 30-character name.
    QTest::newRow("cut before a blank") << QStringLiteral("Concerto di fine anno della ba ndiera")
                                        << QStringLiteral("Concerto di fine anno della ba");
    // Each forbidden character becomes a blank, runs of blanks collapse to one and the ends are
    // trimmed.
    QTest::newRow("forbidden characters") << QStringLiteral("Rock/Pop [2027]: chi? *tutti* \\o/")
                                          << QStringLiteral("Rock Pop 2027 chi tutti o");
    // With nothing left after cleaning, the fixed name Riepilogo Biglietti is used, as for an
    // empty event.
    QTest::newRow("only forbidden characters")
        << QStringLiteral("[]:*?/\\") << QStringLiteral("Riepilogo Biglietti");
    QTest::newRow("empty") << QString() << QStringLiteral("Riepilogo Biglietti");
    // The apostrophes at the start and end are removed.
    QTest::newRow("apostrophes at the ends")
        << QStringLiteral("'O sole mio'") << QStringLiteral("O sole mio");
    QTest::newRow("line break") << QStringLiteral("Prima\nSeconda") << QStringLiteral("Prima Seconda");
    // 30 letters and a character outside the basic plane, which takes two of the 31.
    QTest::newRow("letter cut in two")
        << QStringLiteral("A").repeated(30) + QString::fromUtf8("🎭") << QStringLiteral("A").repeated(30);
}

void TestXlsxWorkbook::sheetNamedAfterTheEvent()
{
    QFETCH(QString, event);
    QFETCH(QString, sheet);
    // The name is checked once from the function and once in a file written with it.
    QCOMPARE(XlsxWorkbook::sheetName(event), sheet);
    // The reader finds the sheet under that name, and so the file is whole.
    const QJsonObject book = readBack(save({ card({ QStringLiteral("1") }) }, event));
    // The workbook holds exactly one sheet, under that name.
    QCOMPARE(book[QStringLiteral("sheets")].toArray(), QJsonArray { sheet });
}

void TestXlsxWorkbook::cellsTypedHeaderAndTotals()
{
    // Seven cards mixing formula-like, signed and padded text with numeric, textual and missing
    // prices, and with paid, unpaid and missing marks.
    const QList<QStringList> cards = {
        card(QStringLiteral("007"), QStringLiteral("Rossi & Figli"), QStringLiteral("0331234567"),
            QStringLiteral("=1+1"), QStringLiteral("15,00"), kSi),
        card(QStringLiteral("8"), QStringLiteral("  Bianchi  "), QStringLiteral("+39 0541 123456"),
            QStringLiteral("@casa"), QString::fromUtf8("€ 5"), QStringLiteral("No")),
        card(QStringLiteral("9"), QStringLiteral("-Verdi"), QString(), QStringLiteral("1/2"),
            QStringLiteral("0,10"), kSi),
        card(QStringLiteral("10"), QStringLiteral("Neri"), QString(), QString(), QStringLiteral("0,20"), kSi),
        card(QStringLiteral("11"), QStringLiteral("Gialli"), QString(), QString(), QStringLiteral("1234,5"),
            QStringLiteral("No")),
        // Neither paid nor unpaid: counted in the total only.
        card(QStringLiteral("12"), QStringLiteral("Blu"), QString(), QString(), QStringLiteral("2"),
            QString()),
        // A paid mark typed into the grid in other letters still counts, as the sheet's SUMIF sees it.
        card(QStringLiteral("13"), QStringLiteral("Viola"), QString(), QString(), QStringLiteral("3,00"),
            QString::fromUtf8("SÌ")),
    };
    // readBack gives the workbook as JSON with sheets, rows, freeze, filter and widths; cellAt
    // picks one cell's value, type, format, bold flag and stored result.
    const QJsonObject book = readBack(save(cards));
    QVERIFY(!book.isEmpty());
    const QJsonArray rows = book[QStringLiteral("rows")].toArray();
    // Header, seven cards and one totals row: 1 + 7 + 1 = 9.
    QCOMPARE(rows.size(), 1 + cards.size() + 1);

    // The header: the older file's headings, bold, frozen, with a filter over the cards.
    QStringList headings;
    for (const Workbook::Column& column : Workbook::columns())
        headings.append(QString::fromUtf8(column.header));
    for (int c = 0; c < 13; ++c) {
        QCOMPARE(cellAt(book, 0, c)[QStringLiteral("value")].toString(), headings.at(c));
        QVERIFY(cellAt(book, 0, c)[QStringLiteral("bold")].toBool());
    }
    // Freezing at A2 keeps the header row in view.
    QCOMPARE(book[QStringLiteral("freeze")].toString(), QStringLiteral("A2"));
    // Row 1 for the header plus rows 2 to 8 for the seven cards, over columns A to M, thirteen in
    // all.
    QCOMPARE(book[QStringLiteral("filter")].toString(), QStringLiteral("A1:M8"));

    // Text stays text, whatever it looks like; the price is a number in euro.
    struct Expected {
        int row;
        int column;
        const char* type;
        QJsonValue value;
    };
    // Type codes as openpyxl reports them: s text, n number, f formula. Only prices that read as a
    // price become numbers; padded text comes back trimmed (Bianchi), and € 5 stays text.
    const QList<Expected> cells = {
        { 1, 0, "s", QStringLiteral("007") },
        { 1, 1, "s", QStringLiteral("Rossi & Figli") },
        { 1, 4, "s", QStringLiteral("0331234567") },
        { 1, 10, "s", QStringLiteral("=1+1") },
        { 1, 11, "n", 15.0 },
        { 1, 12, "s", kSi },
        { 2, 1, "s", QStringLiteral("Bianchi") },
        { 2, 4, "s", QStringLiteral("+39 0541 123456") },
        { 2, 10, "s", QStringLiteral("@casa") },
        { 2, 11, "s", QString::fromUtf8("€ 5") },
        { 3, 1, "s", QStringLiteral("-Verdi") },
        { 3, 10, "s", QStringLiteral("1/2") },
        { 3, 11, "n", 0.1 },
        { 5, 11, "n", 1234.5 },
        { 6, 11, "n", 2.0 },
    };
    for (const Expected& e : cells) {
        const QJsonObject cell = cellAt(book, e.row, e.column);
        QVERIFY2(cell[QStringLiteral("type")].toString() == QLatin1String(e.type),
            qPrintable(QStringLiteral("row %1 column %2: %3")
                           .arg(e.row)
                           .arg(e.column)
                           .arg(cell[QStringLiteral("type")].toString())));
        QCOMPARE(cell[QStringLiteral("value")], e.value);
        // A numeric price carries a euro format; every other checked cell is formatted as text
        // (@), so the program cannot reinterpret it.
        if (e.column == 11 && QLatin1String(e.type) == QLatin1String("n"))
            QVERIFY(cell[QStringLiteral("format")].toString().contains(QString::fromUtf8("€")));
        else
            QCOMPARE(cell[QStringLiteral("format")].toString(), QStringLiteral("@"));
    }
    // An empty field leaves its cell empty.
    QVERIFY(cellAt(book, 3, 4)[QStringLiteral("value")].isNull());

    // The totals: formulas over the cards, with the values they give stored, summed exactly in
    // cents (0,10 + 0,20 is 0,30, not 0,30000000000000004).
    const int t = 8;
    struct Total {
        int label;
        const char* text;
        QString formula;
        double stored;
    };
    // Labels sit in columns 0, 6, 8 and 10, each formula in the column after. Paid: 15,00 + 0,10 +
    // 0,20 + 3,00 (SÌ) = 18,30; unpaid: 1234,5 alone, since € 5 is text; all prices: 15 + 0,1 +
    // 0,2 + 1234,5 + 2 + 3 = 1254,8, card 12 with no mark included.
    const QList<Total> totals = {
        { 0, "Numero schede:", QStringLiteral("=ROWS(A2:A8)"), 7 },
        { 6, "Totale pagato:", QString::fromUtf8("=SUMIF(M2:M8,\"Sì\",L2:L8)"), 18.3 },
        { 8, "Totale da pagare:", QStringLiteral("=SUMIF(M2:M8,\"No\",L2:L8)"), 1234.5 },
        { 10, "Totale prezzi:", QStringLiteral("=SUM(L2:L8)"), 1254.8 },
    };
    for (const Total& total : totals) {
        QCOMPARE(
            cellAt(book, t, total.label)[QStringLiteral("value")].toString(), QString::fromUtf8(total.text));
        QVERIFY(cellAt(book, t, total.label)[QStringLiteral("bold")].toBool());
        const QJsonObject value = cellAt(book, t, total.label + 1);
        QCOMPARE(value[QStringLiteral("type")].toString(), QStringLiteral("f"));
        QCOMPARE(value[QStringLiteral("value")].toString(), total.formula);
        // stored is the result saved beside the formula, which a reader that does not calculate
        // can still read.
        QCOMPARE(value[QStringLiteral("stored")].toDouble(), total.stored);
    }
    // The price total in column 11 is formatted in euro, while the count in column 1 stays
    // General, so it shows as a plain number.
    QVERIFY(cellAt(book, t, 11)[QStringLiteral("format")].toString().contains(QString::fromUtf8("€")));
    QCOMPARE(cellAt(book, t, 1)[QStringLiteral("format")].toString(), QStringLiteral("General"));

    // Widths fitted to the content: every column set, a long note widens its column, short ones
    // stay narrow.
    const QJsonObject widths = book[QStringLiteral("widths")].toObject();
    // Each of the thirteen columns gets a width, each between 6 and 61.
    QCOMPARE(widths.size(), 13);
    for (const QString& letter : widths.keys()) {
        QVERIFY2(widths[letter].toDouble() >= 6 && widths[letter].toDouble() <= 61, qPrintable(letter));
    }
    // Column E is at least as wide as the longest mobile, 15 characters.
    QVERIFY(widths[QStringLiteral("E")].toDouble() >= QStringLiteral("+39 0541 123456").size());
    // Column J, empty in every card, is still at least 24 wide, the length of this heading text.
    QVERIFY(widths[QStringLiteral("J")].toDouble() >= QStringLiteral("Luogo, data e ora inizio").size());
    // Column D, empty in every card, stays under 12.
    QVERIFY(widths[QStringLiteral("D")].toDouble() < 12);
}

void TestXlsxWorkbook::noCardsGivesZeroTotals()
{
    // With no cards only the header and totals rows remain.
    const QJsonObject book = readBack(save({}));
    const QJsonArray rows = book[QStringLiteral("rows")].toArray();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(cellAt(book, 0, 0)[QStringLiteral("value")].toString(), QStringLiteral("Biglietto n."));
    // The filter covers the header row alone.
    QCOMPARE(book[QStringLiteral("filter")].toString(), QStringLiteral("A1:M1"));
    // Each total's value cell, after its label in column 0, 6, 8 or 10, holds the number 0, typed
    // n rather than f.
    for (int column : { 1, 7, 9, 11 }) {
        QCOMPARE(cellAt(book, 1, column)[QStringLiteral("type")].toString(), QStringLiteral("n"));
        QCOMPARE(cellAt(book, 1, column)[QStringLiteral("value")].toDouble(), 0.0);
    }
}

void TestXlsxWorkbook::calcOpensItAndShowsTheCells()
{
    if (!LinuxTools::available(QStringLiteral("soffice")))
        QFAIL("LibreOffice Calc (soffice) is not installed: the spreadsheet check cannot run. "
              "Install the Debian package libreoffice-calc-nogui (./test.sh does).");

    // The event name cleans to the sheet name Festa estate, which shows up in the output file name
    // below.
    const QString path = save(
        {
            card(QStringLiteral("007"), QStringLiteral("Rossi"), QStringLiteral("0331234567"),
                QStringLiteral("=1+1"), QStringLiteral("15,00"), kSi),
            card(QStringLiteral("8"), QStringLiteral("Bianchi"), QString(), QStringLiteral("-5"),
                QString::fromUtf8("€ 5"), QStringLiteral("No")),
            card(QStringLiteral("9"), QStringLiteral("Verdi"), QString(), QString(), QStringLiteral("1234,5"),
                QStringLiteral("No")),
        },
        QStringLiteral("Festa: [estate]"));

    // A profile of its own, so a running LibreOffice or another test never interferes. Every
    // sheet is written out, so a sheet's name shows in the output's file name. Shown as an
    // Italian user sees it.
    const std::optional<LinuxTools::Result> calc = LinuxTools::run(QStringLiteral("soffice"),
        { QStringLiteral("-env:UserInstallation=")
                + QUrl::fromLocalFile(LinuxTools::linuxPath(m_dir->filePath(QStringLiteral("profile"))))
                      .toString(),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"),
            QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"),
            QStringLiteral("--outdir"), m_dir->filePath(QStringLiteral("out")), path },
        { QStringLiteral("LC_ALL=it_IT.UTF-8") }, 180000);
    QVERIFY(calc);
    // Both streams are joined so the exit check and the search for Error report everything the
    // converter said.
    const QString said = QString::fromLocal8Bit(calc->output + calc->errors);
    QVERIFY2(calc->exitCode == 0, qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral("Error"), Qt::CaseInsensitive), qPrintable(said));

    const QStringList written = QDir(m_dir->filePath(QStringLiteral("out"))).entryList(QDir::Files);
    // Exactly one file: one sheet, named after the cleaned event.
    QCOMPARE(written, QStringList { QStringLiteral("Biglietti-Festa estate.csv") });
    QFile csv(m_dir->filePath(QStringLiteral("out/") + written.first()));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // Empty lines are skipped here, and any carriage return is trimmed in the comparisons below.
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Header, three cards and the totals row.
    QCOMPARE(lines.size(), 5);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("Biglietto n.,Acquirente,Via e numero civico,")),
        qPrintable(lines.at(0)));
    // As shown: leading zeros kept, the formula-like note as typed, the price in euro.
    QCOMPARE(lines.at(1).trimmed(), QString::fromUtf8("007,Rossi,,,0331234567,,,,,,=1+1,\"15,00 €\",Sì"));
    // € 5 is not a price, so it shows as typed; the note -5 stays text rather than a number.
    QCOMPARE(lines.at(2).trimmed(), QString::fromUtf8("8,Bianchi,,,,,,,,,-5,€ 5,No"));
    // 1234,5 is shown with a thousands point and two decimals.
    QCOMPARE(lines.at(3).trimmed(), QString::fromUtf8("9,Verdi,,,,,,,,,,\"1.234,50 €\",No"));
    // Totals as shown: 3 cards; paid 15,00 from card 007 alone; to pay 1.234,50, since card 8's
    // price is text; all prices 15 + 1234,5 = 1.249,50. The trailing comma closes the empty
    // thirteenth column.
    QCOMPARE(lines.at(4).trimmed(),
        QString::fromUtf8("Numero schede:,3,,,,,Totale pagato:,\"15,00 €\",Totale da pagare:,\"1.234,50 €\","
                          "Totale prezzi:,\"1.249,50 €\","));
}

void TestXlsxWorkbook::failureKeepsThePreviousFile()
{
    // A folder in the file's place cannot be replaced, whoever runs the test: as a file a
    // spreadsheet program holds open.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Biglietti.xlsx")));
    QString error;
    // Saving over a folder must fail and give a message.
    QVERIFY(!XlsxWorkbook::save(m_dir->filePath(QStringLiteral("Biglietti.xlsx")), QStringLiteral("Concerto"),
        rowsOf({ card({}) }), &error));
    QVERIFY(!error.isEmpty());
    // The folder is left where it was.
    QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("Biglietti.xlsx"))).isDir());
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A file that can be replaced is replaced whole.
    QVERIFY(QDir(m_dir->path()).rmdir(QStringLiteral("Biglietti.xlsx")));
    // An earlier file with other bytes now sits at the path.
    QFile earlier(m_dir->filePath(QStringLiteral("Biglietti.xlsx")));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier export");
    earlier.close();
    // Saving over it yields a whole workbook that the reader opens, holding the new card.
    const QJsonObject book = readBack(save({ card({ QStringLiteral("1") }) }));
    QCOMPARE(cellAt(book, 1, 0)[QStringLiteral("value")].toString(), QStringLiteral("1"));
    // Only the workbook remains, hidden files included.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("Biglietti.xlsx") });
}

void TestXlsxWorkbook::moreCardsThanASheetHoldsRefused()
{
    bool asked = false;
    // Claims one card more than allowed; the getter records whether it was ever called.
    const Workbook::Rows rows { XlsxWorkbook::kMaxCards + 1, [&asked](qsizetype) {
                                   asked = true;
                                   return QStringList();
                               } };
    QString error;
    const QString path = m_dir->filePath(QStringLiteral("Biglietti.xlsx"));
    QVERIFY(!XlsxWorkbook::save(path, QStringLiteral("Concerto"), rows, &error));
    QVERIFY(!error.isEmpty());
    // The count alone is refused, before any row is read.
    QVERIFY(!asked);
    // Nothing is written at the path.
    QVERIFY(!QFile::exists(path));
}

// Runs the test with a non-GUI application object.
QTEST_GUILESS_MAIN(TestXlsxWorkbook)
#include "tst_xlsxworkbook.moc"
