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

constexpr double kMargin = 10 * kPxPerMm;
constexpr double kTitle = 30.23624;

QStringList listLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1 Rossi Mario          Via Roma 1           Milano").arg(i, 4);
    return lines;
}

const PreparedItem* findItem(const PreparedPage& page, const std::function<bool(const PreparedItem&)>& match)
{
    for (const PreparedItem& item : page.items) {
        if (match(item))
            return &item;
    }
    return nullptr;
}

bool isFooter(const PreparedItem& item)
{
    return item.lines.size() == 1 && item.lines[0].startsWith(QStringLiteral("Stampa eseguita in data "));
}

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
    void emptyListPrintsTitleAndFooter();
    void fillingAgainReplaces();
    void bracketsInListPrintLiterally();
    void fillRefusesAnotherTemplate();
};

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
}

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
    QVERIFY(first->box.top() + ReportLayout::kInsetY + first->lines.size() * first->lineHeight <= pageBottom);
    QVERIFY(!findItem(pages[0], isFooter));

    // Page 2: the rest of the lines from the top margin, then the footer below the last one.
    const PreparedItem* rest = findItem(pages[1], isBody);
    QVERIFY(rest);
    QCOMPARE(first->lines + rest->lines, lines);
    QVERIFY(rest->lines.size() > 0 && rest->lines.size() < 20);
    QVERIFY(std::abs(rest->box.top() - kMargin) < 0.01);
    const PreparedItem* footer = findItem(pages[1], isFooter);
    QVERIFY(footer);
    const double lastLineBottom
        = rest->box.top() + ReportLayout::kInsetY + rest->lines.size() * rest->lineHeight;
    QVERIFY(footer->box.top() > lastLineBottom);
    QVERIFY(footer->box.bottom() < pageBottom);
    QCOMPARE(footer->lines[0],
        QStringLiteral("Stampa eseguita in data ")
            + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    // The rendered second page shows the footer's slate-grey bar below the last line.
    const QImage image = render(*report, 1);
    QCOMPARE(at(image, 148 * kPxPerMm, footer->box.center().y()), QColor(0x70, 0x80, 0x90));
    QCOMPARE(at(image, 148 * kPxPerMm, footer->box.top() - 9), QColor(Qt::white));
}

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

void TestSummaryReport::fillRefusesAnotherTemplate()
{
    QString error;
    auto ticket = TfrxReport::fromFile(QStringLiteral(":/reports/Biglietto.json"), &error);
    QVERIFY(ticket);
    QVERIFY_THROWS_EXCEPTION(ReportError, SummaryReport::fill(*ticket, QStringLiteral("x"), {}));
}

QTEST_MAIN(TestSummaryReport)
#include "tst_summaryreport.moc"
