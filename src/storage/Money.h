#pragma once

#include <QString>
#include <optional>

// Amounts of money in whole cents, read from price texts and added up exactly: no binary
// floating point anywhere, so a list of a hundred 0,10 tickets totals 10,00 and not 9,99.
namespace Money {

// Wide enough for any sum of archive prices: one price field holds at most 15 digits, so a
// single price stays below 10^17 cents, and 10^21 such cards would still fit.
__extension__ typedef __int128 Cents;

// A price text as the editor writes it ("12,50"), or as a person types it by hand: blanks at
// the ends ignored, an optional "-" (only reachable by pasting), digits, optionally a decimal
// comma with one or two decimals ("0,5" is 50 cents). Points are read only as thousands
// separators between groups of three digits ("1.000,00"), so a pasted "12.50" is not taken
// for 1250 euros: it is unreadable, as is any other text. Empty gives nothing too.
std::optional<qint64> parsePrice(const QString& text);

// A running total of price texts. Prices that cannot be read count as zero and are counted,
// so a list can say how many it could not add.
class Total {
public:
    // Adds the price; false when it could not be read (then only the unreadable count grows).
    // An empty price is no money at all, not a fault, and is not counted as unreadable.
    bool add(const QString& priceText);
    Total& operator+=(const Total& other);

    Cents cents() const { return m_cents; }
    int unreadable() const { return m_unreadable; }

private:
    Cents m_cents = 0;
    int m_unreadable = 0;
};

// "€ 1.234,50": the euro sign, a blank, the thousands point and the decimal comma; a
// negative amount reads "€ -3,45".
QString format(Cents cents);

// The same amount without the euro sign ("1.234,50"), for texts that say "euro" in words.
QString formatAmount(Cents cents);

} // namespace Money
