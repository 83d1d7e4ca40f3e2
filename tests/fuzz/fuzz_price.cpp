// The price field normally receives digits and commas (the key filter lets nothing else in),
// but pasting brings anything. Checked for any text: a blank text gives the empty text, and
// every other result is a number with the decimal comma and two decimals, or the scientific
// form of a huge one. For texts the key filter lets through (digits and commas, at most 15):
// more than one comma gives "0,00"; otherwise the result is the typed value rounded to two
// decimals, and normalising it again changes nothing.

#include "FuzzSupport.h"
#include "editor/Price.h"
#include "storage/Text.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace {

// The decimal value of digits with at most one comma, read independently of the code under
// test (the C library with the comma turned into a point).
double typedValue(const QString& typed)
{
    std::string s = typed.toStdString();
    for (char& c : s)
        c = c == ',' ? '.' : c;
    if (s == ".")
        return 0;
    return std::strtod(s.c_str(), nullptr);
}

void checkTyped(const QString& typed)
{
    const QString result = normalisePrice(typed);
    if (typed.isEmpty()) {
        FUZZ_CHECK(result.isEmpty());
        return;
    }
    if (typed.count(u',') > 1) {
        FUZZ_CHECK(result == QStringLiteral("0,00"));
        return;
    }
    static const QRegularExpression Normal(QStringLiteral("^[0-9]+,[0-9][0-9]$"));
    FUZZ_CHECK(Normal.match(result).hasMatch());
    const double value = typedValue(typed);
    const double rounded = typedValue(result);
    // Half a cent either way, and the double's own granularity for long numbers.
    FUZZ_CHECK(std::fabs(rounded - value) <= 0.005 * (1 + 1e-9) + std::fabs(value) * 1e-14);
    // No leading zeros but the one before the comma.
    FUZZ_CHECK(result.front() != u'0' || result.at(1) == u',');
    FUZZ_CHECK(normalisePrice(result) == result);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool wide = in.ConsumeBool();
    const std::string bytes = in.ConsumeRemainingBytesAsString();

    QString pasted;
    if (wide) {
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            pasted.append(QChar(char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8))));
    } else {
        pasted = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    }
    const QString result = normalisePrice(pasted);
    if (Text::trimmed(pasted).isEmpty()) {
        FUZZ_CHECK(result.isEmpty());
    } else {
        // 12,50 or -3,45; from 10^15 on the general format's scientific form, which gets ",00"
        // only when it has no comma of its own (1E15,00 but 1,5E15).
        static const QRegularExpression Any(
            QStringLiteral("^-?([0-9]+,[0-9][0-9]|[1-9]E[0-9]+,00|[1-9],[0-9]*[1-9]E[0-9]+)$"));
        FUZZ_CHECK(Any.match(result).hasMatch());
    }

    // What the key filter would have let through: the digits and commas, at most 15.
    QString typed;
    for (const QChar c : pasted) {
        if (typed.size() < 15 && ((c >= u'0' && c <= u'9') || c == u','))
            typed.append(c);
    }
    checkTyped(typed);
    return 0;
}
