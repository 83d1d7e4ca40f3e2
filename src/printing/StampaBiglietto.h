#pragma once

#include "printing/TicketPrintWindow.h"

// Prints the ticket of the card it is given (the one the editor shows), through the engine's print dialog.
class TfrmStampaBiglietto : public TicketPrintWindow {
    Q_OBJECT
public:
    TfrmStampaBiglietto(QWidget* parent, const TicketTexts& texts, const QString& programFolder);

    QLabel* imgLogo01 = nullptr;

protected:
    void finalStep() override;
    QString failureText() const override;
};
