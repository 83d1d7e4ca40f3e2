#pragma once

#include <QString>

// The price field's text as the editor leaves it when the field loses the focus: a number
// rounded to two decimals, written with the decimal comma and always two decimals ("12,50").
// A blank text becomes empty (the price is not required); a text that is not a number becomes
// "0,00". Stored cards keep this text as it is, so the steps below must not change: the
// rounding works on the binary value nearest to the typed decimals, so 2,675 gives 2,67.
QString normalisePrice(const QString& text);

// x rounded to `decimals` decimals (at most 4; a negative count is 0) as stored prices have
// always been rounded: (x × 10^n + 0.5) with its fraction dropped, then divided by 10^n, each
// step rounded to a 64-bit significand, and the quotient rounded to a double. Halves of the last
// decimal go up; negative values are truncated towards zero after adding the half. The same
// result on every processor and compiler, whatever its own long double is.
double roundDecimals(double x, int decimals);
