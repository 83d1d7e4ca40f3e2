#include "printing/AnteprimaBiglietto.h"

#include "editor/Biglietti.h"
#include "report/ReportUi.h"

#include <QLabel>

TfrmAnteprimaBiglietto::TfrmAnteprimaBiglietto(TfrmBiglietti* editor)
    : TicketPrintWindow(editor,
        { "frmAnteprimaBiglietto", QStringLiteral(" Anteprima di stampa"), "imgStampante",
            QRect(25, 30, 311, 182), QStringLiteral("anteprima_biglietto.svg"),
            QStringLiteral("Mostra anteprima") })
{
    imgStampante = findChild<QLabel*>(QStringLiteral("imgStampante"));
}

void TfrmAnteprimaBiglietto::finalStep()
{
    ReportUi::ShowReport(*repBiglietto, this, editor()->programFolder());
}

QString TfrmAnteprimaBiglietto::failureText() const
{
    return QStringLiteral(
        "Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.");
}
