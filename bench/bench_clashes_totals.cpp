// Money totals, the search for shared numbers and seats, and the check a save makes, on an
// archive of 100 000 cards (105.5 MB).
//
// The lists read the whole archive anyway, so their floor is the archive's own read-all
// (EventArchive::readAll), measured in the same run; each figure is also given as a multiple
// of it in wall time (vs_readall) and in processor time (cpu_vs_readall), the steadier of the
// two on a shared machine. The save-time check reads the archive card by card and compares
// two fields of each, so best_ms is its own figure.

#include "ArchiveGenerator.h"
#include "storage/Clashes.h"
#include "storage/EventArchive.h"
#include "storage/Money.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

namespace {

constexpr qint64 kCards = 100000;

struct BigArchive {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Stagione.eve"));
    bool ready = ArchiveGenerator::write(path, kCards);
};

const BigArchive& bigArchive()
{
    static const BigArchive archive;
    return archive;
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Timing {
    double wall = 0;
    double cpu = 0;
};

std::vector<TicketRecord> readAll()
{
    auto records = EventArchive::readAll(bigArchive().path);
    if (!records || qint64(records->size()) != kCards)
        std::abort();
    return std::move(*records);
}

// The best of five read-alls; the first also brings the file into the page cache.
Timing readAllFloor()
{
    static const Timing floor = [] {
        Timing best { 1e9, 1e9 };
        for (int i = 0; i < 5; ++i) {
            const double cpu = cpuSeconds();
            const auto start = Clock::now();
            benchmark::DoNotOptimize(readAll());
            best = { std::min(best.wall, secondsSince(start)), std::min(best.cpu, cpuSeconds() - cpu) };
        }
        return best;
    }();
    return floor;
}

template <class Step> void measure(benchmark::State& state, Step step)
{
    if (!bigArchive().ready) {
        state.SkipWithError("cannot write the archive");
        return;
    }
    const Timing floor = readAllFloor();
    Timing best { 1e9, 1e9 };
    for (auto _ : state) {
        const double cpu = cpuSeconds();
        const auto start = Clock::now();
        step();
        const double wall = secondsSince(start);
        state.SetIterationTime(wall);
        best = { std::min(best.wall, wall), std::min(best.cpu, cpuSeconds() - cpu) };
    }
    state.counters["best_ms"] = best.wall * 1000;
    state.counters["vs_readall"] = best.wall / floor.wall;
    state.counters["cpu_vs_readall"] = best.cpu / floor.cpu;
}

void ReadAllFloor(benchmark::State& state)
{
    measure(state, [] { benchmark::DoNotOptimize(readAll()); });
}

// Reading the archive and adding up every price, split into paid and not paid.
void TotalsOfAllCards(benchmark::State& state)
{
    measure(state, [] {
        Money::Total paid, unpaid;
        for (const TicketRecord& card : readAll())
            (card.paid() == TicketRecord::Paid::Yes ? paid : unpaid).add(card.text(TicketRecord::Prezzo));
        Money::Total all = paid;
        all += unpaid;
        benchmark::DoNotOptimize(all);
    });
}

// Reading the archive and gathering every card whose number or seat another card shares
// (in the generated season every seat is sold many times over, so nearly every card is listed).
void DuplicateSearch(benchmark::State& state)
{
    measure(state, [] { benchmark::DoNotOptimize(Clashes::sharedGroups(readAll())); });
}

// The check a save makes: a card that clashes with nothing, so every card is compared.
void SaveTimeClashCheck(benchmark::State& state)
{
    TicketRecord candidate;
    candidate.setText(TicketRecord::Num, QStringLiteral("200001"));
    candidate.setText(TicketRecord::Posto, QStringLiteral("Palco reale"));
    measure(state, [&] {
        const auto answer = Clashes::findClash(bigArchive().path, candidate, std::nullopt);
        if (!answer.readable || answer.clash)
            std::abort();
    });
}

} // namespace

BENCHMARK(ReadAllFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TotalsOfAllCards)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DuplicateSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SaveTimeClashCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
