#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows-1252, exact both ways, for every file the program writes. A character the code
// page lacks becomes '?' (0x3F), as Windows writes it; the five bytes the code page leaves
// undefined (81, 8D, 8F, 90, 9D) map to the C1 controls of the same value and back, so
// every byte survives a round trip.
namespace Cp1252 {

QByteArray encode(const QString& text);
QString decode(QByteArrayView bytes);

// The Unicode character of one byte.
char16_t toUnicode(unsigned char byte);

} // namespace Cp1252
