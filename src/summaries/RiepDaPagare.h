#pragma once

#include "summaries/SummaryWindow.h"

// The unpaid-list window: every card whose payment mark is "No", as unpaid-layout lines in
// archive order, built each time the window is shown. The editor's unpaid-summary command
// opens it modally.
class TfrmRiepDaPagare : public SummaryWindow {
    Q_OBJECT
public:
    explicit TfrmRiepDaPagare(TfrmBiglietti* editor);

    QLabel* icoIstruzioni01 = nullptr;

protected:
    QString reportTitle() const override;
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
};
