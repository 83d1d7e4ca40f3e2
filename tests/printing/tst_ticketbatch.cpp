// Many tickets on few sheets, without any window: how many sheets a batch takes, where each
// strip lies against the single ticket, and the PDF read back page by page with the poppler
// tools: every number on its sheet in list order, on ticket and stub; one embedded picture for
// logos that are the same file bytes; nothing left behind by a stopped or failing job.

#include "printing/TicketBatch.h"
#include "printing/TicketFill.h"
#include "report/ReportUi.h"
#include "support/Files.h"
#include "support/MessageRecorder.h"
#include "support/PdfTools.h"
#include "support/RecordBytes.h"
#include "support/SampleTicket.h"

#include <QBuffer>
#include <QDir>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

using namespace RecordBytes;

namespace {

QString poppler(const QString& tool, const QStringList& arguments) { return PdfTools::text(tool, arguments); }

// A JPEG of a plain colour, as a logo file holds it.
QByteArray jpeg(QColor colour, QSize size = QSize(120, 80))
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return bytes;
}

TicketTexts sampleTexts(const QString& num) { return sampleTicket(num, { 60, 60 }, Qt::darkBlue); }

} // namespace

class TestTicketBatch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sheetsForCards_data();
    void sheetsForCards();
    void stripsSitAtTheSingleTicketsPlacesPlusThePitch();
    void fiveStripsFitA4WithinTheTemplatesMargins();
    void printedNumbersFollowTheList_data();
    void printedNumbersFollowTheList();
    void logosByCardSharedOnceEmptyWhenUnreadable();
    void stoppedJobLeavesNoFile();
    void damagedCardStopsTheJobAndLeavesNoFile_data();
    void damagedCardStopsTheJobAndLeavesNoFile();

private:
    // Cards numbered 101, 102, ... in archive order, each with a buyer of its own.
    void writeArchive(int cards);
    TicketBatchSource source(std::vector<qint64> positions) const;
    QString pdfPath() const { return m_dir.filePath(QStringLiteral("Biglietti.pdf")); }
    QStringList folderContents() const { return QDir(m_dir.path()).entryList(QDir::Files); }
    bool print(const TicketBatch& batch, const ReportUi::PrintProgress& progress = {});

    QTemporaryDir m_dir;
    std::unique_ptr<MessageRecorder> m_messages;
};

void TestTicketBatch::init()
{
    QVERIFY(m_dir.isValid());
    for (const QString& file : folderContents())
        QFile::remove(m_dir.filePath(file));
    QDir(m_dir.filePath(QStringLiteral("Logo_Eventi"))).removeRecursively();
    m_messages = std::make_unique<MessageRecorder>();
    // Without a printer the engine says so before offering the PDF file; that is not news here.
    m_messages->unrecorded << ReportUi::noPrinterText();
    ReportUi::setPrintDialogHandler([this](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath());
        return true;
    });
}

void TestTicketBatch::cleanup()
{
    m_messages.reset();
    ReportUi::setPrintDialogHandler({});
}

void TestTicketBatch::writeArchive(int cards)
{
    QByteArray bytes;
    for (int i = 1; i <= cards; ++i)
        bytes += record({ { Num, QByteArray::number(100 + i) }, { Prezzo, "15,00" }, { Evento, "Concerto" },
            { Spettatore, "Spettatore " + QByteArray::number(i) }, { Pagato, kNo } });
    QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("Concerto.eve")), bytes));
}

TicketBatchSource TestTicketBatch::source(std::vector<qint64> positions) const
{
    return { m_dir.filePath(QStringLiteral("Concerto.eve")), m_dir.path() + QLatin1Char('/'),
        QStringLiteral("Concerto"), std::move(positions) };
}

bool TestTicketBatch::print(const TicketBatch& batch, const ReportUi::PrintProgress& progress)
{
    return ReportUi::Print(batch, QStringLiteral("Biglietti"), nullptr, m_dir.path(), progress);
}

