// The spreadsheet export of 100 000 cards: the workbook writer alone, the export as the window
// runs it (cards read from the archive, decoded, escaped, written), and the window's own grid
// fill and export. Floors measured in the same run: writing as many bytes through the same
// kind of save file, and reading the archive with cat. The .xlsx workbook is timed against the
// older export of the same cards in the same iterations, and its peak memory is measured for
// 10 000 and 100 000 cards: in constant-memory mode the two must match.
#include "ArchiveGenerator.h"
#include "BenchMain.h"
#include "PeakMemory.h"
#include "export/ExpBiglietti.h"
#include "export/ExportGrid.h"
#include "export/Workbook.h"
#include "export/XlsxWorkbook.h"
#include "kit/Look.h"
#include "storage/EventArchive.h"
#include "support/ScriptedBoxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

constexpr qint64 kCards = 100000;

struct Fixture {
    QTemporaryDir dir;
    QString folder;
    QString archive;
    QList<QStringList> rows; // the exported cells of every card, decoded once
    qint64 exportBytes = 0;

    Fixture()
    {
        folder = dir.path() + u'/';
        archive = folder + QStringLiteral("Concerto.eve");
        ArchiveGenerator::write(archive, kCards);
        ExportGrid grid;
        const auto cards = EventArchive::readAll(archive);
        if (!cards || qint64(cards->size()) != kCards)
            std::abort();
        grid.beginFill(kCards);
        for (const TicketRecord& card : *cards)
            grid.addCard(card);
        for (qint64 i = 0; i < kCards; ++i)
            rows.append(grid.exportedCells(i));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_XlsxWorkbookWriter(benchmark::State& state)
{
    Fixture& f = fixture();
    const qsizetype cards = qsizetype(state.range(0));
    const Workbook::Rows rows { cards, [&f](qsizetype i) { return f.rows.at(i); } };
    const QString xlsxPath = f.folder + XlsxWorkbook::fileName();
    const QString xlsPath = f.folder + Workbook::fileName();
    double xlsxSeconds = 0;
    double xlsSeconds = 0;
    double peak = 0;
    for (auto _ : state) {
        QString error;
        QElapsedTimer timer;
        {
            PeakMemory memory;
            timer.start();
            if (!XlsxWorkbook::save(xlsxPath, QStringLiteral("Concerto"), rows, &error))
                state.SkipWithError("xlsx export failed");
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            state.SetIterationTime(seconds);
            xlsxSeconds += seconds;
            peak = std::max(peak, memory.extraMegabytes());
        }
        // The older export of the same cards, timed in the same iteration.
        timer.start();
        QSaveFile file(xlsPath);
        if (!Workbook::save(file, rows, &error))
            state.SkipWithError("xls export failed");
        xlsSeconds += double(timer.nsecsElapsed()) / 1e9;
    }
    state.counters["cards"] = double(cards);
    state.counters["xls_ms"] = xlsSeconds * 1000 / double(state.iterations());
    state.counters["ratio_to_xls"] = xlsxSeconds / xlsSeconds;
    state.counters["peak_extra_MB"] = peak;
    state.counters["file_MB"] = double(QFileInfo(xlsxPath).size()) / (1024 * 1024);
}

void BM_FloorWriteSameBytes(benchmark::State& state)
{
    Fixture& f = fixture();
    const QByteArray block(64 * 1024, 'x');
    for (auto _ : state) {
        QSaveFile file(f.folder + QStringLiteral("Floor.xls"));
        file.open(QIODevice::WriteOnly);
        for (qint64 left = f.exportBytes; left > 0; left -= block.size())
            file.write(block.constData(), std::min<qint64>(left, block.size()));
        if (!file.commit())
            state.SkipWithError("floor write failed");
    }
    state.SetBytesProcessed(state.iterations() * f.exportBytes);
}

void BM_FloorCatArchive(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        QProcess cat;
        cat.setStandardOutputFile(QProcess::nullDevice());
        cat.start(QStringLiteral("cat"), { f.archive });
        cat.waitForFinished(-1);
    }
    state.SetBytesProcessed(state.iterations() * kCards * TicketRecord::Size);
}

void BM_WorkbookWriter(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString path = f.folder + Workbook::fileName();
    for (auto _ : state) {
        QSaveFile file(path);
        QString error;
        if (!Workbook::save(file, { f.rows.size(), [&f](qsizetype i) { return f.rows.at(i); } }, &error))
            state.SkipWithError("export failed");
    }
    f.exportBytes = QFileInfo(path).size();
    state.counters["cards"] = double(kCards);
    state.SetBytesProcessed(state.iterations() * f.exportBytes);
}

void BM_ExportFromArchive(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString path = f.folder + Workbook::fileName();
    for (auto _ : state) {
        ExportGrid grid;
        EventArchive archive(f.archive);
        archive.openForReading();
        grid.beginFill(archive.count());
        TicketRecord card;
        while (!archive.atEnd() && archive.read(card))
            grid.addCard(card);
        archive.close();
        grid.endFill();
        QSaveFile file(path);
        QString error;
        if (!Workbook::save(
                file, { grid.rowCount(), [&grid](qsizetype i) { return grid.exportedCells(i); } }, &error))
            state.SkipWithError("export failed");
    }
    state.SetBytesProcessed(state.iterations() * f.exportBytes);
}

void BM_WindowFill(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        TfrmExpBiglietti window(nullptr, f.folder, f.archive);
        window.show();
        if (window.grdRecords->model()->rowCount() != kCards)
            state.SkipWithError("grid not filled");
    }
}

