/*
 * Turns a card into ticket texts and pours them into the ticket template. textsOf reads the seven
 * printed fields, from an archive record or from the editor's card, through one shared helper and
 * leaves the logo empty; fill then sets the picture and the memos of the ticket and of its stub.
 */
#include "printing/TicketFill.h"

#include "report/ReportModel.h"
#include "storage/Text.h"
#include "storage/TicketRecord.h"

namespace TicketFill {

void fill(TfrxReport& report, const TicketTexts& texts)
{
    report.FindObjectAs<TfrxPictureView>(QStringLiteral("imgFoto")).Picture = texts.logo;

    // Number and price get a fixed label ahead of the trimmed text; the same string goes to the
    // ticket memo and its stub copy.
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

namespace {

// The seven printed fields, each as textOf(field) gives it.
template <class TextOf> TicketTexts printedTexts(TextOf textOf)
{
    TicketTexts texts;
    texts.num = textOf(TicketRecord::Num);
    texts.prezzo = textOf(TicketRecord::Prezzo);
    texts.evento = textOf(TicketRecord::Evento);
    texts.luogo = textOf(TicketRecord::Luogo);
    texts.spettatore = textOf(TicketRecord::Spettatore);
    texts.posto = textOf(TicketRecord::Posto);
    texts.scritta = textOf(TicketRecord::Scritta);
    return texts;
}

} // namespace

TicketTexts textsOf(const TicketRecord& record)
{
    // The two overloads differ only in how one field is read, so the list of printed fields is
    // written once, in printedTexts.
    return printedTexts([&](TicketRecord::Field field) { return record.text(field); });
}

TicketTexts textsOf(const TicketRules::CardTexts& card)
{
    return printedTexts([&](TicketRecord::Field field) { return card[field]; });
}

} // namespace TicketFill
