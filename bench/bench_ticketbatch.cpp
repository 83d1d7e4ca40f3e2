// Many tickets in one job: 1 000 and 10 000 cards, five to a sheet, read from an archive with
// a logo file per card (all of the same picture), laid out sheet by sheet and written to a PDF
// file through the same print step the window uses (its dialog answered with the file). The
// floor, measured in the same run, is the single ticket: loading the template, filling it,
// building it and writing its one-page PDF.
//
// Reported for each: time per ticket (items_per_second inverted), the peak resident memory of
// the job (VmHWM, reset before it) and its growth over the memory before it, and the PDF's size.

#include "ArchiveGenerator.h"
#include "kit/MessageBox.h"
#include "printing/TicketBatch.h"
#include "printing/TicketFill.h"
#include "report/ReportUi.h"
#include "storage/LogoFiles.h"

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

// Resident memory in kB, as /proc/self/status gives it: "VmRSS" now, "VmHWM" the peak.
qint64 memoryKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field)) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Makes the peak start again from the present (Linux 4.0 and later).
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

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
        auto report = TfrxReport::fromFile(QStringLiteral(":/reports/Biglietto.json"));
        TicketFill::fill(*report, texts);
        report->PrepareReport(true);
        if (!report->writePdf(file))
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
    qint64 before = 0, peak = 0;
    for (auto _ : state) {
        before = memoryKb("VmRSS");
        resetPeak();
        const TicketBatch batch(
            { programFolder() + name + QStringLiteral(".eve"), programFolder(), name, positions }, 5);
        batch.checkCards();
        if (!ReportUi::Print(batch, QStringLiteral("Biglietti"), nullptr, programFolder()))
            state.SkipWithError("not printed");
        peak = memoryKb("VmHWM");
    }
    ReportUi::setPrintDialogHandler({});
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["peak_rss_MB"] = double(peak) / 1024;
    state.counters["growth_MB"] = double(peak - before) / 1024;
    state.counters["pdf_MB"] = double(QFileInfo(file).size()) / (1024 * 1024);
}
BENCHMARK(BM_BatchFivePerSheetPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Fonts, PDF and the print step need the application object; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No printer here: the engine's note says so and the job goes to the PDF file.
    Msg::setHandler([](MsgStyle, const QString&) { return MsgAnswer::Ok; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