// Clicks one of the window's export commands per iteration, answering Yes to exporting and No
// to opening the file.
template <class Command> void clickExport(benchmark::State& state, Command command)
{
    Fixture& f = fixture();
    TfrmExpBiglietti window(nullptr, f.folder, f.archive);
    window.show();
    ScriptedBoxes boxes;
    for (auto _ : state) {
        boxes.answers = { MsgAnswer::Yes, MsgAnswer::No };
        emit command(window)->clicked();
    }
}

void BM_WindowExport(benchmark::State& state)
{
    clickExport(state, [](TfrmExpBiglietti& window) { return window.cmdEsporta; });
    state.SetBytesProcessed(state.iterations() * fixture().exportBytes);
}

// Floor of the workbook: its sheet's XML (taken out of the file the writer made) deflated at
// zlib's default level, the level the library's zip step uses; the workbook cannot be written
// faster than this.
void BM_FloorDeflateSheet(benchmark::State& state)
{
    Fixture& f = fixture();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"),
            QStringLiteral(
                "import sys, zipfile; "
                "sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml'))"),
            f.folder + XlsxWorkbook::fileName() });
    python.waitForFinished(-1);
    const QByteArray sheet = python.readAllStandardOutput();
    if (sheet.isEmpty()) {
        state.SkipWithError("sheet XML not readable (needs /usr/bin/python3 and the workbook)");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(qCompress(sheet, -1));
    state.counters["sheet_xml_MB"] = double(sheet.size()) / (1024 * 1024);
    state.SetBytesProcessed(state.iterations() * sheet.size());
}

void BM_WindowExportXlsx(benchmark::State& state)
{
    clickExport(state, [](TfrmExpBiglietti& window) { return window.cmdEsportaXlsx; });
}

} // namespace

// The floor of writing needs the export's size: the writer runs first.
BENCHMARK(BM_WorkbookWriter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FloorWriteSameBytes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FloorCatArchive)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportFromArchive)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WindowFill)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WindowExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_XlsxWorkbookWriter)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Arg(10000)
    ->Arg(kCards);
// After the 100 000-card workbook, whose sheet it deflates.
BENCHMARK(BM_FloorDeflateSheet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WindowExportXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return runBenchmarks<QApplication>(argc, argv); }
