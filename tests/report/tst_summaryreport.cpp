// The summary report: its template, the fill the list windows use, and how a long list
// breaks across pages.

#include "ReportTestUtil.h"
#include "report/ReportLayout.h"
#include "report/SummaryReport.h"

#include <QDate>
#include <QTemporaryDir>
#include <QtTest>

using namespace ReportTest;

namespace {

// Template margins of 10 mm in layout units. The two constants below are the title and footer band
// heights used by the position checks.
constexpr double kMargin = 10 * kPxPerMm;
constexpr double kTitle = 30.23624;
constexpr double kFooter = 30.23624;

// Builds count lines numbered from 1, right-aligned in four characters ("   1 Rossi…"), all of the
// same length.
QStringList listLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1 Rossi Mario          Via Roma 1           Milano").arg(i, 4);
    return lines;
}

// Returns the first matching item, or nullptr. The pointer points into page.items and is valid
// only while the page lives.
const PreparedItem* findItem(const PreparedPage& page, const std::function<bool(const PreparedItem&)>& match)
{
    for (const PreparedItem& item : page.items) {
        if (match(item))
            return &item;
    }
    return nullptr;
}

// The footer is the single-line item that starts with the print-date text.
bool isFooter(const PreparedItem& item)
{
    return item.lines.size() == 1 && item.lines[0].startsWith(QStringLiteral("Stampa eseguita in data "));
}

// Body lines are the only memo printed in Courier New, as templateAsDesigned checks.
bool isBody(const PreparedItem& item)
{
    return item.kind == PreparedItem::Kind::Memo && item.font.Name == QStringLiteral("Courier New");
}

} // namespace

class TestSummaryReport : public QObject {
    Q_OBJECT

private slots:
    void templateAsDesigned();
    void sixtyLinesContinueOnSecondPage();
    void longListsFillEveryPage_data();
    void longListsFillEveryPage();
    void emptyListPrintsTitleAndFooter();
    void fillingAgainReplaces();
    void bracketsInListPrintLiterally();
    void fillRefusesAnotherTemplate();
    void totalsCloseTheList_data();
    void totalsCloseTheList();
};

// Loads the built-in template and checks its pages, paper, bands, fonts and which memos evaluate
// expressions.
void TestSummaryReport::templateAsDesigned()
{
    auto report = SummaryReport::loadTemplate();
    QCOMPARE(report->Name, QStringLiteral("Riepilogo dati"));
    QCOMPARE(report->Pages.size(), size_t(2));
    QCOMPARE(report->Pages[0]->kind(), TfrxKind::DataPage);
    const TfrxReportPage& page = report->reportPage(1);
    QCOMPARE(page.PaperSize, TfrxReportPage::kPaperA4);
    QCOMPARE(page.Orientation(), TfrxOrientation::poLandscape);
    QCOMPARE(page.PaperWidth, 297.0);
    QCOMPARE(page.PaperHeight, 210.0);
    QCOMPARE(QList<double>({ page.LeftMargin, page.TopMargin, page.RightMargin, page.BottomMargin }),
        QList<double>({ 10, 10, 10, 10 }));
    // 297 mm less two 10 mm margins is 277 mm, about 1046.93 units.
    QVERIFY(std::abs(page.printableWidth() - 1046.92981) < 0.001);
    QCOMPARE(page.Objects.size(), size_t(3));
    QCOMPARE(page.Objects[0]->kind(), TfrxKind::ReportTitle);
    QCOMPARE(page.Objects[1]->kind(), TfrxKind::MasterData);
    QCOMPARE(page.Objects[2]->kind(), TfrxKind::Footer);

    const auto& data = report->FindObjectAs<TfrxMasterData>(QStringLiteral("MasterData"));
    QCOMPARE(data.RowCount, 1);
    QVERIFY(data.AllowSplit);
    const auto& title = report->FindObjectAs<TfrxMemoView>(QStringLiteral("txtTitolo"));
    QCOMPARE(title.Font.Name, QStringLiteral("Verdana"));
    QCOMPARE(title.Font.Height, 12.0);
    QVERIFY(title.Font.Bold);
    QCOMPARE(title.Font.Color, QColor(Qt::white));
    QCOMPARE(title.Color, QColor(0x70, 0x80, 0x90));
    QCOMPARE(title.HAlign, TfrxHAlign::haCenter);
    const auto& body = report->FindObjectAs<TfrxMemoView>(QStringLiteral("txtRiepilogo"));
    QCOMPARE(body.Font.Name, QStringLiteral("Courier New"));
    QVERIFY(!body.Font.Bold);
    QVERIFY(!body.WordWrap);
    QVERIFY(body.Memo.isEmpty());
    // Titles and list lines are the user's words: brackets in them are not expressions.
    QVERIFY(!title.AllowExpressions);
    QVERIFY(!body.AllowExpressions);
    const auto& footer = report->FindObjectAs<TfrxMemoView>(QStringLiteral("txtPagina"));
    QVERIFY(footer.AllowExpressions);
    QCOMPARE(footer.text(), QStringLiteral("Stampa eseguita in data [DATE]"));
    // The money line lives in the list's band, so it follows the last line onto its page.
    const auto& totals = report->FindObjectAs<TfrxMemoView>(QStringLiteral("txtTotali"));
    // The totals memo must be a child of the MasterData band, not of the page.
    QVERIFY(std::any_of(data.Objects.begin(), data.Objects.end(),
        [&totals](const auto& object) { return object.get() == &totals; }));
    QVERIFY(totals.Memo.isEmpty());
    QVERIFY(!totals.AllowExpressions);
    QVERIFY(!totals.WordWrap);
}

