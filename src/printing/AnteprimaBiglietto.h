#pragma once

#include "printing/TicketPrintWindow.h"

// Shows the ticket of the card it is given (the one the editor shows) in the engine's preview.
class TfrmAnteprimaBiglietto : public TicketPrintWindow {
    Q_OBJECT
public:
    TfrmAnteprimaBiglietto(QWidget* parent, const TicketTexts& texts, const QString& programFolder);

    QLabel* imgStampante = nullptr;

protected:
    void finalStep() override;
    QString failureText() const override;
};
