#pragma once

#include "printing/TicketFill.h"

class TfrmBiglietti;
struct ShownCard;

// The windows the editor's commands open: each is built fresh, owned by the editor, given what
// it needs through the editor's typed calls and shown modally; the lists report the card the
// user chose, which the editor then shows.
namespace EditorWiring {

void connectCommands(TfrmBiglietti* editor);

// What the print and preview windows print of the card on screen.
TicketTexts ticketTexts(const ShownCard& card);

} // namespace EditorWiring