void TestTicketBatch::sheetsForCards_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("perSheet");
    QTest::addColumn<int>("sheets");
    QTest::newRow("one card, five per sheet") << 1 << 5 << 1;
    QTest::newRow("five cards fill one sheet") << 5 << 5 << 1;
    QTest::newRow("the sixth card starts a sheet") << 6 << 5 << 2;
    QTest::newRow("seven cards, three per sheet") << 7 << 3 << 3;
    QTest::newRow("one per sheet") << 10 << 1 << 10;
    QTest::newRow("no cards") << 0 << 5 << 0;
    QTest::newRow("a choice out of range is five") << 6 << 9 << 2;
    QTest::newRow("none per sheet is five") << 6 << 0 << 2;
}

void TestTicketBatch::sheetsForCards()
{
    QFETCH(int, cards);
    QFETCH(int, perSheet);
    QFETCH(int, sheets);
    QCOMPARE(TicketSheet::pageCount(cards, perSheet), sheets);
    std::vector<qint64> positions(size_t(cards), 1);
    QCOMPARE(TicketBatch(source(positions), perSheet).pageCount(), sheets);
}

void TestTicketBatch::stripsSitAtTheSingleTicketsPlacesPlusThePitch()
{
    // The single ticket, built as its print window builds it.
    const TicketTexts texts = sampleTexts(QStringLiteral("  7 "));
    const auto single = builtTicket(texts);
    QVERIFY(single);
    const std::vector<PreparedItem>& ticket = single->preparedPages().front().items;

    TicketSheet::Layout layout;
    const PreparedPage sheet = layout.layOut({ texts, texts, texts });
    const size_t n = ticket.size();
    QCOMPARE(sheet.items.size(), 3 * n + 4); // three strips and a pair of cut marks between each two
    const double pitch = 55 * 96 / 25.4;
    for (size_t strip = 0; strip < 3; ++strip) {
        for (size_t i = 0; i < n; ++i) {
            const PreparedItem& placed = sheet.items[strip * n + i];
            const QRectF expected = ticket[i].box.translated(0, double(strip) * pitch);
            QVERIFY2(qAbs(placed.box.top() - expected.top()) < 1e-6 && placed.box.size() == expected.size()
                    && placed.box.left() == expected.left(),
                qPrintable(QStringLiteral("strip %1, object %2").arg(strip).arg(i)));
            QCOMPARE(placed.kind, ticket[i].kind);
            QCOMPARE(placed.lines, ticket[i].lines);
            QCOMPARE(placed.picture, ticket[i].picture);
        }
    }
    QCOMPARE(sheet.items[0].lines, QStringList()); // the ticket's outline, first as on the single ticket
    QVERIFY(std::any_of(sheet.items.begin(), sheet.items.end(), [](const PreparedItem& item) {
        return item.lines == QStringList { QStringLiteral("Biglietto n. 7") };
    }));
    // The marks lie in the side margins, halfway between two strips (64 mm + 0.5 mm).
    for (size_t mark = 3 * n; mark < sheet.items.size(); ++mark) {
        const QRectF box = sheet.items[mark].box;
        const double middleMm = box.center().y() * 25.4 / 96;
        QVERIFY2(qAbs(middleMm - 64.5) < 1e-6 || qAbs(middleMm - 119.5) < 1e-6,
            qPrintable(QString::number(middleMm)));
        QVERIFY(box.right() * 25.4 / 96 <= 10 || box.left() * 25.4 / 96 >= 200);
    }
}

