#include "storage/WhatsApp.h"

#include "storage/Money.h"
#include "storage/Text.h"

#include <QUrl>

namespace WhatsApp {

QString link(const QString& mobile, const QString& message)
{
    return QStringLiteral("https://web.whatsapp.com/send?phone=")
        + QString::fromLatin1(QUrl::toPercentEncoding(Text::trimmed(mobile))) + QStringLiteral("&text=")
        + QString::fromLatin1(QUrl::toPercentEncoding(message));
}

QString paymentReminder(const TicketRecord& card, const QString& eventName)
{
    QString event = card.text(TicketRecord::Evento);
    if (event.isEmpty())
        event = Text::trimmed(eventName);
    const QString seat = card.text(TicketRecord::Posto);
    const QString price = card.text(TicketRecord::Prezzo);

    QString text = QStringLiteral("Gentile ") + card.text(TicketRecord::Acquirente)
        + QStringLiteral(", Le ricordiamo cortesemente che il biglietto n. ") + card.text(TicketRecord::Num)
        + QStringLiteral(" per l'evento ") + event;
    if (!seat.isEmpty())
        text += QStringLiteral(" (posto: ") + seat + u')';
    text += QStringLiteral(" non risulta ancora pagato.");
    if (!price.isEmpty()) {
        // A price the editor wrote reads back in the same form; any other text is quoted as
        // stored rather than turned into a sum nobody asked for.
        const std::optional<qint64> cents = Money::parsePrice(price);
        text += QStringLiteral(" L'importo da versare è di euro ")
            + (cents ? Money::formatAmount(*cents) : price) + u'.';
    }
    text += QStringLiteral(" La ringraziamo per l'attenzione.");
    return text;
}

} // namespace WhatsApp
