#include "editor/Price.h"

#include "storage/Text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// An optional sign, digits with an optional comma and more digits (a lone comma is zero), an
// optional exponent; blanks at both ends ignored; nothing else. The decimals are converted to
// the nearest double.
std::optional<double> parseNumber(const QString& text)
{
    const QString t = Text::trimmed(text);
    const qsizetype n = t.size();
    qsizetype i = 0;
    std::string number;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            number += '-';
        ++i;
    }
    const qsizetype mantissaStart = i;
    std::string whole;
    std::string fraction;
    while (i < n && isDigit(t[i]))
        whole += char(t[i++].unicode());
    if (i < n && t[i] == u',') {
        ++i;
        while (i < n && isDigit(t[i]))
            fraction += char(t[i++].unicode());
    }
    if (i == mantissaStart)
        return std::nullopt;
    number += whole.empty() ? "0" : whole;
    number += '.';
    number += fraction.empty() ? "0" : fraction;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        number += 'e';
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            number += char(t[i++].unicode());
        const qsizetype digitsStart = i;
        while (i < n && isDigit(t[i]))
            number += char(t[i++].unicode());
        if (i == digitsStart)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

// ---- Rounding in the 80-bit extended format, done with integers ----
//
// Stored prices were rounded as (x × 10^n + 0.5), truncated, divided by 10^n, each step in the
// x87 extended format (64-bit significand, round to nearest even) and the quotient rounded to a
// double at the end. That format does not exist on every compiler (64 bits on the usual
// Windows compiler, 128 on ARM), so the steps are carried out here on integers, bit for bit:
// a value is sign × significand × 2^exponent, with the significand rounded to 64 bits.

// An unsigned 128-bit integer in two halves.
struct Wide {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

int bitLength(std::uint64_t v) { return 64 - std::countl_zero(v); }

int bitLength(const Wide& w) { return w.hi ? 64 + bitLength(w.hi) : bitLength(w.lo); }

// v × 2^shift; the caller keeps the result below 2^128.
Wide shiftedLeft(std::uint64_t v, int shift)
{
    if (shift == 0)
        return { 0, v };
    if (shift < 64)
        return { v >> (64 - shift), v << shift };
    return { v << (shift - 64), 0 };
}

Wide shiftedLeft(const Wide& w, int shift)
{
    if (shift == 0)
        return w;
    if (shift < 64)
        return { (w.hi << shift) | (w.lo >> (64 - shift)), w.lo << shift };
    return { w.lo << (shift - 64), 0 };
}

// The bits of w from bit `from` upwards, where they fit in 64 bits.
std::uint64_t bitsFrom(const Wide& w, int from)
{
    if (from == 0)
        return w.lo;
    if (from < 64)
        return (w.lo >> from) | (w.hi << (64 - from));
    return w.hi >> (from - 64);
}

bool anyBitBelow(const Wide& w, int n)
{
    if (n <= 0)
        return false;
    if (n < 64)
        return (w.lo & ((std::uint64_t(1) << n) - 1)) != 0;
    if (n == 64)
        return w.lo != 0;
    return w.lo != 0 || (w.hi & ((std::uint64_t(1) << (n - 64)) - 1)) != 0;
}

bool lessThan(const Wide& a, const Wide& b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }

Wide plus(const Wide& a, const Wide& b)
{
    const std::uint64_t lo = a.lo + b.lo;
    return { a.hi + b.hi + (lo < a.lo ? 1 : 0), lo };
}

// a − b for a ≥ b.
Wide minus(const Wide& a, const Wide& b) { return { a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo }; }

// sign × significand × 2^exponent; the significand is 0 or has its top bit set.
struct Extended {
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;
};

// (magnitude + a little more when sticky) × 2^exponent, rounded to nearest even on 64 bits.
Extended roundedToExtended(bool negative, Wide magnitude, int exponent, bool sticky = false)
{
    int length = bitLength(magnitude);
    if (length == 0)
        return { negative, 0, 0 };
    // A sticky remainder must lie below the rounding bit: room for it is made below.
    if (sticky && length < 66) {
        magnitude = shiftedLeft(magnitude, 66 - length);
        exponent -= 66 - length;
        length = 66;
    }
    if (length <= 64) {
        const int up = 64 - length;
        return { negative, magnitude.lo << up, exponent - up };
    }
    const int dropped = length - 64;
    std::uint64_t kept = bitsFrom(magnitude, dropped);
    const bool half = (bitsFrom(magnitude, dropped - 1) & 1) != 0;
    const bool below = sticky || anyBitBelow(magnitude, dropped - 1);
    exponent += dropped;
    if (half && (below || (kept & 1))) {
        ++kept;
        if (kept == 0) { // carried out of the top: the significand becomes 2^63, one step up
            kept = std::uint64_t(1) << 63;
            ++exponent;
        }
    }
    return { negative, kept, exponent };
}

} // namespace

