#include "summaries/SummaryLine.h"

#include "storage/Cp1252.h"
#include "storage/TicketRecord.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// A field's text as TicketRecord::text gives it, left undecoded so that a whole list of lines
// can be built with one allocation per line: the first min(L, C) bytes, trimmed. Windows-1252
// maps bytes 0 to 32 to the codes 0 to 32 and no other byte below 33, and every byte to one
// UTF-16 unit, so trimming and counting bytes is trimming and counting characters.
std::basic_string_view<unsigned char> fieldBytes(const TicketRecord& record, TicketRecord::Field field)
{
    const auto* area = reinterpret_cast<const unsigned char*>(record.data()) + TicketRecord::offset(field);
    const unsigned char* begin = area + 1;
    const unsigned char* end = begin + std::min<int>(area[0], TicketRecord::capacity(field));
    while (begin < end && *begin <= 32)
        ++begin;
    while (end > begin && end[-1] <= 32)
        --end;
    return { begin, std::size_t(end - begin) };
}

// The code page as a table at hand: a call per character would cost more than the copying.
const std::array<char16_t, 256>& unicodeOf()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t {};
        for (int b = 0; b < 256; ++b)
            t[b] = Cp1252::toUnicode(static_cast<unsigned char>(b));
        return t;
    }();
    return table;
}

class LineWriter {
public:
    explicit LineWriter(qsizetype size)
        : m_line(size, Qt::Uninitialized)
        , m_out(m_line.data())
    {
    }

    void literal(std::u16string_view text)
    {
        for (const char16_t c : text)
            *m_out++ = QChar(c);
    }

    // The value, cut to width or filled up with blanks to width.
    void padded(std::basic_string_view<unsigned char> bytes, std::size_t width)
    {
        const std::size_t n = std::min(width, bytes.size());
        const auto& unicode = unicodeOf();
        for (std::size_t i = 0; i < n; ++i)
            *m_out++ = QChar(unicode[bytes[i]]);
        for (std::size_t i = n; i < width; ++i)
            *m_out++ = QChar(u' ');
    }

    void whole(std::basic_string_view<unsigned char> bytes) { padded(bytes, bytes.size()); }

    QString take()
    {
        Q_ASSERT(m_out == m_line.data() + m_line.size());
        return std::move(m_line);
    }

private:
    QString m_line;
    QChar* m_out;
};

constexpr std::size_t BuyerWidth = 26;
constexpr std::size_t MobileWidth = 15;
constexpr std::size_t NumberWidth = 12;
constexpr std::size_t SpectatorWidth = 28;
constexpr std::size_t SeatWidth = 15;

constexpr std::u16string_view Mobile = u"  Cel. ";
constexpr std::u16string_view Number = u"  Biglietto n. ";
constexpr std::u16string_view NumberFirst = u"Biglietto n. ";
constexpr std::u16string_view Gap = u"  ";
constexpr std::u16string_view Spectator = u"  Per: ";
constexpr std::u16string_view Seat = u"  Posto: ";
constexpr std::u16string_view Price = u"  Prezzo: \u20AC ";

// Both layouts are this long before the price.
constexpr qsizetype FixedLength = 146;
static_assert(BuyerWidth + Mobile.size() + MobileWidth + Number.size() + NumberWidth + Spectator.size()
        + SpectatorWidth + Seat.size() + SeatWidth + Price.size()
    == FixedLength);
static_assert(NumberFirst.size() + NumberWidth + Gap.size() + BuyerWidth + Mobile.size() + MobileWidth
        + Spectator.size() + SpectatorWidth + Seat.size() + SeatWidth + Price.size()
    == FixedLength);

} // namespace

QString summaryLine(const TicketRecord& record, SummaryLayout layout)
{
    const auto buyer = fieldBytes(record, TicketRecord::Acquirente);
    const auto mobile = fieldBytes(record, TicketRecord::Cel);
    const auto number = fieldBytes(record, TicketRecord::Num);
    const auto price = fieldBytes(record, TicketRecord::Prezzo);

    LineWriter line(FixedLength + qsizetype(price.size()));
    switch (layout) {
    case SummaryLayout::Search:
        line.padded(buyer, BuyerWidth);
        line.literal(Mobile);
        line.padded(mobile, MobileWidth);
        line.literal(Number);
        line.padded(number, NumberWidth);
        break;
    case SummaryLayout::Unpaid:
        line.literal(NumberFirst);
        line.padded(number, NumberWidth);
        line.literal(Gap);
        line.padded(buyer, BuyerWidth);
        line.literal(Mobile);
        line.padded(mobile, MobileWidth);
        break;
    }
    line.literal(Spectator);
    line.padded(fieldBytes(record, TicketRecord::Spettatore), SpectatorWidth);
    line.literal(Seat);
    line.padded(fieldBytes(record, TicketRecord::Posto), SeatWidth);
    line.literal(Price);
    line.whole(price);
    return line.take();
}

// Trimmed as Text::trimmed does it, without a copy: matching runs once per record of an archive.
static QStringView trimmedView(QStringView text)
{
    while (!text.isEmpty() && text.front().unicode() <= 32)
        text = text.sliced(1);
    while (!text.isEmpty() && text.back().unicode() <= 32)
        text.chop(1);
    return text;
}

bool summaryLineMatches(const QString& line, const QString& entry)
{
    return trimmedView(line) == trimmedView(entry);
}
