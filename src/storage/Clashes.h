#pragma once

#include "storage/TicketRecord.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// One ticket number or one seat sold twice. Two cards clash when they hold the same ticket
// number, or the same seat, compared trimmed, with every run of blanks taken as one blank and
// the letters A to Z folded ("fila a  3" is "Fila A 3"). An empty number or seat never
// clashes, and a card never clashes with itself.
//
// The comparison works on the bytes as stored: Windows-1252 maps each byte to one character
// and back, so equal bytes are equal texts, and no card needs decoding.
namespace Clashes {

// The form two fields are compared in; empty for an empty field.
QByteArray key(const TicketRecord& card, TicketRecord::Field field);

struct Clash {
    qint64 position = 0; // the other card's, from 1
    QString buyer; // the other card's Acquirente
    bool number = false; // the ticket numbers are the same
    bool seat = false; // the seats are the same
};

// The first card of cards (position k is cards[k - 1]) that clashes with candidate, skipping
// ownPosition, the candidate's own place (none for a card not yet saved).
std::optional<Clash> findClash(
    const std::vector<TicketRecord>& cards, const TicketRecord& candidate, std::optional<qint64> ownPosition);

// The same, reading the archive at path card by card, so a big archive is never held whole.
// Fails (no value, *error set) when the archive cannot be read.
struct ArchiveAnswer {
    bool readable = false;
    QString error;
    std::optional<Clash> clash;
};
ArchiveAnswer findClash(
    const QString& archivePath, const TicketRecord& candidate, std::optional<qint64> ownPosition);

// Every card whose number or seat is shared with another card, as groups of positions (from
// 1): cards that share, directly or through a third card, stand in one group. Each group is in
// archive order, and the groups are ordered by their first card.
std::vector<std::vector<qint64>> sharedGroups(const std::vector<TicketRecord>& cards);

} // namespace Clashes
