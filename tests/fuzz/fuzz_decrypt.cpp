// Decrypt takes whatever stands in the password file, so any text may reach it; Encrypt takes
// any password typed. Checked: Decrypt fails exactly when a pair holds a character that is not
// a hexadecimal digit; otherwise it gives one character up to U+00FF per pair, and enciphering
// that again gives the same digits in upper case. Decrypt undoes Encrypt for every text.

#include "FuzzSupport.h"
#include "access/Crypt.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

// Either the bytes as Latin-1 (every code the stored form can hold) or as UTF-16 code units
// (characters above U+00FF, lone surrogates included).
QString textFrom(FuzzedDataProvider& in)
{
    const bool wide = in.ConsumeBool();
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    if (!wide)
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    QString text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8))));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QString text = textFrom(in);

    const qsizetype pairs = text.size() / 2;
    bool allHex = true;
    for (qsizetype i = 0; i < 2 * pairs; ++i)
        allHex = allHex && isHexDigit(text.at(i));

    const std::optional<QString> plain = Crypt::Decrypt(text);
    FUZZ_CHECK(plain.has_value() == allHex);
    if (plain) {
        FUZZ_CHECK(plain->size() == pairs);
        for (const QChar c : *plain)
            FUZZ_CHECK(c.unicode() <= 0xFF);
        FUZZ_CHECK(Crypt::Encrypt(*plain) == text.left(2 * pairs).toUpper());
    }

    const QString hex = Crypt::Encrypt(text);
    FUZZ_CHECK(hex.size() == 2 * text.size());
    for (const QChar c : hex)
        FUZZ_CHECK((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'));
    const std::optional<QString> back = Crypt::Decrypt(hex);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(back->size() == text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        FUZZ_CHECK(back->at(i).unicode() == (text.at(i).unicode() & 0xFF));
    return 0;
}
