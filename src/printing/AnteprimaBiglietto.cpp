/*
 * Gives the shared ticket print window the preview's caption, picture and command, makes its last
 * step ReportUi::ShowReport, and supplies the preview's failure text.
 */
#include "printing/AnteprimaBiglietto.h"

#include "report/ReportUi.h"

#include <QLabel>

TfrmAnteprimaBiglietto::TfrmAnteprimaBiglietto(
    QWidget* parent, const TicketTexts& texts, const QString& programFolder)
    : TicketPrintWindow(parent, texts, programFolder,
        { "frmAnteprimaBiglietto", QStringLiteral(" Anteprima di stampa"), "imgStampante",
            QRect(25, 30, 311, 182), QStringLiteral("anteprima_biglietto.svg"),
            QStringLiteral("Mostra anteprima") })
{
    // Looks up the picture label by objectName among the window's children; the result is null if
    // none bears that name.
    imgStampante = findChild<QLabel*>(QStringLiteral("imgStampante"));
}

void TfrmAnteprimaBiglietto::finalStep() { ReportUi::ShowReport(*repBiglietto, this, programFolder()); }

QString TfrmAnteprimaBiglietto::failureText() const
{
    return QStringLiteral(
        "Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.");
}
