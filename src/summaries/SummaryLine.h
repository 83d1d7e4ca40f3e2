#pragma once

#include <QString>

class TicketRecord;

// The fixed-column line by which a ticket is listed in the search and unpaid lists and their
// printout, and by which a double-clicked entry is found again in the archive. Columns line up
// in a fixed-pitch font: buyer 26, mobile 15, ticket number 12, spectator 28, seat 15 characters,
// each value trimmed, then cut or filled up with blanks; the price comes last, trimmed only.
enum class SummaryLayout {
    // Buyer first.
    Search,
    // Ticket number first.
    Unpaid,
};

QString summaryLine(const TicketRecord& record, SummaryLayout layout);

// Whether a list entry is the line of a record: both trimmed, then exactly equal.
bool summaryLineMatches(const QString& line, const QString& entry);
