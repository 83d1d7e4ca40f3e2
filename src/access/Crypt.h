#pragma once

#include <QString>
#include <optional>

// The cipher of the stored password: a 16-bit key stream over 8-bit character codes, written
// as two upper-case hexadecimal digits per character. Password files of every earlier
// installation hold values made by exactly these steps, so they never change.
namespace Crypt {

// The hexadecimal form of text, two digits per character; only the low 8 bits of each
// character's code are enciphered.
QString Encrypt(const QString& text);

// The plain text of a hexadecimal form, one character (U+0000 to U+00FF) per pair of digits.
// Digits may be in either case and a trailing odd digit is ignored; a pair that is not a
// hexadecimal number makes the whole call fail.
std::optional<QString> Decrypt(const QString& hex);

} // namespace Crypt