// The money line follows the last line of the list, on its page, and comes before the footer,
// wherever the list happens to end.
void TestSummaryReport::totalsCloseTheList_data()
{
    // Counts around the first page's capacity of 53 lines and the second page's end at 108, plus
    // the empty list.
    QTest::addColumn<int>("count");
    for (const int count : { 0, 1, 52, 53, 54, 55, 56, 60, 110, 111 })
        QTest::newRow(qPrintable(QString::number(count))) << count;
}

// Fills with a money line and checks that every list line prints once, in order. The money line
// must sit on the last page only, below the last list line and above the footer.
void TestSummaryReport::totalsCloseTheList()
{
    QFETCH(int, count);
    auto report = SummaryReport::loadTemplate();
    const QStringList lines = listLines(count);
    const QString money = QString::fromUtf8("Totale: € 12,00 – Pagati: € 2,00 – Non pagati: € 10,00");
    SummaryReport::fill(*report, QStringLiteral("Biglietti emessi per Concerto"), lines, money);
    QVERIFY(report->PrepareReport(true));
    const auto& pages = report->preparedPages();
    QStringList printed;
    for (const PreparedPage& page : pages) {
        if (const PreparedItem* body = findItem(page, isBody))
            printed += body->lines;
    }
    QCOMPARE(printed, lines);

    const PreparedPage& last = pages.back();
    const PreparedItem* totals
        = findItem(last, [&money](const PreparedItem& i) { return i.lines == QStringList { money }; });
    QVERIFY(totals);
    const PreparedItem* footer = findItem(last, isFooter);
    QVERIFY(footer);
    QVERIFY(totals->box.bottom() <= footer->box.top());
    if (const PreparedItem* body = findItem(last, isBody)) {
        // A body item's lines end at its top plus the inset plus one lineHeight per line.
        const double lastLineBottom
            = body->box.top() + ReportLayout::kInsetY + body->lines.size() * body->lineHeight;
        QVERIFY(totals->box.top() >= lastLineBottom);
    } else {
        // Only an empty list leaves the last page with no body item.
        QCOMPARE(count, 0);
    }
    // The footer stays above the bottom margin: 210 mm less 10 mm.
    QVERIFY(footer->box.bottom() < 200 * kPxPerMm);
    // Every page before the last must be free of the money line.
    for (size_t p = 0; p + 1 < pages.size(); ++p)
        QVERIFY(!findItem(pages[p], [&money](const PreparedItem& i) { return i.lines.contains(money); }));
}

