// Building the search-layout line of every card of a 100 000-card event, as the search window
// does when it lists a whole archive. Measured in the same run: a floor, allocating and filling
// 100 000 strings of the same lengths (the least any builder must do), and for comparison the
// same lines put together plainly from each field's text. The cards are those of the generated
// big archive.

#include "ArchiveGenerator.h"
#include "storage/TicketRecord.h"
#include "summaries/SummaryLine.h"

#include <QList>
#include <QString>
#include <benchmark/benchmark.h>

namespace {

constexpr int Cards = 100000;

const QList<TicketRecord>& cards()
{
    static const QList<TicketRecord> records = [] {
        QList<TicketRecord> list;
        list.reserve(Cards);
        for (int n = 1; n <= Cards; ++n)
            list.append(ArchiveGenerator::card(n));
        return list;
    }();
    return records;
}

void BM_SearchLines100k(benchmark::State& state)
{
    const QList<TicketRecord>& records = cards();
    for (auto _ : state) {
        QStringList lines;
        lines.reserve(Cards);
        for (const TicketRecord& r : records)
            lines.append(summaryLine(r, SummaryLayout::Search));
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_SearchLines100k)->Unit(benchmark::kMillisecond);

void BM_Floor_Allocate100kLines(benchmark::State& state)
{
    const QList<TicketRecord>& records = cards();
    QList<qsizetype> lengths;
    for (const TicketRecord& r : records)
        lengths.append(146 + r.text(TicketRecord::Prezzo).size());
    for (auto _ : state) {
        QStringList lines;
        lines.reserve(Cards);
        for (const qsizetype n : lengths)
            lines.append(QString(n, u' '));
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_Floor_Allocate100kLines)->Unit(benchmark::kMillisecond);

QString padded(const QString& text, int width) { return (text + QString(width, u' ')).left(width); }

void BM_Plain_SearchLines100k(benchmark::State& state)
{
    const QList<TicketRecord>& records = cards();
    for (auto _ : state) {
        QStringList lines;
        lines.reserve(Cards);
        for (const TicketRecord& r : records) {
            lines.append(padded(r.text(TicketRecord::Acquirente), 26) + QStringLiteral("  Cel. ")
                + padded(r.text(TicketRecord::Cel), 15) + QStringLiteral("  Biglietto n. ")
                + padded(r.text(TicketRecord::Num), 12) + QStringLiteral("  Per: ")
                + padded(r.text(TicketRecord::Spettatore), 28) + QStringLiteral("  Posto: ")
                + padded(r.text(TicketRecord::Posto), 15) + QString::fromUtf8("  Prezzo: € ")
                + r.text(TicketRecord::Prezzo));
        }
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_Plain_SearchLines100k)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
