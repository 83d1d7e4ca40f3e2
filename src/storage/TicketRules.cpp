/*
 * Checks the editor's card texts against the save and WhatsApp rules, and builds the confirmation
 * message and its link. Both checks run firstMissing over a fixed table, so the order of each
 * table decides which field the user is sent back to. checkSave then adds a price length test. The
 * message reads the same texts trimmed, and whatsAppLink hands it with the mobile to
 * WhatsApp::link, which percent-encodes both.
 */
#include "storage/TicketRules.h"

#include "storage/Cp1252.h"
#include "storage/Text.h"
#include "storage/WhatsApp.h"

namespace TicketRules {

namespace {

// One row of a check table: the field that must not be empty, and its warning kept as a UTF-8
// literal that is converted only when reported.
struct Required {
    TicketRecord::Field field;
    const char* message; // UTF-8
};

// Both commands check their fields the same way: trimmed, in the order of their table, and
// the first empty one is the one the user is sent back to.
std::optional<Problem> firstMissing(const CardTexts& card, std::initializer_list<Required> required)
{
    // A text of only blanks or control characters (codes 0 to 32) trims to nothing and counts as
    // missing.
    for (const Required& r : required) {
        if (Text::trimmed(card[r.field]).isEmpty())
            return Problem { r.field, QString::fromUtf8(r.message) };
    }
    return std::nullopt;
}

// The same trimming setText applies before storing a field.
QString text(const CardTexts& card, TicketRecord::Field field) { return Text::trimmed(card[field]); }

} // namespace

std::optional<Problem> checkSave(const CardTexts& card)
{
    // The row order is the warning order: a card lacking both buyer and number is sent back to the
    // buyer first.
    if (auto missing = firstMissing(card,
            {
                { TicketRecord::Acquirente,
                    "Attenzione: per salvare la scheda è necessario indicare il nome dell'acquirente." },
                { TicketRecord::Num,
                    "Attenzione: per salvare la scheda è necessario indicare il numero del biglietto." },
                { TicketRecord::Evento,
                    "Attenzione: per salvare la scheda è necessario indicare il nome dell'evento." },
                { TicketRecord::Scritta,
                    "Attenzione: per salvare la scheda è necessario indicare il luogo, la data e l'ora di "
                    "inizio dell'evento." },
            }))
        return missing;
    const int capacity = TicketRecord::capacity(TicketRecord::Prezzo);
    if (Cp1252::encode(text(card, TicketRecord::Prezzo)).size() > capacity)
        return Problem { TicketRecord::Prezzo,
            QStringLiteral(
                "Attenzione: il prezzo indicato è troppo lungo. L'archivio conserva al massimo %1 "
                "caratteri per il prezzo, compresi la virgola e i decimali: indicare un importo più "
                "breve.")
                .arg(capacity) };
    return std::nullopt;
}

QString clashWarning(const Clashes::Clash& clash, const TicketRecord& record)
{
    // Number and seat are read from the record as stored, decoded and trimmed; the other card is
    // named only by clash.position and clash.buyer.
    const QString number = record.text(TicketRecord::Num);
    const QString seat = record.text(TicketRecord::Posto);
    QString what;
    // Any clash without the number flag is reported as a seat clash.
    if (clash.number && clash.seat)
        what = QStringLiteral("il biglietto n. ") + number + QStringLiteral(" e il posto ") + seat
            + QStringLiteral(" sono già presenti");
    else if (clash.number)
        what = QStringLiteral("il biglietto n. ") + number + QStringLiteral(" è già presente");
    else
        what = QStringLiteral("il posto ") + seat + QStringLiteral(" è già assegnato");
    return QStringLiteral("Attenzione: ") + what + QStringLiteral(" nella scheda n. ")
        + QString::number(clash.position) + QStringLiteral(", intestata a ") + clash.buyer + u'.';
}

std::optional<Problem> checkWhatsApp(const CardTexts& card)
{
    // No price check here: the message is never stored in the record, so the capacity does not
    // apply.
    return firstMissing(card,
        {
            { TicketRecord::Cel,
                "Attenzione: per inviare il messaggio tramite WhatsApp è necessario indicare il numero di "
                "cellulare dell'acquirente." },
            { TicketRecord::Num,
                "Attenzione: per inviare il messaggio tramite WhatsApp è necessario indicare il numero del "
                "biglietto." },
            { TicketRecord::Evento,
                "Attenzione: per inviare il messaggio tramite WhatsApp è necessario indicare il nome "
                "dell'evento." },
            { TicketRecord::Scritta,
                "Attenzione: per inviare il messaggio tramite WhatsApp è necessario indicare il luogo, la "
                "data "
                "e l'ora di inizio dell'evento." },
        });
}

QString whatsAppMessage(const CardTexts& card)
{
    // An empty price, spectator or seat leaves its phrase ending with nothing after it.
    return QStringLiteral("La informiamo che è stato emesso il biglietto n. ") + text(card, TicketRecord::Num)
        + QStringLiteral(" del prezzo di euro ") + text(card, TicketRecord::Prezzo)
        + QStringLiteral(" per l'evento ") + text(card, TicketRecord::Evento)
        + QStringLiteral(" che si terrà presso ") + text(card, TicketRecord::Scritta)
        + QStringLiteral(". Il biglietto è intestato a ") + text(card, TicketRecord::Spettatore)
        + QStringLiteral(" a cui è stato assegnato il seguente posto: ") + text(card, TicketRecord::Posto);
}

QString whatsAppLink(const CardTexts& card)
{
    // The mobile goes in untrimmed; WhatsApp::link trims it before encoding.
    return WhatsApp::link(card[TicketRecord::Cel], whatsAppMessage(card));
}

} // namespace TicketRules
