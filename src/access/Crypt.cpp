#include "access/Crypt.h"

#include <QVarLengthArray>
#include <cstdint>

namespace Crypt {

namespace {

// Every call starts from the same key; nothing carries over between calls.
constexpr std::uint16_t StartKey = std::uint16_t(65640 % 65536);

// The key follows the enciphered byte in both directions, so that Decrypt undoes Encrypt.
constexpr std::uint16_t nextKey(std::uint16_t key, unsigned e)
{
    return std::uint16_t((e + key) * 40693u + 31251u);
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

// Texts longer than 255 characters are enciphered whole by the same rule, so a long password
// still reads back as it was stored.
QString Encrypt(const QString& text)
{
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    QString result(text.size() * 2, Qt::Uninitialized);
    QChar* out = result.data();
    std::uint16_t key = StartKey;
    for (const QChar c : text) {
        const unsigned p = c.unicode() & 0xFFu;
        const unsigned e = p ^ (key >> 8);
        *out++ = QChar(Digits[e >> 4]);
        *out++ = QChar(Digits[e & 0xF]);
        key = nextKey(key, e);
    }
    return result;
}

std::optional<QString> Decrypt(const QString& hex)
{
    const qsizetype pairs = hex.size() / 2;
    // Every pair is checked before anything is deciphered, so a bad value yields nothing at all.
    QVarLengthArray<unsigned char, 256> bytes(pairs);
    for (qsizetype i = 0; i < pairs; ++i) {
        const int high = hexValue(hex.at(2 * i));
        const int low = hexValue(hex.at(2 * i + 1));
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    QString result(pairs, Qt::Uninitialized);
    std::uint16_t key = StartKey;
    for (qsizetype i = 0; i < pairs; ++i) {
        const unsigned e = bytes[i];
        result[i] = QChar(char16_t(e ^ (key >> 8)));
        key = nextKey(key, e);
    }
    return result;
}

} // namespace Crypt
