#include "access/PasswordStore.h"

#include "access/Crypt.h"
#include "storage/IniFile.h"
#include "storage/Text.h"

namespace {

QString section() { return QStringLiteral("Accesso"); }

QString key() { return QStringLiteral("Valore"); }

} // namespace

PasswordStore::PasswordStore(QString programFolder)
    : m_programFolder(std::move(programFolder))
{
}

QString PasswordStore::filePath() const { return m_programFolder + QStringLiteral("unins000.dll"); }

QString PasswordStore::normalForm(QString text) { return Text::trimmed(Text::upperAZ(text)); }

bool PasswordStore::storable(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

PasswordStore::Check PasswordStore::check(const QString& typed) const
{
    const QString stored = IniFile(filePath()).read(section(), key());
    const std::optional<QString> plain = Crypt::Decrypt(stored);
    if (!plain)
        return Check::Unreadable;
    const QString wanted = normalForm(typed);
    // An empty password is never right, even against an empty or missing stored value:
    // a lost password file must not open the program.
    if (wanted.isEmpty())
        return Check::Wrong;
    return Text::trimmed(*plain) == wanted ? Check::Right : Check::Wrong;
}

bool PasswordStore::store(const QString& newPassword, QString* error) const
{
    const QString normal = normalForm(newPassword);
    // No check accepts an empty password, so storing one would lock everybody out.
    if (normal.isEmpty()) {
        if (error)
            *error = QStringLiteral("The password is empty");
        return false;
    }
    if (!storable(normal)) {
        if (error)
            *error = QStringLiteral("The password holds characters that cannot be stored");
        return false;
    }
    IniFile ini(filePath());
    return ini.write(section(), key(), Text::trimmed(Crypt::Encrypt(normal)), error);
}
