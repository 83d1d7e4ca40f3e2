/*
 * Connects the editor's request signals to lambdas that each build a modal window on the stack,
 * fill it from the editor's getters, run exec and destroy it on return. The two list windows
 * report a chosen card back to the editor's loadCardAt, and they forward print requests through
 * offerTicketPrinting.
 */
#include "app/EditorWiring.h"

#include "editor/Biglietti.h"
#include "export/ExpBiglietti.h"
#include "printing/AnteprimaBiglietto.h"
#include "printing/StampaBiglietti.h"
#include "printing/StampaBiglietto.h"
#include "printing/TicketFill.h"
#include "summaries/RiepDaPagare.h"
#include "summaries/TrovaBiglietti.h"

namespace EditorWiring {

TicketTexts ticketTexts(const ShownCard& card)
{
    // textsOf sees only the card's texts, so the logo is copied over afterwards.
    TicketTexts texts = TicketFill::textsOf(card.texts);
    texts.logo = card.logo;
    return texts;
}

namespace {

// A list names the cards by position; the event they belong to is the editor's.
void offerTicketPrinting(SummaryWindow& list, TfrmBiglietti* editor)
{
    // The list is the connection's context, so the connection dies with the list when the lambda
    // that created it returns; capturing &list is therefore never left dangling.
    QObject::connect(&list, &SummaryWindow::stampaBigliettiRequested, &list,
        [editor, &list](const QList<qint64>& positions) {
            // The printing window is parented to the list and receives the positions converted
            // from QList into a std::vector.
            TfrmStampaBiglietti window(&list,
                { editor->archivePath(), editor->programFolder(), editor->eventName(),
                    std::vector<qint64>(positions.begin(), positions.end()) });
            window.exec();
        });
}

} // namespace

void connectCommands(TfrmBiglietti* editor)
{
    QObject::connect(editor, &TfrmBiglietti::findRequested, editor, [editor] {
        TfrmTrovaBiglietti window(
            editor, editor->archivePath(), editor->eventName(), editor->programFolder());
        // Only the find window calls offerCardChoice; the unpaid list connects cardChosen without
        // it.
        window.offerCardChoice();
        // loadCardAt runs on the editor while the list is still open, so the chosen card is
        // already shown when the list closes.
        QObject::connect(&window, &SummaryWindow::cardChosen, editor, &TfrmBiglietti::loadCardAt);
        offerTicketPrinting(window, editor);
        window.exec();
    });
    QObject::connect(editor, &TfrmBiglietti::unpaidListRequested, editor, [editor] {
        TfrmRiepDaPagare window(editor, editor->archivePath(), editor->eventName(), editor->programFolder());
        QObject::connect(&window, &SummaryWindow::cardChosen, editor, &TfrmBiglietti::loadCardAt);
        offerTicketPrinting(window, editor);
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
