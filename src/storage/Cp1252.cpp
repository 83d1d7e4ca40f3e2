#include "storage/Cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace Cp1252 {

namespace {

// Bytes 80 to 9F; everything else maps to the code point of the same value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

char encodeOne(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

// Whether any byte lies in 80-9F, eight bytes at a time.
bool hasByte80To9F(const unsigned char* data, qsizetype size)
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highBits = 0x8080808080808080u;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        // A byte of 80-9F has the top three bits 100: it becomes zero here, and the
        // classic test finds a zero byte.
        const std::uint64_t t = (word & 0xE0E0E0E0E0E0E0E0u) ^ highBits;
        if ((t - ones) & ~t & highBits)
            return true;
    }
    for (; i < size; ++i) {
        if ((data[i] & 0xE0) == 0x80)
            return true;
    }
    return false;
}

} // namespace

char16_t toUnicode(unsigned char byte)
{
    return (byte >= 0x80 && byte < 0xA0) ? kHigh[byte - 0x80] : char16_t(byte);
}

QByteArray encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character the code page lacks: one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        out.append(encodeOne(c.unicode()));
    }
    return out;
}

QString decode(QByteArrayView bytes)
{
    // Every byte outside 80-9F is its own code point, so the (vectorised) Latin-1 widening
    // does almost all of it; listing a whole archive decodes millions of fields.
    QString out = QString::fromLatin1(bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (hasByte80To9F(data, bytes.size())) {
        QChar* dst = out.data();
        for (qsizetype i = 0; i < bytes.size(); ++i)
            dst[i] = QChar(toUnicode(data[i]));
    }
    return out;
}

} // namespace Cp1252
