#pragma once

#include "printing/TicketFill.h"
#include "report/ReportLayout.h"

#include <memory>
#include <vector>

// Several tickets on one A4 sheet: the strip of each card (ticket and stub) drawn exactly as
// the single ticket draws it, from the same template filled by the same rules, each moved
// down by a fixed pitch, with thin cut marks in the side margins between two strips.
namespace TicketSheet {

inline constexpr int kMaxPerSheet = 5;
inline constexpr int kDefaultPerSheet = 5;

// The strip runs from 10 to 64 mm down the sheet. The next starts 55 mm lower: 1 mm between
// two strips for the cut, and five strips end at 284 mm, inside the template's own 10 mm
// from the edge, so they fit A4 portrait as its side margins do.
inline constexpr double kPitchMm = 55;
inline constexpr double kStripTopMm = 10;
inline constexpr double kStripBottomMm = 64;
// The cut marks: short lines in the side margins, halfway between two strips.
inline constexpr double kMarkLeftMm = 2;
inline constexpr double kMarkRightMm = 201;
inline constexpr double kMarkLengthMm = 7;

// Sheets for a number of cards at so many per sheet (1 to kMaxPerSheet); 0 for no cards.
int pageCount(qsizetype cards, int perSheet);

// How far the strip in a slot of the sheet (0-based) lies below the single ticket's, in
// template units.
double stripOffset(int slot);

// The per-sheet choice as given, 1 to kMaxPerSheet; anything else is the default.
int validPerSheet(int perSheet);

// Lays out sheets from one copy of the ticket template, filled anew for every card.
class Layout {
public:
    // Raises a ReportError when the template cannot be read.
    Layout();

    // The sheet of up to kMaxPerSheet cards, in slot order. Raises a ReportError when the
    // template lacks an object the fill needs or a strip cannot be built.
    PreparedPage layOut(const std::vector<TicketTexts>& cards);

    TfrxReport& ticketTemplate() { return *m_template; }

private:
    std::unique_ptr<TfrxReport> m_template;
};

} // namespace TicketSheet
