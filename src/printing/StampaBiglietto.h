#pragma once

#include "printing/TicketPrintWindow.h"

// Prints the ticket of the card shown in the editor, through the engine's print dialog.
class TfrmStampaBiglietto : public TicketPrintWindow {
    Q_OBJECT
public:
    explicit TfrmStampaBiglietto(TfrmBiglietti* editor);

    QLabel* imgLogo01 = nullptr;

protected:
    void finalStep() override;
    QString failureText() const override;
};
