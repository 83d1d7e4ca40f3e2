#include "storage/Money.h"

#include "storage/Text.h"

#include <algorithm>

namespace Money {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// More digits than this before the comma cannot come from a price field (it holds 15
// characters) and would not fit in 64 bits as cents.
constexpr int kMaxWholeDigits = 16;

} // namespace

std::optional<qint64> parsePrice(const QString& text)
{
    const QString t = Text::trimmed(text);
    const qsizetype n = t.size();
    qsizetype i = 0;
    const bool negative = i < n && t[i] == u'-';
    if (negative)
        ++i;

    // The whole part: digits, with points allowed only between groups of exactly three.
    qint64 whole = 0;
    int digits = 0; // significant digits, leading zeros not counted
    int group = 0; // digits since the start or the last point
    bool grouped = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (isDigit(c)) {
            const int digit = c.unicode() - u'0';
            if ((digits > 0 || digit != 0) && ++digits > kMaxWholeDigits)
                return std::nullopt;
            whole = whole * 10 + digit;
            ++group;
        } else if (c == u'.') {
            // The first group holds one to three digits, every later group three.
            if (group == 0 || group > 3 || (grouped && group != 3))
                return std::nullopt;
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    if (group == 0 || (grouped && group != 3))
        return std::nullopt;

    qint64 cents = whole * 100;
    if (i < n && t[i] == u',') {
        ++i;
        int decimals = 0;
        qint64 fraction = 0;
        for (; i < n && isDigit(t[i]); ++i) {
            if (++decimals > 2)
                return std::nullopt;
            fraction = fraction * 10 + (t[i].unicode() - u'0');
        }
        // "12," is what the editor completes to 12,00 when the field is left.
        cents += decimals == 1 ? fraction * 10 : fraction;
    }
    if (i != n)
        return std::nullopt;
    return negative ? -cents : cents;
}

bool Total::add(const QString& priceText)
{
    const std::optional<qint64> cents = parsePrice(priceText);
    if (cents) {
        m_cents += *cents;
        return true;
    }
    if (Text::trimmed(priceText).isEmpty())
        return true;
    ++m_unreadable;
    return false;
}

Total& Total::operator+=(const Total& other)
{
    m_cents += other.m_cents;
    m_unreadable += other.m_unreadable;
    return *this;
}

QString formatAmount(Cents cents)
{
    const bool negative = cents < 0;
    // Built from the unsigned magnitude, which exists even for the most negative value.
    unsigned __int128 rest = negative ? 0 - static_cast<unsigned __int128>(cents) : cents;
    QString reversed;
    for (int i = 0; i < 2; ++i) {
        reversed += QChar(u'0' + int(rest % 10));
        rest /= 10;
    }
    reversed += u',';
    int inGroup = 0;
    do {
        if (inGroup == 3) {
            reversed += u'.';
            inGroup = 0;
        }
        reversed += QChar(u'0' + int(rest % 10));
        rest /= 10;
        ++inGroup;
    } while (rest != 0);
    if (negative)
        reversed += u'-';
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

QString format(Cents cents) { return QStringLiteral("€ ") + formatAmount(cents); }

} // namespace Money
