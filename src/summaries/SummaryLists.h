#pragma once

#include "storage/Money.h"
#include "storage/TicketRecord.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// One entry of a summary list: the line the user sees, and the 1-based position of the card
// it was built from. Two cards may give the same line (the columns cut long values and leave
// fields out), so a double-click goes back to the card by its position, never by its text.
struct SummaryEntry {
    QString line;
    qint64 position = 0;
};

// The money of a list's cards, split by their payment mark: a card marked paid ("Sì") is
// paid, any other card is still to be paid, so the two parts always add up to the list's total.
struct MoneySplit {
    Money::Total paid;
    Money::Total notPaid;

    void add(const TicketRecord& card);
    Money::Total all() const;
};

// The money lines of the lists, shown under a result list and printed before the footer.
// One line each, short enough for the window's status strip whatever the sums.
namespace ListTotals {

// "Totale: € 60,00 – Pagati: € 45,00 – Non pagati: € 15,00"
QString searchText(const MoneySplit& money);

// "Biglietti non pagati: 3 – Totale da incassare: € 45,00"
QString unpaidText(qsizetype count, const Money::Total& due);

} // namespace ListTotals

// The ten filter boxes of the search window, in the order of their boxes' table.
namespace TicketSearch {

inline constexpr int kFilterCount = 10;
inline constexpr std::array<TicketRecord::Field, kFilterCount> kFilterFields = {
    TicketRecord::Acquirente,
    TicketRecord::Via,
    TicketRecord::Citta,
    TicketRecord::Cel,
    TicketRecord::Num,
    TicketRecord::Prezzo,
    TicketRecord::Spettatore,
    TicketRecord::Posto,
    TicketRecord::Scritta,
    TicketRecord::Note,
};

// The boxes' texts as typed, untrimmed, in the order of kFilterFields.
using Filters = std::array<QString, kFilterCount>;

// N: how many boxes hold something besides blanks and control characters.
int filterCount(const Filters& filters);

// M: how many non-empty boxes occur, as typed, in their field with A to Z folded. A box of
// blanks does not raise N but counts here when its blanks occur inside the field.
int matchCount(const TicketRecord& record, const Filters& filters);

// A card is listed when M reaches N; with every box blank every card is listed.
bool isListed(const TicketRecord& record, const Filters& filters, int filterCount);

// Reads the whole archive and lists the cards that pass the filters, in search-layout lines
// sorted with A to Z folded. Nothing when the archive cannot be opened or read: a search
// either completes or shows the archive failure. money, when given, receives the listed
// cards' prices.
std::optional<std::vector<SummaryEntry>> search(
    const QString& archivePath, const Filters& filters, MoneySplit* money = nullptr);

// Every card whose ticket number or seat another card shares (Clashes), as search-layout
// lines; the cards that share stand together, each group in archive order and the groups in
// the order of their first card. Nothing when the archive cannot be opened or read.
std::optional<std::vector<SummaryEntry>> duplicates(const QString& archivePath, MoneySplit* money = nullptr);

// Ascending by line, A to Z folded and other characters by code; equal lines keep archive
// order. One sort after building, never an insert per entry.
void sortEntries(std::vector<SummaryEntry>& entries);

} // namespace TicketSearch

namespace UnpaidTickets {

// A card not yet paid: its payment text, trimmed, is exactly "No". Empty or anything else
// is not listed.
bool isUnpaid(const TicketRecord& record);

// The unpaid cards in archive order, as unpaid-layout lines. The list is best effort: when
// the archive cannot be opened or read it holds what was read before the failure. due, when
// given, receives the sum of the listed cards' prices.
std::vector<SummaryEntry> build(const QString& archivePath, Money::Total* due = nullptr);

} // namespace UnpaidTickets
