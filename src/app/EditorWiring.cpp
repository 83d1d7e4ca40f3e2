#include "app/EditorWiring.h"

#include "editor/Biglietti.h"
#include "export/ExpBiglietti.h"
#include "printing/AnteprimaBiglietto.h"
#include "printing/StampaBiglietto.h"
#include "summaries/RiepDaPagare.h"
#include "summaries/TrovaBiglietti.h"

namespace EditorWiring {

TicketTexts ticketTexts(const ShownCard& card)
{
    TicketTexts texts;
    texts.num = card.texts[TicketRecord::Num];
    texts.prezzo = card.texts[TicketRecord::Prezzo];
    texts.evento = card.texts[TicketRecord::Evento];
    texts.luogo = card.texts[TicketRecord::Luogo];
    texts.spettatore = card.texts[TicketRecord::Spettatore];
    texts.posto = card.texts[TicketRecord::Posto];
    texts.scritta = card.texts[TicketRecord::Scritta];
    texts.logo = card.logo;
    return texts;
}

void connectCommands(TfrmBiglietti* editor)
{
    QObject::connect(editor, &TfrmBiglietti::findRequested, editor, [editor] {
        TfrmTrovaBiglietti window(
            editor, editor->archivePath(), editor->eventName(), editor->programFolder());
        window.offerCardChoice();
        QObject::connect(&window, &SummaryWindow::cardChosen, editor, &TfrmBiglietti::loadCardAt);
        window.exec();
    });
    QObject::connect(editor, &TfrmBiglietti::unpaidListRequested, editor, [editor] {
        TfrmRiepDaPagare window(editor, editor->archivePath(), editor->eventName(), editor->programFolder());
        QObject::connect(&window, &SummaryWindow::cardChosen, editor, &TfrmBiglietti::loadCardAt);
        window.exec();
    });
    // The card cannot change while the modal window is up, so what it is given is what it prints.
    QObject::connect(editor, &TfrmBiglietti::previewRequested, editor, [editor] {
        TfrmAnteprimaBiglietto window(editor, ticketTexts(editor->currentCard()), editor->programFolder());
        window.exec();
    });
    QObject::connect(editor, &TfrmBiglietti::printRequested, editor, [editor] {
        TfrmStampaBiglietto window(editor, ticketTexts(editor->currentCard()), editor->programFolder());
        window.exec();
    });
    QObject::connect(editor, &TfrmBiglietti::exportRequested, editor, [editor] {
        TfrmExpBiglietti window(editor, editor->programFolder(), editor->archivePath());
        window.exec();
    });
}

} // namespace EditorWiring
