/*
 * Implements the shared trimming and A-to-Z case rules. Each comparison maps a to z onto A to Z
 * through one helper and compares every other UTF-16 code unit unchanged, so the folded order, the
 * folded search and upperAZ all agree.
 */
#include "storage/Text.h"

namespace Text {

namespace {

// Shifts only a to z, by the distance between the two cases; "é", digits and surrogate halves pass
// through unchanged.
constexpr char16_t foldAZ(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c; }

} // namespace

QString trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

QString upperAZ(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = QChar(foldAZ(c.unicode()));
    return result;
}

QString lowerAZ(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u + (u'a' - u'A')));
    }
    return result;
}

int compareFolded(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = foldAZ(a.at(i).unicode());
        const char16_t y = foldAZ(b.at(i).unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first: "abc" against "ABCD" gives
    // -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool containsFolded(const QString& haystack, const QString& needle)
{
    const qsizetype n = needle.size();
    if (n == 0)
        return true;
    const QChar* h = haystack.constData();
    const QChar* s = needle.constData();
    // Tries each start where the whole needle still fits. A needle longer than the haystack never
    // enters the loop and gives false.
    for (qsizetype start = 0; start + n <= haystack.size(); ++start) {
        qsizetype i = 0;
        while (i < n && foldAZ(h[start + i].unicode()) == foldAZ(s[i].unicode()))
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

} // namespace Text
