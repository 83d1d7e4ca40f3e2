// An INI file may hold anything: a hand edit, a file from another installation, a damaged disk.
// The input is a few choices (section, key, value) followed by the file's bytes. Checked:
// - reading never fails and never returns more than 2047 characters;
// - the password check on the same file is Unreadable exactly when the stored value is not
//   hexadecimal, and the deciphered password itself is accepted;
// - writing a value succeeds, reads back exactly, leaves every other key as it read before,
//   and writing the same value again changes no byte.

#include "FuzzSupport.h"
#include "access/Crypt.h"
#include "access/PasswordStore.h"
#include "storage/EventDefaults.h"
#include "storage/IniFile.h"
#include "storage/Text.h"

#include <array>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

// Names the program uses, in other letter cases too, and one it never uses.
const std::array<const char*, 5> Sections
    = { "Dati Biglietto", "DATI biglietto", "Accesso", "accesso", "Altro" };
const std::array<const char*, 7> Keys = { "Prezzo", "evento", "Luogo", "SCRITTA", "Valore", "valore", "x" };

QString pick(FuzzedDataProvider& in, const auto& names)
{
    return QString::fromLatin1(names[in.ConsumeIntegralInRange<size_t>(0, names.size() - 1)]);
}

// Printable characters that every encoding of the file can hold; blanks and quotes at the
// ends included, line breaks not (a value is one line).
QString valueFrom(FuzzedDataProvider& in)
{
    static const QString Extra = QString::fromUtf8("àèéìòù€°\"");
    const std::string raw = in.ConsumeRandomLengthString(in.ConsumeBool() ? 64 : 3000);
    QString value;
    for (const char c : raw) {
        const auto u = uint8_t(c);
        value.append(u >= 0x20 && u < 0x7F ? QChar(char16_t(u)) : Extra.at(u % Extra.size()));
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QString section = pick(in, Sections);
    const QString key = pick(in, Keys);
    const QString otherSection = pick(in, Sections);
    const QString otherKey = pick(in, Keys);
    const QString value = valueFrom(in);
    const std::string file = in.ConsumeRemainingBytesAsString();

    const QString& folder = Fuzz::scratchFolder();
    const PasswordStore passwords(folder);
    const QString path = passwords.filePath();
    Fuzz::writeFile(path, file.data(), file.size());
    IniFile ini(path);

    const EventDefaults defaults = EventDefaults::read(path);
    for (const QString* v : { &defaults.Prezzo, &defaults.Evento, &defaults.Luogo, &defaults.Scritta })
        FUZZ_CHECK(v->size() <= IniFile::MaxValueLength);

    const QString stored = ini.read(QStringLiteral("Accesso"), QStringLiteral("Valore"));
    FUZZ_CHECK(stored.size() <= IniFile::MaxValueLength);
    const std::optional<QString> plain = Crypt::Decrypt(stored);
    FUZZ_CHECK(
        (passwords.check(QStringLiteral("MULINOVELAPORT")) == PasswordStore::Check::Unreadable) == !plain);
    if (plain) {
        const QString password = Text::trimmed(*plain);
        if (!password.isEmpty() && PasswordStore::normalForm(password) == password)
            FUZZ_CHECK(passwords.check(password) == PasswordStore::Check::Right);
    }

    const QString otherBefore = ini.read(otherSection, otherKey, QStringLiteral("<none>"));
    FUZZ_CHECK(ini.write(section, key, value));
    FUZZ_CHECK(ini.read(section, key, QStringLiteral("<none>")) == value.left(IniFile::MaxValueLength));
    const bool samePlace = section.compare(otherSection, Qt::CaseInsensitive) == 0
        && key.compare(otherKey, Qt::CaseInsensitive) == 0;
    if (!samePlace)
        FUZZ_CHECK(ini.read(otherSection, otherKey, QStringLiteral("<none>")) == otherBefore);

    const QByteArray written = Fuzz::readFile(path);
    FUZZ_CHECK(ini.write(section, key, value));
    FUZZ_CHECK(Fuzz::readFile(path) == written);
    return 0;
}
