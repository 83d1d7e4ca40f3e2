/*
 * Supplies the print variant of the shared ticket window: its name, caption, picture and Stampa
 * command, a final step that sends the prepared template to the engine's print dialog, and its
 * failure message.
 */
#include "printing/StampaBiglietto.h"

#include "report/ReportUi.h"

#include <QLabel>

TfrmStampaBiglietto::TfrmStampaBiglietto(
    QWidget* parent, const TicketTexts& texts, const QString& programFolder)
    : TicketPrintWindow(parent, texts, programFolder,
        { "frmStampaBiglietto", QStringLiteral(" Stampa biglietto"), "imgLogo01", QRect(22, 26, 317, 198),
            QStringLiteral("stampa_biglietto.svg"), QStringLiteral("Stampa") })
{
    // The base has made the picture under the name this design hands it, so it is found here by
    // that name.
    imgLogo01 = findChild<QLabel*>(QStringLiteral("imgLogo01"));
}

void TfrmStampaBiglietto::finalStep()
{
    // Cancelling the print dialog prints nothing and is no failure.
    ReportUi::Print(*repBiglietto, this, programFolder());
}

QString TfrmStampaBiglietto::failureText() const
{
    return QStringLiteral("Attenzione: la stampa non è andata a buon fine.");
}
