#pragma once

#include <QString>

// The text rules every subsystem shares: trimming and the A-to-Z-only case folding used by
// filters, find-in-list, sorted lists and the password check. Accented letters never fold,
// so "È" and "è" stay different everywhere.
namespace Text {

// Removes the characters with codes 0 to 32 from both ends; nothing inside changes.
QString trimmed(const QString& text);

// Upper-cases a to z only.
QString upperAZ(const QString& text);

// Lower-cases A to Z only.
QString lowerAZ(const QString& text);

// Orders two texts with a to z taken as A to Z and every other character by its code:
// negative, zero or positive like std::strcmp.
int compareFolded(const QString& a, const QString& b);

// Whether needle occurs in haystack with A to Z folded. An empty needle occurs everywhere.
bool containsFolded(const QString& haystack, const QString& needle);

} // namespace Text
