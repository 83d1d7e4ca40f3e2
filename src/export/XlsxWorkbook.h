#pragma once

#include "export/Workbook.h"

#include <QString>
#include <functional>
#include <optional>

// The workbook an export writes beside "Biglietti.xls": a real spreadsheet file with one sheet
// named after the event, the same thirteen headings (bold, frozen, with a filter), one row per
// card, and a totals row below the cards. Unlike the older file its cells are typed: the price
// is a number in euro, so it can be summed; every other field is text, so a mobile number keeps
// its leading zero and nothing a buyer typed is ever read as a formula.
namespace XlsxWorkbook {

// The file's name in the program folder; there is one for all events.
QString fileName();

// Column of the price and of the paid mark among the thirteen exported cells.
inline constexpr int kPriceColumn = 11;
inline constexpr int kPaidColumn = 12;

// The most cards one sheet holds: the rows of a sheet less the header and the totals.
inline constexpr qsizetype kMaxCards = 1048576 - 2;

// The sheet's name for an event: the characters spreadsheet programs refuse in a sheet name
// ([ ] : * ? / \) become blanks, runs of blanks one blank, and the name is cut to 31
// characters, without blanks or apostrophes at its ends; a name left empty becomes the older
// file's sheet name, "Riepilogo Biglietti".
QString sheetName(const QString& eventName);

// A price read as every list reads it (Money::parsePrice: "12,50", "12,5", "12", "-3,45",
// "1.000,00") in whole cents; nothing for any other text, which the workbook keeps as text.
// Prices of more than ten digits before the comma stay text too: a spreadsheet number would
// no longer hold them to the cent.
std::optional<qint64> priceCents(const QString& text);

// Writes the workbook to path: built in a temporary folder, then copied to a temporary file
// beside the target that replaces it only when complete, so a failure leaves the previous file
// whole. rows gives the thirteen exported cells of each card, as Workbook::save takes them.
// progress, when given, is told how many rows are written. Returns false with *error set on
// any failure.
bool save(const QString& path, const QString& eventName, const Workbook::Rows& rows, QString* error,
    const std::function<void(qsizetype)>& progress = {});

} // namespace XlsxWorkbook
