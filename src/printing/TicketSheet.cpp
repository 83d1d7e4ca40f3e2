/*
 * Computes sheet counts and strip offsets, and lays several tickets onto one page. Layout keeps
 * one template loaded in portrait. layOut fills it anew for each card, builds it as a single page,
 * shifts that page's items down to the card's slot, then adds grey cut marks between neighbouring
 * strips.
 */
#include "printing/TicketSheet.h"

#include "kit/Palette.h"

#include <algorithm>

namespace TicketSheet {

int pageCount(qsizetype cards, int perSheet)
{
    if (cards <= 0)
        return 0;
    const int per = validPerSheet(perSheet);
    // Ceiling division: 12 cards at 5 per sheet give (12 + 4) / 5 = 3; a perSheet out of range
    // counts as the default.
    return int((cards + per - 1) / per);
}

// Slot 0 is not moved; slot 2 lies 110 mm lower, converted to template units.
double stripOffset(int slot) { return slot * kPitchMm * kUnitsPerMm; }

int validPerSheet(int perSheet)
{
    // A choice of 0, a negative number, or 6 and over becomes 5.
    return perSheet >= 1 && perSheet <= kMaxPerSheet ? perSheet : kDefaultPerSheet;
}

Layout::Layout()
{
    QString error;
    m_template = TfrxReport::fromFile(QStringLiteral(":/reports/Biglietto.json"), &error);
    if (!m_template)
        throw ReportError(QStringLiteral("Modello del biglietto non disponibile: %1").arg(error));
    m_template->reportPage(1).SetOrientation(TfrxOrientation::poPortrait);
}

PreparedPage Layout::layOut(const std::vector<TicketTexts>& cards)
{
    PreparedPage sheet;
    const TfrxReportPage& page = m_template->reportPage(1);
    sheet.paperWidthMm = page.PaperWidth;
    sheet.paperHeightMm = page.PaperHeight;
    // Cards beyond five are not drawn.
    const int strips = int(std::min<size_t>(cards.size(), kMaxPerSheet));
    for (int slot = 0; slot < strips; ++slot) {
        // Each fill overwrites the picture and the memos the previous card set on the same
        // template.
        TicketFill::fill(*m_template, cards[size_t(slot)]);
        QStringList errors;
        std::vector<PreparedPage> built = ReportLayout::build(*m_template, errors);
        // A build error, or a strip that spills onto a second page, fails the whole sheet rather
        // than printing part of it.
        if (!errors.isEmpty() || built.size() != 1)
            throw ReportError(errors.isEmpty() ? QStringLiteral("Il biglietto non occupa una sola pagina.")
                                               : errors.join(QLatin1Char('\n')));
        const double down = stripOffset(slot);
        for (PreparedItem& item : built.front().items) {
            item.box.translate(0, down);
            item.clip.translate(0, down);
            sheet.items.push_back(std::move(item));
        }
    }
    // Picture boxes have no outline: the marks say where one strip ends and the next begins.
    const double half = (kPitchMm - (kStripBottomMm - kStripTopMm)) / 2;
    // Half the gap is (55 - 54) / 2 = 0.5 mm, so the marks between slots 0 and 1 sit at 64.5 mm.
    // Only gaps between two drawn strips get marks, so three cards give two pairs.
    for (int slot = 0; slot + 1 < strips; ++slot) {
        const double y = (kStripBottomMm + half) * kUnitsPerMm + stripOffset(slot);
        for (double left : { kMarkLeftMm, kMarkRightMm }) {
            PreparedItem mark;
            mark.kind = PreparedItem::Kind::Shape;
            // One unit high: its outline is the line, as thin as every outline of the ticket.
            mark.box = QRectF(left * kUnitsPerMm, y - 0.5, kMarkLengthMm * kUnitsPerMm, 1);
            mark.clip = mark.box;
            mark.frame = Look::kGrey;
            sheet.items.push_back(std::move(mark));
        }
    }
    return sheet;
}

} // namespace TicketSheet