void TestTicketBatch::fiveStripsFitA4WithinTheTemplatesMargins()
{
    TicketSheet::Layout layout;
    const PreparedPage sheet = layout.layOut(std::vector<TicketTexts>(5, sampleTexts(QStringLiteral("1"))));
    QCOMPARE(sheet.paperWidthMm, 210.0);
    QCOMPARE(sheet.paperHeightMm, 297.0);
    QCOMPARE(sheet.pageLayout().orientation(), QPageLayout::Portrait);
    QRectF strips;
    for (const PreparedItem& item : sheet.items) {
        if (!item.lines.isEmpty() || item.kind != PreparedItem::Kind::Shape || item.box.height() > 1)
            strips |= item.box;
    }
    const double mm = 96 / 25.4;
    QVERIFY(strips.left() >= 10 * mm - 0.01);
    QVERIFY(strips.right() <= 200 * mm + 0.01);
    QVERIFY(strips.top() >= 10 * mm - 0.01);
    QVERIFY2(strips.bottom() <= 287 * mm, qPrintable(QString::number(strips.bottom() / mm)));
    // A sixth card has no room: a sheet takes five.
    QCOMPARE(layout.layOut(std::vector<TicketTexts>(6, sampleTexts(QStringLiteral("1")))).items.size(),
        sheet.items.size());
}

void TestTicketBatch::printedNumbersFollowTheList_data()
{
    QTest::addColumn<int>("perSheet");
    QTest::addColumn<QList<qint64>>("positions");
    QTest::newRow("three per sheet, list order") << 3 << QList<qint64> { 7, 3, 1, 5, 2, 6, 4 };
    QTest::newRow("five per sheet") << 5 << QList<qint64> { 2, 4, 6, 1, 3, 5, 7 };
    QTest::newRow("one per sheet, a card twice") << 1 << QList<qint64> { 5, 5, 1 };
}

