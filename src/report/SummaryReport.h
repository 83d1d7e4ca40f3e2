#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class TfrxReport;

// The fill of the summary report ("Riepilogo dati"): a title and one printed line per list
// entry. The search and unpaid-list windows each load their own copy of the template with
// loadTemplate(), fill it with fill(), then build and print it.
namespace SummaryReport {

// The height of one body line, in units (about 3.39 mm).
inline constexpr double kLineHeight = 12.822;
// The money line under the list: a little apart from the last line, one line high (5 mm).
inline constexpr double kTotalsGap = 7.55906;
inline constexpr double kTotalsHeight = 18.89765;

// A fresh copy of the summary template; raises a ReportError if it cannot be read.
std::unique_ptr<TfrxReport> loadTemplate();

// Sets txtTitolo to title, replaces the lines of txtRiepilogo with lines (unchanged), prints
// them kLineHeight apart, makes the memo lines × kLineHeight high and the band MasterData 10
// units taller than the memo. A money line (totals) goes into txtTotali, under the last line
// and inside the band, so it stays on the page of the last line and before the footer; with
// none the memo takes no room.
// Filling again replaces everything the earlier fill wrote. Raises a ReportError when an
// object is missing or of another kind.
void fill(TfrxReport& report, const QString& title, const QStringList& lines, const QString& totals = {});

} // namespace SummaryReport
