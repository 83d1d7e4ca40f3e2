// The report engine on its two jobs, each against a floor measured in the same run:
// - one ticket: loading the template, filling it, building it, and writing its PDF; floor: Qt
//   writing a PDF page with the same texts drawn straight on it;
// - a summary of 10 000 lines: laying it out, and painting every page into a PDF; floor: Qt
//   drawing the same 10 000 lines straight into a PDF.

#include "BenchMain.h"
#include "report/SummaryReport.h"
#include "support/SampleTicket.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Every ticket benchmark and its floor start from this one card, so the floor draws the same texts
// and the same logo the report does.
TicketTexts sampleCard()
{
    return sampleTicket(QStringLiteral("12"), { 244, 244 }, QColor(0x20, 0x60, 0xA0));
}

// Line i carries its number right-aligned in six places and a price of i % 50 in three, so i = 123
// gives "   123" and " 23,00".
QStringList summaryLines(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1 Rossi Mario               Via Roma 1             Milano        %2,00")
                     .arg(i, 6)
                     .arg(i % 50, 3);
    return lines;
}

// One folder for the whole run; every iteration of a benchmark writes over the same file name in
// it.
QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// Times only loading, filling and building the ticket from the same card each iteration; set
// against the next benchmark, the difference is what writing the PDF costs.
void BM_TicketLoadFillBuild(benchmark::State& state)
{
    const TicketTexts card = sampleCard();
    for (auto _ : state)
        benchmark::DoNotOptimize(builtTicket(card));
}
BENCHMARK(BM_TicketLoadFillBuild)->Unit(benchmark::kMillisecond);

void BM_TicketLoadFillBuildPdf(benchmark::State& state)
{
    const TicketTexts card = sampleCard();
    const QString file = scratch().filePath(QStringLiteral("biglietto.pdf"));
    for (auto _ : state) {
        const auto report = builtTicket(card);
        if (!report || !report->writePdf(file))
            state.SkipWithError("PDF not written");
    }
}
BENCHMARK(BM_TicketLoadFillBuildPdf)->Unit(benchmark::kMillisecond);

void BM_Floor_QtPdfWithTicketTexts(benchmark::State& state)
{
    const TicketTexts card = sampleCard();
    const QString file = scratch().filePath(QStringLiteral("floor.pdf"));
    const QStringList texts { QStringLiteral("Biglietto n. 12"), QStringLiteral("Prezzo: € 12,50"),
        card.evento, card.luogo, card.spettatore, card.posto, card.scritta };
    for (auto _ : state) {
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("Arial"), 9));
        int y = 300;
        for (int copy = 0; copy < 2; ++copy) {
            for (const QString& text : texts) {
                painter.drawText(300, y, text);
                y += 200;
            }
        }
        // The logo is drawn once per page, scaled into a 2000 by 2000 square.
        painter.drawImage(QRectF(200, 200, 2000, 2000), card.logo);
    }
}
BENCHMARK(BM_Floor_QtPdfWithTicketTexts)->Unit(benchmark::kMillisecond);

// Layout alone: the report is refilled and prepared on each iteration, and the page count of the
// last one is reported as a counter.
void BM_Summary10000Layout(benchmark::State& state)
{
    const QStringList lines = summaryLines(10000);
    auto report = SummaryReport::loadTemplate();
    int pages = 0;
    for (auto _ : state) {
        SummaryReport::fill(*report, QStringLiteral("Biglietti emessi per Concerto"), lines);
        report->PrepareReport(true);
        pages = report->preparedPageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Summary10000Layout)->Unit(benchmark::kMillisecond);

// The same layout followed by painting every page into a PDF; set against the layout alone, the
// difference is the cost of painting.
void BM_Summary10000LayoutPaintPdf(benchmark::State& state)
{
    const QStringList lines = summaryLines(10000);
    auto report = SummaryReport::loadTemplate();
    const QString file = scratch().filePath(QStringLiteral("riepilogo.pdf"));
    for (auto _ : state) {
        SummaryReport::fill(*report, QStringLiteral("Biglietti emessi per Concerto"), lines);
        report->PrepareReport(true);
        if (!report->writePdf(file))
            state.SkipWithError("PDF not written");
    }
}
BENCHMARK(BM_Summary10000LayoutPaintPdf)->Unit(benchmark::kMillisecond);

void BM_Floor_QtPdf10000Lines(benchmark::State& state)
{
    const QStringList lines = summaryLines(10000);
    const QString file = scratch().filePath(QStringLiteral("floor10000.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&writer);
        QFont font(QStringLiteral("Courier New"));
        font.setPointSizeF(8);
        painter.setFont(font);
        // At 50 lines a page, 10 000 lines make 200 pages, each running from y = 400 down to 400 +
        // 49 × 200 = 10 200.
        const int pitch = 200, perPage = 50;
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0 && i % perPage == 0)
                writer.newPage();
            painter.drawText(200, 400 + (i % perPage) * pitch, lines[i]);
        }
    }
}
BENCHMARK(BM_Floor_QtPdf10000Lines)->Unit(benchmark::kMillisecond);

} // namespace

// Fonts and PDF need the GUI application object; no window is ever shown.
int main(int argc, char** argv) { return runBenchmarks<QGuiApplication>(argc, argv); }