void TestTicketBatch::printedNumbersFollowTheList()
{
    QFETCH(int, perSheet);
    QFETCH(QList<qint64>, positions);
    writeArchive(7);
    const TicketBatch batch(source({ positions.begin(), positions.end() }), perSheet);
    batch.checkCards();
    QVERIFY(print(batch));
    QVERIFY(m_messages->shown.isEmpty());

    const int sheets = int((positions.size() + perSheet - 1) / perSheet);
    const QString info = poppler(QStringLiteral("pdfinfo"), { pdfPath() });
    QVERIFY2(
        info.contains(QRegularExpression(QStringLiteral("Pages: +%1\\n").arg(sheets))), qPrintable(info));
    QVERIFY(info.contains(
        QRegularExpression(QStringLiteral("Page size: +595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))));
    for (int page = 0; page < sheets; ++page) {
        const QString text = poppler(QStringLiteral("pdftotext"),
            { QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page + 1),
                QStringLiteral("-l"), QString::number(page + 1), pdfPath(), QStringLiteral("-") });
        // Ticket and stub side by side on one line of the layout, sheets top to bottom.
        QStringList expected;
        for (qsizetype i = page * perSheet; i < std::min<qsizetype>(positions.size(), (page + 1) * perSheet);
             ++i)
            expected << QString::number(100 + positions[i]);
        static const QRegularExpression numberLine(
            QStringLiteral("Biglietto n\\. (\\d+) [^\\n]*Biglietto n\\. (\\d+)"));
        QStringList found;
        for (auto it = numberLine.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            QCOMPARE(match.captured(1), match.captured(2)); // the stub carries the ticket's number
            found << match.captured(1);
        }
        QCOMPARE(found, expected);
        QCOMPARE(text.count(QStringLiteral("Prezzo: € 15,00")), 2 * expected.size());
    }
}

void TestTicketBatch::logosByCardSharedOnceEmptyWhenUnreadable()
{
    writeArchive(6);
    QDir(m_dir.path()).mkpath(QStringLiteral("Logo_Eventi"));
    const auto logo = [this](int position) {
        return m_dir.filePath(QStringLiteral("Logo_Eventi/Concerto_Foto_%1.jpg").arg(position));
    };
    const QByteArray shared = jpeg(Qt::darkGreen);
    // Cards 1, 2 and 4: the same bytes in three files; card 3 a picture of its own; card 5 no
    // file at all; card 6 a file that is no picture.
    for (int position : { 1, 2, 4 })
        QVERIFY(writeBytes(logo(position), shared));
    QVERIFY(writeBytes(logo(3), jpeg(Qt::darkRed, QSize(90, 90))));
    QVERIFY(writeBytes(logo(6), QByteArray("not a picture")));

    const TicketBatch batch(source({ 1, 2, 3, 4, 5, 6 }), 5);
    const PreparedPage& first = batch.sheet(0);
    std::vector<QImage> pictures;
    for (const PreparedItem& item : first.items) {
        if (item.kind == PreparedItem::Kind::Picture)
            pictures.push_back(item.picture);
    }
    QCOMPARE(pictures.size(), size_t(5));
    QCOMPARE(pictures[0].size(), QSize(120, 80));
    QCOMPARE(pictures[0].cacheKey(), pictures[1].cacheKey());
    QCOMPARE(pictures[0].cacheKey(), pictures[3].cacheKey());
    QCOMPARE(pictures[2].size(), QSize(90, 90));
    QVERIFY(pictures[4].isNull()); // no file: an empty box, not the editor's placeholder
    QVERIFY(batch.sheet(1).items.size() > 0);
    const PreparedPage& second = batch.sheet(1);
    const auto box = std::find_if(second.items.begin(), second.items.end(),
        [](const PreparedItem& item) { return item.kind == PreparedItem::Kind::Picture; });
    QVERIFY(box != second.items.end() && box->picture.isNull()); // no picture in it

    QVERIFY(print(batch));
    // pdfimages lists every use of a picture with the object it draws: the shared logo is one
    // object drawn three times, the other one more; the two empty boxes draw none.
    const QStringList uses = poppler(QStringLiteral("pdfimages"), { QStringLiteral("-list"), pdfPath() })
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                 .mid(2);
    QCOMPARE(uses.size(), 4);
    std::set<QString> objects;
    for (const QString& use : uses)
        objects.insert(use.simplified().split(QLatin1Char(' ')).value(10));
    QCOMPARE(objects.size(), size_t(2));
}

void TestTicketBatch::stoppedJobLeavesNoFile()
{
    writeArchive(7);
    QVERIFY(writeBytes(pdfPath(), "older file"));
    const QStringList before = folderContents();
    const TicketBatch batch(source({ 1, 2, 3, 4, 5, 6, 7 }), 2);
    QList<int> told;
    QVERIFY(!print(batch, [&told](int sent, int total) {
        told << sent << total;
        return sent < 2; // the user stops the job after the second sheet
    }));
    QCOMPARE(told, (QList<int> { 1, 4, 2, 4 }));
    QCOMPARE(folderContents(), before);
    QFile older(pdfPath());
    QVERIFY(older.open(QIODevice::ReadOnly));
    QCOMPARE(older.readAll(), QByteArray("older file"));
}

void TestTicketBatch::damagedCardStopsTheJobAndLeavesNoFile_data()
{
    QTest::addColumn<QByteArray>("tail"); // bytes after five whole cards
    QTest::addColumn<QList<qint64>>("positions");
    QTest::newRow("a card beyond the end") << QByteArray() << QList<qint64> { 1, 2, 3, 4, 5, 8 };
    QTest::newRow("a card cut short") << QByteArray(500, 'x') << QList<qint64> { 1, 6 };
    QTest::newRow("no position") << QByteArray() << QList<qint64> { 2, 0 };
}

void TestTicketBatch::damagedCardStopsTheJobAndLeavesNoFile()
{
    QFETCH(QByteArray, tail);
    QFETCH(QList<qint64>, positions);
    writeArchive(5);
    QFile archive(m_dir.filePath(QStringLiteral("Concerto.eve")));
    QVERIFY(archive.open(QIODevice::Append));
    archive.write(tail);
    archive.close();
    const QStringList before = folderContents();

    const TicketBatch batch(source({ positions.begin(), positions.end() }), 1);
    QVERIFY_THROWS_EXCEPTION(ReportError, batch.checkCards());
    try {
        print(batch);
        QFAIL("the job went on past a card it could not read");
    } catch (const ReportError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("la scheda n. %1").arg(positions.last())),
            qPrintable(error.message()));
    }
    QCOMPARE(folderContents(), before);
}

QTEST_MAIN(TestTicketBatch)
#include "tst_ticketbatch.moc"
