#pragma once

#include "storage/TicketRecord.h"

#include <QString>

// Messages handed to WhatsApp's web client as a link, for the user to send from the browser.
namespace WhatsApp {

// The link that opens a chat with mobile holding message. The number is trimmed; both are
// percent-encoded, so an "&", "#", "+" or "?" typed in a field reaches the buyer as part of
// the message instead of cutting the link.
QString link(const QString& mobile, const QString& message);

// A short, polite reminder that card is still to be paid, naming the buyer, the event, the
// ticket number, the seat and the amount due. The event is the name printed on the ticket,
// or eventName when the card has none; a card without a seat leaves the seat out, and a card
// without a price leaves the amount out.
QString paymentReminder(const TicketRecord& card, const QString& eventName);

} // namespace WhatsApp
