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
    TicketTexts texts;
    texts.num = record.text(TicketRecord::Num);
    texts.prezzo = record.text(TicketRecord::Prezzo);
    texts.evento = record.text(TicketRecord::Evento);
    texts.luogo = record.text(TicketRecord::Luogo);
    texts.spettatore = record.text(TicketRecord::Spettatore);
    texts.posto = record.text(TicketRecord::Posto);
    texts.scritta = record.text(TicketRecord::Scritta);
    return texts;
}

} // namespace TicketFill
