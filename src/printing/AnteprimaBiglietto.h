#pragma once

#include "printing/TicketPrintWindow.h"

// Shows the ticket of the card shown in the editor in the engine's preview.
class TfrmAnteprimaBiglietto : public TicketPrintWindow {
    Q_OBJECT
public:
    explicit TfrmAnteprimaBiglietto(TfrmBiglietti* editor);

    QLabel* imgStampante = nullptr;

protected:
    void finalStep() override;
    QString failureText() const override;
};
