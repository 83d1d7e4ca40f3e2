#include "editor/Price.h"

#include "storage/Text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

// The rounding below is defined on the x87 80-bit extended type: its 64-bit significand decides
// values such as 15,995 (15,99, not 16,00) that a rounding in double gets wrong.
static_assert(std::numeric_limits<long double>::digits == 64,
    "price rounding needs long double to be the 80-bit extended type");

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

// (x × 10^decimals + 0.5) with its fraction dropped, divided by 10^decimals, all in extended
// precision; halves of the last decimal go up, negative values are truncated towards zero after
// adding the half.
double roundTo(double x, int decimals)
{
    long double m = 1;
    for (int i = 0; i < decimals; ++i)
        m *= 10;
    const long double shifted = std::truncl(static_cast<long double>(x) * m + 0.5L);
    return static_cast<double>(shifted / m);
}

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
    QString result = formatGeneral(roundTo(*number, 2));
    // The general format drops the decimals a whole or one-decimal value does not need; they
    // are put back. It never starts or ends with the comma, so nothing else needs mending.
    if (!result.contains(u','))
        result += QStringLiteral(",00");
    else if (endsWithCommaDigit(result))
        result += u'0';
    return result;
}