double roundDecimals(double x, int decimals)
{
    Q_ASSERT(decimals <= 4);
    if (!std::isfinite(x))
        return x; // infinity and NaN pass every step unchanged
    // 10^n = 5^n × 2^n; for n up to 4 the product with a double's 53-bit significand fits in
    // 64 bits, so the multiplication is exact.
    const int n = decimals < 0 ? 0 : decimals;
    std::uint64_t five = 1;
    for (int i = 0; i < n; ++i)
        five *= 5;

    // x = ±m × 2^e exactly.
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const bool negative = (bits >> 63) != 0;
    const int biased = int((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    const std::uint64_t m = biased == 0 ? fraction : (fraction | (std::uint64_t(1) << 52));
    const int e = biased == 0 ? -1074 : biased - 1075;

    // Step 1: p = x × 10^n = ±(m × 5^n) × 2^(e + n), exact.
    const std::uint64_t p = m * five;
    const int pe = e + n;

    // Step 2: q = p + 0.5, rounded to 64 bits.
    Extended q;
    if (p == 0) {
        q = { false, std::uint64_t(1) << 63, -64 }; // 0.5
    } else if (pe >= 64) {
        // |p| ≥ 2^64: a half is below half a unit of its last place, even just under a power
        // of two, so q = p.
        q = roundedToExtended(negative, { 0, p }, pe);
    } else if (pe < -127) {
        // |p| < 2^-65: q lies strictly between 0 and 1, and only its truncation matters.
        q = { false, std::uint64_t(1) << 63, -64 };
    } else {
        // Both terms as integers in units of 2^low, exactly.
        const int low = std::min(pe, -1);
        const Wide a = shiftedLeft(p, pe - low);
        const Wide half = shiftedLeft(std::uint64_t(1), -1 - low);
        if (!negative) {
            q = roundedToExtended(false, plus(a, half), low);
        } else if (lessThan(a, half)) {
            q = roundedToExtended(false, minus(half, a), low);
        } else {
            // An exact zero sum is +0, as the processor gives it.
            const Wide difference = minus(a, half);
            q = roundedToExtended(bitLength(difference) != 0, difference, low);
        }
    }

    // Step 3: t = q with its fraction dropped (towards zero, keeping the sign of a zero).
    std::uint64_t t = 0;
    int te = 0;
    if (q.significand != 0) {
        if (q.exponent >= 0) {
            t = q.significand;
            te = q.exponent;
        } else if (q.exponent > -64) {
            t = q.significand >> -q.exponent;
        }
    }
    if (t == 0)
        return q.negative ? -0.0 : 0.0;

    // Step 4: r = t / 10^n rounded to 64 bits: t / 5^n by long division, bit by bit, until the
    // quotient has two bits more than it keeps; the remainder says whether anything follows.
    Wide quotient { 0, t / five };
    std::uint64_t remainder = t % five;
    int re = te - n;
    while (bitLength(quotient) < 66) {
        remainder <<= 1;
        const bool bit = remainder >= five;
        if (bit)
            remainder -= five;
        quotient = shiftedLeft(quotient, 1);
        quotient.lo |= bit ? 1 : 0;
        --re;
    }
    const Extended r = roundedToExtended(q.negative, quotient, re, remainder != 0);

    // Step 5: r rounded to a double's 53 bits, nearest even. No subnormal or overflow can
    // occur: |r| lies between 10^-4 and about |x|.
    std::uint64_t kept = r.significand >> 11;
    const std::uint64_t rest = r.significand & 0x7FF;
    if (rest > 0x400 || (rest == 0x400 && (kept & 1)))
        ++kept; // 2^53 at most, still exact in a double
    const double magnitude = std::ldexp(double(kept), r.exponent + 11);
    return r.negative ? -magnitude : magnitude;
}

namespace {

// General format, at most 15 significant digits, decimal comma, no trailing zeros and no comma
// for whole values; 10^15 and above (and below 10^-4) in scientific form such as 1E15 or 1,5E-5.
QString formatGeneral(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    char buffer[64];
    const auto [end, ec]
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    Q_ASSERT(ec == std::errc());
    // "-d.dddddddddddddde±xx"
    const std::string text(buffer, end);
    const bool negative = text.front() == '-';
    const std::size_t first = negative ? 1 : 0;
    const std::size_t e = text.find('e');
    std::string digits = text.substr(first, 1) + text.substr(first + 2, e - first - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::stoi(text.substr(e + 1));
    // Where the decimal comma falls, counted from the first digit: 0,ddd × 10^point.
    const int point = exponent + 1;

    std::string out = negative ? "-" : "";
    if (point > 15 || point < -3) {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += ',' + digits.substr(1);
        out += 'E' + std::to_string(exponent);
    } else if (point <= 0) {
        out += "0," + std::string(std::size_t(-point), '0') + digits;
    } else if (std::size_t(point) >= digits.size()) {
        out += digits + std::string(std::size_t(point) - digits.size(), '0');
    } else {
        out += digits.substr(0, std::size_t(point)) + ',' + digits.substr(std::size_t(point));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

bool endsWithCommaDigit(const QString& text)
{
    return text.size() >= 2 && text[text.size() - 2] == u',' && isDigit(text.back());
}

} // namespace

QString normalisePrice(const QString& text)
{
    if (Text::trimmed(text).isEmpty())
        return QString();
    const std::optional<double> number = parseNumber(text);
    if (!number)
        return QStringLiteral("0,00");
    QString result = formatGeneral(roundDecimals(*number, 2));
    // The general format drops the decimals a whole or one-decimal value does not need; they
    // are put back. It never starts or ends with the comma, so nothing else needs mending.
    if (!result.contains(u','))
        result += QStringLiteral(",00");
    else if (endsWithCommaDigit(result))
        result += u'0';
    return result;
}
