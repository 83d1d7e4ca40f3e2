// Many tickets in one job: 1 000 and 10 000 cards, five to a sheet, read from an archive with
// a logo file per card (all of the same picture), laid out sheet by sheet and written to a PDF
// file through the same print step the window uses (its dialog answered with the file). The
// floor, measured in the same run, is the single ticket: loading the template, filling it,
// building it and writing its one-page PDF.
//
// Reported for each: time per ticket (items_per_second inverted), the peak resident memory of
// the job (VmHWM, reset before it) and its growth over the memory before it, and the PDF's size.

#include "ArchiveGenerator.h"
#include "BenchMain.h"
#include "PeakMemory.h"
#include "printing/TicketBatch.h"
#include "report/ReportUi.h"
#include "storage/LogoFiles.h"
#include "support/SampleTicket.h"
#include "support/ScriptedBoxes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QString programFolder() { return scratch().path() + QLatin1Char('/'); }

QImage sampleLogo()
{
    QImage logo(244, 244, QImage::Format_RGB32);
    logo.fill(QColor(0x20, 0x60, 0xA0));
    for (int y = 40; y < 200; ++y)
        for (int x = 40; x < 200; ++x)
            logo.setPixelColor(x, y, QColor(x, y, 0x80));
    return logo;
}

// An event of count cards, each with its logo file of the same picture.
QString prepareEvent(int count)
{
    const QString name = QStringLiteral("Serata%1").arg(count);
    const QString archive = programFolder() + name + QStringLiteral(".eve");
    if (QFileInfo::exists(archive))
        return name;
    ArchiveGenerator::write(archive, count);
    LogoFiles::ensureFolder(programFolder());
    const QByteArray bytes = LogoFiles::encode(sampleLogo());
    for (int position = 1; position <= count; ++position)
        LogoFiles::save(LogoFiles::filePath(programFolder(), name, position), bytes);
    return name;
}

void BM_Floor_SingleTicketBuildPdf(benchmark::State& state)
{
    TicketTexts texts = TicketFill::textsOf(ArchiveGenerator::card(12));
    texts.logo = sampleLogo();
    const QString file = scratch().filePath(QStringLiteral("biglietto.pdf"));
    for (auto _ : state) {
        const auto report = builtTicket(texts);
        if (!report || !report->writePdf(file))
            state.SkipWithError("PDF not written");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Floor_SingleTicketBuildPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BatchFivePerSheetPdf(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QString name = prepareEvent(count);
    const QString file = scratch().filePath(QStringLiteral("Biglietti%1.pdf").arg(count));
    ReportUi::setPrintDialogHandler([file](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
    std::vector<qint64> positions;
    for (qint64 p = 1; p <= count; ++p)
        positions.push_back(p);
    double peak = 0, growth = 0;
    for (auto _ : state) {
        const PeakMemory memory;
        const TicketBatch batch(
            { programFolder() + name + QStringLiteral(".eve"), programFolder(), name, positions }, 5);
        batch.checkCards();
        if (!ReportUi::Print(batch, QStringLiteral("Biglietti"), nullptr, programFolder()))
            state.SkipWithError("not printed");
        peak = memory.peakMegabytes();
        growth = memory.extraMegabytes();
    }
    ReportUi::setPrintDialogHandler({});
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["peak_rss_MB"] = peak;
    state.counters["growth_MB"] = growth;
    state.counters["pdf_MB"] = double(QFileInfo(file).size()) / (1024 * 1024);
}
BENCHMARK(BM_BatchFivePerSheetPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // No printer here: the engine's note says so and the job goes to the PDF file.
    const ScriptedBoxes boxes;
    // Fonts, PDF and the print step need the application object; no window is ever shown.
    return runBenchmarks<QApplication>(argc, argv);
}
