// The archive at the scale of a big season: 100 000 cards (105.5 MB).
//
// The floor is the operating system's own copy of the file to /dev/null with cat, measured
// in the same run; ReadAllDecoding reports its time as a multiple of that floor (vs_cat),
// because these machines are shared and their absolute times wander.

#include "BigSeason.h"
#include "storage/EventArchive.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

namespace {

using BigSeason::bigArchive;
using BigSeason::BigArchive;
using BigSeason::kCards;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double childrenCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double ownCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

struct Timing {
    double wall = -1; // seconds; negative on failure
    double cpu = -1;
};

// Runs cat once: its wall time and the processor time it used.
Timing catOnce(const QString& path)
{
    const QByteArray command = "cat '" + path.toLocal8Bit() + "' > /dev/null";
    const double cpuBefore = childrenCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.constData());
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (status != 0)
        return {};
    return { seconds(elapsed), childrenCpuSeconds() - cpuBefore };
}

void CatFloor(benchmark::State& state)
{
    const BigArchive& archive = bigArchive();
    if (!archive.ready) {
        state.SkipWithError("cannot write the archive");
        return;
    }
    for (auto _ : state) {
        if (catOnce(archive.path).wall < 0) {
            state.SkipWithError("cat failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kCards * TicketRecord::Size);
}

// Every field of a card turned into text, as the search, the unpaid list and the export do.
qint64 decode(const TicketRecord& r)
{
    qint64 characters = 0;
    for (int f = 0; f < TicketRecord::Pagato; ++f)
        characters += r.text(TicketRecord::Field(f)).size();
    return characters + (r.paid() == TicketRecord::Paid::No);
}

// Reads and decodes the whole archive; the number of characters, or -1 on failure.
using WholeRead = qint64 (*)(const QString& path);

// Through readAll, as a caller that wants every card in memory does.
qint64 readAllThenDecode(const QString& path)
{
    const auto records = EventArchive::readAll(path);
    if (!records || qint64(records->size()) != kCards)
        return -1;
    qint64 characters = 0;
    for (const TicketRecord& r : *records)
        characters += decode(r);
    return characters;
}

// Reads every card from one opening, as a caller that turns cards into lines does (only the
// block buffer is in memory), and sums what take makes of each card; -1 on a failure.
template <class Take> qint64 streamCards(const QString& path, Take take)
{
    EventArchive archive(path);
    if (!archive.openForReading() || !archive.seek(0))
        return -1;
    qint64 sum = 0;
    TicketRecord r;
    while (!archive.atEnd()) {
        if (!archive.read(r))
            return -1;
        sum += take(r);
    }
    return archive.close() ? sum : -1;
}

// Card by card, decoding each.
qint64 streamAndDecode(const QString& path) { return streamCards(path, decode); }

// The same reading with no decoding: what the block buffer costs next to cat.
qint64 streamOnly(const QString& path)
{
    return streamCards(path, [](const TicketRecord& r) { return qint64(uchar(r.data()[0])); });
}

template <WholeRead readWhole> void Decoding(benchmark::State& state)
{
    const BigArchive& archive = bigArchive();
    if (!archive.ready) {
        state.SkipWithError("cannot write the archive");
        return;
    }
    Timing best { 1e9, 1e9 };
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ownCpuSeconds();
        const qint64 characters = readWhole(archive.path);
        if (characters < 0) {
            state.SkipWithError("reading failed");
            return;
        }
        benchmark::DoNotOptimize(characters);
        best.wall = std::min(best.wall, seconds(std::chrono::steady_clock::now() - start));
        best.cpu = std::min(best.cpu, ownCpuSeconds() - cpuStart);
    }
    // The floor, the best of a few runs, like the best of ours. On a loaded machine wall
    // times mostly measure the other programs; processor time is the steadier ratio.
    Timing floor { 1e9, 1e9 };
    for (int i = 0; i < 5; ++i) {
        const Timing cat = catOnce(archive.path);
        floor.wall = std::min(floor.wall, cat.wall);
        floor.cpu = std::min(floor.cpu, cat.cpu);
    }
    state.counters["cat_ms"] = floor.wall * 1000;
    state.counters["best_ms"] = best.wall * 1000;
    state.counters["vs_cat"] = best.wall / floor.wall;
    state.counters["cat_cpu_ms"] = floor.cpu * 1000;
    state.counters["best_cpu_ms"] = best.cpu * 1000;
    state.counters["vs_cat_cpu"] = best.cpu / floor.cpu;
    state.SetItemsProcessed(state.iterations() * kCards);
}

void ReadAllRaw(benchmark::State& state)
{
    const BigArchive& archive = bigArchive();
    for (auto _ : state) {
        const auto records = EventArchive::readAll(archive.path);
        if (!records || qint64(records->size()) != kCards) {
            state.SkipWithError("read-all failed");
            return;
        }
        benchmark::DoNotOptimize(records->data());
    }
    state.SetBytesProcessed(state.iterations() * kCards * TicketRecord::Size);
}

// One by one, as the editor saves new cards: each its own open, lock, write and close.
void Append1000(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nuovo.eve"));
    std::vector<TicketRecord> cards;
    for (int n = 1; n <= 1000; ++n)
        cards.push_back(ArchiveGenerator::card(n, 7));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
        for (const TicketRecord& card : cards) {
            if (!EventArchive::appendCard(path, card)) {
                state.SkipWithError("append failed");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

// Reading one card in the middle, as the editor's navigation does.
void ReadOneCard(benchmark::State& state)
{
    const BigArchive& archive = bigArchive();
    TicketRecord card;
    qint64 position = 1;
    for (auto _ : state) {
        if (!EventArchive::readCard(archive.path, position, card)) {
            state.SkipWithError("read failed");
            return;
        }
        position = position * 7919 % kCards + 1;
    }
}

} // namespace

BENCHMARK(CatFloor)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK_TEMPLATE(Decoding, streamOnly)->Name("StreamRaw")->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_TEMPLATE(Decoding, streamAndDecode)
    ->Name("StreamDecoding")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_TEMPLATE(Decoding, readAllThenDecode)
    ->Name("ReadAllDecoding")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(ReadAllRaw)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(Append1000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(ReadOneCard)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
