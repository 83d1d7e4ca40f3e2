#pragma once

// What the benchmarks of whole-archive work share: one big archive of a season (100 000 cards,
// 105.5 MB) made once per run, and the archive's own read-all as the floor that every figure
// is compared with, in wall time and in processor time, because these machines are shared and
// their absolute times wander.

#include "ArchiveGenerator.h"
#include "storage/EventArchive.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

namespace BigSeason {

constexpr qint64 kCards = 100000;

struct BigArchive {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Stagione.eve"));
    bool ready = ArchiveGenerator::write(path, kCards);
};

inline const BigArchive& bigArchive()
{
    static const BigArchive archive;
    return archive;
}

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Timing {
    double wall = 0;
    double cpu = 0;
};

// The best of five read-alls; the first also brings the file into the page cache.
inline Timing readAllFloor()
{
    static const Timing best = [] {
        Timing fastest { 1e9, 1e9 };
        for (int i = 0; i < 5; ++i) {
            const double cpu = cpuSeconds();
            const auto start = Clock::now();
            const auto records = EventArchive::readAll(bigArchive().path);
            const double wall = secondsSince(start);
            if (records && qint64(records->size()) == kCards)
                fastest = { std::min(fastest.wall, wall), std::min(fastest.cpu, cpuSeconds() - cpu) };
        }
        return fastest;
    }();
    return best;
}

// Runs one measured step per iteration, after an unmeasured set-up whose result the step
// receives, and reports its best time and, best run against best run, its multiple of the
// floor in wall time (vs_readall) and in processor time (cpu_vs_readall): on a shared machine
// the second is the steadier.
template <class Setup, class Step> void measure(benchmark::State& state, Setup setup, Step step)
{
    if (!bigArchive().ready) {
        state.SkipWithError("cannot write the archive");
        return;
    }
    const Timing base = readAllFloor();
    Timing best { 1e9, 1e9 };
    for (auto _ : state) {
        auto context = setup();
        const double cpu = cpuSeconds();
        const auto start = Clock::now();
        step(context);
        const double wall = secondsSince(start);
        state.SetIterationTime(wall);
        best = { std::min(best.wall, wall), std::min(best.cpu, cpuSeconds() - cpu) };
    }
    state.counters["best_ms"] = best.wall * 1000;
    state.counters["vs_readall"] = best.wall / base.wall;
    state.counters["cpu_vs_readall"] = best.cpu / base.cpu;
}

// For steps that need nothing prepared outside their timing.
inline int noSetup() { return 0; }

// The floor the other figures are read against, as a benchmark of its own.
inline void ReadAllFloor(benchmark::State& state)
{
    measure(state, noSetup, [](int) { benchmark::DoNotOptimize(EventArchive::readAll(bigArchive().path)); });
}

} // namespace BigSeason

// Registers a benchmark whose body calls measure(): five runs, each timed by the step alone.
#define BIG_SEASON_BENCHMARK(function)                                                                       \
    BENCHMARK(function)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)
