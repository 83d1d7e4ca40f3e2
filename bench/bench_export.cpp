// The spreadsheet export of 100 000 cards: the workbook writer alone, the export as the window
// runs it (cards read from the archive, decoded, escaped, written), and the window's own grid
// fill and export. Floors measured in the same run: writing as many bytes through the same
// kind of save file, and reading the archive with cat.
#include "ArchiveGenerator.h"
#include "export/ExpBiglietti.h"
#include "export/Workbook.h"
#include "kit/Look.h"
#include "kit/MessageBox.h"
#include "storage/EventArchive.h"

#include <QApplication>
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

void BM_WindowExport(benchmark::State& state)
{
    Fixture& f = fixture();
    TfrmExpBiglietti window(nullptr, f.folder, f.archive);
    window.show();
    // Yes to exporting, No to opening the file.
    int asked = 0;
    Msg::setHandler(
        [&asked](MsgStyle, const QString&) { return ++asked % 2 ? MsgAnswer::Yes : MsgAnswer::No; });
    for (auto _ : state)
        emit window.cmdEsporta->clicked();
    Msg::setHandler({});
    state.SetBytesProcessed(state.iterations() * f.exportBytes);
}

} // namespace

// The floor of writing needs the export's size: the writer runs first.
BENCHMARK(BM_WorkbookWriter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FloorWriteSameBytes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FloorCatArchive)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportFromArchive)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WindowFill)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WindowExport)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
