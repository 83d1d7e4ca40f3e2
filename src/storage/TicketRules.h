#pragma once

#include "storage/Clashes.h"
#include "storage/TicketRecord.h"

#include <QString>
#include <array>
#include <optional>

// What a ticket card must hold before the editor saves it or sends the buyer its WhatsApp
// confirmation, and the confirmation itself. The rules read the card's texts as the editor
// shows them, before the archive's code page and capacities apply: a message carries every
// character that was typed.
namespace TicketRules {

// The twelve texts of a card, by record field (Acquirente to Note), untrimmed.
using CardTexts = std::array<QString, TicketRecord::Pagato>;

// A rule the card does not meet: the field to put right and the warning that says so.
struct Problem {
    TicketRecord::Field field;
    QString message;
};

// The first field a save cannot do without (buyer, number, event, place-date-time, in this
// order), then a price longer than the record keeps: stored cut, it would be another amount.
std::optional<Problem> checkSave(const CardTexts& card);

// The warning a save gives before it is confirmed when another card already holds the ticket
// number or the seat of record: which of the two, and the card that holds it.
QString clashWarning(const Clashes::Clash& clash, const TicketRecord& record);

// The first field the confirmation cannot do without: mobile, number, event, place-date-time.
std::optional<Problem> checkWhatsApp(const CardTexts& card);

// The confirmation that the ticket has been issued; price, spectator and seat may be empty.
QString whatsAppMessage(const CardTexts& card);

// The link that hands the confirmation to WhatsApp's web client for the buyer's mobile.
QString whatsAppLink(const CardTexts& card);

} // namespace TicketRules
