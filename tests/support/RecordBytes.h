#pragma once

// The archive's record layout written out by hand, so that fixtures are built byte by byte and
// never with the code under test: thirteen fields in a fixed order, each a length byte followed
// by an area of a fixed capacity, 1055 bytes in all, texts in Windows-1252.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

namespace RecordBytes {

// Field numbers in record order.
enum Field {
    Acquirente,
    Via,
    Citta,
    Cel,
    Num,
    Prezzo,
    Spettatore,
    Posto,
    Evento,
    Luogo,
    Scritta,
    Note,
    Pagato
};

inline constexpr int kFields = 13;
inline constexpr int kCapacity[kFields] = { 50, 120, 50, 15, 20, 15, 50, 50, 50, 120, 250, 250, 2 };
// Where each field's length byte lies.
inline constexpr int kOffset[kFields] = { 0, 51, 172, 223, 239, 260, 276, 327, 378, 429, 550, 801, 1052 };
inline constexpr int kRecordSize = 1055;

// The two tables are written out separately on purpose; they must tell the same layout.
constexpr bool layoutAgrees()
{
    int at = 0;
    for (int f = 0; f < kFields; ++f) {
        if (kOffset[f] != at)
            return false;
        at += 1 + kCapacity[f];
    }
    return at == kRecordSize;
}
static_assert(layoutAgrees());

// The payment marks: "Sì" (ì is EC in Windows-1252) and "No".
inline const QByteArray kSi("S\xEC", 2);
inline const QByteArray kNo("No");

// A record built field by field. Fields never set have a zero length byte; the area bytes
// past each text hold the filler, which readers must ignore (a reused buffer leaves such
// leftovers in files written by other programs).
class Record {
public:
    explicit Record(char filler = '\0')
        : m_bytes(kRecordSize, filler)
    {
        for (const int offset : kOffset)
            m_bytes[offset] = '\0';
    }

    // The field's bytes (already Windows-1252) and their length byte; lengthByte, when given,
    // is stored instead of the true length, as a damaged record has it. Bytes beyond the
    // field's capacity are not written.
    Record& set(int field, const QByteArray& bytes, int lengthByte = -1)
    {
        m_bytes[kOffset[field]] = char(lengthByte >= 0 ? lengthByte : bytes.size());
        m_bytes.replace(kOffset[field] + 1, qMin<qsizetype>(bytes.size(), kCapacity[field]),
            bytes.left(kCapacity[field]));
        return *this;
    }

    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// A record of zero bytes with the given fields set, e.g. record({ { Num, "7" }, { Pagato, kSi } }).
inline QByteArray record(std::initializer_list<std::pair<int, QByteArray>> fields)
{
    Record r;
    for (const auto& [field, bytes] : fields)
        r.set(field, bytes);
    return r.bytes();
}

// A record from the twelve texts (Latin-1, which equals Windows-1252 for them, cut at the
// capacity) and the payment mark; unused area bytes hold AA.
inline QByteArray card(const QStringList& texts, const QByteArray& paid = kNo)
{
    Record r('\xAA');
    for (int f = 0; f < Pagato; ++f)
        r.set(f, texts.value(f).toLatin1());
    return r.set(Pagato, paid).bytes();
}

// The texts of card k of a typical archive: each field tells its card apart where it can.
inline QStringList cardTexts(int k)
{
    return { QStringLiteral("Acquirente %1").arg(k), QStringLiteral("Via %1").arg(k), QStringLiteral("Roma"),
        QStringLiteral("333%1").arg(k), QString::number(k), QStringLiteral("15,00"),
        QStringLiteral("Spettatore %1").arg(k), QStringLiteral("Fila %1").arg(k), QStringLiteral("Concerto"),
        QStringLiteral("Didascalia"), QStringLiteral("Teatro, 01/05/2026 ore 21"),
        QStringLiteral("Nota %1").arg(k) };
}

// An archive of n such cards, the odd ones paid.
inline QByteArray archiveOf(int n)
{
    QByteArray bytes;
    for (int k = 1; k <= n; ++k)
        bytes.append(card(cardTexts(k), k % 2 ? kSi : kNo));
    return bytes;
}

// A sparse record telling itself apart by its buyer "Card <n>", its number and a paid mark
// (odd ones paid).
inline QByteArray numbered(int n)
{
    return record({ { Acquirente, "Card " + QByteArray::number(n) }, { Num, QByteArray::number(n) },
        { Evento, "Concerto" }, { Pagato, (n % 2) ? kSi : kNo } });
}

// A damaged or foreign record: every length byte FF and every area full of its own letter (A
// for the buyer, B for the street, ..., M for the payment mark unless paid is given), so that
// reading past a field would show the next field's letter.
inline QByteArray damaged(const QByteArray& paid = QByteArray(2, 'M'))
{
    Record r;
    for (int f = 0; f < Pagato; ++f)
        r.set(f, QByteArray(kCapacity[f], char('A' + f)), 0xFF);
    return r.set(Pagato, paid, 0xFF).bytes();
}

// An archive of n records numbered from 1.
inline QByteArray numberedArchive(int n)
{
    QByteArray bytes;
    for (int k = 1; k <= n; ++k)
        bytes += numbered(k);
    return bytes;
}

// The text of a field of a stored record, read by its length byte (at most the capacity).
inline QString fieldOf(const QByteArray& record, int field)
{
    const int length = qMin(int(quint8(record.at(kOffset[field]))), kCapacity[field]);
    return QString::fromLatin1(record.mid(kOffset[field] + 1, length));
}

// The thirteen texts of a stored record.
inline QStringList fieldsOf(const QByteArray& record)
{
    QStringList texts;
    for (int f = 0; f < kFields; ++f)
        texts << fieldOf(record, f);
    return texts;
}

} // namespace RecordBytes
