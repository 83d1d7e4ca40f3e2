#include "printing/TicketFill.h"

#include "report/ReportModel.h"
#include "storage/Text.h"
#include "storage/TicketRecord.h"

namespace TicketFill {

void fill(TfrxReport& report, const TicketTexts& texts)
{
    report.FindObjectAs<TfrxPictureView>(QStringLiteral("imgFoto")).Picture = texts.logo;

    const QString num = QStringLiteral("Biglietto n. ") + Text::trimmed(texts.num);
    const QString prezzo = QStringLiteral("Prezzo: € ") + Text::trimmed(texts.prezzo);
    const std::pair<const char*, QString> memos[] = {
        { "txtNum", num },
        { "txtNum_A", num },
        { "txtPrezzo", prezzo },
        { "txtPrezzo_A", prezzo },
        { "txtEvento", Text::trimmed(texts.evento) },
        { "txtEvento_A", Text::trimmed(texts.evento) },
        { "txtLuogo", Text::trimmed(texts.luogo) },
        { "txtLuogo_A", Text::trimmed(texts.luogo) },
        { "txtSpettatore", Text::trimmed(texts.spettatore) },
        { "txtSpettatore_A", Text::trimmed(texts.spettatore) },
        { "txtPosto", Text::trimmed(texts.posto) },
        { "txtPosto_A", Text::trimmed(texts.posto) },
        { "txtScritta", Text::trimmed(texts.scritta) },
    };
    for (const auto& [name, text] : memos)
        report.FindObjectAs<TfrxMemoView>(QString::fromLatin1(name)).setText(text);
}

TicketTexts textsOf(const TicketRecord& record)
{
    TicketRules::CardTexts card;
    for (std::size_t field = 0; field < card.size(); ++field)
        card[field] = record.text(TicketRecord::Field(field));
    return textsOf(card);
}

TicketTexts textsOf(const TicketRules::CardTexts& card)
{
    TicketTexts texts;
    texts.num = card[TicketRecord::Num];
    texts.prezzo = card[TicketRecord::Prezzo];
    texts.evento = card[TicketRecord::Evento];
    texts.luogo = card[TicketRecord::Luogo];
    texts.spettatore = card[TicketRecord::Spettatore];
    texts.posto = card[TicketRecord::Posto];
    texts.scritta = card[TicketRecord::Scritta];
    return texts;
}

} // namespace TicketFill