// Sixty lines make the body 60 × 12.822 = 769.32 high, and the band adds 10, giving 779.32. They
// print on two pages.
void TestSummaryReport::sixtyLinesContinueOnSecondPage()
{
    auto report = SummaryReport::loadTemplate();
    const QStringList lines = listLines(60);
    SummaryReport::fill(*report, QStringLiteral("Biglietti emessi per Concerto"), lines);
    const auto& body = report->FindObjectAs<TfrxMemoView>(QStringLiteral("txtRiepilogo"));
    QVERIFY(std::abs(body.Height - 769.32) < 1e-9);
    QVERIFY(
        std::abs(report->FindObjectAs<TfrxMasterData>(QStringLiteral("MasterData")).Height - 779.32) < 1e-9);

    QVERIFY(report->PrepareReport(true));
    QCOMPARE(report->preparedPageCount(), 2);
    const auto& pages = report->preparedPages();
    for (const PreparedPage& page : pages) {
        QCOMPARE(page.paperWidthMm, 297.0);
        QCOMPARE(page.paperHeightMm, 210.0);
    }

    // Page 1: the title at the top margin, then the body up to the bottom margin.
    const PreparedItem* title = findItem(pages[0], [](const PreparedItem& i) {
        return i.lines == QStringList { QStringLiteral("Biglietti emessi per Concerto") };
    });
    QVERIFY(title);
    QVERIFY(std::abs(title->box.top() - (kMargin + 3.77953)) < 0.01);
    const PreparedItem* first = findItem(pages[0], isBody);
    QVERIFY(first);
    QVERIFY(std::abs(first->box.top() - (kMargin + kTitle)) < 0.01);
    const double pageBottom = 200 * kPxPerMm;
    // The first page's lines end at or above the bottom margin, 200 mm from the top of the sheet.
    QVERIFY(first->box.top() + ReportLayout::kInsetY + first->lines.size() * first->lineHeight <= pageBottom);
    QVERIFY(!findItem(pages[0], isFooter));

    // Page 2: the rest of the lines from the top margin, then the footer below the last one.
    const PreparedItem* rest = findItem(pages[1], isBody);
    QVERIFY(rest);
    QCOMPARE(first->lines + rest->lines, lines);
    // With 53 lines on the first page, 7 are left for the second.
    QVERIFY(rest->lines.size() > 0 && rest->lines.size() < 20);
    QVERIFY(std::abs(rest->box.top() - kMargin) < 0.01);
    const PreparedItem* footer = findItem(pages[1], isFooter);
    QVERIFY(footer);
    const double lastLineBottom
        = rest->box.top() + ReportLayout::kInsetY + rest->lines.size() * rest->lineHeight;
    QVERIFY(footer->box.top() > lastLineBottom);
    QVERIFY(footer->box.bottom() < pageBottom);
    // The footer's [DATE] becomes today's date as dd/MM/yyyy.
    QCOMPARE(footer->lines[0],
        QStringLiteral("Stampa eseguita in data ")
            + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    // The rendered second page shows the footer's slate-grey bar below the last line.
    const QImage image = render(*report, 1);
    // x = 148 mm is the middle of the 297 mm sheet. There the footer's bar is slate grey, and 9
    // units above its top the paper is white.
    QCOMPARE(at(image, 148 * kPxPerMm, footer->box.center().y()), QColor(0x70, 0x80, 0x90));
    QCOMPARE(at(image, 148 * kPxPerMm, footer->box.top() - 9), QColor(Qt::white));
}

void TestSummaryReport::longListsFillEveryPage_data()
{
    // Pages of 190 mm (718.11 units) hold 55 lines 12.822 apart; the first, under the title,
    // holds 53. Where the last page would hold only the footer, it takes the last line along.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("linesOnLastPage");
    QTest::addColumn<bool>("lineMovedToFooter");
    // Worked case: 5000 lines fill the first page with 53 and 89 pages with 55 (4895), leaving 52
    // for page 91. 100000 lines leave 99947 after the first page, which makes 1817 full pages and
    // 12 lines on page 1819.
    QTest::newRow("empty") << 0 << 1 << 0 << false;
    QTest::newRow("one line") << 1 << 1 << 1 << false;
    QTest::newRow("60 lines") << 60 << 2 << 7 << false;
    QTest::newRow("5 000 lines") << 5000 << 91 << 52 << false;
    QTest::newRow("100 000 lines") << 100000 << 1819 << 12 << false;
    QTest::newRow("50 lines: the footer still fits") << 50 << 1 << 50 << false;
    QTest::newRow("51 lines: no room for the footer") << 51 << 2 << 1 << true;
    QTest::newRow("53 lines: no room for the band's end") << 53 << 2 << 1 << true;
    QTest::newRow("108 lines: second page full to the end") << 108 << 3 << 1 << true;
}

// Walks each prepared page, collecting its body lines and where they end. It checks that every
// page has lines, that only the last page has the footer, and that full pages leave less than a
// line's room.
void TestSummaryReport::longListsFillEveryPage()
{
    QFETCH(int, count);
    QFETCH(int, pages);
    QFETCH(int, linesOnLastPage);
    QFETCH(bool, lineMovedToFooter);
    auto report = SummaryReport::loadTemplate();
    const QStringList lines = listLines(count);
    SummaryReport::fill(*report, QStringLiteral("Riepilogo biglietti non pagati"), lines);
    QVERIFY(report->PrepareReport(true));
    QVERIFY(report->errors().isEmpty());
    QCOMPARE(report->preparedPageCount(), pages);

    // The line pitch every body item must use.
    constexpr double pitch = 12.822;
    const double pageBottom = 200 * kPxPerMm;
    QStringList printed;
    const auto& prepared = report->preparedPages();
    for (int p = 0; p < pages; ++p) {
        const PreparedPage& page = prepared[size_t(p)];
        const bool last = p == pages - 1;
        QStringList here;
        // A page without body lines counts as ending at the top margin.
        double linesEnd = kMargin;
        for (const PreparedItem& item : page.items) {
            if (!isBody(item) || item.lines.isEmpty())
                continue;
            QCOMPARE(item.lineHeight, pitch);
            here += item.lines;
            linesEnd = item.box.top() + ReportLayout::kInsetY + item.lines.size() * item.lineHeight;
            QVERIFY(linesEnd <= pageBottom + 1e-6);
        }
        printed += here;
        if (count > 0)
            QVERIFY2(!here.isEmpty(), qPrintable(QStringLiteral("page %1 has no list lines").arg(p + 1)));
        const PreparedItem* footer = findItem(page, isFooter);
        QCOMPARE(footer != nullptr, last);
        if (last) {
            QCOMPARE(here.size(), linesOnLastPage);
            // The band's 10 units, then the footer's memo 2 mm into its band.
            if (count > 0)
                QVERIFY(
                    std::abs(footer->box.top() - (linesEnd - ReportLayout::kInsetY + 10 + 7.55906)) < 0.01);
            QVERIFY(footer->box.bottom() <= pageBottom);
        } else {
            // A full page: not one more line would fit below its last. The page before the
            // last gives up its last line only where that line, the band's blank end and the
            // footer would not have fitted.
            const double room = lineMovedToFooter && p == pages - 2 ? pitch + 10 + kFooter - 1 : pitch;
            QVERIFY2(pageBottom - linesEnd < room,
                qPrintable(QStringLiteral("page %1 ends %2 units above the margin")
                               .arg(p + 1)
                               .arg(pageBottom - linesEnd)));
        }
    }
    QCOMPARE(printed, lines);
}

// An empty list leaves a band of 10 units with no lines. There is one page, and the PDF keeps A4
// landscape, about 841.9 × 595.3 points.
void TestSummaryReport::emptyListPrintsTitleAndFooter()
{
    auto report = SummaryReport::loadTemplate();
    SummaryReport::fill(*report, QStringLiteral("Riepilogo biglietti non pagati"), {});
    QCOMPARE(report->FindObjectAs<TfrxMasterData>(QStringLiteral("MasterData")).Height, 10.0);
    QVERIFY(report->PrepareReport(true));
    QCOMPARE(report->preparedPageCount(), 1);
    const PreparedItem* footer = findItem(report->preparedPages()[0], isFooter);
    QVERIFY(footer);
    // Title band, 10 units of empty band, then the footer's memo 2 mm into its band.
    QVERIFY(std::abs(footer->box.top() - (kMargin + kTitle + 10 + 7.55906)) < 0.01);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("r.pdf"));
    QVERIFY(report->writePdf(file));
    const QString info = poppler(QStringLiteral("pdfinfo"), { file });
    QVERIFY2(
        info.contains(QRegularExpression(QStringLiteral("Page size: +84[12](\\.\\d+)? x 595(\\.\\d+)? pts"))),
        qPrintable(info));
    const QString text = poppler(QStringLiteral("pdftotext"), { file, QStringLiteral("-") });
    QVERIFY(text.contains(QStringLiteral("Riepilogo biglietti non pagati")));
    QVERIFY(text.contains(QStringLiteral("Stampa eseguita in data ")
        + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
}

// Filling again must replace the lines and the height, not add to them: 3 lines give a height of 3
// × 12.822.
void TestSummaryReport::fillingAgainReplaces()
{
    auto report = SummaryReport::loadTemplate();
    SummaryReport::fill(*report, QStringLiteral("Primo"), listLines(5));
    QVERIFY(report->PrepareReport(true));
    SummaryReport::fill(*report, QStringLiteral("Secondo"), listLines(3));
    QVERIFY(report->PrepareReport(true));
    const auto& body = report->FindObjectAs<TfrxMemoView>(QStringLiteral("txtRiepilogo"));
    QCOMPARE(body.Memo, listLines(3));
    QVERIFY(std::abs(body.Height - 3 * 12.822) < 1e-9);
    const PreparedItem* printed = findItem(report->preparedPages()[0], isBody);
    QVERIFY(printed);
    QCOMPARE(printed->lines, listLines(3));
}

// Title and body do not evaluate expressions, so the brackets must print as typed and add no
// errors. With -layout, pdftotext keeps each printed line on one line of text.
void TestSummaryReport::bracketsInListPrintLiterally()
{
    auto report = SummaryReport::loadTemplate();
    const QStringList lines { QStringLiteral("   1 [Rossi]            Via [DATE]") };
    SummaryReport::fill(*report, QStringLiteral("Biglietti emessi per [Festa]"), lines);
    QVERIFY(report->PrepareReport(true));
    QVERIFY(report->errors().isEmpty());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("r.pdf"));
    QVERIFY(report->writePdf(file));
    const QString text
        = poppler(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), file, QStringLiteral("-") });
    QVERIFY2(text.contains(QStringLiteral("Biglietti emessi per [Festa]")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("[Rossi]")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Via [DATE]")), qPrintable(text));
}

// The ticket template lacks the summary's objects, so fill must raise ReportError rather than
// change it.
void TestSummaryReport::fillRefusesAnotherTemplate()
{
    QString error;
    auto ticket = TfrxReport::fromFile(QStringLiteral(":/reports/Biglietto.json"), &error);
    QVERIFY(ticket);
    QVERIFY_THROWS_EXCEPTION(ReportError, SummaryReport::fill(*ticket, QStringLiteral("x"), {}));
}

QTEST_MAIN(TestSummaryReport)
#include "tst_summaryreport.moc"
