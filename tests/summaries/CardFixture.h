#pragma once

// Archive fixtures for the summary tests, built byte by byte: each card is 1055 bytes, each
// field a length byte followed by its area, the texts given as Windows-1252 bytes.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <initializer_list>
#include <utility>

namespace CardFixture {

// Field numbers in record order, and where each field's length byte lies.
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
inline constexpr int kOffset[] = { 0, 51, 172, 223, 239, 260, 276, 327, 378, 429, 550, 801, 1052 };
inline constexpr int kCardSize = 1055;

// A card with the given fields; every other byte zero. Pass bytes, e.g. "\xC8" for È.
inline QByteArray card(std::initializer_list<std::pair<Field, QByteArray>> fields)
{
    QByteArray bytes(kCardSize, '\0');
    for (const auto& [field, text] : fields) {
        bytes[kOffset[field]] = char(text.size());
        bytes.replace(kOffset[field] + 1, text.size(), text);
    }
    return bytes;
}

inline const QByteArray kSi = QByteArray("S\xEC", 2);
inline const QByteArray kNo = QByteArray("No");

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace CardFixture
