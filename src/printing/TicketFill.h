#pragma once

#include "storage/TicketRules.h"

#include <QImage>
#include <QString>

class TfrxReport;

// What a printed ticket shows of one card: the editor's fields as they stand, untrimmed,
// and the logo on the card.
struct TicketTexts {
    QString num;
    QString prezzo;
    QString evento;
    QString luogo; // the caption line
    QString spettatore;
    QString posto;
    QString scritta; // place, date and start time
    QImage logo;
};

namespace TicketFill {

// Fills the ticket template: the logo first, then the thirteen memos in a fixed order, the
// stub's copy right after each memo of the ticket proper. Texts are trimmed and otherwise
// printed as typed. A missing or mistyped object raises a ReportError at the point it is
// needed, so every memo before it is already filled.
void fill(TfrxReport& report, const TicketTexts& texts);

// The printed fields of a card as the archive holds it; the logo lives in a file of its own
// and is left for the caller to add.
TicketTexts textsOf(const TicketRecord& record);
// The printed fields of a card as the editor shows them.
TicketTexts textsOf(const TicketRules::CardTexts& card);

} // namespace TicketFill
