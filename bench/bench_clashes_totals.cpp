// Money totals, the search for shared numbers and seats, and the check a save makes, on an
// archive of 100 000 cards (105.5 MB).
//
// The lists read the whole archive anyway, so their floor is the archive's own read-all
// (EventArchive::readAll), measured in the same run; each figure is also given as a multiple
// of it in wall time (vs_readall) and in processor time (cpu_vs_readall), the steadier of the
// two on a shared machine. The save-time check reads the archive card by card and compares
// two fields of each, so best_ms is its own figure.

#include "BenchMain.h"
#include "BigSeason.h"
#include "storage/Clashes.h"
#include "storage/EventArchive.h"
#include "storage/Money.h"
#include "summaries/SummaryLists.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

namespace {

using namespace BigSeason;

std::vector<TicketRecord> readAll()
{
    auto records = EventArchive::readAll(bigArchive().path);
    if (!records || qint64(records->size()) != kCards)
        std::abort();
    return std::move(*records);
}

// Reading the archive and adding up every price, split into paid and not paid.
void TotalsOfAllCards(benchmark::State& state)
{
    measure(state, noSetup, [](int) {
        MoneySplit money;
        for (const TicketRecord& card : readAll())
            money.add(card);
        benchmark::DoNotOptimize(money.all());
    });
}

// Reading the archive and gathering every card whose number or seat another card shares
// (in the generated season every seat is sold many times over, so nearly every card is listed).
void DuplicateSearch(benchmark::State& state)
{
    measure(state, noSetup, [](int) { benchmark::DoNotOptimize(Clashes::sharedGroups(readAll())); });
}

// What "Cerca doppioni" does before showing: the same search, then a list line for each card
// found and the money of the list.
void DuplicateList(benchmark::State& state)
{
    measure(state, noSetup, [](int) {
        MoneySplit money;
        const auto entries = TicketSearch::duplicates(bigArchive().path, &money);
        if (!entries)
            std::abort();
        benchmark::DoNotOptimize(money.all());
    });
}

// The check a save makes: a card that clashes with nothing, so every card is compared.
void SaveTimeClashCheck(benchmark::State& state)
{
    TicketRecord candidate;
    candidate.setText(TicketRecord::Num, QStringLiteral("200001"));
    candidate.setText(TicketRecord::Posto, QStringLiteral("Palco reale"));
    measure(state, noSetup, [&](int) {
        const auto answer = Clashes::findClash(bigArchive().path, candidate, std::nullopt);
        if (!answer.readable || answer.clash)
            std::abort();
    });
}

} // namespace

BIG_SEASON_BENCHMARK(ReadAllFloor);
BIG_SEASON_BENCHMARK(TotalsOfAllCards);
BIG_SEASON_BENCHMARK(DuplicateSearch);
BIG_SEASON_BENCHMARK(DuplicateList);
BIG_SEASON_BENCHMARK(SaveTimeClashCheck);

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
