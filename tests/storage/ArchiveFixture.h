#pragma once

// Archive records for tests, built byte by byte from the published layout, never with the
// code under test.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <array>

namespace ArchiveFixture {

constexpr int kRecordSize = 1055;

// Offset of each field's length byte and its capacity, in field order Acquirente, Via,
// Citta, Cel, Num, Prezzo, Spettatore, Posto, Evento, Luogo, Scritta, Note, Pagato.
constexpr std::array<int, 13> kOffset = { 0, 51, 172, 223, 239, 260, 276, 327, 378, 429, 550, 801, 1052 };
constexpr std::array<int, 13> kCapacity = { 50, 120, 50, 15, 20, 15, 50, 50, 50, 120, 250, 250, 2 };

// Puts raw bytes (already in the code page) with their length byte into a field.
inline void putField(QByteArray& record, int field, const QByteArray& bytes)
{
    record[kOffset[field]] = char(bytes.size());
    for (int i = 0; i < bytes.size(); ++i)
        record[kOffset[field] + 1 + i] = bytes[i];
}

// A record of zero bytes with the given fields set.
inline QByteArray record(const QList<QPair<int, QByteArray>>& fields)
{
    QByteArray bytes(kRecordSize, '\0');
    for (const auto& [field, text] : fields)
        putField(bytes, field, text);
    return bytes;
}

// A record telling itself apart by its buyer "Card <n>", its number and a paid mark.
inline QByteArray numbered(int n)
{
    QByteArray bytes = record({ { 0, "Card " + QByteArray::number(n) }, { 4, QByteArray::number(n) },
        { 8, "Concerto" }, { 12, (n % 2) ? QByteArray("\x53\xEC") : QByteArray("No") } });
    return bytes;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ArchiveFixture
