#include "storage/TicketRecord.h"

#include "storage/Cp1252.h"
#include "storage/Text.h"

#include <cstring>

namespace {

constexpr std::array<int, TicketRecord::FieldCount> kCapacity = {
    50, // Acquirente
    120, // Via
    50, // Citta
    15, // Cel
    20, // Num
    15, // Prezzo
    50, // Spettatore
    50, // Posto
    50, // Evento
    120, // Luogo
    250, // Scritta
    250, // Note
    2, // Pagato
};

constexpr std::array<int, TicketRecord::FieldCount> offsets()
{
    std::array<int, TicketRecord::FieldCount> result {};
    int at = 0;
    for (int f = 0; f < TicketRecord::FieldCount; ++f) {
        result[f] = at;
        at += 1 + kCapacity[f];
    }
    return result;
}

constexpr std::array<int, TicketRecord::FieldCount> kOffset = offsets();

static_assert(kOffset[TicketRecord::Pagato] + 1 + kCapacity[TicketRecord::Pagato] == TicketRecord::Size);

// Texts longer than this are cut before encoding, whatever the field.
constexpr qsizetype kMaxCharacters = 255;

bool isTrimmedByte(unsigned char b)
{
    // Windows-1252 maps bytes 0 to 32 to the same codes and every other byte above 32,
    // so trimming the bytes is trimming the decoded text.
    return b <= 32;
}

} // namespace

int TicketRecord::offset(Field f) { return kOffset[f]; }

int TicketRecord::capacity(Field f) { return kCapacity[f]; }

TicketRecord::TicketRecord() { m_bytes.fill(0); }

QString TicketRecord::text(Field f) const
{
    const auto* field = reinterpret_cast<const unsigned char*>(m_bytes.data() + kOffset[f]);
    const int length = std::min<int>(field[0], kCapacity[f]);
    const unsigned char* begin = field + 1;
    const unsigned char* end = begin + length;
    while (begin < end && isTrimmedByte(*begin))
        ++begin;
    while (end > begin && isTrimmedByte(end[-1]))
        --end;
    if (begin == end)
        return QString();
    return Cp1252::decode(QByteArrayView(begin, end - begin));
}

void TicketRecord::setText(Field f, const QString& t)
{
    const QByteArray bytes = Cp1252::encode(Text::trimmed(t).left(kMaxCharacters));
    const int length = std::min<int>(bytes.size(), kCapacity[f]);
    char* field = m_bytes.data() + kOffset[f];
    field[0] = char(length);
    std::memcpy(field + 1, bytes.constData(), length);
    std::memset(field + 1 + length, 0, kCapacity[f] - length);
}

TicketRecord::Paid TicketRecord::paid() const
{
    const QString mark = text(Pagato);
    if (mark == QString::fromUtf8("Sì"))
        return Paid::Yes;
    if (mark == QStringLiteral("No"))
        return Paid::No;
    return Paid::Neither;
}

void TicketRecord::setPaid(bool ticked)
{
    // Written as constants, never through the code page, so the mark reads the same on
    // every installation.
    static constexpr char yes[3] = { 0x02, 0x53, char(0xEC) };
    static constexpr char no[3] = { 0x02, 0x4E, 0x6F };
    std::memcpy(m_bytes.data() + kOffset[Pagato], ticked ? yes : no, 3);
}
