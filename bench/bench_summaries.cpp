// The search and unpaid lists at the scale of a big season: 100 000 cards (105.5 MB).
//
// The floor is the archive's own read-all with decoding (EventArchive::readAll), measured in
// the same run; every figure is also given as a multiple of it, in wall time (vs_readall)
// and in processor time (cpu_vs_readall), because these machines are shared and their
// absolute times wander. The window figures run from the
// command to the list laid out and painted.

#include "BenchMain.h"
#include "BigSeason.h"
#include "editor/Biglietti.h"
#include "report/ReportModel.h"
#include "report/SummaryReport.h"
#include "storage/EventArchive.h"
#include "summaries/ListFinder.h"
#include "summaries/RiepDaPagare.h"
#include "summaries/SummaryLine.h"
#include "summaries/SummaryListModel.h"
#include "summaries/SummaryLists.h"
#include "summaries/TrovaBiglietti.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

namespace {

using namespace BigSeason;

// The editor with the season open: the owner of the list windows, and what they are given.
struct Editor {
    std::unique_ptr<TfrmBiglietti> editor;
    Editor()
    {
        editor = std::make_unique<TfrmBiglietti>(bigArchive().dir.path() + QLatin1Char('/'));
        editor->openEvent(bigArchive().path, QStringLiteral("Stagione"));
    }
};

void SearchAllBlank(benchmark::State& state)
{
    measure(state, noSetup, [](int) {
        const auto entries = TicketSearch::search(bigArchive().path, {});
        if (!entries || qint64(entries->size()) != kCards)
            std::abort();
    });
}

void SearchOneFilter(benchmark::State& state)
{
    TicketSearch::Filters filters;
    filters[0] = QStringLiteral("rossi");
    measure(state, noSetup,
        [&](int) { benchmark::DoNotOptimize(TicketSearch::search(bigArchive().path, filters)); });
}

void UnpaidList(benchmark::State& state)
{
    measure(state, noSetup, [](int) { benchmark::DoNotOptimize(UnpaidTickets::build(bigArchive().path)); });
}

// From the click on Cerca to the result face painted with its list.
void SearchWindowAllBlank(benchmark::State& state)
{
    struct Context {
        std::unique_ptr<Editor> editor = std::make_unique<Editor>();
        std::unique_ptr<TfrmTrovaBiglietti> window;
    };
    measure(
        state,
        [] {
            Context c;
            TfrmBiglietti* owner = c.editor->editor.get();
            c.window = std::make_unique<TfrmTrovaBiglietti>(
                owner, owner->archivePath(), owner->eventName(), owner->programFolder());
            c.window->show();
            QApplication::processEvents();
            return c;
        },
        [](Context& c) {
            c.window->btnCerca->click();
            c.window->repaint();
            QApplication::processEvents();
            if (c.window->lstRecords->model()->rowCount() != kCards)
                std::abort();
        });
}

// From the command that opens the window to the window painted with its list.
void UnpaidWindow(benchmark::State& state)
{
    measure(
        state, [] { return std::make_unique<Editor>(); },
        [](std::unique_ptr<Editor>& e) {
            TfrmBiglietti* owner = e->editor.get();
            TfrmRiepDaPagare window(owner, owner->archivePath(), owner->eventName(), owner->programFolder());
            window.show();
            window.repaint();
            QApplication::processEvents();
            benchmark::DoNotOptimize(window.lstRecords->model()->rowCount());
        });
}

// The one sort of 100 000 search lines, in archive order to begin with.
void SortLines(benchmark::State& state)
{
    std::vector<SummaryEntry> lines;
    const bool read = [&] {
        EventArchive archive(bigArchive().path);
        if (!archive.openForReading())
            return false;
        TicketRecord record;
        for (qint64 position = 1; archive.read(record); ++position)
            lines.push_back({ summaryLine(record, SummaryLayout::Search), position });
        return true;
    }();
    if (!read) {
        state.SkipWithError("cannot read the archive");
        return;
    }
    measure(
        state, [&] { return lines; },
        [](std::vector<SummaryEntry>& copy) { TicketSearch::sortEntries(copy); });
}

// Stampa on a list of 100 000 lines up to the print dialog: the template filled and the
// report laid out (about 1 900 landscape pages).
void PrintLayout(benchmark::State& state)
{
    const auto all = TicketSearch::search(bigArchive().path, {});
    if (!all) {
        state.SkipWithError("cannot read the archive");
        return;
    }
    QStringList lines;
    for (const SummaryEntry& entry : *all)
        lines.append(entry.line);
    auto report = SummaryReport::loadTemplate();
    measure(state, noSetup, [&](int) {
        SummaryReport::fill(*report, QStringLiteral("Biglietti emessi per Stagione"), lines);
        report->PrepareReport(true);
        benchmark::DoNotOptimize(report->preparedPageCount());
    });
    state.counters["pages"] = report->preparedPageCount();
}

// Trova over 100 000 lines with a text only the last line holds: the whole list is scanned.
void FindInList(benchmark::State& state)
{
    std::vector<SummaryEntry> entries;
    const auto all = TicketSearch::search(bigArchive().path, {});
    if (!all) {
        state.SkipWithError("cannot read the archive");
        return;
    }
    entries = *all;
    entries.back().line += QStringLiteral("zzqq");
    measure(
        state, [] { return ListFinder(); },
        [&](ListFinder& finder) {
            if (finder.find(entries, 0, QStringLiteral("ZZQQ")) != int(entries.size()) - 1)
                std::abort();
        });
}

} // namespace

BIG_SEASON_BENCHMARK(ReadAllFloor);
BIG_SEASON_BENCHMARK(SearchAllBlank);
BIG_SEASON_BENCHMARK(SearchOneFilter);
BIG_SEASON_BENCHMARK(UnpaidList);
BIG_SEASON_BENCHMARK(SearchWindowAllBlank);
BIG_SEASON_BENCHMARK(UnpaidWindow);
BIG_SEASON_BENCHMARK(SortLines);
BIG_SEASON_BENCHMARK(PrintLayout);
BIG_SEASON_BENCHMARK(FindInList);

int main(int argc, char** argv) { return runBenchmarks<QApplication>(argc, argv); }
