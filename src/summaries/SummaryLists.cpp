#include "summaries/SummaryLists.h"

#include "storage/Clashes.h"
#include "storage/EventArchive.h"
#include "storage/Text.h"
#include "summaries/SummaryLine.h"

#include <algorithm>
#include <cstring>

namespace {

// Reads every record of the archive in order and hands each, with its 1-based position, to
// visit; counted hears the number of records first. False when the archive cannot be
// opened or a record cannot be read; the records visited before the failure stay visited.
template <class Counted, class Visit>
bool forEachCard(const QString& archivePath, Counted counted, Visit visit)
{
    EventArchive archive(archivePath);
    if (!archive.openForReading())
        return false;
    const qint64 count = archive.count();
    counted(count);
    TicketRecord record;
    for (qint64 index = 0; index < count; ++index) {
        if (!archive.read(record))
            return false;
        visit(record, index + 1);
    }
    // Every record is read; a complaint on closing a file only read loses nothing.
    archive.close();
    return true;
}

constexpr char16_t foldAZ(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c; }

// Text::compareFolded for lines known to agree, folded, before position from. Runs of equal
// characters are skipped four at a time without folding: lines that tie on their first
// columns mostly agree much further on (the same buyer, the same literals).
int compareFoldedFrom(const QString& a, const QString& b, qsizetype from)
{
    const char16_t* x = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* y = reinterpret_cast<const char16_t*>(b.constData());
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = std::min(from, n);
    while (i < n) {
        for (quint64 u, v; i + 4 <= n; i += 4) {
            std::memcpy(&u, x + i, sizeof u);
            std::memcpy(&v, y + i, sizeof v);
            if (u != v)
                break;
        }
        for (const qsizetype stop = std::min(i + 4, n); i < stop; ++i) {
            const char16_t fx = foldAZ(x[i]);
            const char16_t fy = foldAZ(y[i]);
            if (fx != fy)
                return fx < fy ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

void MoneySplit::add(const TicketRecord& card)
{
    (card.paid() == TicketRecord::Paid::Yes ? paid : notPaid).add(card.text(TicketRecord::Prezzo));
}

Money::Total MoneySplit::all() const
{
    Money::Total sum = paid;
    sum += notPaid;
    return sum;
}

namespace ListTotals {

namespace {

// Said last, so the sums keep their places; the guide says that such prices count as zero.
QString unreadableNote(const Money::Total& total)
{
    if (total.unreadable() == 0)
        return {};
    return QStringLiteral(" – Prezzi non leggibili: ") + QString::number(total.unreadable());
}

} // namespace

QString searchText(const MoneySplit& money)
{
    const Money::Total all = money.all();
    return QStringLiteral("Totale: ") + Money::format(all.cents()) + QStringLiteral(" – Pagati: ")
        + Money::format(money.paid.cents()) + QStringLiteral(" – Non pagati: ")
        + Money::format(money.notPaid.cents()) + unreadableNote(all);
}

QString unpaidText(qsizetype count, const Money::Total& due)
{
    return QStringLiteral("Biglietti non pagati: ") + QString::number(count)
        + QStringLiteral(" – Totale da incassare: ") + Money::format(due.cents()) + unreadableNote(due);
}

} // namespace ListTotals

namespace TicketSearch {

int filterCount(const Filters& filters)
{
    return int(std::count_if(
        filters.begin(), filters.end(), [](const QString& text) { return !Text::trimmed(text).isEmpty(); }));
}

int matchCount(const TicketRecord& record, const Filters& filters)
{
    int matches = 0;
    for (int i = 0; i < kFilterCount; ++i) {
        const QString& box = filters[i];
        if (!box.isEmpty() && Text::containsFolded(record.text(kFilterFields[i]), box))
            ++matches;
    }
    return matches;
}

bool isListed(const TicketRecord& record, const Filters& filters, int filterCount)
{
    // With no filter every card passes, and decoding ten fields per card would be waste.
    return filterCount == 0 || matchCount(record, filters) >= filterCount;
}

std::optional<std::vector<SummaryEntry>> search(
    const QString& archivePath, const Filters& filters, MoneySplit* money)
{
    const int n = filterCount(filters);
    std::vector<SummaryEntry> entries;
    // Room for every card at once: 100 000 entries are never moved while the list grows.
    const auto reserve = [&entries](qint64 count) { entries.reserve(size_t(count)); };
    const bool read = forEachCard(archivePath, reserve, [&](const TicketRecord& record, qint64 position) {
        if (!isListed(record, filters, n))
            return;
        entries.push_back({ summaryLine(record, SummaryLayout::Search), position });
        if (money)
            money->add(record);
    });
    if (!read)
        return std::nullopt;
    sortEntries(entries);
    return entries;
}

std::optional<std::vector<SummaryEntry>> duplicates(const QString& archivePath, MoneySplit* money)
{
    const std::optional<std::vector<TicketRecord>> cards = EventArchive::readAll(archivePath);
    if (!cards)
        return std::nullopt;
    std::vector<SummaryEntry> entries;
    for (const std::vector<qint64>& group : Clashes::sharedGroups(*cards)) {
        for (const qint64 position : group) {
            const TicketRecord& card = (*cards)[size_t(position - 1)];
            entries.push_back({ summaryLine(card, SummaryLayout::Search), position });
            if (money)
                money->add(card);
        }
    }
    return entries;
}

void sortEntries(std::vector<SummaryEntry>& entries)
{
    // The first kHead characters, folded, packed into integers with the first character
    // highest: most comparisons end there without touching the lines, which over 100 000
    // lines scattered in memory is most of the cost. 48 characters hold a search line's
    // buyer and mobile columns, so only cards of one buyer with one number go on to the
    // lines. A line shorter than that is filled up with code 0, which keeps the order; equal
    // heads fall back to the lines themselves, and then to archive order.
    constexpr qsizetype kHead = 48;
    struct Key {
        std::array<quint64, kHead / 4> head {};
        size_t index = 0;
    };
    std::vector<Key> keys(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const QString& line = entries[i].line;
        const qsizetype n = std::min(line.size(), kHead);
        for (qsizetype k = 0; k < n; ++k)
            keys[i].head[k / 4] |= quint64(foldAZ(line.at(k).unicode())) << (16 * (3 - k % 4));
        keys[i].index = i;
    }
    std::sort(keys.begin(), keys.end(), [&entries](const Key& a, const Key& b) {
        if (a.head != b.head)
            return a.head < b.head;
        const int order = compareFoldedFrom(entries[a.index].line, entries[b.index].line, kHead);
        return order != 0 ? order < 0 : a.index < b.index;
    });
    std::vector<SummaryEntry> sorted;
    sorted.reserve(entries.size());
    for (const Key& key : keys)
        sorted.push_back(std::move(entries[key.index]));
    entries = std::move(sorted);
}

} // namespace TicketSearch

namespace UnpaidTickets {

bool isUnpaid(const TicketRecord& record) { return record.paid() == TicketRecord::Paid::No; }

std::vector<SummaryEntry> build(const QString& archivePath, Money::Total* due)
{
    std::vector<SummaryEntry> entries;
    const auto reserve = [&entries](qint64 count) { entries.reserve(size_t(count)); };
    forEachCard(archivePath, reserve, [&](const TicketRecord& record, qint64 position) {
        if (!isUnpaid(record))
            return;
        entries.push_back({ summaryLine(record, SummaryLayout::Unpaid), position });
        if (due)
            due->add(record.text(TicketRecord::Prezzo));
    });
    return entries;
}

} // namespace UnpaidTickets
